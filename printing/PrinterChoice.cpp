/*
 * Picks the spooler queue a page prints on, keeps one application-wide QPrinter, and supplies new
 * pages with the default printer's paper. PagePrinter resolves a page's settings against the queue
 * list from SpoolerQueues: a stored name wins over the stored index, and index -1 means the queue
 * DefaultQueue finds. ApplicationPrinter builds its QPrinter on first use and registers its
 * release with Qt's post routines; SelectApplicationPrinter replaces that printer. TPaperWatch
 * calls AskSpoolerPaper on detached threads and caches the answer in state it shares with those
 * threads; UseSpoolerPaperForNewPages installs the watch as the paper provider.
 */
#include "printing/PrinterChoice.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "document/DefaultPaper.h"
#include "document/TPagePrinterSettings.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Function-local static, so the printer exists only once ApplicationPrinter or
// SelectApplicationPrinter fills it, and both reach the same pointer.
std::unique_ptr<QPrinter>& TheApplicationPrinter() {
    static std::unique_ptr<QPrinter> Printer;
    return Printer;
}

// A printer object must go before the application that its engine draws with.
void DropApplicationPrinter() {
    TheApplicationPrinter().reset();
}

// An empty queue list gives a default-constructed paper, and a missing default queue or a
// non-positive media side gives TPaperSize::Default. Otherwise the media sides are divided by ten
// and matched to a named size: 2100 by 2970 becomes 210 by 297, and the paper keeps both numbers.
TPrinterPaper AskSpoolerPaper() {
    const std::vector<TPrinterQueue> Queues = SpoolerQueues();
    if (Queues.empty())
        return {};
    const TPrinterQueue* Default = DefaultQueue(Queues);
    if (Default == nullptr || Default->DefaultMedia.Width <= 0 || Default->DefaultMedia.Length <= 0)
        return {TPaperSize::Default};
    const long double Width = Default->DefaultMedia.Width / 10;
    const long double Length = Default->DefaultMedia.Length / 10;
    return {PaperSizeOfDimensions(Width, Length), Width, Length};
}

// The default printer's paper, asked on a thread of its own so that making a page never waits
// for the spooler: only the first page of the program waits, briefly, for the first answer;
// later pages take the last answer while a fresh one is asked for.
class TPaperWatch {
public:
    // A new question starts only when none is open and there is either no answer yet or the last
    // question began more than Fresh ago, so at most one thread asks at a time. Example: a call at
    // 0 s starts a thread and waits, a call at 1 s returns the cached answer, and a call at 3 s
    // starts another thread but still returns the cached answer at once.
    TPrinterPaper Paper() {
        std::unique_lock Lock(FState->Mutex);
        const auto Now = std::chrono::steady_clock::now();
        if (!FState->Asking && (!FState->Known || Now - FState->AskedAt > Fresh)) {
            FState->Asking = true;
            FState->AskedAt = Now;
            // The thread holds its own reference to the shared state, so it can store its answer
            // after the watch is gone. A failed question still stores a default paper, which also
            // ends the first wait.
            std::thread([State = FState] {
                TPrinterPaper Answer;
                try {
                    Answer = AskSpoolerPaper();
                } catch (const TException&) {
                    // No spooler to ask: A4, as without printers.
                }
                const std::lock_guard Done(State->Mutex);
                State->Known = Answer;
                State->Asking = false;
                State->Answered.notify_all();
            }).detach();
        }
        // Only the first call without an answer waits, and for at most FirstWait; wait_for
        // releases the lock so the thread can store its answer. Waited stays set even when that
        // wait times out, so no later call blocks.
        if (!FState->Known && !FState->Waited) {
            FState->Waited = true;
            FState->Answered.wait_for(Lock, FirstWait,
                                      [this] { return FState->Known.has_value(); });
        }
        // Until any answer has arrived, this is a default paper.
        return FState->Known.value_or(TPrinterPaper{});
    }

private:
    // Fresh is the age after which a cached answer is asked for again; FirstWait is how long the
    // first call without an answer may block.
    static constexpr auto Fresh = std::chrono::seconds(2);
    static constexpr auto FirstWait = std::chrono::milliseconds(1500);
    struct TState {
        std::mutex Mutex;
        std::condition_variable Answered;
        std::optional<TPrinterPaper> Known;
        // Asking marks a thread in flight, and Waited records that the one blocking wait has been
        // spent. AskedAt is when the latest question began, not when it was answered.
        bool Asking = false;
        bool Waited = false;
        std::chrono::steady_clock::time_point AskedAt;
    };
    // Shared with a question still open when the program ends.
    std::shared_ptr<TState> FState = std::make_shared<TState>();
};

} // namespace

QStringList PrinterNames(const std::vector<TPrinterQueue>& Queues) {
    QStringList Names;
    for (const TPrinterQueue& Queue : Queues)
        Names << Queue.Name;
    return Names;
}

// Linear search that returns the first match, so among duplicate names the earlier queue wins.
std::int32_t PrinterIndex(const std::vector<TPrinterQueue>& Queues, const QString& Name) {
    for (std::size_t I = 0; I < Queues.size(); ++I)
        if (Queues[I].Name == Name)
            return static_cast<std::int32_t>(I);
    return -1;
}

// Returns the first queue flagged as default; nullptr for an empty list or when no queue is
// flagged.
const TPrinterQueue* DefaultQueue(const std::vector<TPrinterQueue>& Queues) {
    for (const TPrinterQueue& Queue : Queues)
        if (Queue.Default)
            return &Queue;
    return nullptr;
}

// True exactly when PagePrinter would raise the no-default error for these settings and queues, so
// a caller can offer a choice first.
bool PrinterToChoose(const TPagePrinterSettings& Settings,
                     const std::vector<TPrinterQueue>& Queues) {
    return !Queues.empty() && Settings.PrinterName.empty() && Settings.PrinterIndex == -1 &&
           DefaultQueue(Queues) == nullptr;
}

// An empty list raises first. A stored name rewrites the index to that queue's position. Index -1
// returns the default queue and leaves the settings as they are. Any other index must lie in
// range, and then its queue's name is written so that later calls go by name.
const TPrinterQueue& PagePrinter(TPagePrinterSettings& Settings,
                                 const std::vector<TPrinterQueue>& Queues) {
    if (Queues.empty())
        Raise(Msg::NoPrinterInstalled);
    if (!Settings.PrinterName.empty()) {
        const std::int32_t Index =
            PrinterIndex(Queues, QString::fromStdString(Settings.PrinterName));
        if (Index < 0)
            Raise(Msg::PrinterGone, {Settings.PrinterName});
        Settings.PrinterIndex = Index;
        return Queues[static_cast<std::size_t>(Index)];
    }
    if (Settings.PrinterIndex == -1) {
        const TPrinterQueue* Default = DefaultQueue(Queues);
        if (Default == nullptr)
            Raise(Msg::NoDefaultPrinterChoose,
                  {PrinterNames(Queues).join(QStringLiteral(", ")).toStdString()});
        return *Default;
    }
    if (Settings.PrinterIndex < 0 ||
        static_cast<std::size_t>(Settings.PrinterIndex) >= Queues.size())
        Raise(Msg::PrinterIndexOutOfRange);
    const TPrinterQueue& Queue = Queues[static_cast<std::size_t>(Settings.PrinterIndex)];
    Settings.PrinterName = Queue.Name.toStdString();
    return Queue;
}

QPrinter& ApplicationPrinter() {
    std::unique_ptr<QPrinter>& Printer = TheApplicationPrinter();
    if (!Printer) {
        const std::vector<TPrinterQueue> Queues = SpoolerQueues();
        const TPrinterQueue* Default = DefaultQueue(Queues);
        // With no default queue this is a plain high-resolution QPrinter; otherwise it starts from
        // the default queue's printer information.
        Printer = Default == nullptr
                      ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                      : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(Default->Name),
                                                   QPrinter::HighResolution);
        // Registered only when the printer is created here, so the release runs when the
        // application object is destroyed.
        qAddPostRoutine(DropApplicationPrinter);
    }
    return *Printer;
}

void SelectApplicationPrinter(const QString& Name) {
    // The ApplicationPrinter call creates a printer if none exists yet. A printer in the middle of
    // a job is not swapped.
    if (ApplicationPrinter().printerState() == QPrinter::Active)
        Raise(Msg::PrintingInProgress);
    if (PrinterIndex(SpoolerQueues(), Name) < 0)
        Raise(Msg::UnknownPrinter, {Name.toStdString()});
    auto Printer =
        std::make_unique<QPrinter>(QPrinterInfo::printerInfo(Name), QPrinter::HighResolution);
    // The new printer replaces the old one only after it proves valid; on any raise the current
    // printer stays.
    if (!Printer->isValid())
        Raise(Msg::PrinterNotValid);
    TheApplicationPrinter() = std::move(Printer);
}

void UseSpoolerPaperForNewPages() {
    // Static, so one watch and its cached answer serve every page for the program's lifetime; the
    // lambda reaches it without a capture.
    static TPaperWatch Watch;
    SetPrinterPaperProvider([] { return Watch.Paper(); });
}
