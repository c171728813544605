// The film list of the format picker (as the exam master asks for it), the
// result-format list choosing the department, and the template window's
// printed list of templates.
#include "editortest.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <editor/frmBuildFormFormats.h>
#include <editor/frmInterpretBuild.h>
#include <editor/frmResultFormat.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using editor::frmInterpretBuild;
using editor::frmResultFormat;
using editor::frmSearchFormFormats;
namespace print = platform::print;

namespace {
// Finds a child by object name. A missing control stops the whole run with qFatal instead of
// failing later on a null pointer.
template <class T> T* ctl(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
// Reads a column from the first non-fixed row to the end. If col is past the last column, the loop
// stops at once and the list is empty.
QStringList column(const grid::FlexGrid& g, int col) {
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows() && col < g.Cols(); ++r) out << g.TextMatrix(r, col);
    return out;
}
// Runs pdftotext with layout kept, writing to standard output ("-"), and waits up to 60 s. If the
// tool cannot run, the text is empty and every check on it fails.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The program folder's Reports/ holds the shipped template, or none.
void installTemplate(bool present) {
    // Both the base and the customised copy are removed, so neither can linger from an earlier
    // test. A failed copy is recorded as a failure, and QVERIFY returns only from this helper.
    const QString reports = platform::os::programFolder() + "/Reports/";
    QDir().mkpath(reports);
    QFile::remove(reports + "CodedInterpretation.rpt");
    QFile::remove(reports + "customised/CodedInterpretation.rpt");
    if (present)
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/CodedInterpretation.rpt",
                            reports + "CodedInterpretation.rpt"));
}
} // namespace

class TstFormatListsAndPrint : public QObject {
    Q_OBJECT
private slots:
    // Fresh database plus one active XR format, F1, which the "formats" row expects to see listed.
    void init() {
        et::fresh();
        db::execute("INSERT INTO tbRadioFormFormats (FormType, FormDescription, Active, RevenueID) VALUES "
                    "('F1', 'CHEST FORM', '1', 'XR')");
    }
    // Unloads the three forms, so each test gets new instances from instance().
    void cleanup() {
        frmSearchFormFormats::Unload();
        frmResultFormat::Unload();
        frmInterpretBuild::Unload();
    }

    // "FILMS" lists the current section's films (by the section's form
    // keyword), searched by the code given; Select hands back the film's code
    // and name, Cancel what the caller set. Any other criteria lists formats.
    void pickerListsFilmsOrFormats_data() {
        // codes is the expected grid column 2 and name is what Select should hand back. The "F%"
        // row expects nothing listed, so % is not taken as a wildcard.
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("deptForm");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("name");
        QTest::newRow("x-ray films") << "FILMS"
                                     << "XRAY"
                                     << "" << QStringList{"F0810", "F1012", "F1114", "F1417"} << "FILM 8 X 10";
        QTest::newRow("searched by code") << "FILMS"
                                          << "XRAY"
                                          << "1012" << QStringList{"F1012"} << "FILM 10 X 12";
        QTest::newRow("CT films") << "FILMS"
                                  << "CTSCAN"
                                  << "" << QStringList{"F1417"} << "CT FILM 14 X 17";
        QTest::newRow("wildcard matched as written") << "FILMS"
                                                     << "XRAY"
                                                     << "F%" << QStringList{} << "";
        QTest::newRow("formats") << "FORMATS"
                                 << "XRAY"
                                 << "" << QStringList{"F1"} << "CHEST FORM";
    }
    // Runs each row twice, once cancelling and once selecting. The modal hook records the listed
    // codes, selects row 1 when there is one and clicks the button.
    void pickerListsFilmsOrFormats() {
        QFETCH(QString, criteria);
        QFETCH(QString, deptForm);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        QFETCH(QString, name);
        session().CurrentDeptForm = deptForm;
        // The picker reads and writes static fields, so each pass sets them again and gets a new
        // host.
        for (bool select : {false, true}) {
            ui::ScriptedUiHost host;
            frmSearchFormFormats::Criteria = criteria;
            frmSearchFormFormats::FormatID = search;
            frmSearchFormFormats::FormatName = "CALLER'S NAME";
            QStringList listed;
            host.onModal([&](QDialog* d) {
                auto* g = d->findChild<grid::FlexGrid*>("grdDispWindow");
                listed = column(*g, 2);
                if (!listed.isEmpty()) g->setRow(1);
                d->findChild<QPushButton*>(select ? "cmdSelect" : "cmdCancel")->click();
                return d->result();
            });
            ui::host().showModal(&frmSearchFormFormats::instance());
            QCOMPARE(listed, codes);
            // Something is handed back only on Select with a non-empty list. In "searched by
            // code", Select gives "F1012" and "FILM 10 X 12", while Cancel leaves "1012" and
            // "CALLER'S NAME".
            const bool picked = select && !codes.isEmpty();
            QCOMPARE(frmSearchFormFormats::FormatID, picked ? codes.first() : search);
            QCOMPARE(frmSearchFormFormats::FormatName, picked ? name : QString("CALLER'S NAME"));
        }
    }

    // Only the format text shows; a double click makes the row's section the
    // current department with its revenue code, tables and form keyword; a
    // section the user has none of is refused and changes nothing.
    void resultFormatListChoosesTheDepartment() {
        // Adds a section-9 format that the test expects as the first row, giving a row whose
        // section the user lacks.
        db::execute("INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('9', 'AAA NO SUCH SECTION')");
        ui::ScriptedUiHost host;
        frmResultFormat& w = frmResultFormat::instance();
        auto* g = ctl<grid::FlexGrid>(w, "grdResultFormat");
        const QStringList formats = column(*g, 2);
        QCOMPARE(formats.first(), QString("AAA NO SUCH SECTION"));
        QVERIFY(formats.contains("CT SCAN RESULT"));
        // Column 1 is 1 wide and column 2 is 4500, so only the format text shows.
        QCOMPARE(g->ColWidth(1), 1);
        QCOMPARE(g->ColWidth(2), 4500);
        // The row is the list index + 1 because column() starts after the one heading row.
        g->setRow(formats.indexOf("CT SCAN RESULT") + 1);
        w.grdResultFormat_DblClick();
        const Session& s = session();
        QCOMPARE(s.CurrentGtype, QString("1"));
        QCOMPARE(s.CurrentRevenueID, QString("CT"));
        QCOMPARE(s.CurrentDeptForm, QString("CTSCAN"));
        QCOMPARE(s.CurrentResultTableName, QString("tbCTResult"));
        // A chosen department leaves the form loaded.
        QVERIFY(frmResultFormat::isLoaded());
        g->setRow(1);
        w.grdResultFormat_DblClick();
        // The refused row leaves the session as the CT choice set it.
        QCOMPARE(host.lastText(), QString("Section 9 is not assigned to your account."));
        QCOMPARE(s.CurrentGtype, QString("1"));
        QCOMPARE(s.CurrentRevenueID, QString("CT"));
    }

    // Print lists the department's templates (or the one in the code box)
    // in the viewer; printed from there it is a PDF with the hospital name.
    void printListsTheDepartmentsTemplates_data() {
        // Only the current department's (XR) templates are listed, so CT BRAIN must be absent.
        // O'BRIEN {50%} checks that a quote, braces and a percent sign print as written. A code in
        // the box narrows the list to that one template.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("every template") << "" << QStringList{"N1",        "NORMAL CHEST",  "NORMAL SKULL",
                                                             "PNEUMONIA", "O'BRIEN {50%}", "Templates listed: 4"}
                                        << QStringList{"CT BRAIN"};
        QTest::newRow("the code in the box")
            << "P1" << QStringList{"PNEUMONIA", "Templates listed: 1"} << QStringList{"NORMAL CHEST", "CT BRAIN"};
    }
    void printListsTheDepartmentsTemplates() {
        QFETCH(QString, code);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, absent);
        // The doubled quote is SQL's escape for one quote. Q1 is XR and listed, while C1 is CT and
        // must not be.
        db::execute("INSERT INTO tbRadInterpretations (code, RevenueID, Description, Interpretation, Normal) VALUES "
                    "('Q1', 'XR', 'O''BRIEN {50%}', 'x', '1'), ('C1', 'CT', 'CT BRAIN', 'x', '1')");
        installTemplate(true);
        // Points the PDF printer at a temp folder and selects it, so printing from the viewer
        // writes a file that lastPdfFile() can find.
        print::setPdfFolder(tst::TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        ctl<QLineEdit>(w, "txtCode")->setText(code);
        QString caption;
        // Records the dialog's caption and, when it is the report viewer, presses its Print. The
        // dialog is then accepted.
        host.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            if (auto* r = qobject_cast<frmReport*>(d)) r->cmdPrint_Click();
            return int(QDialog::Accepted);
        });
        ctl<QPushButton>(w, "cmdPrint")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QVERIFY2(caption.contains("List of Coded Interpratation"), qPrintable(caption));
        const QString text = pdfText(print::lastPdfFile());
        QVERIFY2(text.contains("LIST OF CODED INTERPRETATIONS"), qPrintable(text));
        // The hospital name is taken from the session, whatever the demo sets it to.
        QVERIFY(text.contains(session().HospitalInfo.Company));
        for (const QString& t : listed) QVERIFY2(text.contains(t), qPrintable(t + " in\n" + text));
        for (const QString& t : absent) QVERIFY2(!text.contains(t), qPrintable(t + " in\n" + text));
    }

    // Without the template file Print says so and shows no viewer.
    void printWithoutTheTemplateSaysSo() {
        installTemplate(false);
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        ctl<QPushButton>(w, "cmdPrint")->click();
        QCOMPARE(host.lastText(), QString("CodedInterpretation.rpt not exists. Please contact IT Department."));
        // One entry means only the message was shown and no viewer opened.
        QCOMPARE(host.shown.size(), 1); // the message only: no viewer
    }
};

RIS_TEST(TstFormatListsAndPrint)
#include "tst_formatlistsandprint.moc"
