// Ultrasound appointments: the SHOW opening lists the appointments to
// attend to (Present closes the list, Revoke refills it by the search),
// Edit corrects the appointment it opened instead of adding another, a
// name of blanks is refused, the header click flips the order, and a day's
// appointments come in the order of their times.
#include "worklist/worklisttest.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/forms.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <intake/AppointmentQueries.h>
#include <intake/frmEditAppointment.h>

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using tst::TestDb;
using namespace intake;

namespace {
void pick(QTreeWidget* list, const QString& name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == name) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    QFAIL(qPrintable("no row " + name));
}
QString numberOf(const QString& name) {
    return wt::scalar("SELECT AppointmentID FROM tbUltraAppointment WHERE PatientName = ?", {name});
}
// Books an ultrasound appointment as the entry window's Save does.
void book(const char* name, QDate date, const char* time) {
    AppointmentEntry e;
    e.patientName = name;
    e.procedure = "KUB ULTRASOUND";
    e.doctor = "DR. LIM";
    e.date = date;
    e.time = time;
    e.contactNo = "0917 555 0101";
    SaveAppointment(e, "RAD02", "US", QString());
}
} // namespace

class TstAppointments : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Opens the EDIT list, picks the patient's appointment and runs `entry`
    // in the entry window that Edit opens.
    void editThrough(const QString& name, const std::function<void(QDialog*)>& entry) {
        host->onModal([&](QDialog* d) {
            pick(tst::ctl<QTreeWidget>(*d, "lstAppointment"), name);
            host->onModal([&](QDialog* e) {
                entry(e);
                tst::ctl<QPushButton>(*e, "cmdCancel")->click();
                return 0;
            });
            tst::ctl<QPushButton>(*d, "cmdEdit")->click();
            tst::ctl<QPushButton>(*d, "cmdCancel")->click();
            return 0;
        });
        frmEditAppointment::Open("EDIT");
    }

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD02", "rad02");
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        Session& s = session();
        s.CurrentRevenueID = "US";
        s.CurrentDeptForm = "ULTRA";
        s.DeptSetup.LoginID = false;
        book("BAUTISTA, ANA", QDate(2026, 12, 14), "09:30 AM");
        book("CRUZ, BEN", QDate(2026, 12, 12), "01:00 PM");
        book("ABAD, CORA", QDate(2026, 12, 1), "08:00 AM"); // past: not to attend to
        delete host;
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        ui::unloadAllForms();
        delete host;
        host = nullptr;
        db::Connection::setServerNowForTests({});
    }

    // SHOW: search disabled, Edit hidden, Present shown; the appointments to
    // attend to, soonest first, the eighth column without a header. Present
    // marks the patient present and closes the list.
    void showModePresent() {
        host->onModal([&](QDialog* d) {
            auto* list = tst::ctl<QTreeWidget>(*d, "lstAppointment");
            [&] {
                QVERIFY(!tst::ctl<QPushButton>(*d, "Command1")->isEnabled());
                QVERIFY(tst::ctl<QPushButton>(*d, "cmdEdit")->isHidden());
                QVERIFY(!tst::ctl<QPushButton>(*d, "cmdPresent")->isHidden());
                QCOMPARE(list->topLevelItemCount(), 2);
                QCOMPARE(list->topLevelItem(0)->text(1), QString("CRUZ, BEN"));
                QCOMPARE(list->topLevelItem(0)->text(4), QString("12/12/2026"));
                QCOMPARE(list->topLevelItem(0)->text(5), QString("01:00 PM"));
                QCOMPARE(list->headerItem()->text(4), QString("SchedDate"));
                QCOMPARE(list->headerItem()->text(7), QString());
            }();
            pick(list, "BAUTISTA, ANA");
            host->answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdPresent")->click();
            [&] { QVERIFY(!frmEditAppointment::isLoaded()); }();
            return 0;
        });
        frmEditAppointment::Open("SHOW");
        QCOMPARE(host->shown.first().text, QString("Are you sure this Patient is present?"));
        QCOMPARE(host->shown.first().title, QString("Message Alert"));
        QCOMPARE(wt::scalar("SELECT Status FROM tbUltraAppointment WHERE PatientName = 'BAUTISTA, ANA'"), QString("P"));
    }

    // Revoke keeps the list open and refills it by the search (with "Register By").
    void revokeRefillsBySearch() {
        host->onModal([&](QDialog* d) {
            auto* list = tst::ctl<QTreeWidget>(*d, "lstAppointment");
            pick(list, "CRUZ, BEN");
            host->answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdRevoke")->click();
            [&] {
                QCOMPARE(host->lastText(), QString("Appointment has been revoked."));
                QVERIFY(frmEditAppointment::isLoaded());
                QCOMPARE(list->headerItem()->text(7), QString("Register By"));
                QCOMPARE(list->topLevelItemCount(), 2); // the open ones, the past one included
                QCOMPARE(list->topLevelItem(0)->text(7), QString("RAD02"));
            }();
            // A refused confirmation writes nothing.
            pick(list, "BAUTISTA, ANA");
            host->answer(ui::vbCancel);
            tst::ctl<QPushButton>(*d, "cmdRevoke")->click();
            tst::ctl<QPushButton>(*d, "cmdCancel")->click();
            return 0;
        });
        frmEditAppointment::Open("SHOW");
        QCOMPARE(wt::scalar("SELECT Status FROM tbUltraAppointment WHERE PatientName = 'CRUZ, BEN'"), QString("R"));
        QCOMPARE(wt::scalar("SELECT COALESCE(Status, '') FROM tbUltraAppointment WHERE PatientName "
                            "= 'BAUTISTA, ANA'"),
                 QString(""));
    }

    // Edit corrects the appointment it opened; the next save books a new one.
    void editCorrectsTheAppointment() {
        const QString number = numberOf("BAUTISTA, ANA");
        editThrough("BAUTISTA, ANA", [&](QDialog* e) {
            [&] {
                QCOMPARE(tst::ctl<QLineEdit>(*e, "txtNo")->text(), number);
                QCOMPARE(tst::ctl<QDateEdit>(*e, "dtpDate")->date(), QDate(2026, 12, 14));
                QVERIFY(tst::ctl<QPushButton>(*e, "cmdSave")->isEnabled());
            }();
            tst::ctl<QLineEdit>(*e, "txtDoctor")->setText("DR. REYES");
            tst::ctl<QDateEdit>(*e, "dtpDate")->setDate(QDate(2026, 12, 15));
            tst::ctl<QPushButton>(*e, "cmdSave")->click();
            tst::ctl<QLineEdit>(*e, "txtPatientName")->setText("DIAZ, EVA");
            tst::ctl<QPushButton>(*e, "cmdSave")->click();
        });
        QCOMPARE(host->lastText(), QString("New Record has been added"));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbUltraAppointment WHERE PatientName = 'BAUTISTA, ANA'"),
                 QString("1"));
        QCOMPARE(numberOf("BAUTISTA, ANA"), number);
        QCOMPARE(wt::scalar("SELECT Doctor FROM tbUltraAppointment WHERE AppointmentID = ?", {number.toLongLong()}),
                 QString("DR. REYES"));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbUltraAppointment"), QString("4"));
    }

    // A patient name of blanks is refused; nothing is written.
    void blankNameRefused() {
        editThrough("CRUZ, BEN", [&](QDialog* e) {
            tst::ctl<QLineEdit>(*e, "txtPatientName")->setText("   ");
            tst::ctl<QPushButton>(*e, "cmdSave")->click();
        });
        QCOMPARE(host->lastText(), QString("Incomplete Record. Please Enter Patient Name"));
        QCOMPARE(wt::scalar("SELECT PatientName FROM tbUltraAppointment WHERE AppointmentID = ?",
                            {numberOf("CRUZ, BEN").toLongLong()}),
                 QString("CRUZ, BEN"));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbUltraAppointment"), QString("3"));
    }

    // Both lists give a day's appointments in the order of their times, not
    // of the times' text ("01:30 PM" before "08:00 AM"): midnight first, noon
    // after the morning.
    void aDaysAppointmentsComeInTheOrderOfTheirTimes() {
        book("ORTIZ, LEA", QDate(2026, 12, 13), "01:30 PM");
        book("PEREZ, MAX", QDate(2026, 12, 13), "08:00 AM");
        book("QUINTO, NOEL", QDate(2026, 12, 13), "12:15 PM");
        book("RAMOS, OTI", QDate(2026, 12, 13), "12:00 AM");
        book("SANTOS, PIA", QDate(2026, 12, 13), "11:45 AM");
        const QStringList day{"RAMOS, OTI", "PEREZ, MAX", "SANTOS, PIA", "QUINTO, NOEL", "ORTIZ, LEA"};
        for (const QString mode : {"SHOW", "EDIT"}) {
            QStringList listed;
            host->onModal([&](QDialog* d) {
                auto* list = tst::ctl<QTreeWidget>(*d, "lstAppointment");
                for (int i = 0; i < list->topLevelItemCount(); ++i) listed << list->topLevelItem(i)->text(1);
                tst::ctl<QPushButton>(*d, "cmdCancel")->click();
                return 0;
            });
            frmEditAppointment::Open(mode);
            // SHOW: from today on; EDIT: every open one.
            const QStringList before =
                mode == "SHOW" ? QStringList{"CRUZ, BEN"} : QStringList{"ABAD, CORA", "CRUZ, BEN"};
            QCOMPARE(listed, before + day + QStringList{"BAUTISTA, ANA"});
        }
    }

    // The first header click sorts descending, the second ascending.
    void headerClickFlipsTheOrder() {
        host->onModal([&](QDialog* d) {
            auto* list = tst::ctl<QTreeWidget>(*d, "lstAppointment");
            auto* header = list->header();
            emit header->sectionClicked(1);
            [&] { QCOMPARE(list->topLevelItem(0)->text(1), QString("CRUZ, BEN")); }();
            emit header->sectionClicked(1);
            [&] { QCOMPARE(list->topLevelItem(0)->text(1), QString("ABAD, CORA")); }();
            tst::ctl<QPushButton>(*d, "cmdCancel")->click();
            return 0;
        });
        frmEditAppointment::Open("EDIT");
    }
};

RIS_TEST(TstAppointments)
#include "tst_appointments.moc"
