// The assessment status list: today's or all assessments of the department
// by name or hospital number, revocation of an assessment waiting at the
// cashier (shown red), and the refusals: paid in part, or revoked already.
#include "outpatientfixture.h"
#include "savefixture.h"
#include "support/testrunner.h"

#include <charging/AssessQueries.h>
#include <charging/AssessSave.h>
#include <charging/frmAssessStatus.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssessStatus;

namespace {

// One assessment of two lines for the patient, saved on the fixed server day.
QString saveFor(const QString& last, const QString& hospNum) {
    charging::AssessSaveEntry e;
    e.LastName = last;
    e.FirstName = "ANA";
    e.HospNum = hospNum;
    charging::AssessSaveLine l;
    l.Department = "XR";
    l.Code = "X1";
    l.Particular = "CHEST PA";
    l.Quantity = "1";
    l.Amount = "100";
    e.Lines << l;
    l.Code = "X2";
    e.Lines << l;
    return charging::SaveAssessment(e);
}

} // namespace

class TstAssessStatus : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmAssessStatus* w = nullptr;

    grid::FlexGrid* grid() { return w->findChild<grid::FlexGrid*>("grdTable"); }
    QLineEdit* search() { return w->findChild<QLineEdit*>("txtLastname"); }
    void list(const QString& text) {
        search()->setText(text);
        QTest::keyClick(search(), Qt::Key_Return);
    }
    int rowOf(const QString& refNum) {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 5) == refNum) return r;
        return -1;
    }

private slots:
    void init() {
        optest::freshDepartment();
        QVERIFY(savetest::installTemplates());
        ui::setHost(&host_);
        host_.clear();
        w = &frmAssessStatus::instance();
        w->show();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void listsTodaysOrAllByNameOrHospitalNumber() {
        const QString santos = saveFor("SANTOS", "H1");
        saveFor("O'BRIEN", "H2");
        db::execute("UPDATE tbCashAssessment SET TransDate = ? WHERE RefNum = ?",
                    {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), santos});
        list("");
        QCOMPARE(grid()->Rows() - 1, 2);  // today's only
        QCOMPARE(grid()->TextMatrix(1, 2), QString("O`BRIEN, ANA "));
        QCOMPARE(grid()->TextMatrix(1, 7), QString("12/12/2026"));
        list("O'B");  // the apostrophe is dropped, not matched
        QCOMPARE(grid()->Rows(), 1);
        w->findChild<QCheckBox*>("chkShowPrevious")->setChecked(true);
        list("SAN");
        QCOMPARE(grid()->Rows() - 1, 2);
        QCOMPARE(grid()->TextMatrix(1, 5), santos);
        QTest::mouseClick(w->findChild<QRadioButton*>("optHospNum"), Qt::LeftButton);
        list("H2");
        QCOMPARE(grid()->Rows() - 1, 2);
        QCOMPARE(grid()->TextMatrix(1, 2), QString("O`BRIEN, ANA "));
        list("");
        QCOMPARE(host_.lastText(), QString("Please enter a search text."));
    }

    void revokedOnceShownRedAndNeverAgain() {
        const QString number = saveFor("SANTOS", "H1");
        list("SANTOS");
        grid()->setRow(rowOf(number));
        host_.answer(ui::vbYes);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdRevoke"), Qt::LeftButton);
        QCOMPARE(host_.lastText(), QString("Assessment has been revoked."));
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbCashAssessment WHERE RecordStatus = 'R'").valueAt(0, 0).toInt(), 2);
        const int row = rowOf(number);
        QCOMPARE(grid()->TextMatrix(row, 7), QString("REVOKED"));
        QCOMPARE(grid()->CellForeColor(row, 2), QColor(255, 0, 0));
        grid()->setRow(row);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdRevoke"), Qt::LeftButton);
        QCOMPARE(host_.lastText(), QString("You cannot revoke this Assessment."));
    }

    void reprintShowsTheRowsSlip() {
        const QString number = saveFor("SANTOS", "H1");
        list("SANTOS");
        grid()->setRow(rowOf(number));
        QString caption;
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            return 0;
        });
        QTest::mouseClick(w->findChild<QPushButton*>("cmdReprint"), Qt::LeftButton);
        QCOMPARE(host_.shown.size(), 0);
        QCOMPARE(caption, QString("Assessment Slip"));
    }

    void whatCanBeRevoked_data() {
        QTest::addColumn<QString>("statuses");  // RecordStatus of the two lines
        QTest::addColumn<QString>("receipt");   // OR number of the second line
        QTest::addColumn<bool>("revocable");
        QTest::newRow("waiting") << "," << "" << true;
        QTest::newRow("paid in part") << ",1" << "OR9" << false;
        QTest::newRow("receipt without status") << "," << "OR9" << false;
        QTest::newRow("revoked already") << "R,R" << "" << false;
        QTest::newRow("one line cancelled, one waiting") << "C," << "" << true;
    }
    void whatCanBeRevoked() {
        QFETCH(QString, statuses);
        QFETCH(QString, receipt);
        QFETCH(bool, revocable);
        const QString number = saveFor("SANTOS", "H1");
        const QStringList st = statuses.split(',');
        db::execute("UPDATE tbCashAssessment SET RecordStatus = ? WHERE ItemID = 'X1'", {st[0]});
        db::execute("UPDATE tbCashAssessment SET RecordStatus = ?, ORNumber = ? WHERE ItemID = 'X2'", {st[1], receipt});
        QCOMPARE(charging::assess::CanRevokeAssessment(number), revocable);
        // The server never revokes a paid assessment, whatever the window asked.
        charging::assess::RevokeAssessment("1", number, "XR");
        const int revoked = db::open("SELECT COUNT(*) FROM tbCashAssessment WHERE RecordStatus = 'R'").valueAt(0, 0).toInt();
        const int before = st.count("R");
        QCOMPARE(revoked > before, revocable);
    }
};

RIS_TEST(TstAssessStatus)
#include "tst_assessstatus.moc"
