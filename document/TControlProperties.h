/*
 * Plain store for a control's tag, cursor, hint and help settings: each getter returns its field
 * and each setter writes it with no check, conversion or notification.
 */
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

enum THelpType : std::uint8_t { htKeyword, htContext };

// The control properties the page and its items carry for the document file, and nothing else uses.
class TControlProperties {
public:
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t Value) { FTag = Value; }
    std::int32_t Cursor() const { return FCursor; }
    void SetCursor(std::int32_t Value) { FCursor = Value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value) { FHint = Value; }
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType Value) { FHelpType = Value; }
    const QString& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const QString& Value) { FHelpKeyword = Value; }
    std::int32_t HelpContext() const { return FHelpContext; }
    void SetHelpContext(std::int32_t Value) { FHelpContext = Value; }

private:
    std::int32_t FTag = 0;
    std::int32_t FCursor = 0;
    QString FHint;
    // A new object starts with the context help type, help context 0, tag and cursor 0 and empty
    // texts.
    THelpType FHelpType = htContext;
    QString FHelpKeyword;
    std::int32_t FHelpContext = 0;
};
// Indexed by THelpType's value, so htKeyword (0) is named first.
inline constexpr std::array<std::string_view, 2> HelpTypeNames = {"htKeyword", "htContext"};
