// Dialogs the main window opens, as their users meet them: what they are
// captioned and say, their buttons' tips and how they close. The appointment
// entry says whether it books or corrects; the set-up's e-mail sender is the
// one results are mailed from; PF Status closes with Escape and says a
// missing census line once; the administrator's confirmation names a
// department the database has; a declined result cancellation ends without
// another message.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <printing/SmtpMail.h>
#include <security/frmDeletePassword.h>
#include <session/session.h>
#include <shell/Main.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace dialogwords {

// The text of every message shown, one after the other.
QStringList said(const ui::ScriptedUiHost& host) {
    QStringList out;
    for (const ui::MessageBox& m : host.shown) out << m.text;
    return out;
}

// Brings the tab holding `w` to the front in its window.
void showTabOf(QWidget* window, QWidget* w) {
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(w)) t->setCurrentIndex(i);
}

// The main window's way into PF Status: the user's confirmation comes first.
void confirmForPfStatus(ui::ScriptedUiHost& host) {
    host.onModal([](QDialog* check) {
        check->findChild<QLineEdit*>("txtUserid")->setText("ADMIN");
        check->findChild<QLineEdit*>("txtPassword")->setText("admin");
        qobject_cast<frmDeletePassword*>(check)->cmdEnter_Click();
        return check->result();
    });
}

} // namespace dialogwords
using namespace dialogwords;

class TstDialogWords : public QObject {
    Q_OBJECT

    frmMain* main_ = nullptr;

    bool startAs(ui::ScriptedUiHost& host, const QString& user, const QString& password) {
        shell::InstallResultWindows(); // as the program's start does
        main_ = shelltest::start(host, user, password);
        if (!main_) return false;
        main_->show();
        host.clear();
        return true;
    }
    void trigger(const char* entry) { shelltest::trigger(*main_, entry); }

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    // Edit opens the entry captioned as a correction, and its save says the
    // appointment was updated; a new entry keeps "New Appointment" and its
    // "New Record has been added".
    void anAppointmentEditIsCaptionedAndConfirmedAsAnEdit() {
        ui::ScriptedUiHost host;
        QVERIFY(startAs(host, "ADMIN", "admin"));
        QStringList captions, banners;
        const auto note = [&](QDialog* e) {
            captions << e->windowTitle();
            banners << tst::ctl<QLabel>(*e, "Label6")->text();
        };
        // A new appointment first.
        host.onModal([&](QDialog* e) {
            tst::ctl<QPushButton>(*e, "cmdNew")->click();
            note(e);
            tst::ctl<QLineEdit>(*e, "txtPatientName")->setText("MARIA SANTOS");
            host.answer(ui::vbOK);
            tst::ctl<QPushButton>(*e, "cmdSave")->click();
            return int(QDialog::Rejected);
        });
        trigger("mnuNewAppointment");
        QCOMPARE(said(host), QStringList{"New Record has been added"});
        host.clear();
        // Then corrected through the list's Edit.
        host.onModal([&](QDialog* list) {
            auto* l = tst::ctl<QTreeWidget>(*list, "lstAppointment");
            if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
            host.onModal([&](QDialog* e) {
                note(e);
                tst::ctl<QLineEdit>(*e, "txtDoctor")->setText("DR. REYES");
                host.answer(ui::vbOK);
                tst::ctl<QPushButton>(*e, "cmdSave")->click();
                note(e); // ready for a new entry again
                return int(QDialog::Rejected);
            });
            tst::ctl<QPushButton>(*list, "cmdEdit")->click();
            return int(QDialog::Rejected);
        });
        trigger("mnuAppointmentList");
        QCOMPARE(said(host), QStringList{"Appointment has been updated."});
        QCOMPARE(captions, (QStringList{"New Appointment", "Edit Appointment", "New Appointment"}));
        QCOMPARE(banners, captions);
        const db::Recordset rows = db::open("SELECT PatientName, Doctor FROM tbUltraAppointment");
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text("Doctor"), QString("DR. REYES"));
    }

    // The sender box shows the sender results are mailed from; a sender
    // changed there becomes that setting, shown again the next time, also on
    // a database whose numbered settings lack the row.
    void theEmailSenderIsTheOneResultsAreMailedFrom_data() {
        QTest::addColumn<bool>("rowMissing");
        QTest::newRow("setting on file") << false;
        QTest::newRow("no row for the setting") << true;
    }
    void theEmailSenderIsTheOneResultsAreMailedFrom() {
        QFETCH(bool, rowMissing);
        ui::ScriptedUiHost host;
        QVERIFY(startAs(host, "ADMIN", "admin"));
        if (rowMissing) db::execute("DELETE FROM tbRissettings WHERE SettingID = 18");
        session().RisSettings.Setting18 = "results@demo-hospital.example";
        QString shownFirst, shownAgain;
        const auto inSetup = [&](const std::function<void(QDialog*)>& use) {
            host.onModal([use](QDialog* d) {
                use(d);
                return int(QDialog::Rejected);
            });
            trigger("mnuSetup");
        };
        inSetup([&](QDialog* d) {
            auto* sender = tst::ctl<QLineEdit>(*d, "txtSender");
            shownFirst = sender->text();
            showTabOf(d, sender);
            sender->setText("imaging@demo-hospital.example");
            tst::ctl<QPushButton>(*d, "cmdSMSEmailUpdate")->click();
        });
        inSetup([&](QDialog* d) { shownAgain = tst::ctl<QLineEdit>(*d, "txtSender")->text(); });
        QCOMPARE(shownFirst, QString("results@demo-hospital.example"));
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 18").text(0),
                 QString("imaging@demo-hospital.example"));
        QCOMPARE(printing::departmentSender(), QString("imaging@demo-hospital.example"));
        QCOMPARE(shownAgain, QString("imaging@demo-hospital.example"));
        // A sender set later in the numbered settings is the one shown.
        session().RisSettings.Setting18 = "radiology@demo-hospital.example";
        inSetup([&](QDialog* d) { shownAgain = tst::ctl<QLineEdit>(*d, "txtSender")->text(); });
        QCOMPARE(shownAgain, QString("radiology@demo-hospital.example"));
    }

    // "Show Detailed Transactions" without a census line says so once, and
    // then opens nothing: the button, the details and the height stay.
    void pfStatusSaysAMissingCensusLineOnce() {
        ui::ScriptedUiHost host;
        QVERIFY(startAs(host, "ADMIN", "admin"));
        QStringList messages;
        QString caption;
        bool detailsShown = true;
        int heightBefore = 0, heightAfter = 0;
        confirmForPfStatus(host);
        host.onModal([&](QDialog* pf) {
            heightBefore = pf->height();
            auto* button = tst::ctl<QPushButton>(*pf, "cmdShowDetails");
            button->click();
            messages = said(host);
            caption = button->text();
            detailsShown = tst::ctl<QGroupBox>(*pf, "fraCharges")->isVisible();
            heightAfter = pf->height();
            return int(QDialog::Rejected);
        });
        trigger("mnuPFStat");
        QCOMPARE(messages, QStringList{"No census line is selected."});
        QCOMPARE(caption, QString("Show Detailed Transactions"));
        QVERIFY(!detailsShown);
        QCOMPARE(heightAfter, heightBefore);
    }

    // The billing windows close with Escape wherever the focus is, and are
    // unloaded: the next opening loads afresh.
    void billingWindowsCloseWithEscape_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::newRow("PF Status, census list") << "mnuPFStat"
                                                << "frmPFStat"
                                                << "lvwRequest";
        QTest::newRow("PF Status, criteria box") << "mnuPFStat"
                                                 << "frmPFStat"
                                                 << "txtCriteria";
        QTest::newRow("PF Status, start date") << "mnuPFStat"
                                               << "frmPFStat"
                                               << "dtStart";
        QTest::newRow("Credit Memo") << "mnuCreditMemo"
                                     << "frmCreditMemo"
                                     << "txtRemarks";
        QTest::newRow("Doctor PF") << "DoctorPF"
                                   << "frmDoctorPF"
                                   << "txtChargeSlip";
    }
    void billingWindowsCloseWithEscape() {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, focus);
        ui::ScriptedUiHost host;
        QVERIFY(startAs(host, "ADMIN", "admin"));
        if (entry == "mnuPFStat") confirmForPfStatus(host);
        QString opened;
        bool closed = false;
        host.onModal([&](QDialog* d) {
            opened = d->objectName();
            QApplication::setActiveWindow(d);
            QWidget* w = d->findChild<QWidget*>(focus);
            if (!w) return int(QDialog::Rejected);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            closed = !d->isVisible();
            return int(QDialog::Rejected);
        });
        trigger(qPrintable(entry));
        QCOMPARE(opened, window);
        QVERIFY(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool loaded = false;
        for (QWidget* top : QApplication::topLevelWidgets()) loaded = loaded || top->objectName() == window;
        QVERIFY(!loaded);
    }

    // On a database whose sections belong to department 00, the
    // administrator's confirmation is captioned with that department, as the
    // log-in is.
    void theAdministratorsConfirmationNamesTheSessionsDepartment() {
        db::execute("UPDATE tbVizivedurRevenues SET DeptNum = '00'");
        db::execute("UPDATE tbRadioSetup SET LoginID = '1'");
        ui::ScriptedUiHost host;
        QString login;
        host.onModal([&](QDialog* d) {
            login = d->windowTitle();
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        shell::InstallResultWindows();
        frmMain::instance();
        QVERIFY(frmMain::isLoaded());
        main_ = &frmMain::instance();
        main_->show();
        host.clear();
        QString confirmation;
        host.onModal([&](QDialog* setup) {
            for (QRadioButton* o : setup->findChildren<QRadioButton*>())
                if (o->objectName().startsWith("optDepartment_") && o->text() == "XR") o->click();
            host.onModal([&](QDialog* d) {
                confirmation = d->windowTitle();
                d->reject();
                return int(QDialog::Rejected);
            });
            tst::ctl<QPushButton>(*setup, "Command1")->click();
            return int(QDialog::Rejected);
        });
        trigger("mnuSetup");
        QCOMPARE(login, QString("Login - 00"));
        QCOMPARE(confirmation, QString("Password - 00"));
    }

    // Set-up's "[Administrator] - Cancel Result": "No" to the confirmation
    // ends the cancellation, whatever the reason box holds.
    void aDeclinedCancellationSaysNothingMore_data() {
        QTest::addColumn<QString>("reason");
        QTest::newRow("no reason") << "";
        QTest::newRow("a reason") << "wrong patient";
    }
    void aDeclinedCancellationSaysNothingMore() {
        QFETCH(QString, reason);
        ui::ScriptedUiHost host;
        QVERIFY(startAs(host, "ADMIN", "admin"));
        QStringList messages;
        host.onModal([&](QDialog* setup) {
            showTabOf(setup, tst::ctl<QPushButton>(*setup, "cmdDeleteResult"));
            host.answer(ui::vbOK);
            host.onModal([&](QDialog* d) {
                for (QRadioButton* o : d->findChildren<QRadioButton*>())
                    if (o->text() == "CT") o->click();
                tst::ctl<QLineEdit>(*d, "txtRequestNum")->setText("R1003");
                tst::ctl<QLineEdit>(*d, "txtHospNum")->setText("L0001");
                tst::ctl<QPushButton>(*d, "cmdRetrieve")->click();
                tst::ctl<QLineEdit>(*d, "txtCancelReason")->setText(reason);
                host.clear();
                host.answer(ui::vbNo);
                tst::ctl<QPushButton>(*d, "cmdDelete")->click();
                messages = said(host);
                return int(QDialog::Rejected);
            });
            tst::ctl<QPushButton>(*setup, "cmdDeleteResult")->click();
            return int(QDialog::Rejected);
        });
        trigger("mnuSetup");
        QCOMPARE(messages, QStringList{"Proceed on Result Cancellation?"});
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1003'").text(0), QString("1"));
    }
};

RIS_TEST(TstDialogWords)
#include "tst_dialogwords.moc"
