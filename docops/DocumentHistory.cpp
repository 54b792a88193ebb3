#include "docops/DocumentHistory.h"

#include "document/TPrintable.h"
#include "document/TReportPage.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <string>

namespace {

// A stretch of item records that took the place of others: at Position, Before records gave way
// to After ones.
struct TSpan {
    std::size_t Position = 0;
    std::size_t Before = 0;
    std::size_t After = 0;
};

// Where two lists of item records differ, in ascending order and apart.
std::vector<TSpan> Differences(const std::vector<std::string>& Old,
                               const std::vector<std::string>& New) {
    std::vector<TSpan> Spans;
    if (Old.size() == New.size()) {
        // Items edited in place: one span per stretch of changed records, so that moving two
        // items far apart keeps two items each and not everything between them.
        for (std::size_t I = 0; I < Old.size();) {
            if (Old[I] == New[I]) {
                ++I;
                continue;
            }
            std::size_t End = I;
            while (End < Old.size() && Old[End] != New[End])
                ++End;
            Spans.push_back({I, End - I, End - I});
            I = End;
        }
        return Spans;
    }
    // Items added or taken away: one span between what both begin and end with.
    std::size_t Front = 0;
    while (Front < Old.size() && Front < New.size() && Old[Front] == New[Front])
        ++Front;
    std::size_t Back = 0;
    while (Back < Old.size() - Front && Back < New.size() - Front &&
           Old[Old.size() - 1 - Back] == New[New.size() - 1 - Back])
        ++Back;
    Spans.push_back({Front, Old.size() - Back - Front, New.size() - Back - Front});
    return Spans;
}

using TItems = std::vector<std::unique_ptr<TPrintable>>;

TItems CloneAll(const TItems& Items) {
    TItems Copies;
    Copies.reserve(Items.size());
    for (const std::unique_ptr<TPrintable>& Item : Items)
        Copies.push_back(Item->Clone());
    return Copies;
}

bool SameRecords(const TItems& A, const TItems& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const auto& X, const auto& Y) {
        return ItemRecord(*X) == ItemRecord(*Y);
    });
}

} // namespace

struct TDocumentHistory::TRun {
    std::size_t Position = 0;
    TItems Before;
    TItems After;
};

class TDocumentHistory::TStep : public QUndoCommand {
public:
    // Key steps in a row on the same items are one.
    static constexpr int KeyStep = 1;

    TStep(TDocumentHistory& History, const QString& Name, bool ByKey)
        : QUndoCommand(Name), FHistory(History), FByKey(ByKey) {}

    int id() const override { return FByKey ? KeyStep : -1; }
    bool mergeWith(const QUndoCommand* Other) override {
        const auto& Next = static_cast<const TStep&>(*Other);
        if (Next.text() != text() || Next.Positions() != Positions() || HeadBefore ||
            Next.HeadBefore)
            return false;
        for (std::size_t I = 0; I < Runs.size(); ++I)
            Runs[I].After = CloneAll(Next.Runs[I].After);
        // Back where the run of keys began: no step at all.
        if (std::all_of(Runs.begin(), Runs.end(),
                        [](const TRun& Run) { return SameRecords(Run.Before, Run.After); }))
            setObsolete(true);
        return true;
    }
    void undo() override { FHistory.Apply(*this, false); }
    // Pushed after the change was made: the first redo has nothing to do.
    void redo() override {
        if (FPushed)
            FHistory.Apply(*this, true);
        FPushed = true;
    }

    // The stacking positions of the items the step touches, before it and after it.
    std::vector<std::size_t> Positions() const {
        std::vector<std::size_t> Result;
        for (const TRun& Run : Runs)
            for (std::size_t I = 0; I < std::max(Run.Before.size(), Run.After.size()); ++I)
                Result.push_back(Run.Position + I);
        return Result;
    }

    // Both, or neither when the page's own values stayed.
    std::unique_ptr<TReportPage> HeadBefore;
    std::unique_ptr<TReportPage> HeadAfter;
    // In ascending order and apart.
    std::vector<TRun> Runs;

private:
    TDocumentHistory& FHistory;
    bool FByKey;
    bool FPushed = false;
};

TDocumentHistory::TDocumentHistory() = default;

TDocumentHistory::~TDocumentHistory() {
    FSteps.clear();
}

void TDocumentHistory::Reset(TReportPage& Page) {
    FSteps.clear();
    FPage = &Page;
    FItems = Clones(0, Page.ItemCount());
    Rebase();
    FSteps.setClean();
}

void TDocumentHistory::Rebase() {
    if (FPage == nullptr)
        return;
    FStored = WritePageRecords(*FPage);
    FHead = TReportPage::HeadOf(*FPage);
}

std::vector<std::unique_ptr<TPrintable>> TDocumentHistory::Clones(std::size_t From,
                                                                  std::size_t Count) const {
    TItems Copies;
    Copies.reserve(Count);
    for (std::size_t I = From; I < From + Count; ++I)
        Copies.push_back(FPage->Item(I).Clone());
    return Copies;
}

bool TDocumentHistory::Record(const QString& Caption, bool ByKey) {
    if (FRestoring || FPage == nullptr)
        return false;
    TPageRecords After = WritePageRecords(*FPage);
    const std::vector<TSpan> Spans = Differences(FStored.Items, After.Items);
    const bool HeadChanged = After.Head != FStored.Head;
    if (Spans.empty() && !HeadChanged)
        return false;
    auto Step = std::make_unique<TStep>(*this, Caption, ByKey);
    if (HeadChanged) {
        Step->HeadBefore = std::move(FHead);
        Step->HeadAfter = TReportPage::HeadOf(*FPage);
        FHead = TReportPage::HeadOf(*FPage);
    }
    // From the last span back, so that the positions of the others still hold.
    Step->Runs.resize(Spans.size());
    for (std::size_t I = Spans.size(); I-- > 0;) {
        const TSpan& Span = Spans[I];
        TRun& Run = Step->Runs[I];
        Run.Position = Span.Position;
        const auto At = FItems.begin() + static_cast<std::ptrdiff_t>(Span.Position);
        Run.Before.assign(std::make_move_iterator(At),
                          std::make_move_iterator(At + static_cast<std::ptrdiff_t>(Span.Before)));
        FItems.erase(At, At + static_cast<std::ptrdiff_t>(Span.Before));
        Run.After = Clones(Span.Position, Span.After);
        TItems Kept = Clones(Span.Position, Span.After);
        FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(Span.Position),
                      std::make_move_iterator(Kept.begin()), std::make_move_iterator(Kept.end()));
    }
    FStored = std::move(After);
    FSteps.push(Step.release());
    return true;
}

void TDocumentHistory::Apply(TStep& Step, bool Forward) {
    const QScopedValueRollback Restoring(FRestoring, true);
    if (Step.HeadBefore) {
        FPage->AssignHead(Forward ? *Step.HeadAfter : *Step.HeadBefore);
        FHead = TReportPage::HeadOf(*FPage);
        FStored.Head = PageHeadRecord(*FPage);
    }
    std::vector<TPrintable*> Restored;
    for (auto Run = Step.Runs.rbegin(); Run != Step.Runs.rend(); ++Run) {
        const TItems& From = Forward ? Run->Before : Run->After;
        const TItems& To = Forward ? Run->After : Run->Before;
        const auto At = static_cast<std::ptrdiff_t>(Run->Position);
        const auto Gone = static_cast<std::ptrdiff_t>(From.size());
        for (std::size_t I = 0; I < From.size(); ++I)
            FPage->DeleteItem(FPage->Item(Run->Position));
        FItems.erase(FItems.begin() + At, FItems.begin() + At + Gone);
        FStored.Items.erase(FStored.Items.begin() + At, FStored.Items.begin() + At + Gone);
        std::vector<TPrintable*> Placed;
        for (std::size_t I = 0; I < To.size(); ++I) {
            TPrintable& Item = FPage->PlaceItem(To[I]->Clone(), Run->Position + I);
            const auto Here = static_cast<std::ptrdiff_t>(Run->Position + I);
            FItems.insert(FItems.begin() + Here, Item.Clone());
            FStored.Items.insert(FStored.Items.begin() + Here, ItemRecord(Item));
            Placed.push_back(&Item);
        }
        Restored.insert(Restored.begin(), Placed.begin(), Placed.end());
    }
    if (OnRestored)
        OnRestored(Restored);
}
