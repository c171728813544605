/*
 * Keeps the colour scheme in the settings store under kColorApp and kColorSection, and reads each
 * colour back with a default chosen by its key. Windows are painted with the scheme only when the
 * department setup turns it on.
 */
#include "modColorLookup.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <session/session.h>

#include <cmath>
#include <limits>

namespace common {

bool ColorSchemeOn() { return session().DeptSetup.ColorScheme; }

qint32 ColorValue(const QString& key, qint32 deflt) {
    const QString text =
        platform::GetSetting(QLatin1String(kColorApp), QLatin1String(kColorSection), key, QString::number(deflt));
    // Text that is not a finite number becomes 0, and values outside qint32 are clamped, so the
    // final cast always has a value in range.
    double v = platform::Round(platform::Val(text));
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max()));
    return qint32(v);
}

qint32 SchemeColor(const QString& key) {
    qint32 deflt = kDefaultOtherColor;
    // Keys match without regard to case; any key other than BackColor or BandColor defaults to
    // kDefaultOtherColor.
    if (key.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) deflt = kDefaultBackColor;
    else if (key.compare(QLatin1String("BandColor"), Qt::CaseInsensitive) == 0) deflt = kDefaultBandColor;
    return ColorValue(key, deflt);
}

QColor SchemeQColor(const QString& key) { return platform::OleColor(SchemeColor(key)); }

void SaveColorValue(const QString& key, qint32 value) {
    platform::SaveSetting(QLatin1String(kColorApp), QLatin1String(kColorSection), key, QString::number(value));
}

void PaintWithScheme(QWidget* window, const QList<QWidget*>& bands, const QList<QWidget*>& labels) {
    // With the scheme off, colours stay untouched; null widgets in the lists are skipped.
    if (!ColorSchemeOn()) return;
    if (window) ui::setBackColor(window, SchemeQColor(QStringLiteral("BackColor")));
    for (QWidget* b : bands)
        if (b) ui::setBackColor(b, SchemeQColor(QStringLiteral("BandColor")));
    for (QWidget* l : labels)
        if (l) ui::setForeColor(l, SchemeQColor(QStringLiteral("OtherColor")));
}

} // namespace common
