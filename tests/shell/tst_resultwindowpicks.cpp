// The result window as the radiologist opens it from the work-list: a
// doctor's "..." given up in its list leaves the doctor shown, and the save
// stores the doctor shown; a changed staff pick is not dropped without the
// window's question; the radiologist and the room read as the print gives
// them; "Prev Results" keeps one window per result, which Escape closes from
// its list.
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
#include <QLineEdit>
#include <QPointer>

using results::frmResultEntry;

class TstResultWindowPicks : public QObject {
    Q_OBJECT

    frmMain* main_ = nullptr;

    // RAD01's work-list, searched: today's requests, or every date's of the
    // patient named. Its first request of the status letter, or the request
    // numbered, is opened as a double click opens it.
    frmResultEntry* openFromTheWorkList(ui::ScriptedUiHost& host, const QString& status, const QString& patient = {},
                                        const QString& requestNum = {}) {
        shell::InstallResultWindows(); // as the program's start does
        main_ = shelltest::start(host, "RAD01", "rad01");
        if (!main_) return nullptr;
        main_->show();
        host.clear();
        tst::ctl<QPushButton>(*main_, "cmdMain_0")->click();
        frmStatusPatientList& w = frmStatusPatientList::instance();
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            if (b->objectName().startsWith("chkRevenues") && b->isVisibleTo(&w)) b->setChecked(true);
        if (!patient.isEmpty()) {
            tst::ctl<QCheckBox>(w, "chkAllDates")->setChecked(true);
            tst::ctl<QLineEdit>(w, "txtSearch")->setText(patient);
        }
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRequest");
        for (int r = 1; r < g->Rows(); ++r) {
            const QString number = g->TextMatrix(r, worklist::colRequestNum);
            if (number.isEmpty()) continue;
            if (requestNum.isEmpty() ? g->TextMatrix(r, worklist::colStatusLetter) != status : number != requestNum)
                continue;
            lt::doubleClickCell(g, r, worklist::colPatient);
            const auto open = frmResultEntry::openWindows();
            return open.isEmpty() ? nullptr : open.first();
        }
        return nullptr;
    }
    // RAD01's result window of the first pending request his work-list offers.
    frmResultEntry* openFirstRequest(ui::ScriptedUiHost& host) { return openFromTheWorkList(host, "X"); }
    // The demo's drafted X-ray result of an admitted patient (ABELLA, admission
    // 5300000 in room IP-A101 of ward NS1): the request keeps the room, the
    // stored result none; its technologist is TECH01, its radiologist LD01.
    frmResultEntry* openAdmittedDraft(ui::ScriptedUiHost& host) {
        return openFromTheWorkList(host, {}, "ABELLA", "RH0024");
    }

    // Picks a doctor in the modal doctor list a "..." opens.
    static void pickDoctorNext(ui::ScriptedUiHost& host, const QString& code) {
        host.onModal([code](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            for (int c = 0; g && c < g->Cols(); ++c)
                if (const int row = lt::findRow(*g, c, code); row > 0) g->setRow(row);
            if (g) lt::button(d, "cmdSelect")->click();
            return d->result();
        });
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

    // On a reopened draft a changed staff pick (the technologist, the
    // radiologist, a co-radiologist, the requesting doctor) is asked about
    // before the window or the log-off drops it; "No" keeps the window, and
    // its draft then stores the pick, though the report is as it was.
    void aChangedStaffPickIsAskedAboutBeforeItIsDropped_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("column"); // of the stored result
        QTest::addColumn<QString>("picked");
        QTest::newRow("technologist, Close") << "technologist"
                                             << "close"
                                             << "RadTech"
                                             << "LNT01";
        QTest::newRow("technologist, Log Off") << "technologist"
                                               << "log off"
                                               << "RadTech"
                                               << "LNT01";
        QTest::newRow("radiologist, Close") << "cmdRadiologist"
                                            << "close"
                                            << "RadiologistID"
                                            << "LD02";
        QTest::newRow("radiologist, Log Off") << "cmdRadiologist"
                                              << "log off"
                                              << "RadiologistID"
                                              << "LD02";
        QTest::newRow("co-radiologist, Close") << "cmdRadio3"
                                               << "close"
                                               << "CoRadiologistID3"
                                               << "LD02";
        QTest::newRow("ref. physician, Log Off") << "cmdPhysician"
                                                 << "log off"
                                                 << "DoctorID"
                                                 << "LD02";
        QTest::newRow("nothing changed, Close") << ""
                                                << "close"
                                                << ""
                                                << "";
    }
    void aChangedStaffPickIsAskedAboutBeforeItIsDropped() {
        QFETCH(QString, slot);
        QFETCH(QString, way);
        QFETCH(QString, column);
        QFETCH(QString, picked);
        ui::ScriptedUiHost host;
        QPointer<frmResultEntry> r = openAdmittedDraft(host);
        QVERIFY2(r, qPrintable(host.lastText()));
        host.clear();
        if (slot == "technologist") {
            // The technologists' pick list of the window, emptied box first.
            tst::ctl<QLineEdit>(*r, "txtRadTech")->clear();
            tst::ctl<QPushButton>(*r, "cmdRadCode")->click();
            auto* g = tst::ctl<grid::FlexGrid>(*r, "grdDoctors");
            const int row = lt::findRow(*g, 1, picked);
            QVERIFY(row > 0);
            g->setRow(row);
            emit g->Click(); // a short list: one click chooses
            QCOMPARE(tst::ctl<QLineEdit>(*r, "txtRadTechID")->text(), picked);
        } else if (!slot.isEmpty()) {
            pickDoctorNext(host, picked);
            tst::ctl<QPushButton>(*r, slot)->click();
        }
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));

        bool loginAsked = false;
        host.onModal([&](QDialog* d) {
            loginAsked = true;
            d->reject();
            return int(QDialog::Rejected);
        });
        host.answer(ui::vbNo); // the window's question: keep it
        if (way == "close") tst::ctl<QPushButton>(*r, "cmdClose")->click();
        else QTest::mouseClick(tst::ctl<QPushButton>(*main_, "cmdLogOff"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (slot.isEmpty()) {
            // Nothing to lose: no question, the window goes.
            QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
            QVERIFY(!r || !r->isVisible());
            return;
        }
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.lastText(),
                 QString("The result has been changed and not saved.\n\nClose the window and discard the changes?"));
        QVERIFY(r && r->isVisible());
        QVERIFY(!loginAsked);
        QCOMPARE(session().UserEmployeeCode, QString("RAD01"));

        // The draft stores the pick.
        host.clear();
        tst::ctl<QPushButton>(*r, "cmdSave")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const db::Recordset stored =
            db::open(QString("SELECT TRIM(%1) AS Picked FROM tbXRResult WHERE RequestNum = 'RH0024'").arg(column));
        QCOMPARE(stored.text("Picked"), picked);
    }

    // The radiologist and the room read in the window as the printed result
    // gives them: one form of the radiologist's name whichever way he came
    // into the slot, and an admitted patient's room with its ward where the
    // stored result keeps none.
    void theWindowShowsTheRadiologistAndRoomAsItsPrint_data() {
        QTest::addColumn<bool>("admittedDraft");
        QTest::addColumn<QString>("room");
        QTest::newRow("an admitted patient's draft") << true << "IP-A101 / NS1";
        QTest::newRow("a pending request, the user's own name") << false << "";
    }
    void theWindowShowsTheRadiologistAndRoomAsItsPrint() {
        QFETCH(bool, admittedDraft);
        QFETCH(QString, room);
        ui::ScriptedUiHost host;
        frmResultEntry* r = admittedDraft ? openAdmittedDraft(host) : openFirstRequest(host);
        QVERIFY2(r, qPrintable(host.lastText()));
        const QString request = tst::ctl<QLineEdit>(*r, "txtTransNo")->text();
        const QString shownName = tst::ctl<QLineEdit>(*r, "txtRadiologist")->text();
        const QString shownRoom = tst::ctl<QLineEdit>(*r, "txtRoomNum")->text();
        QVERIFY(!shownName.isEmpty());
        if (!room.isEmpty()) QCOMPARE(shownRoom, room);
        // The print: the window's own layout fills the print work table.
        session().RisSettings.PrintLayoutMode = 5;
        host.clear();
        tst::ctl<QPushButton>(*r, "cmdPrint1")->click();
        const db::Recordset printed =
            db::open("SELECT RoomNo, Radiologist FROM tbRadioResult WHERE CTNum = ? AND UserID = 'RAD01'", {request});
        QVERIFY2(!printed.isEmpty(), qPrintable(shelltest::shownMessages(host)));
        QCOMPARE(shownName, printed.text("Radiologist").section('|', 0, 0));
        QCOMPARE(shownRoom, printed.text("RoomNo"));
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
