// The films dialog of a charge line: counts typed per film size, OK and
// Cancel, refused counts, a department without film sizes, the ZELKA rule.
#include "pricingfixture.h"
#include "support/controls.h"
#include "support/testrunner.h"

#include <charging/FilmCounts.h>
#include <charging/frmFilms.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmFilms;
using tst::TestDb;

namespace {

// Types `text` into the "Films Used" cell of a row as a user would.
void typeCount(frmFilms& f, int row, const QString& text) {
    // Selecting a row of grdTable shows txtEntry over its count cell. Select-all and Backspace
    // clear the old count before the text is typed.
    tst::ctl<grid::FlexGrid>(f, "grdTable")->setRow(row);
    QVERIFY(tst::ctl<QLineEdit>(f, "txtEntry")->isVisible());
    tst::ctl<QLineEdit>(f, "txtEntry")->selectAll();
    QTest::keyClick(tst::ctl<QLineEdit>(f, "txtEntry"), Qt::Key_Backspace);
    QTest::keyClicks(tst::ctl<QLineEdit>(f, "txtEntry"), text);
}

// The eight counts in field order, so row r of the grid corresponds to entry r.
QList<int> counts(const frmFilms& f) {
    return {f.Film1, f.Film2, f.Film3, f.Film4, f.Film5, f.Film6, f.Film7, f.Film8};
}

// Sets the counts a caller holds before opening the dialog: the first as given, the rest zero.
void callerCounts(frmFilms& f, int first) {
    f.Film1 = first;
    f.Film2 = f.Film3 = f.Film4 = f.Film5 = f.Film6 = f.Film7 = f.Film8 = 0;
}

} // namespace

class TstFrmFilms : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pt::freshPricingDb();
        // Revenue XR has four film sizes, F1 to F4, all in use.
        TestDb::exec(
            "INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F1', '8 X 10', '1');\n"
            "INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F2', '10 X 12', '1');\n"
            "INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F3', '11 X 14', '1');\n"
            "INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F4', '14 X 17', '1');\n");
        // The dialog loads the film sizes of the session's current revenue.
        session().CurrentRevenueID = "XR";
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() {
        ui::unloadAllForms();
        ui::setHost(nullptr);
    }

    void okKeepsTheTypedCounts() {
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 1);
        QStringList shownCodes;
        QString firstCount;
        // Show runs the dialog through host_. The handler acts as the user and returns the
        // dialog's result as the modal answer.
        host_.onModal([&](QDialog* d) {
            // Rows 1 to 5 of column 0 hold the four film codes, then a fifth row with no code.
            for (int r = 1; r <= 5; ++r) shownCodes << tst::ctl<grid::FlexGrid>(f, "grdTable")->TextMatrix(r, 0);
            // Row 1's count column shows the caller's Film1 of 1 before anything is typed.
            firstCount = tst::ctl<grid::FlexGrid>(f, "grdTable")->TextMatrix(1, 2);
            typeCount(f, 2, "3");
            // Row 6 has no film size but still maps to Film6, and "2 films" is read as 2.
            typeCount(f, 6, "2 films"); // a row without a film size still counts
            tst::ctl<QPushButton>(f, "cmdSave")->click();
            return d->result();
        });
        QCOMPARE(f.Show(), int(QDialog::Accepted));
        QCOMPARE(shownCodes, (QStringList{"F1", "F2", "F3", "F4", ""}));
        QCOMPARE(firstCount, QString("1"));
        // Film1 keeps the caller's 1, row 2 gives Film2 = 3 and row 6 gives Film6 = 2.
        QCOMPARE(counts(f), (QList<int>{1, 3, 0, 0, 0, 2, 0, 0}));
    }

    void cancelKeepsTheCallersCounts() {
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 4);
        host_.onModal([&](QDialog* d) {
            typeCount(f, 1, "9");
            typeCount(f, 3, "5");
            tst::ctl<QPushButton>(f, "cmdClose")->click();
            return d->result();
        });
        // Close rejects the dialog, and the counts typed for rows 1 and 3 are thrown away.
        QCOMPARE(f.Show(), int(QDialog::Rejected));
        QCOMPARE(counts(f), (QList<int>{4, 0, 0, 0, 0, 0, 0, 0}));
        // Escape is Cancel too.
        host_.onModal([&](QDialog* d) {
            typeCount(f, 2, "7");
            QTest::keyClick(d, Qt::Key_Escape);
            return d->result();
        });
        f.Show();
        QCOMPARE(f.Film2, 0);
    }

    void refusedCounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("negative") << "-3";
        QTest::newRow("fraction") << "0.4";
        // 40000 is above 32767, the largest count accepted.
        QTest::newRow("beyond 16 bits") << "40000";
    }
    void refusedCounts() {
        QFETCH(QString, typed);
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 1);
        bool stayedOpen = false;
        host_.onModal([&](QDialog* d) {
            typeCount(f, 2, typed);
            tst::ctl<QPushButton>(f, "cmdSave")->click();
            // A refused count keeps the dialog open and not accepted. Close then ends it so Show
            // returns.
            stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
            tst::ctl<QPushButton>(f, "cmdClose")->click();
            return d->result();
        });
        f.Show();
        QVERIFY(stayedOpen);
        // The first message shown is the bad-count message, and the caller's counts are untouched.
        QCOMPARE(host_.shown.first().text, QString(charging::kBadFilmCount));
        QCOMPARE(counts(f), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    }

    void countReading_data() {
        QTest::addColumn<QString>("text");
        // FilmCountOf returns no value for refused text; value_or(-1) turns that into -1 for the
        // table.
        QTest::addColumn<int>("count"); // -1: refused
        QTest::newRow("plain") << "2" << 2;
        // A leading number is read and the rest is ignored. Letters or empty text count as 0
        // rather than being refused.
        QTest::newRow("number and a word") << "2 films" << 2;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // 32767 is the largest signed 16-bit value; one more is refused.
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("too large") << "32768" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("fraction") << "2.5" << -1;
    }
    void countReading() {
        QFETCH(QString, text);
        QFETCH(int, count);
        const std::optional<int> c = charging::FilmCountOf(text);
        QCOMPARE(c.value_or(-1), count);
    }

    void noCountAboveZero() {
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 0);
        host_.onModal([&](QDialog* d) {
            // With every count zero, OK shows one critical message asking for film sizes and does
            // not accept. Close then rejects.
            tst::ctl<QPushButton>(f, "cmdSave")->click();
            tst::ctl<QPushButton>(f, "cmdClose")->click();
            return d->result();
        });
        QCOMPARE(f.Show(), int(QDialog::Rejected));
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.shown[0].text, QString(charging::kEnterFilmSizes));
        QCOMPARE(host_.shown[0].icon(), int(ui::vbCritical));
    }

    void siteZelkaRefusesCancelWithoutCounts() {
        // With this client name, Close is refused while every count is zero.
        session().HospitalInfo.ClientName = "ZELKA";
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 0);
        bool refused = false;
        host_.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(f, "cmdClose")->click();
            refused = host_.lastText() == charging::kEnterFilmSizes;
            // After a count is typed, Close is allowed. It still rejects, so Film1 keeps the
            // caller's 0 rather than the typed 1.
            typeCount(f, 1, "1");
            tst::ctl<QPushButton>(f, "cmdClose")->click();
            return d->result();
        });
        QCOMPARE(f.Show(), int(QDialog::Rejected));
        QVERIFY(refused);
        QCOMPARE(f.Film1, 0);
    }

    void departmentWithoutFilmSizes() {
        // CT has no rows in tbBuildFilms. The dialog shows a load error, disables OK, and leaves
        // the caller's Film1 of 6 unchanged.
        session().CurrentRevenueID = "CT";
        frmFilms& f = frmFilms::instance();
        callerCounts(f, 6);
        bool okEnabled = true;
        host_.onModal([&](QDialog* d) {
            okEnabled = tst::ctl<QPushButton>(f, "cmdSave")->isEnabled();
            d->close();
            return d->result();
        });
        f.Show();
        QVERIFY(!okEnabled);
        QCOMPARE(host_.shown[0].text, QString("Error loading film build file. Unable to proceed."));
        QCOMPARE(f.Film1, 6);
    }

private:
    // The host answers every dialog this class opens; init clears it and cleanup detaches it.
    ui::ScriptedUiHost host_;
};

RIS_TEST(TstFrmFilms)
#include "tst_frmfilms.moc"
