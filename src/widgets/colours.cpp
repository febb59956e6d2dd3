/*
 * Turns colour values of the controls model into Qt colours: one with the high bit set is looked
 * up as a palette role, any other is split into its bytes.
 */
#include "widgets/colours.h"

namespace plotar {

std::optional<QPalette::ColorRole> SystemColourRole(OleColour colour)
{
    if (!IsSystemColour(colour))
        return std::nullopt;
    // Just the low byte picks the role: 0x8000000F gives 0x0F, the button colour.
    switch (colour & 0xFFu) {
    case 0x05: return QPalette::Base;             // window background
    case 0x08: return QPalette::Text;             // window text
    case 0x0D: return QPalette::Highlight;
    case 0x0E: return QPalette::HighlightedText;
    case 0x0F: return QPalette::Button;           // button face
    case 0x10: return QPalette::Mid;              // button shadow
    case 0x11: return QPalette::PlaceholderText;  // grey text
    case 0x12: return QPalette::ButtonText;
    case 0x14: return QPalette::Light;            // button highlight
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;
    default: return std::nullopt;
    }
}

QColor ToQColor(OleColour colour, const QPalette& palette)
{
    if (IsSystemColour(colour)) {
        if (const auto role = SystemColourRole(colour))
            return palette.color(QPalette::Active, *role);
        // A system colour without a role still gets a usable colour.
        return palette.color(QPalette::Active, QPalette::Window);
    }
    // Red is the lowest byte, so 0x000000FF becomes QColor(255, 0, 0).
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

}  // namespace plotar
