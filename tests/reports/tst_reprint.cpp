// The charge-slip and request-form reprint: the list of an admission's
// charges, the reprinted slip against the first print (pdftotext of both),
// and the list that never pairs a number with another section.
#include "ledgertest.h"
#include "support/testrunner.h"

#include <charging/ChargeSlipPrinting.h>
#include <common/ModFunc_Dept.h>
#include <db/db.h>
#include <reports/frmReprint.h>

#include <QHeaderView>
#include <QRadioButton>

using reports::frmReprint;

namespace {

// The lines of a slip's text that name an item or the total, blanks squeezed.
QStringList itemLines(const QString& pdf) {
    QStringList lines;
    for (QString line : pdf.split('\n')) {
        line = line.simplified();
        if (line.contains("DXR0") || line.contains("TOTAL")) lines << line;
    }
    return lines;
}

} // namespace

class TstReprint : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    frmReprint& window() {
        frmReprint::Show();
        return frmReprint::instance();
    }
    grid::FlexGrid* grid(QWidget& w) { return rpt::child<grid::FlexGrid>(&w, "grdTable"); }
    QPushButton* button(QWidget& w, const char* name) { return rpt::child<QPushButton>(&w, name); }
    // The patient picked and the section's charges listed.
    void listCharges(QWidget& w, const QString& hospNum = "I0001", const QString& idNum = "9200001") {
        ldg::pickPatient(*host, hospNum, idNum);
        button(w, "cmdSearch")->click();
        button(w, "cmdViewCharges")->click();
    }
    int rowOf(QWidget& w, const QString& refNum, const QString& item) {
        for (int r = 1; r < grid(w)->Rows(); ++r)
            if (grid(w)->TextMatrix(r, 1) == refNum && grid(w)->TextMatrix(r, 3) == item) return r;
        return -1;
    }
    // Presses a print button; the viewer it shows, captured.
    rpt::Shown print(QWidget& w, const char* name) {
        rpt::Shown shown;
        host->onModal([&](QDialog* v) {
            rpt::capture(v, shown);
            return 0;
        });
        button(w, name)->click();
        return shown;
    }

private slots:
    void init() {
        rpt::demo(host);
        ldg::fixture();
    }
    void cleanup() { rpt::done(host); }

    // A reprinted slip is the first print's slip marked DUPLICATE: the same
    // lines, amounts and total, whichever line of the slip is selected.
    void reprintedSlipIsMarkedDuplicate() {
        const QString first = tst::TestDb::tempDir() + "/first-slip.pdf";
        charging::DocumentToPdf(charging::RequestDocument::ChargeSlipNewFormat, "C9001X", "9200001", "I0001", first);
        const QString original = rtst::pdfText(first);
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) "
                    "VALUES (7, 'RAD01', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "RAD01";
        auto& w = window();
        listCharges(w);
        QCOMPARE(grid(w)->Rows(), 5); // the four X-ray lines under the header
        for (const char* item : {"DXR01", "DXR02"}) {
            grid(w)->setRow(rowOf(w, "C9001X", item));
            const rpt::Shown copy = print(w, "cmdPrint");
            QCOMPARE(copy.caption, QString("CHARGESLIP"));
            QVERIFY2(copy.pdf.contains("DUPLICATE"), qPrintable(copy.pdf));
            QVERIFY(!original.contains("DUPLICATE"));
            QCOMPARE(itemLines(copy.pdf), itemLines(original));
            QCOMPARE(itemLines(copy.pdf).size(), 3);
        }
        const QString log = db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7").text("Remarks");
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
        QVERIFY2(log.contains("Open Reprint Charge Slip Form; ") && log.count("Click Print; ") == 2, qPrintable(log));
    }

    // The list's cells as the window writes them.
    void chargeCells_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("qtyCell");
        QTest::addColumn<QString>("amountCell");
        QTest::newRow("two at 12.5") << "2"
                                     << "12.5"
                                     << "2"
                                     << "12.50";
        QTest::newRow("zeros show empty") << "0"
                                          << "0"
                                          << ""
                                          << "";
    }
    void chargeCells() {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, qtyCell);
        QFETCH(QString, amountCell);
        tst::TestDb::connection().execute(
            "INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, ItemID, Description, "
            "Quantity, Amount, HospNum, IdNum, TransDate) VALUES "
            "('C8000X', 'C', 'XR', 'DXR09', NULL, ?, ?, 'I0002', '9200002', ?)",
            {quantity, amount, QDateTime(QDate(2024, 3, 15), QTime(14, 5))});
        auto& w = window();
        listCharges(w, "I0002", "9200002");
        QCOMPARE(grid(w)->Rows(), 2);
        const QStringList cells = {grid(w)->TextMatrix(1, 1), grid(w)->TextMatrix(1, 2), grid(w)->TextMatrix(1, 3),
                                   grid(w)->TextMatrix(1, 4), grid(w)->TextMatrix(1, 5), grid(w)->TextMatrix(1, 6),
                                   grid(w)->TextMatrix(1, 7)};
        QCOMPARE(cells, (QStringList{"C8000X", "03/15/2024 02:05PM", "DXR09", "", qtyCell, amountCell, ""}));
        QCOMPARE(grid(w)->TextMatrix(0, 6), QString("AMOUNT"));
    }

    // A click on a heading sorts the list by that column, a second click
    // the other way; the heading shows the direction.
    void headingSortsTheList() {
        auto& w = window();
        listCharges(w);
        QHeaderView* heading = grid(w)->horizontalHeader();
        auto descriptions = [&] {
            QStringList texts;
            for (int r = 1; r < grid(w)->Rows(); ++r) texts << grid(w)->TextMatrix(r, 4);
            return texts;
        };
        QStringList ascending = descriptions();
        std::sort(ascending.begin(), ascending.end());
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        const QPoint at(heading->sectionViewportPosition(4) + heading->sectionSize(4) / 2, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(descriptions(), ascending);
        QCOMPARE(grid(w)->TextMatrix(0, 4), QString("> DESCRIPTION"));
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(descriptions(), descending);
        QCOMPARE(grid(w)->TextMatrix(0, 4), QString("< DESCRIPTION"));
    }

    // A new search or another section empties the list and disables the
    // prints; a list keeps its section when the session's department changes
    // elsewhere, so its slip prints that section's lines.
    void listNeverPairsAnotherSection() {
        session().DeptSetup.UnifiedSections = true;
        auto& w = window();
        listCharges(w);
        QVERIFY(button(w, "cmdPrint")->isEnabled());
        ldg::pickPatient(*host, "D0010", "910010B");
        button(w, "cmdSearch")->click();
        QCOMPARE(grid(w)->TextMatrix(1, 1), QString());
        QVERIFY(!button(w, "cmdPrint")->isEnabled());
        QVERIFY(!button(w, "cmdRequestForm")->isEnabled());
        button(w, "cmdPrint")->click(); // disabled: nothing is shown
        QCOMPARE(host->shown.size(), 0);

        listCharges(w);
        QRadioButton* ct = nullptr;
        for (int i = 1; i <= 11; ++i) {
            auto* o = rpt::child<QRadioButton>(&w, qPrintable("optDepartment_" + QString::number(i)));
            if (o->text() == "CT") ct = o;
            if (o->text() == "XR") QVERIFY(o->isChecked());
        }
        QVERIFY(ct);
        // Another window switches the department while the list stays.
        QVERIFY(common::SelectDepartment("CT"));
        grid(w)->setRow(rowOf(w, "C9003X", "DXR03"));
        const rpt::Shown slip = print(w, "cmdPrint");
        QCOMPARE(slip.report->ParameterFields().at(2).CurrentValue().toString(), QString("XR"));
        QVERIFY2(slip.pdf.contains("SKULL SERIES"), qPrintable(slip.pdf));
        // The section's own option empties the list.
        QVERIFY(common::SelectDepartment("XR"));
        ct->click();
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(grid(w)->TextMatrix(1, 1), QString());
        QVERIFY(!button(w, "cmdPrint")->isEnabled());
        QCOMPARE(rpt::child<QGroupBox>(&w, "Frame2")->title(), session().CurrentSectionName + " CHARGES");
    }

    // The request form: the charged form elsewhere, the ward form at ARLO.
    void requestFormBySite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("absent");
        QTest::newRow("elsewhere") << "DEMO" << false << "RADIOLOGY REQUEST FORM"
                                   << "EXAMINATIONS CHARGED";
        QTest::newRow("ARLO: the ward form, photo or not") << "ARLO" << true << "WARD EXAM REQUEST"
                                                           << "RADIOLOGY REQUEST FORM";
        QTest::newRow("OKU: the items charged") << "OKU" << true << "EXAMINATIONS CHARGED"
                                                << "";
    }
    void requestFormBySite() {
        QFETCH(QString, site);
        QFETCH(bool, photo);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        session().HospitalInfo.ClientName = site;
        session().RisSettings.PatientPhotoOnForm = photo;
        auto& w = window();
        listCharges(w);
        grid(w)->setRow(rowOf(w, "C9003X", "DXR03"));
        const rpt::Shown form = print(w, "cmdRequestForm");
        QCOMPARE(form.caption, QString("Vizivedur Request Form"));
        QVERIFY2(form.pdf.contains(expected), qPrintable(form.pdf));
        QVERIFY(absent.isEmpty() || !form.pdf.contains(absent));
        QCOMPARE(host->shown.size(), 0);
    }

    // The reprinted request form is the list's section's, and it is shown
    // even where the department prints its forms straight away.
    void requestFormOfTheListsSectionIsShown() {
        session().DeptSetup.UnifiedSections = true;
        session().DeptSetup.AutoPrintForms = true;
        auto& w = window();
        listCharges(w);
        QVERIFY(common::SelectDepartment("CT"));
        grid(w)->setRow(rowOf(w, "C9003X", "DXR03"));
        const int printed = rtst::pdfCount();
        const rpt::Shown form = print(w, "cmdRequestForm");
        QVERIFY(form.report);
        QCOMPARE(form.report->ParameterFields().at(1).CurrentValue().toString(), QString("XR"));
        QVERIFY2(form.pdf.contains("RADIOLOGY REQUEST FORM"), qPrintable(form.pdf));
        QCOMPARE(rtst::pdfCount(), printed);
    }

    // The reprinted request form names the user as stored, not upper-cased.
    void requestFormNamesTheUserAsStored() {
        db::execute("UPDATE tbPasswordMain SET LastName = 'Santos', FirstName = 'Maria', MiddleName = 'Lopez' "
                    "WHERE EmployeeID = 'RAD01'");
        tst::TestDb::loginAs("RAD01", "rad01");
        auto& w = window();
        listCharges(w);
        grid(w)->setRow(rowOf(w, "C9003X", "DXR03"));
        const rpt::Shown form = print(w, "cmdRequestForm");
        QVERIFY(form.report);
        QCOMPARE(form.report->ParameterFields().at(5).CurrentValue().toString(), QString("Maria Lopez Santos"));
    }
};

RIS_TEST(TstReprint)
#include "tst_reprint.moc"
