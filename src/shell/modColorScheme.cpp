#include "modColorScheme.h"

#include "frmColorScheme.h"

#include <common/modColorLookup.h>
#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/os.h>
#include <session/session.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <stdexcept>

namespace shell {

qint32 LookupColor(const QString& key) { return common::ColorValue(key, frmColorScheme::instance().SwatchColor(key)); }

void ApplyColorScheme(QWidget* w) {
    if (!w || !common::ColorSchemeOn()) return;
    auto find = [w](const char* name) -> QWidget* {
        return w->objectName() == QLatin1String(name) ? w : w->findChild<QWidget*>(QLatin1String(name));
    };
    const QColor back = platform::OleColor(LookupColor(QStringLiteral("BackColor")));
    ui::setBackColor(w, back);
    for (const char* n : {"Frame1", "pctMaintenance", "pctRequest"})
        if (QWidget* c = find(n)) ui::setBackColor(c, back);

    const QColor band = platform::OleColor(LookupColor(QStringLiteral("BandColor")));
    for (const char* n :
         {"shpMid", "Shape6", "shapeRight", "Shape1", "Shape5", "Shape3", "Shape2", "Shape7", "Shape4", "Frame2",
          "pctOtherOptions", "pctBuildFile", "lblUser", "lblCaption", "lblDate", "lblServer", "lblOthers"})
        if (QWidget* c = find(n)) ui::setBackColor(c, band);

    const QColor other = platform::OleColor(LookupColor(QStringLiteral("OtherColor")));
    for (const char* n : {"lblverse", "lblSay", "lblUser", "lblCaption", "lblDate", "lblServer", "lblOthers"})
        if (QWidget* c = find(n)) ui::setForeColor(c, other);
    for (QWidget* c : ui::elements<QWidget>(w, QStringLiteral("Label1"))) ui::setForeColor(c, other);
}

QString BackgroundPictureFile() {
    return platform::os::dataFolder() + QStringLiteral("/MainMenu") + session().HospitalInfo.ClientName +
           QStringLiteral(".jpg");
}

void GetPhoto(QLabel* imgPhoto) {
    const QString file = BackgroundPictureFile();
    if (!platform::os::fileExists(file)) {
        const db::Recordset rs = db::call(QStringLiteral("Vizivedur_SaveBGImage"), {QStringLiteral("1")});
        if (rs.isEmpty() || rs.isNull(QStringLiteral("BGImage"))) return;
        const QByteArray bytes = rs.value(QStringLiteral("BGImage")).toByteArray();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw std::runtime_error(("Unable to write " + file + ": " + out.errorString()).toStdString());
    }
    QPixmap picture;
    if (!picture.load(file)) throw std::runtime_error(("Unable to load the picture " + file).toStdString());
    imgPhoto->setPixmap(picture);
    // The photo takes the picture's own size; the window centres it (and
    // scales it down where the window is smaller).
    imgPhoto->resize(picture.size());
    imgPhoto->show();
}

} // namespace shell
