/*
 * Gathers what a new page takes from the system, or returns fixed facts that a test installed in a
 * function-local optional.
 */
#include "document/SystemFacts.h"

#include "common/Rounding.h"
#include "common/Units.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <optional>

namespace {

std::optional<TSystemFacts>& FactsOverride() {
    static std::optional<TSystemFacts> Override;
    return Override;
}

// Without an application instance no screen is asked; a missing screen or a resolution that rounds
// to zero or less falls back to ReferencePixelsPerInch.
int PrimaryScreenPixelsPerInch() {
    const QScreen* Screen =
        QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    if (Screen == nullptr)
        return ReferencePixelsPerInch;
    const int Dpi = RoundToInt(Screen->logicalDotsPerInch());
    return Dpi > 0 ? Dpi : ReferencePixelsPerInch;
}

} // namespace

// Nothing is cached: each call without an override queries the locale and the screen again.
TSystemFacts SystemFacts() {
    if (FactsOverride())
        return *FactsOverride();
    const QLocale Locale = QLocale::system();
    TSystemFacts Facts;
    Facts.USMeasurement = Locale.measurementSystem() == QLocale::ImperialUSSystem;
    Facts.JapaneseLanguage = Locale.language() == QLocale::Japanese;
    Facts.PixelsPerInch = PrimaryScreenPixelsPerInch();
    return Facts;
}

void OverrideSystemFacts(const TSystemFacts* Facts) {
    if (Facts != nullptr)
        FactsOverride() = *Facts;
    else
        FactsOverride().reset();
}
