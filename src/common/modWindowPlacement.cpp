/*
 * Window placement is stored per window key under the registry application "RIS" in twips, and
 * converted to and from pixels on the way. Restoring sets the size, then the position, then the
 * window state. The remaining functions look up interpretation data: a template's equipment, from
 * a table chosen by revenue code, and a doctor's title and specialization.
 */
#include "modWindowPlacement.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/twips.h>

#include <QWidget>

namespace common {

namespace {
const QString kApp = QStringLiteral("RIS");

double setting(const QString& key, const QString& name) {
    // A missing key reads as empty text, which Val turns into 0, so the checks below skip it.
    return platform::Val(platform::GetSetting(kApp, key, name, QString()));
}
bool fixedSize(const QWidget* w) { return w->minimumSize() == w->maximumSize(); }
} // namespace

void RestoreFormPlacement(QWidget* form, const QString& key) {
    if (!form) return;
    try {
        if (!fixedSize(form)) {
            const double w = setting(key, QStringLiteral("Width"));
            // Width and height are set one at a time, so either can be restored while the other
            // keeps the current size; fixed-size windows are never resized.
            if (w > 0) form->resize(platform::px(int(w)), form->height());
            const double h = setting(key, QStringLiteral("Height"));
            if (h > 0) form->resize(form->width(), platform::px(int(h)));
        }
        const double left = setting(key, QStringLiteral("Left"));
        // A stored value of 0 or less leaves that coordinate as it is.
        if (left > 0) form->move(platform::px(int(left)), form->y());
        const double top = setting(key, QStringLiteral("Top"));
        if (top > 0) form->move(form->x(), platform::px(int(top)));
        const double state = setting(key, QStringLiteral("WinState"));
        // 1 and 2 match the values SaveFormPlacement writes for minimized and maximized; 0 leaves
        // the state unchanged.
        if (state == 1) form->setWindowState(Qt::WindowMinimized);
        else if (state == 2) form->setWindowState(Qt::WindowMaximized);
    } catch (const std::exception&) {
        // Placement failures are skipped.
    }
}

void SaveFormPlacement(QWidget* form, const QString& key) {
    if (!form) return;
    try {
        const int state = form->isMinimized() ? 1 : form->isMaximized() ? 2 : 0;
        // The normal geometry is used when it is valid, so a maximized or minimized window saves
        // the size it returns to.
        const QRect g = form->normalGeometry().isValid() ? form->normalGeometry() : form->geometry();
        platform::SaveSetting(kApp, key, QStringLiteral("Width"), QString::number(platform::twips(g.width())));
        platform::SaveSetting(kApp, key, QStringLiteral("Height"), QString::number(platform::twips(g.height())));
        platform::SaveSetting(kApp, key, QStringLiteral("Left"), QString::number(platform::twips(form->x())));
        platform::SaveSetting(kApp, key, QStringLiteral("Top"), QString::number(platform::twips(form->y())));
        platform::SaveSetting(kApp, key, QStringLiteral("WinState"), QString::number(state));
    } catch (const std::exception&) {}
}

QString TemplateEquipmentTable(const QString& rev) {
    QString table = QStringLiteral("tbInterpretationTempMaster");
    // Any other code, the empty one included, falls back to tbInterpretationTempMaster.
    if (rev == QLatin1String("US")) table = QStringLiteral("tbULInterpretation");
    else if (rev == QLatin1String("XR")) table = QStringLiteral("tbXRInterpretation");
    else if (rev == QLatin1String("CT")) table = QStringLiteral("tbCTInterpretation");
    else if (rev == QLatin1String("MI") || rev == QLatin1String("MS") || rev == QLatin1String("RI") ||
             rev == QLatin1String("MR"))
        table = QStringLiteral("tbMRIInterpretation");
    else if (rev == QLatin1String("MM") || rev == QLatin1String("MG")) table = QStringLiteral("tbMMInterpretation");
    else if (rev == QLatin1String("WC") || rev == QLatin1String("PG") || rev == QLatin1String("O1") ||
             rev == QLatin1String("WH"))
        table = QStringLiteral("tbOBInterpretation");
    else if (rev == QLatin1String("NU")) table = QStringLiteral("tbNUInterpretation");
    return table;
}

QString GetTemplateEquipment(const QString& code, const QString& rev) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Equipment FROM %1 WHERE code = ?").arg(TemplateEquipmentTable(rev)), {code});
    return r.isEmpty() ? QString() : r.text(QStringLiteral("Equipment"));
}

QString GetDoctorTitle(const QString& id) {
    try {
        const db::Recordset r = db::open(QStringLiteral("SELECT Title FROM tbCoDoctor WHERE DoctorID = ?"), {id});
        // "M.D." is the title for a missing row, a blank title and any failure of the query.
        if (r.isEmpty()) return QStringLiteral("M.D.");
        const QString t = r.text(QStringLiteral("Title"));
        return t.isEmpty() ? QStringLiteral("M.D.") : t;
    } catch (const std::exception&) {
        return QStringLiteral("M.D.");
    }
}

QString GetDoctorSpecialization(const QString& id) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spDoctor_Specialization"), {id});
    if (r.isEmpty()) return QString();
    // The two fields are joined with "|" for the caller to split; the result is empty text when no
    // row comes back.
    return r.text(QStringLiteral("Doctor")) + QLatin1Char('|') + r.text(QStringLiteral("Position"));
}

} // namespace common
