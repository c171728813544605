#pragma once
// Helpers of the management report tests: the demo database with the
// program's templates, the dialog driven as a user drives it, and the
// report each launch showed, written to PDF.
#include "../report/reporttestutil.h"
#include "support/testdb.h"

#include <common/StoredProcs.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <reports/ReportCatalogue.h>
#include <reports/frmDateRange.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rpt {

// The program folder gets the program's own templates (Reports/ and Reports/customised/).
inline void copyTemplates() {
    const QString from = qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/";
    QDirIterator it(from, {"*.rpt", "*.RPT"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = rtst::reports() + file.mid(from.size());
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(file, to);
    }
}

// A fresh demo database, logged in as the radiologist, in the X-ray section;
// with `shared`, in a file that another workstation's connection opens too.
inline void demo(ui::ScriptedUiHost*& host, bool shared = false) {
    if (shared) tst::TestDb::freshFile();
    else tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    tst::TestDb::loginAs("RAD01", "rad01");
    Session& s = session();
    s.HospitalInfo.Company = "Demo General Hospital";
    s.HospitalInfo.Address1 = "1 Demo Street";
    s.HospitalInfo.ClientName = "DEMO";
    common::CrystalReport.reset();
    common::ReportOpened = common::ReportPending = false;
    host = new ui::ScriptedUiHost;
    ui::setHost(host);
    QVERIFY(common::SelectDepartment("XR"));
    copyTemplates();
}

inline void done(ui::ScriptedUiHost*& host) {
    ui::unloadAllForms();
    suite::clsCodeSearch::setPicker({});
    ui::setHost(nullptr);
    delete host;
    host = nullptr;
    common::CrystalReport.reset();
}

template <class T = QWidget> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// The next pick list (the radiologists') picks the doctor with that code.
inline void pickDoctor(ui::ScriptedUiHost& host, const QString& code) {
    host.onModal([code](QDialog* d) {
        auto* g = d->findChild<grid::FlexGrid*>("grdDispWindow");
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == code) g->setRow(r);
        d->findChild<QPushButton*>("cmdSelect")->click();
        return d->result();
    });
}

// What the user does before OK, for the rows that ask something first.
inline void answerFor(const reports::CatalogueRow& row, ui::ScriptedUiHost& host, QWidget* dialog) {
    using reports::Before;
    switch (row.before) {
    case Before::ChooseDoctor:
        suite::clsCodeSearch::setPicker(
            [](const QString&, const db::Recordset&) { return std::optional<QString>("LD01"); });
        break;
    case Before::ChooseRadiologist: pickDoctor(host, "LD01"); break;
    case Before::RequireRadiologist:
        child<QLineEdit>(dialog, "txtRadioID")->setText("LD01");
        host.answer(ui::vbYes);
        break;
    default: break;
    }
}

// What one launch showed: the viewer's caption and the report, written to PDF.
struct Shown {
    QString caption;
    std::shared_ptr<report::Report> report;
    QString pdf;
    int rows = -1;
};

inline void capture(QWidget* w, Shown& out) {
    auto* viewer = qobject_cast<frmReport*>(w);
    if (!viewer) return;
    out.caption = viewer->windowTitle();
    out.report = viewer->reportSource();
    if (!out.report) return;
    out.rows = out.report->compute().rows.size();
    const QString file = tst::TestDb::tempDir() + QStringLiteral("/report_%1.pdf").arg(quintptr(out.report.get()));
    out.report->exportPdf(file);
    out.pdf = rtst::pdfText(file);
}

// Puts the dates into the open dialog `d`, does what the row asks first
// and presses OK; the viewer shown (modal or not) is captured.
inline Shown pressOk(ui::ScriptedUiHost& host, QDialog* d, const QString& from, const QString& to,
                     const std::function<void(QWidget*)>& before = {}) {
    Shown shown;
    child<QLineEdit>(d, "mskRange1")->setText(from);
    child<QLineEdit>(d, "mskRange2")->setText(to);
    if (before) before(d);
    host.onModal([&](QDialog* v) {
        capture(v, shown);
        v->close();
        return 0;
    });
    const int modeless = host.modeless.size();
    child<QPushButton>(d, "cmdOk")->click();
    if (host.modeless.size() > modeless) {
        capture(host.modeless.last(), shown);
        host.modeless.last()->close();
    }
    return shown;
}

// Opens the dialog for a code (the caller's presets set before), puts the
// dates in and presses OK.
inline Shown run(ui::ScriptedUiHost& host, const QString& code, const QString& from = "11/02/2026",
                 const QString& to = "11/30/2026", const std::function<void(QWidget*)>& before = {}) {
    host.clear();
    reports::frmDateRange::setReportCode(code);
    return pressOk(host, &reports::frmDateRange::instance(), from, to, before);
}

// The first number after a label in the PDF's text ("Total requests: 12"); -1 when absent.
inline double figure(const QString& text, const QString& label) {
    const auto m = QRegularExpression(QRegularExpression::escape(label) + "\\s*([-0-9,.]+)").match(text);
    if (!m.hasMatch()) return -1;
    QString n = m.captured(1);
    n.remove(',');
    return n.toDouble();
}

} // namespace rpt
