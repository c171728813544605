#pragma once
// Colour numbers as the windows store and compare them: red + 256 * green +
// 65536 * blue. A number with the top bit set names a system colour (its low
// byte is the system colour's index); such numbers are negative as signed
// 32-bit values, which is how they are written to the registry.
#include <QColor>
#include <QtGlobal>

namespace platform {

constexpr qint32 RGB(int red, int green, int blue) {
    return qint32((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr qint32 vbBlack = 0x000000;
constexpr qint32 vbWhite = 0xFFFFFF;
constexpr qint32 vbRed = 0x0000FF;
constexpr qint32 vbGreen = 0x00FF00;
constexpr qint32 vbBlue = 0xFF0000;
constexpr qint32 vbYellow = 0x00FFFF;

// System colours.
constexpr qint32 vbButtonFace = qint32(0x8000000Fu);
constexpr qint32 vbButtonText = qint32(0x80000012u);
constexpr qint32 vbWindowBackground = qint32(0x80000005u);
constexpr qint32 vbWindowText = qint32(0x80000008u);
constexpr qint32 vbHighlight = qint32(0x8000000Du);
constexpr qint32 vbHighlightText = qint32(0x8000000Eu);
constexpr qint32 vbGrayText = qint32(0x80000011u);

bool IsSystemColor(qint32 value);
// The colour a number stands for; system colours come from the application's palette.
QColor OleColor(qint32 value);
// The plain number of a colour (never a system colour).
qint32 OleValue(const QColor& color);

} // namespace platform
