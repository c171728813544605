// The login of a section without a set-up row: an administrator gets the
// set-up window, and what it saves is the row the session and the next login
// work on. The main window draws the stored background picture.
#include "setuptest.h"
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <platform/os.h>
#include <setup/SetupQueries.h>
#include <shell/frmMain.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace {
// The main window's user objects get connections of their own to the test's
// database, which stays as it is (a second start of the program).
void restartProgram() {
    // Every form is unloaded and pending events are run before the session is reset, so the second
    // login starts with no window or session state left over from the first.
    ui::unloadAllForms();
    QApplication::processEvents();
    resetSession();
    // The global connection points back at the test database, while the factory below gives each
    // current-user object its own connection built from the same settings.
    db::setConnection(&tst::TestDb::connection());
    // Ending the program only bumps a counter, so a test can check through shelltest::endedCount
    // that the login never quit.
    frmMain::setEndProgram([] { ++shelltest::endedCount(); });
    frmMain::setCurrentUserFactory([] {
        return std::make_shared<suite::clsCurrentUser>(std::make_shared<db::Connection>(tst::TestDb::settings()));
    });
}
} // namespace

class TstSetupLogin : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { shelltest::finish(); }

    void aLoginWithoutASetupRowOpensTheSetupWindow() {
        shelltest::prepare();
        // With every set-up row deleted, the login finds none for whichever section the
        // administrator lands in.
        tst::TestDb::connection().execute("DELETE FROM tbRadioSetup");
        ui::ScriptedUiHost host;
        QString section;
        shelltest::answerLogin(host, "ADMIN", "admin");
        // Only the set-up window is filled in, and any other dialog is rejected. The handler
        // records the login's CurrentRevenueID, chooses that department, ticks two boxes, saves,
        // then clicks Command2 and accepts.
        host.onModal([&](QDialog* d) {
            if (d->objectName() != QLatin1String("frmSetup")) return int(QDialog::Rejected);
            auto& w = *static_cast<setup::frmSetup*>(d);
            section = session().CurrentRevenueID;
            st::chooseDepartment(w, section);
            tst::ctl<QCheckBox>(w, "chkBonzi")->setChecked(true);
            tst::ctl<QCheckBox>(w, "chkColorScheme")->setChecked(true);
            st::save(host, w);
            tst::ctl<QPushButton>(w, "Command2")->click();
            return int(QDialog::Accepted);
        });
        // Creating the main window runs the login. The checks below expect the window loaded
        // without ending the program, the first message naming the section, and the last one
        // confirming the save.
        frmMain::instance();
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(shelltest::endedCount(), 0);
        QCOMPARE(host.shown.first().text,
                 "Please contact IT department.\nSettings for Revenue Code {" + section + "} has not yet been set.");
        QCOMPARE(host.lastText(), QString("Record has been successfully saved. Press OK to continue."));
        QVERIFY(!section.isEmpty());
        // The stored row and the session's record both carry the two ticks, so the session already
        // works on what was saved.
        QCOMPARE(st::stored("Bonzi", section), QString("1"));
        QVERIFY(session().DeptSetup.Bonzi);
        QVERIFY(session().DeptSetup.ColorScheme);

        // The next login finds the row: no message, the saved rules.
        restartProgram();
        ui::ScriptedUiHost again;
        QVERIFY(shelltest::start(again, "ADMIN", "admin"));
        QCOMPARE(session().CurrentRevenueID, section);
        // None of the second login's messages may be the not-yet-set warning.
        for (const ui::MessageBox& m : again.shown)
            QVERIFY2(!m.text.contains("has not yet been set"), qPrintable(m.text));
        QVERIFY(session().DeptSetup.Bonzi);
        QVERIFY(session().DeptSetup.ColorScheme);
    }

    // Closing the window without a save: the session runs on the defaults.
    void closingWithoutASaveKeepsTheDefaults() {
        shelltest::prepare();
        tst::TestDb::connection().execute("DELETE FROM tbRadioSetup");
        ui::ScriptedUiHost host;
        shelltest::answerLogin(host, "ADMIN", "admin");
        // Command2 closes the window and the handler rejects it, so no save runs.
        host.onModal([](QDialog* d) {
            tst::ctl<QPushButton>(*d, "Command2")->click();
            return int(QDialog::Rejected);
        });
        frmMain::instance();
        QVERIFY(frmMain::isLoaded());
        // With no row saved, the session's company mode is "3" and the table stays empty.
        QCOMPARE(session().DeptSetup.company, QString("3"));
        QCOMPARE(tst::TestDb::connection().open("SELECT COUNT(*) FROM tbRadioSetup").text(0), QString("0"));
    }

    // The stored JPEG becomes the main window's background (and its cache file).
    void theMainWindowDrawsTheStoredBackground() {
        shelltest::prepare();
        // A 1000×560 gradient with centred text gives a real JPEG whose size can be checked on the
        // label after loading.
        QImage picture(1000, 560, QImage::Format_RGB32);
        {
            QPainter p(&picture);
            QLinearGradient g(0, 0, 1000, 560);
            g.setColorAt(0, QColor(20, 60, 110));
            g.setColorAt(1, QColor(90, 160, 200));
            p.fillRect(picture.rect(), g);
            p.setPen(Qt::white);
            p.setFont(QFont("Liberation Sans", 36, QFont::Bold));
            p.drawText(picture.rect(), Qt::AlignCenter, "Department of Radiology");
        }
        const QString path = tst::TestDb::tempDir() + "/background.jpg";
        QVERIFY(picture.save(path, "JPG"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // These exact file bytes are what gets stored, and what the cache file is compared
        // against.
        const QByteArray bytes = f.readAll();
        // StoreBackgroundPicture works on the global connection, so it is set first, with "ADMIN"
        // as the uploader.
        db::setConnection(&tst::TestDb::connection());
        setup::StoreBackgroundPicture(bytes, "ADMIN");
        // Every set-up row gets BGImage = '1', whichever section the login chooses.
        tst::TestDb::connection().execute("UPDATE tbRadioSetup SET BGImage = '1'");

        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        auto* photo = tst::ctl<QLabel>(*w, "imgPhoto");
        QVERIFY(photo->isVisibleTo(w));
        QCOMPARE(photo->pixmap().size(), QSize(1000, 560));
        // The cache file's name is the data folder, "MainMenu", the hospital's ClientName and
        // ".jpg". Its bytes must equal the stored JPEG.
        QFile cache(platform::os::dataFolder() + "/MainMenu" + session().HospitalInfo.ClientName + ".jpg");
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QCOMPARE(cache.readAll(), bytes);

        // The window is shown at 1280×800 and grabbed as a PNG only when VIZIVEDUR_SCREENSHOT
        // names a folder; otherwise the test ends with the checks above.
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (!folder.isEmpty()) {
            w->resize(1280, 800);
            w->show();
            QApplication::processEvents();
            QDir().mkpath(folder);
            QVERIFY(w->grab().save(folder + "/main-window-background.png"));
        }
    }
};

RIS_TEST(TstSetupLogin)
#include "tst_setuplogin.moc"
