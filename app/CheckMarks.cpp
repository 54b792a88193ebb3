#include "app/CheckMarks.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/DocumentStream.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "printing/TPaintDevicePrintJob.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QThread>

#include <thread>

namespace {

// Cached outcomes beyond this many are dropped all at once: a long session of edits keeps no
// outcome it will not meet again.
constexpr std::size_t MaxCachedChecks = 4096;

} // namespace

// Lives on the window's thread; the asking thread posts its answer to it.
struct TCheckMarks::TMailbox {
    QObject Receiver;
    TCheckMarks* Marks = nullptr;
};

TCheckMarks::TCheckMarks()
    : FMailbox(new TMailbox, [](TMailbox* Box) {
          // The last owner may be the asking thread: the box goes on the window's thread.
          if (QThread::currentThread() == Box->Receiver.thread())
              delete Box;
          else if (QCoreApplication* App = QCoreApplication::instance())
              QMetaObject::invokeMethod(
                  App, [Box] { delete Box; }, Qt::QueuedConnection);
      }) {
    FMailbox->Marks = this;
}

TCheckMarks::~TCheckMarks() {
    FMailbox->Marks = nullptr;
}

void TCheckMarks::TakeTarget(std::uint64_t Ask, const TCheckTarget& Target) {
    if (Ask != FAsks)
        return;
    FTarget = Target;
    FKnown = true;
    if (OnTarget)
        OnTarget();
}

void TCheckMarks::Refresh(TReportPage& Page, TPageView& View) {
    const TTargetFor For{Page.PrinterSettings(), TPaintDevicePrintJob::PaperSizeMM(Page)};
    if (FTargetFor != For) {
        FTargetFor = For;
        FKnown = false;
        const std::uint64_t Ask = ++FAsks;
        // The printer is asked about a copy: the page goes on changing meanwhile.
        auto Copy = std::make_shared<const TReportPage>(Page);
        std::thread([Copy, Ask, Box = FMailbox] {
            const TCheckTarget Target = PrinterCheckTarget(*Copy);
            QMetaObject::invokeMethod(
                &Box->Receiver,
                [Box, Ask, Target] {
                    if (Box->Marks != nullptr)
                        Box->Marks->TakeTarget(Ask, Target);
                },
                Qt::QueuedConnection);
        }).detach();
    }
    if (!FKnown)
        return;
    // What every outcome of the page depends on besides its items.
    const QMarginsF& Edges = FTarget.Unprintable;
    const std::string PageKey = QStringLiteral("%1 %2 %3 %4 %5 %6x%7 %8|")
                                    .arg(FTarget.Dpi)
                                    .arg(Edges.left())
                                    .arg(Edges.top())
                                    .arg(Edges.right())
                                    .arg(Edges.bottom())
                                    .arg(For.Paper.width())
                                    .arg(For.Paper.height())
                                    .arg(For.Settings.BarWidthReduction)
                                    .toStdString();
    const std::vector<TPrintable*> All = ItemsOf<TPrintable>(Page);
    std::vector<std::string> Records;
    std::vector<QRectF> Rects;
    Records.reserve(All.size());
    Rects.reserve(All.size());
    for (const TPrintable* Item : All) {
        Records.push_back(ItemRecord(*Item));
        Rects.push_back(NativeRect(*Item));
    }
    if (FCache.size() > MaxCachedChecks)
        FCache.clear();
    FChecks.clear();
    std::size_t Index = 0;
    for (std::size_t I = 0; I < All.size(); ++I) {
        auto* Item = dynamic_cast<TBarcodeItem*>(All[I]);
        if (Item == nullptr)
            continue;
        // The item and every item within reach of its quiet zones, as CheckItem reaches.
        const QRectF Reach = CheckedArea(*Item);
        std::string Key = PageKey + Records[I];
        for (std::size_t J = 0; J < All.size(); ++J)
            if (J != I && Rects[J].intersects(Reach))
                Key += '\x1e' + Records[J];
        auto Found = FCache.find(Key);
        if (Found == FCache.end()) {
            ++FChecksRun;
            TItemCheck Check;
            try {
                Check = CheckItem(*Item, Page, FTarget);
            } catch (const TException& Error) {
                // A symbol too large to draw at the printer's resolution would not print either.
                Check.Reasons.push_back(Error.what());
            }
            Found = FCache.emplace(std::move(Key), std::move(Check)).first;
        }
        FChecks.push_back(Found->second);
        FChecks.back().ItemName = CheckedName(*Item, Index++);
        if (TItemView* Shown = View.ViewOf(*Item)) {
            QStringList Reasons;
            for (const std::string& Reason : FChecks.back().Reasons)
                Reasons << QString::fromStdString(Reason);
            Shown->SetCheckFailure(Reasons.join(QLatin1Char('\n')));
        }
    }
}
