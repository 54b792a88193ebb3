#pragma once

#include "document/DocumentStream.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

class TPrintable;
class TReportPage;

// The document's steps of change, for undo and redo. Each step keeps what it changed of the page,
// as copies: the page's own values when they changed, and the runs of items that took the place
// of others, before and after. Undo and redo put those copies back as they were, item by item,
// whatever the zoom is then; the zoom is the view's, and no step holds it.
//
// Whether a change is a step is found by the stored records, written at the zoom of the moment:
// a change of zoom is therefore no step, and only asks Rebase.
class TDocumentHistory {
public:
    TDocumentHistory();
    ~TDocumentHistory();
    TDocumentHistory(const TDocumentHistory&) = delete;
    TDocumentHistory& operator=(const TDocumentHistory&) = delete;

    QUndoStack& Steps() { return FSteps; }
    TReportPage* Page() const { return FPage; }

    // Starts afresh on Page as it now is, without steps: a new or opened document.
    void Reset(TReportPage& Page);
    // The page changed in a way that is no step (its zoom): the next step starts from here.
    void Rebase();
    // A change of the page is done: when what the page stores differs from where the last step
    // left it, that difference becomes a step named Caption. ByKey: a step of a run of key presses,
    // which joins the one before on the same items. Nothing while a step is being put back.
    // Returns whether a step was made.
    bool Record(const QString& Caption, bool ByKey = false);
    // Whether a step is being undone or redone now.
    bool Restoring() const { return FRestoring; }

    // Told after a step was undone or redone, with the items it put back in stacking order.
    std::function<void(const std::vector<TPrintable*>& Restored)> OnRestored;

private:
    class TStep;
    struct TRun;

    // Puts back one side of a step's change (Forward: its result) onto the page.
    void Apply(TStep& Step, bool Forward);
    std::vector<std::unique_ptr<TPrintable>> Clones(std::size_t From, std::size_t Count) const;

    TReportPage* FPage = nullptr;
    // Where the last step left the page: its records, its own values and a copy of each item.
    TPageRecords FStored;
    std::unique_ptr<TReportPage> FHead;
    std::vector<std::unique_ptr<TPrintable>> FItems;
    bool FRestoring = false;
    // Last, so that its steps go while the rest is whole.
    QUndoStack FSteps;
};
