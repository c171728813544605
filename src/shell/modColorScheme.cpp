#include "modColorScheme.h"

#include "ShellQueries.h"
#include "frmColorScheme.h"

#include <common/modColorLookup.h>
#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/os.h>
#include <platform/pictures.h>
#include <session/session.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <optional>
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

namespace {
QString stampOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The cached copy's bytes when they are the stored picture's (its stamp and
// length); nothing when there is no copy, it differs or the picture carries
// no stamp.
std::optional<QByteArray> cachedCopy(const QString& file, const QString& stamp, qint64 size) {
    if (stamp.isEmpty() || !platform::os::fileExists(file) || QFileInfo(file).size() != size) return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = in.readAll();
    if (stampOf(bytes) != stamp) return std::nullopt;
    return bytes;
}

void show(QLabel* imgPhoto, const QImage& picture) {
    imgPhoto->setPixmap(QPixmap::fromImage(picture));
    // The photo takes the picture's own size; the window centres it (and
    // scales it down where the window is smaller).
    imgPhoto->resize(picture.size());
    imgPhoto->show();
}
} // namespace

void GetPhoto(QLabel* imgPhoto) {
    const QString file = BackgroundPictureFile();
    imgPhoto->clear();
    imgPhoto->hide();
    const db::Recordset stamp = BackgroundPictureStamp();
    if (stamp.isEmpty() || stamp.isNull(QStringLiteral("BGSize"))) {
        QFile::remove(file); // the copy of a picture no longer stored
        return;
    }
    // The cached copy while it is the stored picture; a copy that is not
    // (replaced, damaged, of a picture without a stamp) is read again.
    if (const std::optional<QByteArray> cached = cachedCopy(file, stamp.text(QStringLiteral("BGHash")),
                                                            stamp.value(QStringLiteral("BGSize")).toLongLong())) {
        show(imgPhoto, platform::DecodePicture(*cached));
        return;
    }
    const db::Recordset rs = db::call(QStringLiteral("Vizivedur_SaveBGImage"), {QStringLiteral("1")});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("BGImage"))) {
        QFile::remove(file);
        return;
    }
    const QByteArray bytes = rs.value(QStringLiteral("BGImage")).toByteArray();
    QImage picture;
    try {
        picture = platform::DecodePicture(bytes);
    } catch (const std::exception&) {
        QFile::remove(file); // never shown again in place of what is stored
        throw;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(("Unable to write " + file + ": " + out.errorString()).toStdString());
    show(imgPhoto, picture);
}

} // namespace shell
