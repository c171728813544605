// The documentation's pictures of the windows as the department's 1366 x 768
// workstations show them, each opened from the main window on the demo
// database as a user opens it; written when VIZIVEDUR_SCREENSHOT names a
// folder (docs/outpatient-window.png, setup-window.png,
// ward-request-inbox.png, appointment-entry.png, appointment-list.png).
#include "shellfixture.h"
#include "support/controls.h"
#include "support/testrunner.h"

#include <charging/frmOutPatient.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class TstDocPictures : public QObject {
    Q_OBJECT
    QString folder_;
    frmMain* main_ = nullptr;

    void save(QWidget* w, const QString& name) {
        w->show();
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder_ + QLatin1Char('/') + name));
    }
    void startAs(ui::ScriptedUiHost& host, const QString& user) {
        main_ = shelltest::start(host, user, user.toLower());
        QVERIFY(main_);
        main_->show();
        host.clear();
    }
    static void type(charging::ChargeGrid& cg, const QString& text) { shelltest::typeInLine(cg, text); }

private slots:
    void init() {
        folder_ = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder_.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        QDir().mkpath(folder_);
        shelltest::prepare();
    }
    void cleanup() { shelltest::finish(); }

    // The out-patient window with the patient the picker handed over (his
    // header: birth date, sex, civil status, address) and a priced request.
    void outPatientWindow() {
        ui::ScriptedUiHost host;
        startAs(host, QStringLiteral("REC01"));
        host.onModal([](QDialog* d) {
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            if (!search) return int(QDialog::Rejected);
            QApplication::setActiveWindow(d);
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("REYES"));
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : search, Qt::Key_Return);
            return d->result();
        });
        bool shown = false;
        host.onModal([&](QDialog* d) {
            auto* op = qobject_cast<charging::frmOutPatient*>(d);
            if (!op) return int(QDialog::Rejected);
            auto& cg = op->chargeGrid();
            const QList<QStringList> lines{{"CT", "OCT01", "1"}, {"XR", "OXR01", "1"}, {"CS", "5002", "2"}};
            int row = 0;
            for (const QStringList& l : lines) {
                cg.setCell(++row, 1);
                cg.enterCell();
                type(cg, l[0]);
                type(cg, l[1]);
                if (tst::ctl<grid::FlexGrid>(*op, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
                type(cg, l[2]);
            }
            save(op, QStringLiteral("outpatient-window.png"));
            shown = true;
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main_, "cmdCharge")->click();
        QVERIFY(shown);
    }

    // "Vizivedur Setup" on the X-ray section's mark-ups: each short "Exception
    // from" box reads on in its "MU Limit" label.
    void setupWindow() {
        ui::ScriptedUiHost host;
        startAs(host, QStringLiteral("ADMIN"));
        bool shown = false;
        host.onModal([&](QDialog* d) {
            for (QRadioButton* o : d->findChildren<QRadioButton*>())
                if (o->objectName().startsWith(QLatin1String("optDepartment_")) && o->text() == QLatin1String("XR"))
                    o->click();
            tst::ctl<QTabWidget>(*d, "SSTab1")->setCurrentIndex(1);
            save(d, QStringLiteral("setup-window.png"));
            shown = true;
            return int(QDialog::Rejected);
        });
        for (QAction* a : main_->findChildren<QAction*>())
            if (a->objectName() == QLatin1String("mnuSetup")) a->trigger();
        QVERIFY(shown);
    }

    // The ward-request inbox of the X-ray section where the section enforces
    // the imaging reason: the emergency out-patient's request, whose visit has
    // no diagnosis or chief complaint on record, asks for it in the
    // brief-history panel.
    void wardRequestInbox() {
        // The administrator ticked "Enforce Imaging Reason input." for X-ray.
        tst::TestDb::exec("UPDATE tbRadioSetup SET ImagingReason = '1' WHERE Department = 'XR';\n");
        ui::ScriptedUiHost host;
        startAs(host, QStringLiteral("TECH01"));
        bool shown = false, panel = false;
        host.onModal([&](QDialog* d) {
            // The X-ray section's requests.
            for (QRadioButton* o : d->findChildren<QRadioButton*>())
                if (o->text() == QLatin1String("XR")) o->click();
            tst::ctl<QPushButton>(*d, "cmdFind")->click();
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdRequest");
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == QLatin1String("XR260003")) {
                        g->setRow(r);
                        g->setRowSel(r);
                        emit g->Click();
                        emit g->DblClick();
                        r = g->Rows();
                        break;
                    }
            panel = tst::ctl<QGroupBox>(*d, "fraBriefHistory")->isVisibleTo(d);
            tst::ctl<QLineEdit>(*d, "txtComplaint")->setText(QStringLiteral("CHEST PAIN SINCE THIS MORNING"));
            save(d, QStringLiteral("ward-request-inbox.png"));
            shown = true;
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main_, "cmdPendingReq")->click();
        QVERIFY(shown && panel);
    }

    // "New Appointment" with a booking typed in, then "List of Appointment"
    // with it (the Request menu's entries, right 32).
    void appointmentWindows() {
        ui::ScriptedUiHost host;
        startAs(host, QStringLiteral("ADMIN"));
        const auto trigger = [this](const char* name) {
            for (QAction* a : main_->findChildren<QAction*>())
                if (a->objectName() == QLatin1String(name)) a->trigger();
        };
        bool entry = false, list = false;
        host.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdNew")->click();
            tst::ctl<QLineEdit>(*d, "txtPatientName")->setText(QStringLiteral("BAUTISTA, ANA"));
            tst::ctl<QDateEdit>(*d, "dtpDate")->setDate(QDate::currentDate().addDays(2));
            tst::ctl<QLineEdit>(*d, "txtTime")->setText(QStringLiteral("09:30 AM"));
            tst::ctl<QLineEdit>(*d, "txtContact")->setText(QStringLiteral("0917 555 0101"));
            tst::ctl<QLineEdit>(*d, "txtDoctor")->setText(QStringLiteral("DR. LIM"));
            tst::ctl<QLineEdit>(*d, "txtProcedure")->setText(QStringLiteral("KUB ULTRASOUND"));
            save(d, QStringLiteral("appointment-entry.png"));
            host.answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            entry = true;
            return int(QDialog::Rejected);
        });
        trigger("mnuNewAppointment");
        host.onModal([&](QDialog* d) {
            save(d, QStringLiteral("appointment-list.png"));
            list = true;
            return int(QDialog::Rejected);
        });
        trigger("mnuAppointmentList");
        QVERIFY(entry && list);
    }
};

RIS_TEST(TstDocPictures)
#include "tst_docpictures.moc"
