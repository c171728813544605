// The result window as the radiologist opens it from the work-list: a
// doctor's "..." given up in its list leaves the doctor shown, and the save
// stores the doctor shown; "Prev Results" keeps one window per result, which
// Escape closes from its list.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <results/frmPrevious.h>
#include <results/frmResultEntry.h>
#include <session/session.h>
#include <shell/Main.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

using results::frmResultEntry;

class TstResultWindowPicks : public QObject {
    Q_OBJECT

    // RAD01's result window of the first pending request his work-list offers.
    frmResultEntry* openFirstRequest(ui::ScriptedUiHost& host) {
        shell::InstallResultWindows(); // as the program's start does
        frmMain* main = shelltest::start(host, "RAD01", "rad01");
        if (!main) return nullptr;
        main->show();
        host.clear();
        tst::ctl<QPushButton>(*main, "cmdMain_0")->click();
        frmStatusPatientList& w = frmStatusPatientList::instance();
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            if (b->objectName().startsWith("chkRevenues") && b->isVisibleTo(&w)) b->setChecked(true);
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRequest");
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, worklist::colRequestNum).isEmpty()) continue;
            if (g->TextMatrix(r, worklist::colStatusLetter) != "X") continue; // a request still to read
            lt::doubleClickCell(g, r, worklist::colPatient);
            const auto open = frmResultEntry::openWindows();
            return open.isEmpty() ? nullptr : open.first();
        }
        return nullptr;
    }

private slots:
    void init() {
        shelltest::prepare();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        shelltest::finish();
    }

    // The doctor's list closed with Escape: the slot keeps its doctor, and
    // the draft saved then stores him.
    void aDoctorPickGivenUpKeepsTheDoctorShown_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("storedColumn");
        QTest::newRow("Radiologist") << "cmdRadiologist" << QStringList{"txtRadiologist", "txtRadioID", "txtRadio"}
                                     << "RadiologistID";
        QTest::newRow("Ref. Physician") << "cmdPhysician"
                                        << QStringList{"txtRefPhysician", "txtPhysicianID", "txtDoctorID", "txtDoctor"}
                                        << "DoctorID";
    }
    void aDoctorPickGivenUpKeepsTheDoctorShown() {
        QFETCH(QString, button);
        QFETCH(QStringList, boxes);
        QFETCH(QString, storedColumn);
        ui::ScriptedUiHost host;
        frmResultEntry* r = openFirstRequest(host);
        QVERIFY2(r, qPrintable(host.lastText()));
        host.clear();
        // A doctor in the slot, as a pick from the list puts him there.
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            for (int c = 0; g && c < g->Cols(); ++c)
                if (const int row = lt::findRow(*g, c, "LD02"); row > 0) g->setRow(row);
            if (g) lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*r, button)->click();
        QStringList shown;
        for (const QString& b : boxes) shown << tst::ctl<QLineEdit>(*r, b)->text();
        QCOMPARE(shown.at(1), QString("LD02"));
        // "..." again, and the list given up with Escape.
        bool listed = false;
        host.onModal([&](QDialog* d) {
            listed = lt::gridOf(d, "grdDispWindow") != nullptr;
            QApplication::setActiveWindow(d);
            QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(focus, Qt::Key_Escape);
            if (d->isVisible()) d->reject();
            return d->result();
        });
        tst::ctl<QPushButton>(*r, button)->click();
        QVERIFY(listed);
        QStringList after;
        for (const QString& b : boxes) after << tst::ctl<QLineEdit>(*r, b)->text();
        QCOMPARE(after, shown);
        // What the window shows is what the draft stores.
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")->setText("No acute findings.");
        const QString request = r->findChild<QLineEdit*>("txtTransNo")->text();
        host.clear();
        tst::ctl<QPushButton>(*r, "cmdSave")->click();
        const db::Recordset saved = db::call("spRadio_InquiryResult", {r->propRevenueID, request});
        QVERIFY2(!saved.isEmpty(), qPrintable(shelltest::shownMessages(host)));
        QCOMPARE(saved.text(storedColumn), QString("LD02"));
    }

    // "Prev Results" pressed twice keeps one window, which Escape in its
    // list closes.
    void previousResultsIsOneWindowThatEscapeCloses() {
        ui::ScriptedUiHost host;
        frmResultEntry* r = openFirstRequest(host);
        QVERIFY2(r, qPrintable(host.lastText()));
        host.clear();
        const auto openPrevious = [r] {
            QList<results::frmPrevious*> out;
            for (results::frmPrevious* p : r->findChildren<results::frmPrevious*>())
                if (p->isVisible()) out << p;
            return out;
        };
        tst::ctl<QPushButton>(*r, "cmdPreviousresult")->click();
        tst::ctl<QPushButton>(*r, "cmdPreviousresult")->click();
        QCOMPARE(openPrevious().size(), 1);
        QPointer<results::frmPrevious> previous = openPrevious().first();
        QApplication::setActiveWindow(previous);
        auto* list = tst::ctl<grid::FlexGrid>(*previous, "grdList");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!previous || !previous->isVisible());
        QVERIFY(openPrevious().isEmpty());
    }
};

RIS_TEST(TstResultWindowPicks)
#include "tst_resultwindowpicks.moc"
