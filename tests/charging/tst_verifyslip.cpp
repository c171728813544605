// Charge-slip verification: a slip's rows, a number that does not exist, an
// empty box, blanks and apostrophes sent as typed, and Esc resetting.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/frmVerifySlip.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using charging::frmVerifySlip;

// Drives the single verification form through a scripted UI host that records messages instead of
// showing them; every case starts with slip C100X holding two charge lines.
class TstVerifySlip : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    // Not owned; taken again from instance() in init and again after sectionOptions unloads and
    // rebuilds the form.
    frmVerifySlip* w = nullptr;

    // Looked up by object name on each call, so after the form is rebuilt the new widgets are
    // found.
    QLineEdit* box() { return w->findChild<QLineEdit*>("txtRefNum"); }
    grid::FlexGrid* grid() { return w->findChild<grid::FlexGrid*>("grdSlip"); }
    // Return in the number box is what runs the lookup; every case below depends on that key.
    void verify(const QString& text) {
        box()->setText(text);
        QTest::keyClick(box(), Qt::Key_Return);
    }

private slots:
    void init() {
        // Both inserted rows share RefNum C100X, so one slip yields two grid lines.
        optest::freshDepartment();
        tst::TestDb::exec(
            "INSERT INTO tbRadioCharges (RefNum, LineKind, LineRevenueID, ItemID, Description, Quantity, Amount) "
            "VALUES ('C100X', 'C', 'XR', 'X1', 'CHEST PA', 1, 350);\n"
            "INSERT INTO tbRadioCharges (RefNum, LineKind, LineRevenueID, ItemID, Description, Quantity, Amount) "
            "VALUES ('C100X', 'C', 'XR', 'X2', 'SKULL', 2, 1200);\n");
        // The host is installed before the form is shown, so any message during show is recorded
        // too.
        ui::setHost(&host_);
        host_.clear();
        w = &frmVerifySlip::instance();
        w->show();
    }
    void cleanup() {
        session().DeptSetup.UnifiedSections = false;
        ui::unloadAllForms();
        // Flushing deferred deletes destroys forms dropped by unloadAllForms before the next case
        // asks for an instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void aSlipShowsItsRows() {
        verify("C100X");
        // Row 0 is the header, so three rows give two charge lines; SKULL, inserted second, is in
        // row 2, column 4.
        QCOMPARE(grid()->Rows() - 1, 2);
        QCOMPARE(grid()->TextMatrix(0, 3), QString("Code"));
        QCOMPARE(grid()->TextMatrix(2, 4), QString("SKULL"));
        // A slip that is found raises no message.
        QCOMPARE(host_.shown.size(), 0);
    }

    void notFound_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown") << "C999X";
        QTest::newRow("blanks are sent as typed") << " C100X ";
        QTest::newRow("an apostrophe is only text") << "C1'00X";
    }
    void notFound() {
        QFETCH(QString, typed);
        // Loading C100X first shows that a failed lookup empties a filled grid back to its header
        // row, while the box keeps the text exactly as typed.
        verify("C100X");
        verify(typed);
        QCOMPARE(host_.lastText(), "Charge Slip # " + typed + " does not exists.");
        QCOMPARE(grid()->Rows(), 1);
        QCOMPARE(box()->text(), typed);
    }

    void anEmptyBoxOnlyTakesTheFocus() {
        // An empty box raises no message.
        verify("");
        QCOMPARE(host_.shown.size(), 0);
    }

    void escapeResets() {
        verify("C100X");
        // Esc clears both the grid and the box but leaves the form open.
        QTest::keyClick(box(), Qt::Key_Escape);
        QCOMPARE(grid()->Rows(), 1);
        QVERIFY(box()->text().isEmpty());
        QVERIFY(w->isVisible());
    }

    // The title; with unified sections the user's sections as options, the
    // current one chosen, another making its section the program's current
    // department; without them no option and the department untouched.
    void sectionOptions_data() {
        QTest::addColumn<bool>("unified");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("unified sections") << true << QStringList{"XR", "CT"};
        QTest::newRow("sections apart") << false << QStringList{};
    }
    void sectionOptions() {
        QFETCH(bool, unified);
        QFETCH(QStringList, options);
        // The form is rebuilt after the flag is set, so the options it shows reflect this row's
        // setting.
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session().DeptSetup.UnifiedSections = unified;
        w = &frmVerifySlip::instance();
        w->show();
        // The trailing blanks are part of the expected title.
        QCOMPARE(w->findChild<QLabel*>("Label6")->text(), QString("Charge Slip Verification     "));
        QStringList shown;
        QRadioButton* ct = nullptr;
        for (QRadioButton* o : w->findChildren<QRadioButton*>()) {
            // Only visible radio buttons count as offered options.
            if (o->isHidden()) continue;
            shown << o->text();
            if (o->text() == "XR") QVERIFY(o->isChecked());
            if (o->text() == "CT") ct = o;
        }
        // Both lists are sorted so the comparison does not depend on child order.
        shown.sort();
        options.sort();
        QCOMPARE(shown, options);
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        // Without unified sections there is no CT option, and the case ends here.
        if (!ct) return;
        QTest::mouseClick(ct, Qt::LeftButton);
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(session().CurrentSectionName, QString("CT-SCAN"));
        // The slip's lines carry revenue XR, yet the slip is still found after switching to CT.
        verify("C100X");
        QCOMPARE(grid()->Rows() - 1, 2);
    }
};

RIS_TEST(TstVerifySlip)
#include "tst_verifyslip.moc"
