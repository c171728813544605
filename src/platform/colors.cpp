/*
 * Converts between colour numbers stored as red + 256 × green + 65536 × blue and QColor;
 * system-colour numbers are resolved through the application's palette at the time of the call.
 */
#include "colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

bool IsSystemColor(qint32 value) { return (quint32(value) & 0x80000000u) != 0; }

QColor OleColor(qint32 value) {
    // Example: 0x0000FF gives red 255, green 0, blue 0.
    if (!IsSystemColor(value)) return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette pal = QApplication::palette();
    switch (value & 0xFF) {
    case 0x05: return pal.color(QPalette::Base); // window background
    case 0x08: return pal.color(QPalette::Text); // window text
    case 0x0D: return pal.color(QPalette::Highlight);
    case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x0F: return pal.color(QPalette::Button); // button face
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x10: return pal.color(QPalette::Dark); // button shadow
    case 0x14: return pal.color(QPalette::Light); // button highlight
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    // Any index not listed here, including an unknown system colour, becomes the palette's window
    // colour.
    default: return pal.color(QPalette::Window);
    }
}

// Alpha is dropped, so a translucent colour comes back opaque.
qint32 OleValue(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

} // namespace platform
