#pragma once

#include <QToolBar>

#include <cstdint>
#include <functional>

class QLabel;
class QToolButton;

// Steps through the records of the page's data source on the design surface: first, previous,
// next, last, and where the shown record stands. Hidden without a data source; the document
// never stores where it stands.
class TRecordNavigator : public QToolBar {
    Q_OBJECT
public:
    explicit TRecordNavigator(QWidget* Parent = nullptr);

    // Record of Count, of more than Count when Capped (whose last record is then unknown).
    void ShowPlace(bool Source, std::int64_t Record, std::int64_t Count, bool Capped);
    // Asked for when a button is clicked: the record to show.
    std::function<void(std::int64_t Record)> OnGo;

    QToolButton* B_First = nullptr;
    QToolButton* B_Prior = nullptr;
    QToolButton* B_Next = nullptr;
    QToolButton* B_Last = nullptr;
    QLabel* L_Record = nullptr;

private:
    std::int64_t FRecord = 0;
    std::int64_t FCount = 0;
};
