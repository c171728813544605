#pragma once
// The user's colour scheme as every window reads it: three colours stored
// per user under the registry application "QuorraColor", section
// "FormColor": "BackColor" (background of windows and their main panels),
// "BandColor" (bands, shapes, title and status labels) and "OtherColor"
// (text colour of labels). The colour-scheme editor (shell) writes them.
// Windows paint themselves with them only while DeptSetup.ColorScheme is on.
#include <platform/colors.h>

#include <QColor>
#include <QString>

class QWidget;

namespace common {

inline constexpr const char* kColorApp = "QuorraColor";
inline constexpr const char* kColorSection = "FormColor";

// The editor's swatch colours, the defaults of the three keys.
inline constexpr qint32 kDefaultBackColor = platform::vbButtonFace;
inline constexpr qint32 kDefaultBandColor = platform::RGB(128, 128, 128);
inline constexpr qint32 kDefaultOtherColor = platform::vbBlack;

// The switch DeptSetup.ColorScheme of the session.
bool ColorSchemeOn();

// A colour number of the registry: the stored text, or `deflt` when the key
// is missing; its leading number (a text that starts with none gives 0,
// black), rounded to the nearest whole number and kept in the signed 32-bit
// range. System colours are stored as negative numbers.
qint32 ColorValue(const QString& key, qint32 deflt);

// The key's colour with its editor default ("BackColor", "BandColor",
// "OtherColor"; another key defaults to black).
qint32 SchemeColor(const QString& key);
QColor SchemeQColor(const QString& key);

// Writes a colour number as its decimal text.
void SaveColorValue(const QString& key, qint32 value);

// Paints a window the usual way while the switch is on: its background with
// "BackColor", each band's background with "BandColor" and each label's text
// with "OtherColor". Null widgets are skipped. Nothing happens when the
// switch is off.
void PaintWithScheme(QWidget* window, const QList<QWidget*>& bands = {}, const QList<QWidget*>& labels = {});

} // namespace common
