// The colour-scheme editor, the colours windows paint themselves with, and
// the main window's background picture.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/modColorLookup.h>
#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/os.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmColorScheme.h>
#include <shell/modColorScheme.h>

#include <QBuffer>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {

// Reads a stored scheme colour as text, giving "<missing>" when the key was never written, so the
// tests can tell an unwritten setting from any stored value, including "0".
QString stored(const char* key) { return platform::GetSetting("QuorraColor", "FormColor", key, "<missing>"); }

// A window with the main window's painted controls (Label1_1 missing).
struct MainLike {
    // The top-level window, named "frmMain"; every control below is its child, so it owns and
    // deletes them, and ApplyColorScheme receives &w and finds them by their object names.
    QWidget w;
    QWidget *shape1, *frame1;
    QLabel *lblUser, *lblverse, *label0, *label2;
    // Label1_1 is left out on purpose: the scheme must skip a member the window lacks instead of
    // failing.
    MainLike() {
        w.setObjectName("frmMain");
        shape1 = new QWidget(&w);
        shape1->setObjectName("Shape1");
        frame1 = new QWidget(&w);
        frame1->setObjectName("Frame1");
        lblUser = new QLabel("user", &w);
        lblUser->setObjectName("lblUser");
        lblverse = new QLabel("verse", &w);
        lblverse->setObjectName("lblverse");
        label0 = new QLabel("0", &w);
        label0->setObjectName("Label1_0");
        label2 = new QLabel("2", &w);
        label2->setObjectName("Label1_2");
    }
};

// Answers the colour dialog with a colour.
std::function<int(QDialog*)> pick(const QColor& c) {
    // Handler for host.onModal: any dialog other than the colour dialog is rejected; the colour
    // dialog gets its current colour set and is then accepted, so the editor reads back exactly c.
    return [c](QDialog* d) {
        auto* cd = qobject_cast<QColorDialog*>(d);
        if (!cd) return int(QDialog::Rejected);
        cd->setCurrentColor(c);
        return int(QDialog::Accepted);
    };
}

// An 8x6 JPEG built in memory; the picture test compares the cache file byte for byte with these
// bytes and expects a pixmap of that size.
QByteArray jpegBytes() {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(QColor(200, 10, 10));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

} // namespace

class TstColorScheme : public QObject {
    Q_OBJECT
private slots:
    // Each test starts on a fresh database with the scheme switched on; the client name "GALDO" is
    // what the background picture's file name ends with, and the data folder is pointed into the
    // test's temporary directory.
    void init() {
        TestDb::fresh();
        session().DeptSetup.ColorScheme = true;
        session().HospitalInfo.ClientName = "GALDO";
        qputenv("VIZIVEDUR_DATA", (TestDb::tempDir() + "/data").toUtf8());
    }
    // Unloading the forms makes the next frmColorScheme::instance() build a new editor, which then
    // reads whatever is stored at that point.
    void cleanup() {
        ui::unloadAllForms();
        qunsetenv("VIZIVEDUR_DATA");
    }

    void editorSavesColoursAndANewlyLoadedWindowAppliesThem() {
        ui::ScriptedUiHost host;
        frmColorScheme& f = frmColorScheme::instance();
        // With nothing stored the swatches show their definition colours.
        QCOMPARE(f.SwatchColor(QStringLiteral("BackColor")), platform::vbButtonFace);
        QCOMPARE(f.SwatchColor(QStringLiteral("BandColor")), platform::RGB(128, 128, 128));
        QCOMPARE(f.SwatchColor(QStringLiteral("OtherColor")), 0);

        // Clicking the band swatch opens the colour dialog, which this handler answers with (10,
        // 20, 30).
        host.onModal(pick(QColor(10, 20, 30)));
        QTest::mouseClick(tst::ctl<QLabel>(f, "lblBandColor"), Qt::LeftButton);
        QCOMPARE(f.SwatchColor(QStringLiteral("BandColor")), platform::RGB(10, 20, 30));
        QCOMPARE(ui::BackColor(tst::ctl<QLabel>(f, "Label1")), QColor(10, 20, 30)); // previewed on the title at once
        host.onModal(pick(QColor(0, 0, 255)));
        QTest::mouseClick(tst::ctl<QLabel>(f, "lblOther"), Qt::LeftButton);
        QCOMPARE(ui::ForeColor(tst::ctl<QLabel>(f, "Label1")), QColor(0, 0, 255));
        QCOMPARE(stored("BandColor"), QString("<missing>")); // nothing written before Apply

        tst::ctl<QPushButton>(f, "cmdApply")->click();
        // Colours are stored as R + G*256 + B*65536, so (10, 20, 30) gives 10 + 5120 + 1966080 =
        // 1971210, and pure blue gives 255*65536 = 16711680.
        QCOMPARE(stored("BandColor"), QString::number(10 + 20 * 256 + 30 * 65536));
        QCOMPARE(stored("OtherColor"), QString::number(255 * 65536));
        // BackColor was never touched but is written on Apply as well, keeping its system-colour
        // value.
        QCOMPARE(stored("BackColor"), QString("-2147483633")); // the button-face system colour
        // Apply closes the editor; processing events lets that close finish before isLoaded is
        // checked.
        QApplication::processEvents();
        QVERIFY(!frmColorScheme::isLoaded());

        // A newly loaded editor shows the stored colours ...
        frmColorScheme& again = frmColorScheme::instance();
        QCOMPARE(again.SwatchColor(QStringLiteral("BandColor")), platform::RGB(10, 20, 30));
        QCOMPARE(again.SwatchColor(QStringLiteral("OtherColor")), platform::RGB(0, 0, 255));
        // ... and a window painted from the scheme takes them, missing members skipped.
        MainLike m;
        // Band colour goes to the backgrounds of Shape1 and lblUser, the other colour to the label
        // texts, and Frame1 keeps button face; the missing Label1_1 does not stop the rest.
        shell::ApplyColorScheme(&m.w);
        QCOMPARE(ui::BackColor(m.shape1), QColor(10, 20, 30));
        QCOMPARE(ui::BackColor(m.lblUser), QColor(10, 20, 30));
        QCOMPARE(ui::ForeColor(m.lblUser), QColor(0, 0, 255));
        QCOMPARE(ui::ForeColor(m.lblverse), QColor(0, 0, 255));
        QCOMPARE(ui::ForeColor(m.label0), QColor(0, 0, 255));
        QCOMPARE(ui::ForeColor(m.label2), QColor(0, 0, 255));
        QCOMPARE(ui::BackColor(m.frame1), platform::OleColor(platform::vbButtonFace));
        QCOMPARE(common::SchemeQColor("BandColor"), QColor(10, 20, 30));
    }

    void switchOffKeepsDefinitionColours() {
        // A stored band colour of 255 must be ignored while the scheme is switched off.
        platform::SaveSetting("QuorraColor", "FormColor", "BandColor", "255");
        session().DeptSetup.ColorScheme = false;
        frmColorScheme& f = frmColorScheme::instance();
        QCOMPARE(f.SwatchColor(QStringLiteral("BandColor")), platform::RGB(128, 128, 128));
        MainLike m;
        const QColor before = ui::BackColor(m.shape1);
        shell::ApplyColorScheme(&m.w);
        QCOMPARE(ui::BackColor(m.shape1), before);
        // With the scheme off, ApplyColorScheme does not turn on background filling, so the widget
        // keeps painting as defined.
        QVERIFY(!m.shape1->autoFillBackground());
    }

    void noStoredValuesPaintsTheDefaults() {
        // With no stored values, the window gets button face, Shape1 gets grey 128 and the labels
        // get black.
        MainLike m;
        shell::ApplyColorScheme(&m.w);
        QCOMPARE(ui::BackColor(&m.w), platform::OleColor(platform::vbButtonFace));
        QCOMPARE(ui::BackColor(m.shape1), QColor(128, 128, 128));
        QCOMPARE(ui::ForeColor(m.lblverse), QColor(0, 0, 0));
    }

    void cancelledColourDialogAndCloseWriteNothing() {
        ui::ScriptedUiHost host;
        frmColorScheme& f = frmColorScheme::instance();
        // Cancelling the colour dialog leaves the swatch as it was, and Close then writes nothing.
        host.onModal([](QDialog*) { return int(QDialog::Rejected); });
        QTest::mouseClick(tst::ctl<QLabel>(f, "lblBackColor"), Qt::LeftButton);
        QCOMPARE(f.SwatchColor(QStringLiteral("BackColor")), platform::vbButtonFace);
        tst::ctl<QPushButton>(f, "cmdClose")->click();
        QCOMPARE(stored("BackColor"), QString("<missing>"));
    }

    void refusedAdministratorLeavesEditorOpenAndWritesNothing() {
        // With LoginID set, Apply first asks for the administrator's password; here that dialog is
        // cancelled.
        session().DeptSetup.LoginID = true;
        ui::ScriptedUiHost host;
        frmColorScheme& f = frmColorScheme::instance();
        host.onModal([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        }); // password dialog cancelled
        tst::ctl<QPushButton>(f, "cmdApply")->click();
        QCOMPARE(stored("BackColor"), QString("<missing>"));
        QVERIFY(frmColorScheme::isLoaded());
        QCOMPARE(host.lastText(), QString("Access denied!"));
    }

    void storedTextIsReadAsALeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Examples: " 255abc" reads as 255 (the leading space is skipped, the trailing text
        // ignored), "254.6" rounds to 255, text with no number gives 0, and 99999999999 is capped
        // at 2147483647.
        QTest::newRow("decimal") << "8438015" << 8438015;
        QTest::newRow("system colour") << "-2147483633" << int(platform::vbButtonFace);
        QTest::newRow("not a number") << "blue" << 0;
        QTest::newRow("leading number") << " 255abc" << 255;
        QTest::newRow("fraction rounds") << "254.6" << 255;
        QTest::newRow("too big is kept in range") << "99999999999" << 2147483647;
    }
    void storedTextIsReadAsALeadingNumber() {
        QFETCH(QString, text);
        QFETCH(int, value);
        platform::SaveSetting("QuorraColor", "FormColor", "OtherColor", text);
        QCOMPARE(common::SchemeColor("OtherColor"), value);
    }

    void backgroundPictureIsWrittenFromTheDatabaseAndCached() {
        QWidget window;
        window.resize(400, 300);
        // The picture label starts hidden; GetPhoto shows it only when a picture is found.
        auto* picture = new QLabel(&window);
        picture->hide();
        QLabel& img = *picture;
        // The cache file's name ends with the client name set in init.
        const QString file = shell::BackgroundPictureFile();
        QVERIFY(file.endsWith("/MainMenuGALDO.jpg"));
        // Any file left from an earlier run is removed so that the checks for no file mean
        // something.
        QFile::remove(file);
        // No row: no picture, no file.
        shell::GetPhoto(&img);
        QVERIFY(img.pixmap().isNull());
        QVERIFY(img.isHidden());
        QVERIFY(!QFile::exists(file));
        // A null picture: the same.
        db::execute("INSERT INTO tbRadBG (userid, BGImage) VALUES (?, ?)",
                    {QString("ADMIN"), QVariant(QMetaType(QMetaType::QByteArray))});
        // A row whose picture is null is treated like no row: nothing is written.
        shell::GetPhoto(&img);
        QVERIFY(!QFile::exists(file));
        // A stored picture is written to the cache file and shown.
        const QByteArray bytes = jpegBytes();
        // This updates every row, which here is only the one just inserted.
        db::execute("UPDATE tbRadBG SET BGImage = ?", {bytes});
        shell::GetPhoto(&img);
        QVERIFY(QFile::exists(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QCOMPARE(img.pixmap().size(), QSize(8, 6));
        QVERIFY(!img.isHidden());
        // The label takes the picture's own size, 8x6, rather than the window's 400x300.
        QCOMPARE(img.size(), QSize(8, 6));
        // The cache follows the table: a picture no longer stored is not
        // shown from the cache, and its copy goes.
        db::execute("DELETE FROM tbRadBG");
        // A new label, so that nothing shown earlier can make this check pass; with the table
        // empty, the cached copy is deleted as well.
        QLabel img2;
        shell::GetPhoto(&img2);
        QVERIFY(img2.pixmap().isNull());
        QVERIFY(img2.isHidden());
        QVERIFY(!QFile::exists(file));
    }
};

RIS_TEST(TstColorScheme)
#include "tst_colorscheme.moc"
