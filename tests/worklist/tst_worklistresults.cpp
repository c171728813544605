// The work-list and the result window together on the demo database: a
// pending request opens in its result window, the list follows every save
// of it without being asked, an exam with a result form still opens, and a
// radiologist of two sections reaches both.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/modReport.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>
#include <session/session.h>
#include <suite/clsResultEntry.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;
using namespace worklist;
using results::frmResultEntry;

namespace wlres {
const QDateTime kToday(QDate(2026, 12, 10), QTime(14, 0));

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

int rowOf(const grid::FlexGrid& g, const QString& requestNum) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, colRequestNum) == requestNum) return r;
    return -1;
}

// The status letter the list shows for a request; "" when it is not listed.
QString letterOf(frmStatusPatientList& w, const QString& requestNum) {
    const int r = rowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), requestNum);
    return r < 0 ? QString() : tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(r, colStatusLetter);
}

// A double click on the request's row, as the user gives it.
void doubleClick(frmStatusPatientList& w, const QString& requestNum) {
    const int r = rowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), requestNum);
    QVERIFY2(r > 0, qPrintable(requestNum));
    tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(r);
    tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(r);
    emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
}

frmResultEntry* onlyWindow() {
    const QList<frmResultEntry*> open = frmResultEntry::openWindows();
    return open.size() == 1 ? open.first() : nullptr;
}
} // namespace wlres

using wlres::doubleClick;
using wlres::kToday;
using wlres::letterOf;
using wlres::onlyWindow;
using wlres::settle;

class TstWorklistResults : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    QStringList dialogs; // modal dialogs that came up

    frmStatusPatientList& load() { return frmStatusPatientList::instance(); }

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        db::Connection::setServerNowForTests(kToday);
        Session& s = session();
        s.CurrentRevenueID = s.CurrentRevenueIDCopy = "XR";
        s.CurrentDeptForm = "XRAY";
        s.CurrentGtype = "2";
        s.CurrentSectionName = "X-RAY";
        s.UnitAccess.PrevResults = true;
        s.Right06 = true;
        host = new ui::ScriptedUiHost;
        dialogs.clear();
        // The program's own opener: a new result window for the request.
        setResultWindowOpener([](const OpenRequest& r) {
            auto* w = new frmResultEntry;
            w->propRequestnum = r.requestNum;
            w->propRevenueID = r.revenueID;
            w->propGType = r.gType;
            w->PropHospNum = r.hospNum;
            w->PropRequestStatus = r.status;
            w->PropProcedureDate = r.procedureDate;
            return w->OpenRequest();
        });
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        ui::unloadAllForms();
        settle();
        setResultWindowOpener({});
        suite::clsResultEntry::setScreen({});
        session().ResultEntryLib.reset();
        db::Connection::setServerNowForTests({});
        delete host;
        host = nullptr;
    }

    // A pending request (status "X") opens in its result window; the draft,
    // the verification and the release each show on the list at once, and
    // the draft reopens as the draft.
    // The report-body search reads the words of the results, never their
    // rich-text markup: a result stored by the window and the demo's results
    // (stored without their plain text) alike.
    void reportBodySearchReadsTheWords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("markup word") << "par" << QStringList();
        QTest::newRow("font size") << "fs20" << QStringList();
        QTest::newRow("backslash") << "\\" << QStringList();
        QTest::newRow("braces") << "{" << QStringList();
        QTest::newRow("demo words") << "lungs are clear" << QStringList{"R1002"};
        QTest::newRow("saved words") << "pleural effusion" << QStringList{"R1001"};
        QTest::newRow("another section") << "nodule" << QStringList{"R1003"};
        QTest::newRow("apostrophe kept as stored") << "patient`s heart" << QStringList{"R1002"};
    }
    void reportBodySearchReadsTheWords() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        auto* w = new frmResultEntry;
        w->propRequestnum = "R1001";
        w->propRevenueID = "XR";
        w->propGType = "2";
        w->PropHospNum = "L0001";
        w->PropRequestStatus = "X";
        QVERIFY(w->OpenRequest());
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b CHEST}\\par Small pleural "
                         "effusion.\\par}");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        WorklistFilter f;
        f.allDates = true;
        f.rowLimit = "A";
        f.reportBody = typed;
        const db::Recordset sections =
            db::open("SELECT RevenueID, resultTableName FROM tbVizivedurRevenues ORDER BY RevenueID");
        for (int i = 0; i < sections.rowCount(); ++i) {
            f.sections << sections.textAt(i, "RevenueID");
            f.reportBodyTables.append({sections.textAt(i, "RevenueID"), sections.textAt(i, "resultTableName")});
        }
        const db::Recordset rs = RunWorklist(f);
        QStringList listed;
        for (int r = 0; r < rs.rowCount(); ++r) listed << rs.textAt(r, "RequestNum");
        listed.sort();
        QCOMPARE(listed, found);
    }

    void theListFollowsTheResultOfAPendingRequest() {
        db::execute("UPDATE tbVizivedurRequests SET Status = 'X' WHERE RequestNum = 'R1001'");
        auto& w = load();
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(letterOf(w, "R1001"), QString("X"));
        host->onModal([this](QDialog* d) {
            dialogs << d->objectName();
            return int(QDialog::Rejected);
        });
        doubleClick(w, "R1001");
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        frmResultEntry* r = onlyWindow();
        QVERIFY(r);
        QVERIFY(dialogs.isEmpty());
        QCOMPARE(r->propRequestnum, QString("R1001"));
        QCOMPARE(tst::ctl<QLineEdit>(*r, "txtHospNo")->text(), QString("L0001"));

        // Draft: the window closes and the list shows the draft.
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->setText("CHEST PA\nThe lungs are clear.");
        tst::ctl<QPushButton>(*r, "cmdSave")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        settle();
        QCOMPARE(letterOf(w, "R1001"), QString("Y"));

        // Reopened, it is the draft; verified, the list shows it verified.
        doubleClick(w, "R1001");
        r = onlyWindow();
        QVERIFY(r);
        QCOMPARE(r->PropRequestStatus, QString("Y"));
        QVERIFY(tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->Text().contains("The lungs are clear."));
        tst::ctl<QLineEdit>(*r, "txtRadTechID")->setText("TECH01");
        tst::ctl<QLineEdit>(*r, "txtRadTech")->setText("DELA CRUZ, JUAN");
        tst::ctl<QPushButton>(*r, "cmdSaveVerify")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        settle();
        QCOMPARE(letterOf(w, "R1001"), QString("V"));

        // Printed for the patient: released.
        QVERIFY(common::SetResultReleased("R1001", "L0001", "tbXRResult"));
        w.Search();
        QCOMPARE(letterOf(w, "R1001"), QString("Re"));
    }

    // An exam with a result form code (LXR02): the site's result-entry
    // library shows it where it has a screen; otherwise the result window
    // opens and says why. Never nothing.
    void anExamWithAResultFormAlwaysOpens() {
        db::execute("UPDATE tbVizivedurRequests SET TransDate = ? WHERE RequestNum = 'L9003'",
                    {QDateTime(kToday.date(), QTime(10, 0))});
        auto& w = load();
        doubleClick(w, "L9003");
        frmResultEntry* r = onlyWindow();
        QVERIFY(r);
        QCOMPARE(r->propRequestnum, QString("L9003"));
        QVERIFY2(host->lastText().contains("result form F1"), qPrintable(host->lastText()));
        delete r;
        settle();

        // A library with a screen: the screen is given the request and the window stays shut.
        session().ResultEntryLib = std::make_shared<suite::clsResultEntry>();
        QString shownFor, gtype;
        suite::clsResultEntry::setScreen([&](const suite::clsResultEntry& lib) {
            shownFor = lib.RequestNum;
            gtype = lib.Gtype;
            return true;
        });
        host->clear();
        doubleClick(w, "L9003");
        QCOMPARE(shownFor, QString("L9003"));
        QCOMPARE(gtype, QString("2"));
        QVERIFY(frmResultEntry::openWindows().isEmpty());
        QVERIFY(host->shown.isEmpty());
    }

    // Unified sections off, the session in CT: the section boxes choose the
    // one section listed, so X-ray's requests are reached as well; the
    // session's department changes only when a request is opened.
    void aRadiologistOfTwoSectionsReachesBoth() {
        Session& s = session();
        s.CurrentRevenueID = s.CurrentRevenueIDCopy = "CT";
        s.CurrentDeptForm = "CTSCAN";
        s.CurrentGtype = "1";
        s.DeptSetup.UnifiedSections = false;
        db::execute("UPDATE tbVizivedurRequests SET TransDate = ? WHERE RequestNum = 'R1007'",
                    {QDateTime(kToday.date(), QTime(7, 0))});
        auto& w = load();
        QVERIFY(!tst::ctl<QFrame>(w, "picDept")->isHidden());
        QCheckBox* xray = nullptr;
        QCheckBox* ct = nullptr;
        for (QCheckBox* box : w.findChildren<QCheckBox*>()) {
            if (ui::Tag(box) == "XR") xray = box;
            if (ui::Tag(box) == "CT") ct = box;
        }
        QVERIFY(xray && ct);
        QVERIFY(ct->isChecked());
        w.Search();
        QCOMPARE(letterOf(w, "R1001"), QString());
        QVERIFY(!letterOf(w, "R1007").isEmpty());
        xray->click();
        QVERIFY(!ct->isChecked());
        w.Search();
        QVERIFY(!letterOf(w, "R1001").isEmpty());
        QCOMPARE(letterOf(w, "R1007"), QString());
        QCOMPARE(s.CurrentRevenueID, QString("CT"));
        doubleClick(w, "R1001");
        QVERIFY(onlyWindow());
        QCOMPARE(s.CurrentRevenueID, QString("XR"));
    }
};

RIS_TEST(TstWorklistResults)
#include "tst_worklistresults.moc"
