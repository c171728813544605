// The set-up window's tools: the workstation's module registration, the
// numbered-settings editor, the e-mail sender, the background picture
// upload and the result-cancellation shortcut.
#include "setuptest.h"
#include "support/testrunner.h"

#include <editor/CommonDialog.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <printing/SmtpMail.h>

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {
// A real JPEG file of the given colour; returns its path.
QString writeJpeg(const QString& name, const QColor& colour) {
    // Each picture is 120×80, filled with the given colour and labelled with its name, so two
    // calls give files with different bytes. A failed write stops the whole run through qFatal.
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).drawText(10, 40, name);
    const QString path = tst::TestDb::tempDir() + "/" + name + ".jpg";
    if (!image.save(path, "JPG")) qFatal("cannot write %s", qPrintable(path));
    return path;
}
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Only the data rows below the fixed rows are searched, matching column 0 against the id. The
// result is -1 when no row matches.
int rowOfSetting(grid::FlexGrid* g, const QString& id) {
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == id) return r;
    return -1;
}
} // namespace

class TstSetupTools : public st::WindowTest {
    Q_OBJECT

private slots:

    void registrationStoresTheThreeFlags_data() {
        QTest::addColumn<bool>("resultEntry");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("previous");
        // The three rows cover all off, one flag on, and two flags on together.
        QTest::newRow("none") << false << false << false;
        QTest::newRow("result entry only") << true << false << false;
        QTest::newRow("charging and previous") << false << true << true;
    }
    void registrationStoresTheThreeFlags() {
        QFETCH(bool, resultEntry);
        QFETCH(bool, charging);
        QFETCH(bool, previous);
        // All three access flags start on, so each data row's false values show up as changes.
        session().UnitAccess = {true, true, true};
        auto& w = st::window();
        tst::ctl<QCheckBox>(w, "chkResultEntry")->setChecked(resultEntry);
        tst::ctl<QCheckBox>(w, "chkCharging")->setChecked(charging);
        tst::ctl<QCheckBox>(w, "chkPrevResults")->setChecked(previous);
        tst::ctl<QPushButton>(w, "cmdRegister")->click();
        QCOMPARE(host->lastText(), QString("Computer was registered to database."));
        QCOMPARE(host->shown.last().icon(), int(ui::vbInformation));
        // The access procedure's row for WS-TESTER must hold exactly the three ticks as "1" or
        // "0", and the session's UnitAccess must match them.
        const db::Recordset r = db::call("Sp_RadioAccess", {"2", "WS-TESTER"});
        QCOMPARE(r.rowCount(), 1);
        auto flag = [](bool on) { return on ? QString("1") : QString("0"); };
        QCOMPARE(r.text("ResultEntry"), flag(resultEntry));
        QCOMPARE(r.text("Charging"), flag(charging));
        QCOMPARE(r.text("PrevResults"), flag(previous));
        QCOMPARE(session().UnitAccess.ResultEntry, resultEntry);
        QCOMPARE(session().UnitAccess.Charging, charging);
        QCOMPARE(session().UnitAccess.PrevResults, previous);
        // Registering again replaces the row; the next opening shows it.
        tst::ctl<QPushButton>(w, "cmdRegister")->click();
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioAccess").text(0), QString("1"));
        ui::unloadAllForms();
        QCOMPARE(tst::ctl<QCheckBox>(st::window(), "chkCharging")->isChecked(), charging);
    }

    // Save acts on the setting the user chose, and stores the value as typed.
    void aNumberedSettingIsSavedForTheChosenRowOnly() {
        auto& w = st::window();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdFeatures");
        auto* save = tst::ctl<QPushButton>(w, "cmdSaveFeature");
        // Row 0 is the header, and column 2, the value column, is 7800 wide.
        QCOMPARE(g->TextMatrix(0, 0), QString("SettingID"));
        QCOMPARE(g->ColWidth(2), 7800);
        // Save stays disabled until a setting row is clicked.
        QVERIFY(!save->isEnabled());
        const int row = rowOfSetting(g, "17");
        QVERIFY(row > 0);
        g->setRow(row);
        // Clicking row 17 loads its caption into lblCaption and its value into txtSet.
        emit g->Click();
        QCOMPARE(tst::ctl<QLabel>(w, "lblCaption")->text(), QString("E-Mail Closing Text"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtSet")->text(),
                 QString("The result of your examination is attached as a PDF file."));
        tst::ctl<QLineEdit>(w, "txtSet")->setText("Patient's result: ");
        save->click();
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 17").text(0),
                 QString("Patient's result: "));
        // The row is searched again before the grid cell is checked for the new value.
        QCOMPARE(g->TextMatrix(rowOfSetting(g, "17"), 2), QString("Patient's result: "));
        // After a save the value box is cleared and Save is disabled until another row is clicked.
        QVERIFY(tst::ctl<QLineEdit>(w, "txtSet")->text().isEmpty());
        QVERIFY(!save->isEnabled());
        // Settings 1 and 6 keep their values, so the save touched only row 17.
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 1").text(0), QString(""));
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 6").text(0), QString("1"));
    }

    // A sender that every send would refuse (a header slipped in after a
    // line break, two addresses, SQL text) is stored by neither box that
    // sets it: the window says what it wants and stores nothing; the send
    // refuses the same text.
    void aSenderTheSendRefusesIsNotStored_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("sender");
        // The four senders are tried through each of the two boxes, giving eight rows.
        for (const char* box : {"Update Email Settings", "numbered setting 18"}) {
            QTest::addRow("%s, header after a line break", box) << box << "results@demo.example\r\nBcc: x@y.example";
            QTest::addRow("%s, two addresses", box) << box << "a@demo.example, b@demo.example";
            QTest::addRow("%s, SQL text", box) << box << "x'; DELETE FROM tbRissettings; --";
            QTest::addRow("%s, no address", box) << box << "radiology department";
        }
    }
    void aSenderTheSendRefusesIsNotStored() {
        QFETCH(QString, box);
        QFETCH(QString, sender);
        auto& w = st::window();
        // Setting 18 is read before the attempt so it can be checked as unchanged afterwards.
        const QString before = db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 18").text(0);
        QLineEdit* typed = nullptr;
        // One path types into txtSender with a subject and clicks cmdSMSEmailUpdate. The other
        // clicks grid row 18 and saves through txtSet.
        if (box == QLatin1String("Update Email Settings")) {
            typed = tst::ctl<QLineEdit>(w, "txtSender");
            typed->setText(sender);
            tst::ctl<QLineEdit>(w, "txtDefaultSubject")->setText("Your result");
            tst::ctl<QPushButton>(w, "cmdSMSEmailUpdate")->click();
        } else {
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdFeatures");
            g->setRow(rowOfSetting(g, "18"));
            emit g->Click();
            typed = tst::ctl<QLineEdit>(w, "txtSet");
            typed->setText(sender);
            tst::ctl<QPushButton>(w, "cmdSaveFeature")->click();
        }
        // Exactly one message must appear: the exclamation explaining the sender rule.
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->lastText(), QString("The sender must be one e-mail address, such as "
                                           "radiology@hospital.example, without blanks, line breaks, commas or "
                                           "semicolons. Nothing was saved."));
        QCOMPARE(host->shown.last().icon(), int(ui::vbExclamation));
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 18").text(0), before);
        // The "<absent>" default tells a missing registry value apart from an empty one, so
        // neither key may have been written.
        for (const char* key : {"EMAILSENDER", "DEFAULTSUBJECT"})
            QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", "SMSEMAIL", key, "<absent>"), QString("<absent>"));
        QCOMPARE(typed->text(), sender); // kept for mending
        // The address check refuses the same sender, and sendMail must throw MailError for it,
        // with settings that name only the local host.
        QVERIFY(!printing::IsSendableAddress(sender));
        printing::SmtpSettings unused;
        unused.server = QStringLiteral("127.0.0.1");
        unused.port = 9;
        QVERIFY_THROWS_EXCEPTION(printing::MailError,
                                 printing::sendMail(unused, {sender, {"patient@demo.example"}, "s", "b", {}, {}}));
        // A sender the send takes is stored.
        host->shown.clear();
        typed->setText(QStringLiteral("imaging@demo-hospital.example"));
        if (box == QLatin1String("Update Email Settings")) {
            tst::ctl<QPushButton>(w, "cmdSMSEmailUpdate")->click();
        } else {
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdFeatures");
            g->setRow(rowOfSetting(g, "18"));
            // Clicking row 18 again reloads txtSet from the grid, so the valid sender is typed
            // once more after the click.
            emit g->Click();
            typed->setText(QStringLiteral("imaging@demo-hospital.example"));
            tst::ctl<QPushButton>(w, "cmdSaveFeature")->click();
        }
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        QCOMPARE(db::open("SELECT SettingValue FROM tbRissettings WHERE SettingID = 18").text(0),
                 QString("imaging@demo-hospital.example"));
    }

    // The chosen JPEG is stored byte for byte; a later upload by another user
    // replaces the picture and keeps the first uploader.
    void theBackgroundPictureIsStoredByteForByte() {
        // The two JPEGs differ in colour and so in bytes, which lets the replacement be told
        // apart.
        const QString first = writeJpeg("first", Qt::darkCyan), second = writeJpeg("second", Qt::darkRed);
        QString answer = first;
        QString filter;
        // The open-file answer records the dialog's filter and returns the current answer, or
        // nothing when the answer is empty, as a cancelled dialog would.
        editor::setOpenAnswer([&](const editor::FileDialogRequest& r) -> std::optional<QString> {
            filter = r.filter;
            if (answer.isEmpty()) return std::nullopt;
            return answer;
        });
        auto& w = st::window();
        auto* upload = tst::ctl<QPushButton>(w, "cmdAddPicture");
        // Upload stays disabled until a department is chosen and chkBGImage is ticked.
        QVERIFY(!upload->isEnabled());
        st::chooseDepartment(w, "XR");
        tst::ctl<QCheckBox>(w, "chkBGImage")->setChecked(true);
        QVERIFY(upload->isEnabled());
        upload->click();
        QCOMPARE(filter, QString("JPEG Files (*.jpg)|*.jpg;|"));
        QVERIFY(tst::ctl<QWidget>(w, "pctPreview")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QLabel>(w, "imgPhoto")->pixmap().size(), QSize(120, 80));
        // Image1 stores the previewed file, with no message shown.
        tst::ctl<QAbstractButton>(w, "Image1")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        db::Recordset r = db::open("SELECT userid, BGImage FROM tbRadBG");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("userid"), QString("ADMIN"));
        QCOMPARE(r.value("BGImage").toByteArray(), fileBytes(first));

        ui::unloadAllForms();
        // A second user logs in and picks the second file.
        tst::TestDb::loginAs("RAD01", "rad01");
        answer = second;
        auto& again = st::window();
        // The fresh window's upload button is enabled directly, without choosing a department.
        tst::ctl<QPushButton>(again, "cmdAddPicture")->setEnabled(true);
        tst::ctl<QPushButton>(again, "cmdAddPicture")->click();
        // Cancelling the dialog later shows the picture chosen before.
        answer.clear();
        tst::ctl<QPushButton>(again, "cmdAddPicture")->click();
        // Both files are 120×80, so the size only shows a picture is still previewed; the stored
        // bytes below show it is the second one.
        QCOMPARE(tst::ctl<QLabel>(again, "imgPhoto")->pixmap().size(), QSize(120, 80));
        tst::ctl<QAbstractButton>(again, "Image1")->click();
        r = db::open("SELECT userid, BGImage FROM tbRadBG");
        QCOMPARE(r.rowCount(), 1);
        // The uploader stays ADMIN even though RAD01 made the replacement.
        QCOMPARE(r.text("userid"), QString("ADMIN"));
        QCOMPARE(r.value("BGImage").toByteArray(), fileBytes(second));
        // Through the main window's reader as well.
        QCOMPARE(db::call("Vizivedur_SaveBGImage", {"1"}).value("BGImage").toByteArray(), fileBytes(second));
    }

    void aFileThatIsNoPictureIsReportedAndNothingIsStored() {
        // The file has a .jpg name but holds plain text.
        const QString path = tst::TestDb::tempDir() + "/notes.jpg";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // The first dialog answer is a cancel.
        editor::setOpenAnswer([&](const editor::FileDialogRequest&) -> std::optional<QString> { return std::nullopt; });
        auto& w = st::window();
        tst::ctl<QPushButton>(w, "cmdAddPicture")->setEnabled(true);
        tst::ctl<QPushButton>(w, "cmdAddPicture")->click(); // nothing chosen yet: an empty preview
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        QVERIFY(tst::ctl<QLabel>(w, "imgPhoto")->pixmap().isNull());
        tst::ctl<QAbstractButton>(w, "Image1")->click(); // no file to store
        QCOMPARE(host->shown.size(), 1);
        // The second answer is the text file. The upload must report a message starting "ERROR: "
        // and leave tbRadBG empty.
        editor::setOpenAnswer([&](const editor::FileDialogRequest&) -> std::optional<QString> { return path; });
        tst::ctl<QPushButton>(w, "cmdAddPicture")->click();
        QCOMPARE(host->shown.size(), 2);
        QVERIFY(host->lastText().startsWith("ERROR: "));
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadBG").text(0), QString("0"));
    }

    void cancelResultWarnsThenOpensTheCancellationWindow() {
        QString opened;
        // The handler records the name of the modal window and rejects it.
        host->onModal([&](QDialog* d) {
            opened = d->objectName();
            return int(QDialog::Rejected);
        });
        auto& w = st::window();
        tst::ctl<QPushButton>(w, "cmdDeleteResult")->click();
        // A single warning with the administrator title comes first, then frmRequestNumEntry
        // opens.
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].text, QString("You are about to cancel doctor's reading!"));
        QCOMPARE(host->shown[0].title, QString("ADMINISTRATOR RIGHT!"));
        QCOMPARE(opened, QString("frmRequestNumEntry"));
    }
};

RIS_TEST(TstSetupTools)
#include "tst_setuptools.moc"
