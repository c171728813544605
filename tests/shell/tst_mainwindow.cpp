// The main window as a user meets it: section buttons and panes, keys,
// rights at login and logout, menus by setting, refusals, the second login.
#include <reports/frmDateRangeWithID.h>
#include "shellfixture.h"
#include <worklist/frmStatusPatientList.h>
#include "support/testclock.h"
#include "support/testrunner.h"

#include <platform/controls.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>
#include <db/connection.h>
#include <platform/devices/assistant.h>
#include <platform/print/Printer.h>
#include <platform/twips.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using tst::TestDb;

namespace {

// A mouse move over a widget, as the window system delivers it.
void hover(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QAction* action(frmMain* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }

// A JPEG of the size, in one colour.
QByteArray jpeg(int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

// A PNG whose header claims the size, with a few bytes of pixels behind it.
QByteArray pngClaiming(quint32 width, quint32 height) {
    const auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (const char ch : data) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto be = [](quint32 v) {
        QByteArray b;
        for (int i = 3; i >= 0; --i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        return be(quint32(data.size())) + type + data + be(crc(type + data));
    };
    const QByteArray header = be(width) + be(height) + QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(64, '\x7f')) +
           chunk("IEND", {});
}

// Stores the site's picture as the set-up window does: its bytes and their stamp.
void storePicture(const QByteArray& bytes) {
    const QString stamp = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    TestDb::connection().execute("DELETE FROM tbRadBG");
    TestDb::connection().execute("INSERT INTO tbRadBG (userid, BGImage, BGHash) VALUES ('ADMIN', ?, ?)",
                                 {bytes, stamp});
}

QString pictureCache() { return platform::os::dataFolder() + "/MainMenuDEMO.jpg"; }

} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    // Hover and click on the section buttons: at most one pane, panes open on
    // hover of "Re&quest" and "&Maintenance", close on "&Results" and "Reports".
    void sectionButtonsOpenAndClosePanes() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        auto* request = tst::ctl<QFrame>(*w, "pctRequest");
        auto* maintenance = tst::ctl<QFrame>(*w, "pctMaintenance");
        auto section = [w](int i) { return tst::ctl<QPushButton>(*w, ui::arrayName("cmdMain", i)); };
        QVERIFY(request->isHidden() && maintenance->isHidden());
        QCOMPARE(w->MainMenuHoverIndex, -1);

        hover(section(1));
        QVERIFY(!request->isHidden());
        QVERIFY(maintenance->isHidden());
        // Back onto the same button does nothing (even when the pane was closed meanwhile).
        request->hide();
        hover(section(1));
        QVERIFY(request->isHidden());

        hover(section(2));
        QVERIFY(!maintenance->isHidden());
        QVERIFY(request->isHidden());
        // Moving elsewhere leaves the pane open.
        hover(tst::ctl<QLabel>(*w, "lblDate"));
        QVERIFY(!maintenance->isHidden());
        hover(section(3));
        QVERIFY(request->isHidden() && maintenance->isHidden());

        QTest::mouseClick(section(1), Qt::LeftButton);
        QVERIFY(!request->isHidden());
        QTest::mouseClick(section(3), Qt::LeftButton);
        QVERIFY(request->isHidden() && maintenance->isHidden());
        QTest::mouseClick(section(2), Qt::LeftButton);
        QVERIFY(!maintenance->isHidden());
        QTest::mouseClick(section(0), Qt::LeftButton);
        QVERIFY(maintenance->isHidden());
        // "Results" shows the work-list, modeless.
        QVERIFY(frmStatusPatientList::isLoaded());
        QVERIFY(host.modeless.contains(&frmStatusPatientList::instance()));

        // After a log-in the first two section buttons read without access keys.
        QCOMPARE(section(0)->text(), QString("Results"));
        QCOMPARE(section(1)->text(), QString("Request"));
        QCOMPARE(section(2)->text(), QString("&Maintenance"));
    }

    // A pressed button is logged by its caption as its user reads it, without
    // the access key's "&".
    void aClickIsLoggedByItsCaptionAsRead_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("remark");
        QTest::newRow("Maintenance") << "cmdMain_2"
                                     << "Click Maintenance; ";
        QTest::newRow("Log Off") << "cmdLogOff"
                                 << "Click Log Off (Alt+O); ";
        QTest::newRow("File Numbers Inquiry") << "cmdFileNumbers"
                                              << "Click File Numbers Inquiry; ";
        QTest::newRow("Request Status, no access key") << "btnRequestStat"
                                                       << "Click Request Status; ";
    }
    void aClickIsLoggedByItsCaptionAsRead() {
        QFETCH(QString, button);
        QFETCH(QString, remark);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        shelltest::answerLogin(host, "ADMIN", "admin"); // a log-off's next log-in
        auto* b = tst::ctl<QPushButton>(*w, button);
        if (!b->isVisible()) QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_2"), Qt::LeftButton); // its pane
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        const auto rows = TestDb::connection().open(
            "SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = 'ADMIN' ORDER BY logsequence");
        QVERIFY(rows.rowCount() >= 1);
        const QString log = rows.text("Remarks");
        QVERIFY2(log.contains(remark), qPrintable(log));
        QVERIFY2(!log.contains('&'), qPrintable(log));
    }

    // A user without right 1 sees an empty, disabled request button that
    // neither hover nor click can open.
    void userWithoutRightOneSeesAnEmptyDisabledButton() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "RAD01", "rad01");
        QVERIFY(w);
        w->show();
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdMain_1")->text(), QString());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdMain_1")->isEnabled());
        hover(tst::ctl<QPushButton>(*w, "cmdMain_1"));
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_1"), Qt::LeftButton);
        QVERIFY(tst::ctl<QFrame>(*w, "pctRequest")->isHidden());
        QCOMPARE(w->MainMenuHoverIndex, -1);
        QVERIFY(!session().Right01);
        // The radiologist's own rights are there.
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdMain_0")->text(), QString("Results"));
        QVERIFY(tst::ctl<QToolButton>(*w, "btnInterpretation")->isEnabled());
        QVERIFY(action(w, "mnuCancelResult")->isEnabled());
        QVERIFY(!action(w, "mnuAssessment")->isEnabled());
    }

    // Esc asks "Want to Exit Program?"; No leaves everything as it was, Yes
    // ends the program without another login.
    void escapeAsksBeforeExit() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(tst::ctl<QTimer>(*w, "tmrTimer")->isActive());
        host.clear();
        host.answer(ui::vbNo);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Want to Exit Program?"));
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[0].icon(), int(ui::vbQuestion));
        QVERIFY(frmMain::isLoaded());
        QVERIFY(tst::ctl<QTimer>(*w, "tmrNotice")->isActive() && tst::ctl<QTimer>(*w, "tmrTimer")->isActive());
        QCOMPARE(shelltest::endedCount(), 0);

        host.answer(ui::vbYes);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(shelltest::endedCount(), 1);
        QVERIFY(!frmMain::isLoaded());
        // The session row of the login is closed.
        const auto r = TestDb::connection().open(
            "SELECT COUNT(*) AS n FROM tbVizivedur_UserLogin WHERE EmployeeID = 'ADMIN' AND LogOutDate IS NULL");
        QCOMPARE(r.text("n"), QString("0"));
    }

    // Ctrl+Shift+L locks only while the window itself holds the focus.
    void ctrlShiftLOnlyWithTheWindowFocused() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QStringList modals;
        auto record = [&modals](QDialog* d) {
            modals << d->objectName();
            d->hide();
            return int(QDialog::Rejected);
        };
        host.onModal(record);
        tst::ctl<QPushButton>(*w, "cmdExit")->setFocus();
        QTest::keyClick(tst::ctl<QPushButton>(*w, "cmdExit"), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(modals.isEmpty());

        w->setFocus();
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(modals, QStringList{"frmStandBy"});
    }

    // Logging out resets every right; the next user gets only their own.
    void rightsResetAtLogoutLeaveNothingOfThePreviousUser() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QVERIFY(tst::ctl<QToolButton>(*w, "btnExam")->isEnabled());
        QVERIFY(session().Right46 && session().Right01);
        QVERIFY(action(w, "cmdInventory")->isEnabled());

        shelltest::answerLogin(host, "TECH01", "tech01");
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        QVERIFY(!tst::ctl<QToolButton>(*w, "btnExam")->isEnabled());
        QVERIFY(!tst::ctl<QToolButton>(*w, "btnInterpretation")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdUserlogs")->isEnabled());
        QVERIFY(!action(w, "cmdInventory")->isEnabled());
        QVERIFY(!action(w, "mnuCancelResult")->isEnabled());
        QVERIFY(!session().Right46 && !session().Right01 && !session().Right06);
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdMain_1")->text(), QString());
        // TECH01's own rights: out-patients, films, pharmacy.
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdCharge")->isEnabled());
        QVERIFY(tst::ctl<QToolButton>(*w, "btnFilms")->isEnabled());
        QVERIFY(action(w, "mnuPharmacyRequest")->isEnabled());
        QVERIFY(tst::ctl<QTimer>(*w, "tmrTimer")->isActive());
        // Two logins, two session rows; the first one closed.
        const auto r =
            TestDb::connection().open("SELECT EmployeeID, LogOutDate FROM tbVizivedur_UserLogin ORDER BY logsequence");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.textAt(0, "EmployeeID"), QString("ADMIN"));
        QVERIFY(!r.textAt(0, "LogOutDate").isEmpty());
        QVERIFY(r.textAt(1, "LogOutDate").isEmpty());
    }

    // The administrator windows and the set-up menu refuse users without
    // the library's settings right.
    void administratorCommandsRefuseOrdinaryUsers() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "TECH01", "tech01");
        QVERIFY(w);
        w->show();
        host.clear();
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdUserRights"), Qt::LeftButton);
        QCOMPARE(host.lastText(), QString("Access Denied!"));
        QCOMPARE(host.shown.last().icon(), int(ui::vbExclamation));
        action(w, "mnuSetup")->trigger();
        QCOMPARE(host.lastText(), QString("System Settings Access Denied!"));
        QCOMPARE(host.shown.last().icon(), int(ui::vbCritical));
    }

    // Each administrator window opens from its button of the maintenance pane
    // for the administrator; the technologist (whose library rights do not
    // allow system settings) is refused, even where a right enables the button.
    void administratorWindowsOpenFromTheirButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("User Access Rights") << "cmdUserRights"
                                            << "frmUserRights";
        QTest::newRow("User Logs") << "cmdUserlogs"
                                   << "frmUserLogs";
        QTest::newRow("Verify Rights") << "cmdVerifyRights"
                                       << "frmVerifyRights";
    }
    void administratorWindowsOpenFromTheirButtons() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        // The technologist also holds right 24, so that "User Logs" is enabled for them.
        TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|2|3|4|7|24|' WHERE EmployeeID = 'TECH01'");
        QStringList modals;
        auto record = [&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Rejected);
        };
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_2"), Qt::LeftButton);
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        QVERIFY(b->isVisible() && b->isEnabled());
        host.clear();
        host.onModal(record);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(modals, QStringList{window});
        QVERIFY(host.shown.isEmpty());

        shelltest::answerLogin(host, "TECH01", "tech01");
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_2"), Qt::LeftButton);
        QVERIFY(b->isVisible() && b->isEnabled());
        modals.clear();
        host.clear();
        host.onModal(record);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(modals.isEmpty());
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.lastText(), QString("Access Denied!"));
        QCOMPARE(host.shown.last().icon(), int(ui::vbExclamation));
        QCOMPARE(host.shown.last().title, QString("Viderurize Rerudev Odazoz"));
    }

    // "&File Numbers Inquiry" opens the file-number inquiry for a user with
    // right 22 and stays disabled without it.
    void fileNumbersInquiryOpensWithRight22() {
        QStringList modals;
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_2"), Qt::LeftButton);
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdFileNumbers")->isEnabled());
        host.onModal([&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdFileNumbers"), Qt::LeftButton);
        QCOMPARE(modals, QStringList{"frmFileNumbers"});

        shelltest::answerLogin(host, "TECH01", "tech01");
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdFileNumbers")->isEnabled());
    }

    // "Reports" opens the report menu modeless, owned by the main window,
    // with the rights of the user who logged in on its left buttons.
    void reportsOpensTheReportMenu() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "TECH01", "tech01");
        QVERIFY(w);
        w->show();
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_3"), Qt::LeftButton);
        QVERIFY(!host.modeless.isEmpty());
        QWidget* menu = host.modeless.last();
        QCOMPARE(menu->objectName(), QString("frmReportBrowser"));
        QCOMPARE(menu->parentWidget(), static_cast<QWidget*>(w));
        QVERIFY(tst::ctl<QWidget>(*menu, "btnMenu1_5")->isEnabled());
        QVERIFY(!tst::ctl<QWidget>(*menu, "btnMenu1_3")->isEnabled());
    }

    // "&Inpatient Census" opens the census window and "Doctor PF Report" the
    // doctor's-fee dialog for its code, both modally.
    void censusAndDoctorFeeEntriesOpenTheirWindows() {
        QStringList modals;
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        host.onModal([&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Rejected);
        });
        host.onModal([&modals](QDialog* d) {
            modals << d->objectName() + ":" + reports::frmDateRangeWithID::state().ReportCode;
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*w, "cmdCensus")->click();
        w->findChild<QAction*>("DoctorPFReport")->trigger();
        QCOMPARE(modals, (QStringList{"frmCensus", "frmDateRangeWithID:DOCTORPF"}));
    }

    // The ledger, the reprint and the emergency-admissions list open from
    // their buttons and menu entries: the ledger and the list modally, the
    // reprint not modal and without an owner.
    void reportWindowsOpen_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::newRow("Patient's Ledger") << "cmdLedger"
                                          << "frmLedger" << true;
        QTest::newRow("Patient Ledger menu") << "mnuPatientLedger"
                                             << "frmLedger" << true;
        QTest::newRow("Charge Slip Duplicate") << "cmdDuplicate"
                                               << "frmReprint" << false;
        QTest::newRow("Request Form/Chargeslip Duplicate menu") << "mnuRequestForm"
                                                                << "frmReprint" << false;
        QTest::newRow("Consolidated Patient Search menu") << "mnuConsolidated"
                                                          << "frmAdmittedER" << true;
    }
    void reportWindowsOpen() {
        QFETCH(QString, control);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QStringList modals;
        host.onModal([&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Rejected);
        });
        if (control.startsWith("cmd")) {
            QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdMain_2"), Qt::LeftButton);
            auto* b = tst::ctl<QPushButton>(*w, qPrintable(control));
            QVERIFY(b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            QAction* a = action(w, qPrintable(control));
            QVERIFY(a && a->isEnabled());
            a->trigger();
        }
        QCOMPARE(host.shown.size(), 0);
        if (modal) {
            QCOMPARE(modals, QStringList{window});
        } else {
            QVERIFY(modals.isEmpty());
            QVERIFY(!host.modeless.isEmpty());
            QCOMPARE(host.modeless.last()->objectName(), window);
            QVERIFY(!host.modeless.last()->parentWidget());
        }
        ui::unloadAllForms();
    }

    // The background: the site's stored picture where the section's set-up
    // asks for it, the built-in picture otherwise; nothing where the site
    // stored none.
    void backgroundPicture_data() {
        QTest::addColumn<QString>("bgImage");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("site picture") << "1" << true << true << false;
        QTest::newRow("site picture asked, none stored") << "1" << false << false << false;
        QTest::newRow("built-in picture") << "0" << true << false << true;
    }
    void backgroundPicture() {
        QFETCH(QString, bgImage);
        QFETCH(bool, stored);
        QFETCH(bool, photo);
        QFETCH(bool, builtIn);
        TestDb::connection().execute("UPDATE tbRadioSetup SET BGImage = ?", {bgImage});
        if (stored) {
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(QColor(20, 90, 160));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPG");
            TestDb::connection().execute("INSERT INTO tbRadBG (userid, BGImage) VALUES ('ADMIN', ?)", {bytes});
        }
        ui::ScriptedUiHost host;
        QFile::remove(platform::os::dataFolder() + "/MainMenuDEMO.jpg");
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QApplication::processEvents();
        QCOMPARE(tst::ctl<QLabel>(*w, "imgPhoto")->isVisible(), photo);
        QCOMPARE(tst::ctl<QLabel>(*w, "Picture2")->isVisible(), builtIn);
        if (photo) {
            QCOMPARE(tst::ctl<QLabel>(*w, "imgPhoto")->size(), QSize(300, 200));
            // Centred on the window.
            const QPoint centre = tst::ctl<QLabel>(*w, "imgPhoto")->geometry().center();
            QVERIFY(qAbs(centre.x() - w->centralWidget()->width() / 2) <= 2);
        }
        QFile::remove(platform::os::dataFolder() + "/MainMenuDEMO.jpg");
    }

    // A stored picture that cannot be shown, or a damaged cached copy, never
    // stops the start-up: the main window opens (without the picture, and
    // says why), and a good picture stored afterwards is shown at the next
    // start, replacing whatever copy the workstation cached.
    void aPictureThatCannotBeShownNeverStopsTheStartUp_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("cached"); // the cache file before the start; empty: none
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("why"); // part of the message when it is not shown
        const QByteArray good = jpeg(300, 200, QColor(20, 90, 160));
        QTest::newRow("malformed picture")
            << QByteArray("\xFF\xD8\xFF\xE0 this is no JPEG") << QByteArray() << false << "";
        // Refused by its header's size, before anything is decoded.
        QTest::newRow("header claims 65,000 x 65,000")
            << pngClaiming(65000, 65000) << QByteArray() << false << "the picture claims 65000 x 65000 pixels";
        QTest::newRow("damaged cached copy") << good << good.left(good.size() / 2) + QByteArray(40, 'x') << true << "";
        QTest::newRow("copy of another picture") << good << jpeg(640, 480, Qt::darkRed) << true << "";
        QTest::newRow("good picture, cached") << good << good << true << "";
    }
    void aPictureThatCannotBeShownNeverStopsTheStartUp() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, cached);
        QFETCH(bool, shown);
        QFETCH(QString, why);
        TestDb::connection().execute("UPDATE tbRadioSetup SET BGImage = '1'");
        storePicture(stored);
        QFile::remove(pictureCache());
        const auto removeCache = qScopeGuard([] { QFile::remove(pictureCache()); });
        if (!cached.isEmpty()) {
            QFile f(pictureCache());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cached);
        }
        {
            ui::ScriptedUiHost host;
            frmMain* w = shelltest::start(host, "ADMIN", "admin");
            QVERIFY2(w, qPrintable(host.lastText()));
            QCOMPARE(shelltest::endedCount(), 0);
            w->show();
            QApplication::processEvents();
            auto* photo = tst::ctl<QLabel>(*w, "imgPhoto");
            QCOMPARE(photo->isVisible(), shown);
            if (shown) {
                QCOMPARE(photo->pixmap().size(), QSize(300, 200));
                QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
                QFile f(pictureCache());
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), stored);
            } else {
                QVERIFY(photo->pixmap().isNull());
                QCOMPARE(host.shown.size(), 1);
                QVERIFY2(host.lastText().startsWith("The main window's background picture cannot be shown ("),
                         qPrintable(host.lastText()));
                QCOMPARE(host.shown.last().icon(), int(ui::vbExclamation));
                QVERIFY2(host.lastText().contains(why), qPrintable(host.lastText()));
                QVERIFY(!QFile::exists(pictureCache()));
            }
            ui::unloadAllForms();
        }
        // Another picture stored later is the one shown at the next start.
        const QByteArray later = jpeg(320, 180, Qt::darkGreen);
        storePicture(later);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY2(w, qPrintable(host.lastText()));
        w->show();
        QApplication::processEvents();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QVERIFY(tst::ctl<QLabel>(*w, "imgPhoto")->isVisible());
        QCOMPARE(tst::ctl<QLabel>(*w, "imgPhoto")->pixmap().size(), QSize(320, 180));
        QFile f(pictureCache());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), later);
    }

    // "Inventory Adjust Physical Count" opens the inventory library's
    // adjustment (setting 42 and right 46); without the library it says so.
    void inventoryMenuOpensThePhysicalCount() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QStringList modals;
        host.onModal([&modals](QDialog* d) {
            modals << d->objectName();
            return int(QDialog::Rejected);
        });
        QVERIFY(action(w, "inv")->isVisible() && action(w, "cmdInventory")->isEnabled());
        action(w, "cmdInventory")->trigger();
        QCOMPARE(modals, QStringList{"frmInventoryAdjust"});

        session().InventoryLib.reset();
        host.clear();
        action(w, "cmdInventory")->trigger();
        QCOMPARE(host.lastText(), QString("The inventory library is not available."));
    }

    // A print on a PDF printer tells in the status band where its file went.
    void printsSayWhereThePdfWent() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        platform::print::setPdfFolder(TestDb::tempDir() + "/pdf");
        platform::print::setInstalledPrintersForTests({platform::print::kMicrosoftPdf});
        auto& printer = platform::print::printer();
        printer.DocumentName = "Charge Slip";
        printer.Print("C1001X");
        printer.EndDoc();
        platform::print::resetInstalledPrinters();
        const QString file = platform::print::lastPdfFile();
        QVERIFY(QFile::exists(file));
        QVERIFY(file.startsWith(TestDb::tempDir() + "/pdf/Charge Slip_"));
        QCOMPARE(tst::ctl<QLabel>(*w, "lblOthers")->text(), "Printed to PDF: " + QDir::toNativeSeparators(file));
        QVERIFY(host.shown.isEmpty());
    }

    // The next user does not see where the last user's print went.
    void logOffClearsWhereThePdfWent() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        platform::print::setPdfFolder(TestDb::tempDir() + "/pdf");
        platform::print::setInstalledPrintersForTests({platform::print::kMicrosoftPdf});
        auto& printer = platform::print::printer();
        printer.DocumentName = "Charge Slip";
        printer.Print("C1001X");
        printer.EndDoc();
        platform::print::resetInstalledPrinters();
        QVERIFY(!tst::ctl<QLabel>(*w, "lblOthers")->text().isEmpty());
        shelltest::answerLogin(host, "TECH01", "tech01");
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        QCOMPARE(tst::ctl<QLabel>(*w, "lblOthers")->text(), QString());
        QCOMPARE(tst::ctl<QLabel>(*w, "lblOthers")->toolTip(), QString());
    }

    // A click on an assistant character does what its button does, under the
    // button's right: Bonzi the pending requests (right 25), any other
    // character the discharge notices (right 42).
    void assistantCharactersNeedTheButtonsRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("discharge");
        QTest::newRow("ADMIN: both rights") << "ADMIN" << true << true;
        QTest::newRow("TECH01: right 25 only") << "TECH01" << true << false;
        QTest::newRow("RAD01: neither") << "RAD01" << false << false;
    }
    void assistantCharactersNeedTheButtonsRights() {
        QFETCH(QString, user);
        QFETCH(bool, pending);
        QFETCH(bool, discharge);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, user, user.toLower());
        QVERIFY(w);
        QVERIFY(w->BonziCharacter);
        w->BonziCharacter->Speak("You have pending requests.");
        emit tst::ctl<devices::Agent>(*w, "Agent1")->characterClicked("Bonzi");
        // The pending-request action stops the character's queued actions.
        QCOMPARE(w->BonziCharacter->pending().isEmpty(), pending);

        db::Connection& c = session().CurrentUser->SQLConnection();
        c.clearSent();
        c.setRecording(true);
        emit tst::ctl<devices::Agent>(*w, "Agent1")->characterClicked("merlin");
        c.setRecording(false);
        bool asked = false;
        for (const db::Sent& s : c.sent())
            if (s.text.contains("spRadio_LoadDischargeNoticeCount", Qt::CaseInsensitive)) asked = true;
        QCOMPARE(asked, discharge);
    }

    // The intake buttons open their windows; the discharge notices pause
    // the notice poll while open and switch it on again after.
    void intakeButtonsOpenTheirWindows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("discharge notices") << "btnDischargePatient"
                                           << "frmDischargeNotice";
        QTest::newRow("walk-in master file") << "cmdWalkInUpdate"
                                             << "frmWalkInUpdate";
        QTest::newRow("appointments") << "cmdAppoint"
                                      << "frmEditAppointment";
    }
    void intakeButtonsOpenTheirWindows() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        auto* notice = tst::ctl<QTimer>(*w, "tmrNotice");
        QString opened;
        bool pollRan = true;
        host.onModal([&](QDialog* d) {
            opened = d->objectName();
            pollRan = notice->isActive();
            return 0;
        });
        tst::ctl<QAbstractButton>(*w, button)->click();
        QCOMPARE(opened, window);
        if (window == QLatin1String("frmDischargeNotice")) {
            QVERIFY(!pollRan);
            QVERIFY(notice->isActive());
        }
    }

    // The menus shown by the numbered settings 39 to 42.
    void menusFollowTheSettings_data() {
        QTest::addColumn<QString>("s39");
        QTest::addColumn<QString>("s40");
        QTest::addColumn<QString>("s41");
        QTest::addColumn<QString>("s42");
        QTest::addColumn<bool>("pf");
        QTest::addColumn<bool>("tools");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("cath");
        QTest::addColumn<bool>("inv");
        QTest::newRow("all off") << "0"
                                 << "0"
                                 << "0"
                                 << "0" << false << false << false << false << false;
        QTest::newRow("only 41") << "0"
                                 << "0"
                                 << "1"
                                 << "0" << false << true << false << true << false;
        QTest::newRow("39 and 42") << "1"
                                   << "0"
                                   << "0"
                                   << "1" << true << true << false << false << true;
        QTest::newRow("unconvertible") << "Y"
                                       << "Y"
                                       << "0"
                                       << "0" << true << false << true << false << false;
    }
    void menusFollowTheSettings() {
        QFETCH(QString, s39);
        QFETCH(QString, s40);
        QFETCH(QString, s41);
        QFETCH(QString, s42);
        const QStringList values = {s39, s40, s41, s42};
        for (int i = 0; i < 4; ++i)
            TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = ? WHERE SettingID = ?",
                                         {values[i], 39 + i});
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QTEST(action(w, "cmdPF")->isVisible(), "pf");
        QTEST(action(w, "cmbTools")->isVisible(), "tools");
        QTEST(action(w, "cmbModifyRP")->isVisible(), "modify");
        QTEST(action(w, "cmbCathAdd")->isVisible(), "cath");
        QTEST(action(w, "inv")->isVisible(), "inv");
        QVERIFY(!action(w, "cmbDp")->isVisible()); // right 51 only at ARLO
        QVERIFY(!action(w, "mnuChangeDefaultDept")->isEnabled());
    }

    // The pending-request notice follows the user's right 25, not the menu's
    // state: after an empty poll disabled the menu, new requests bring the
    // notice and the menu back.
    void pendingNoticeComesBackAfterAnEmptyPoll() {
        ui::ScriptedUiHost host;
        // The demo's open ward requests are answered first: the section starts with none.
        TestDb::connection().execute("DELETE FROM tbNurseCommunicationFile");
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        const QString section = session().CurrentRevenueID;
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        w->tmrTimer_Timer();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        QVERIFY(w->PollErrorNote.isEmpty());
        TestDb::connection().execute(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
            "VALUES ('NR1', 'ID1', 'X1', ?, NULL)",
            {section});
        w->tmrTimer_Timer();
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        QVERIFY(action(w, "mnuPendingRequest")->isEnabled());
        QVERIFY(tst::ctl<QTimer>(*w, "tmrLight")->isActive());
        // The blinking alternates the two colours.
        const QColor first = tst::ctl<QPushButton>(*w, "cmdPendingReq")->palette().color(QPalette::Button);
        w->tmrLight_Timer();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->palette().color(QPalette::Button) != first);

        TestDb::connection().execute("UPDATE tbNurseCommunicationFile SET RecordStatus = 'X'");
        w->tmrTimer_Timer();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        TestDb::connection().execute(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
            "VALUES ('NR2', 'ID2', 'X1', ?, NULL)",
            {section});
        w->tmrTimer_Timer();
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        QVERIFY(action(w, "mnuPendingRequest")->isEnabled());
    }

    // An idle main window runs only the timers that have work: the minute
    // polls and the blink of a notice that is shown (the demo's idle lock is
    // off, so no idle check runs). A notice a poll hides takes its blink with
    // it, and one never shown never blinks.
    void onlyTimersWithWorkRun() {
        tst::fixClock(); // an ordinary day: no holiday notice blinks
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        const auto running = [w] {
            QStringList names;
            for (QTimer* t : w->findChildren<QTimer*>())
                if (t->isActive() && t->parent() == w) names << t->objectName();
            names.sort();
            return names;
        };
        const QStringList polls{"tmrAppointment", "tmrNotice", "tmrTimer"};
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdAppoint")->isHidden());
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        QStringList withPending = polls + QStringList{"tmrLight", "tmrLightRequest"};
        withPending.sort();
        QCOMPARE(running().join(" "), withPending.join(" "));

        // The day's pending requests answered: the poll hides the notice and
        // its blink stops at its next tick.
        TestDb::connection().execute("UPDATE tbNurseCommunicationFile SET RecordStatus = 'X'");
        w->tmrTimer_Timer();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        w->tmrLight_Timer();
        QStringList idle = polls + QStringList{"tmrLightRequest"};
        idle.sort();
        QCOMPARE(running().join(" "), idle.join(" "));

        // Logged off and on again: the timers come back as they were.
        host.onModal([](QDialog* d) {
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        for (const char* blink : {"tmrLight", "TimerLightAppt"})
            QVERIFY2(!tst::ctl<QTimer>(*w, blink)->isActive(), blink);
        for (const char* work : {"tmrTimer", "tmrLightRequest"}) QVERIFY2(tst::ctl<QTimer>(*w, work)->isActive(), work);
    }

    // A user without right 25 never gets the notice.
    void pendingNoticeNeedsRight25() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "RAD01", "rad01");
        QVERIFY(w);
        TestDb::connection().execute(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
            "VALUES ('NR1', 'ID1', 'X1', ?, NULL)",
            {session().CurrentRevenueID});
        w->tmrTimer_Timer();
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdPendingReq")->isHidden());
        QVERIFY(!action(w, "mnuPendingRequest")->isEnabled());
    }

    // The holiday label and mark-up follow the server's date.
    void holidayFollowsTheServerDate() {
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 25), QTime(8, 0)));
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QVERIFY(session().HolidayMarkUpActive);
        QVERIFY(!tst::ctl<QLabel>(*w, "lblHoliday")->isHidden());
        QCOMPARE(tst::ctl<QLabel>(*w, "lblHoliday")->text(), QString("Today is Christmas Day."));
        QVERIFY(tst::ctl<QTimer>(*w, "tmrHolidayNotice")->isActive());

        // Past midnight the next poll finds an ordinary day.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 26), QTime(0, 1)));
        w->tmrTimer_Timer();
        QVERIFY(!session().HolidayMarkUpActive);
        QVERIFY(tst::ctl<QLabel>(*w, "lblHoliday")->isHidden());
        QVERIFY(!tst::ctl<QTimer>(*w, "tmrHolidayNotice")->isActive());

        // Two holidays on one date do not switch the mark-up on.
        TestDb::connection().execute("INSERT INTO tbRadioHolidays (HolidayDate, HolidayName) VALUES (?, 'Second')",
                                     {QDateTime(QDate(2026, 12, 25), QTime(0, 0))});
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 25), QTime(9, 0)));
        w->tmrTimer_Timer();
        QVERIFY(!session().HolidayMarkUpActive);
    }

    void holidayLabelDoubleClickAsksBeforeDisabling() {
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 25), QTime(8, 0)));
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        host.clear();
        host.answer(ui::vbNo);
        QTest::mouseDClick(tst::ctl<QLabel>(*w, "lblHoliday"), Qt::LeftButton);
        QCOMPARE(host.lastText(), QString("Do you want to disable Holiday Mark-up?"));
        QVERIFY(session().HolidayMarkUpActive && !tst::ctl<QLabel>(*w, "lblHoliday")->isHidden());
        host.answer(ui::vbYes);
        QTest::mouseDClick(tst::ctl<QLabel>(*w, "lblHoliday"), Qt::LeftButton);
        QVERIFY(!session().HolidayMarkUpActive);
        QVERIFY(tst::ctl<QLabel>(*w, "lblHoliday")->isHidden());
        QVERIFY(!tst::ctl<QTimer>(*w, "tmrHolidayNotice")->isActive());
    }

    // The second login: a whole "35" code decides; a refused or cancelled
    // second login leaves the session's user and connection as they were.
    void getPRightsMatchesWholeCodes_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("expected");
        QTest::newRow("135|350") << "|135|350|" << false;
        QTest::newRow("35") << "35" << true;
        QTest::newRow("12|35") << "12|35" << true;
        QTest::newRow("empty") << "" << false;
    }
    void getPRightsMatchesWholeCodes() {
        QFETCH(QString, rights);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = ? WHERE EmployeeID = 'TECH01'",
                                     {rights});
        QTEST(w->GetPRights("TECH01"), "expected");
        QVERIFY(!w->GetPRights("NOBODY"));
    }

    void secondLoginKeepsTheSessionUser() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        auto* const before = session().CurrentUser.get();
        // Cancelled: nothing changes, nothing is shown.
        host.clear();
        shelltest::cancelLogin(host);
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdDeleteResult"), Qt::LeftButton);
        QCOMPARE(session().CurrentUser.get(), before);
        QVERIFY(session().CurrentUser->Connected);
        QVERIFY(host.shown.isEmpty());
        // A user without right 35: refused, the session stays the first user's.
        shelltest::answerLogin(host, "TECH01", "tech01");
        QTest::mouseClick(tst::ctl<QPushButton>(*w, "cmdDeleteResult"), Qt::LeftButton);
        QCOMPARE(host.lastText(), QString("Access Denied!"));
        QCOMPARE(session().CurrentUser.get(), before);
        QCOMPARE(session().CurrentUser->employeecode(), QString("ADMIN"));
        QVERIFY(!w->PLoginUser);
        // A user with right 35 is kept for the cancellation, beside the session's user.
        shelltest::answerLogin(host, "RAD01", "rad01");
        w->findChild<QAction*>("mnuCancelResult")->trigger();
        QVERIFY(w->PLoginUser);
        QCOMPARE(w->PLoginUser->employeecode(), QString("RAD01"));
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QCOMPARE(session().CurrentUser.get(), before);
    }

    // The layout on resize: the right-hand buttons follow the width, and a
    // width too small for the status labels skips only that step.
    void resizeKeepsTheLayout() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        w->resize(1400, 800);
        QApplication::processEvents();
        const int frameW = tst::ctl<QFrame>(*w, "Frame1")->width();
        QCOMPARE(tst::ctl<QFrame>(*w, "Frame1")->width(), w->centralWidget()->width());
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdExit")->x(), tst::ctl<QPushButton>(*w, "cmdLogOff")->x());
        QCOMPARE(tst::ctl<QPushButton>(*w, "cmdExit")->x(),
                 frameW - tst::ctl<QPushButton>(*w, "cmdLock")->width() - platform::px(1100));
        QCOMPARE(tst::ctl<QFrame>(*w, "fraBottom")->y() + tst::ctl<QFrame>(*w, "fraBottom")->height(),
                 w->centralWidget()->height());
        const int othersBefore = tst::ctl<QLabel>(*w, "lblOthers")->width();
        w->resize(500, 400);
        QApplication::processEvents();
        QCOMPARE(tst::ctl<QLabel>(*w, "lblOthers")->width(),
                 othersBefore); // the negative width was skipped
        QCOMPARE(tst::ctl<QFrame>(*w, "Frame1")->width(), w->centralWidget()->width());
        QCOMPARE(tst::ctl<QFrame>(*w, "fraBottom")->y() + tst::ctl<QFrame>(*w, "fraBottom")->height(),
                 w->centralWidget()->height());
    }
};

RIS_TEST(TstMainWindow)
#include "tst_mainwindow.moc"
