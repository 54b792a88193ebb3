/*
 * Holds one replaceable paper provider in a function-local static and asks it on each call; with
 * none set, the default TPrinterPaper (A4) is returned.
 */
#include "document/DefaultPaper.h"

namespace {

TPrinterPaperProvider& PaperProvider() {
    static TPrinterPaperProvider Provider;
    return Provider;
}

} // namespace

TPrinterPaper DefaultPrinterPaper() {
    return PaperProvider() ? PaperProvider()() : TPrinterPaper{};
}

void SetPrinterPaperProvider(TPrinterPaperProvider Provider) {
    PaperProvider() = std::move(Provider);
}
