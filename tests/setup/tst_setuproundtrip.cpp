// Every field of the set-up row, written through the set-up window and read
// back by the session's loader: the field under test changes, and nothing
// else of the stored row or of the session's record does.
#include "setuptest.h"
#include "support/testrunner.h"

#include <common/DeptSetupRecord.h>
#include <db/db.h>
#include <platform/convert.h>
#include <setup/SetupQueries.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

namespace {
// Each data row says how everyField sets its control: tick a check box, type into a line edit,
// choose a radio button, or set a time.
enum Action { Tick, Type, Choose, Time };

// The session record as text per column it carries.
QMap<QString, QString> sessionFields() {
    QMap<QString, QString> out;
    const DeptSetupRow& d = session().DeptSetup;
    // The field table's member pointers decide the text. A flag becomes "1" or "0", a text member
    // is taken as it is, and any other field is a whole number formatted with QString::number.
    // This lets stored and session values be compared as strings.
    for (const common::DeptSetupField& f : common::DeptSetupFields()) {
        // The column name is built from its data and size, so only the column's own characters are
        // read.
        const QString column = QString::fromLatin1(f.column.data(), qsizetype(f.column.size()));
        if (f.flag) out[column] = d.*f.flag ? "1" : "0";
        else if (f.text) out[column] = d.*f.text;
        else out[column] = QString::number(d.*f.whole);
    }
    return out;
}
// What the session's loader makes of the stored row.
QMap<QString, QString> reloadedSession() {
    // The record is cleared before loading, so every field returned comes from the stored "XR" row
    // and nothing is left from an earlier load.
    session().DeptSetup = DeptSetupRow{};
    common::LoadRadioSetup("XR");
    return sessionFields();
}
// A section without a row reads as empty SetupValues, so the comparisons still run and fail on the
// value rather than on a missing row.
setup::SetupValues storedRow() { return setup::ReadSetupRow("XR").value_or(setup::SetupValues{}); }
} // namespace

class TstSetupRoundTrip : public st::WindowTest {
    Q_OBJECT

private slots:

    // Each row gives the action, the control's object name, the input (used only by Type and
    // Time), the stored column and the text expected there.
    void everyField_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected"); // stored text; the session's field reads the same
        const struct {
            const char *box, *column;
        } flags[] = {
            {"chkEnablePACS", "Pacs"},
            {"chkBonzi", "Bonzi"},
            {"chkMerlin", "Merlin"},
            {"chkDictation", "Dictation"},
            {"chkResultsUpdateByRad", "ResultUpdateOnlyByRadiologist"},
            {"chkThumbPrint", "VerifyByFingerPrint"},
            {"chkResultDLL", "ResultDLL"},
            {"chkNarrative", "ResultFormatted"},
            {"chkExStat", "ExStat"},
            {"chkExPortable", "ExPortable"},
            {"chkExBeyond", "ExBeyond"},
            {"chkExER", "ExER"},
            {"chkExHoliday", "ExHoliday"},
            {"chkSignature", "Signature"},
            {"chkReason", "ImagingReason"},
            {"chkAddNurseRequests", "AddNurseRequests"},
            {"chkCompanyRates", "CompanyRates"},
            {"chkOPDRequestForm", "OPDRequestForm"},
            {"chkCashRequestForm", "CashRequestForm"},
            {"chkIPDRequestForm", "AdmRequestForm"},
            {"chkUnifiedSection", "UnifiedSections"},
            {"chkAutoPrintForms", "AutoPrintForms"},
            {"chkFormatted", "MultipleFormat"},
            {"chkSelectFormat", "SelectFormat"},
            {"chkFilm", "Film"},
            {"chkFilmStockCard", "FilmStockCard"},
            {"chkVerbenaIn", "VerbenaIn"},
            {"chkVerbenaOut", "VerbenaOut"},
            {"chkVerbenaCash", "VerbenaCash"},
            {"chkERIn", "ERIn"},
            {"chkEROut", "EROut"},
            {"chkERCash", "ERCash"},
            {"chkOutsideDoctors", "OutsideDoctors"},
            {"chkSupplyNoPrice", "SupplyNoPrice"},
            {"chkColorScheme", "ColorScheme"},
            {"chkWalkIn", "WalkIn"},
            {"chkClientForm", "ClientForm"},
            {"chkLoginID", "LoginID"},
            {"chkBGImage", "BGImage"},
            {"chkItemPF", "ItemPF"},
            {"chkItemReaderFee", "ItemReader"},
            {"chkSuppliesZero", "ZeroSupply"},
            {"chkReasonEdit", "ReasonEdit"},
            {"chkPassword", "VerifyByPassword"},
            {"chkEditSameUser", "EditResultSameUser"},
            {"chkDraftBySameUser", "DraftBySameUser"},
            {"chkCancelRequestBy", "cancelRequestby"},
            {"ChkCashBaseByPxType_0", "EvaluCashBaseWalkIn"},
            {"ChkCashBaseByPxType_1", "EvaluCashBaseOPD"},
            {"ChkCashBaseByPxType_2", "EvaluCashBaseIPD"},
            {"chkOPDRequesting", "AllowOPDRequest"},
            {"chkPrepaidRequests", "AllowPrepaidRequest"},
            {"ChkSeparateCSforRF", "SeparateRFCS"},
            {"ChkSchedPerExam", "SchedPerExam"},
            {"chkAllowZeroOnHand", "AllowZeroOnHand"},
        };
        // The demo's X-ray section has the emergency rate for admitted patients on.
        for (const auto& f : flags)
            QTest::newRow(f.box) << int(Tick) << f.box << "" << f.column
                                 << (QLatin1String(f.column) == "ERIn" ? "0" : "1");
        const struct {
            const char *box, *text, *column;
        } texts[] = {
            {"txtMarkupRate", "12.5", "Markup"},
            {"txtMrkupRate", "7", "PMarkUp"},
            {"txtOperator", "-", "Operator"},
            {"txtMarkUpLimit", "50", "HighestMarkUpLimit"},
            {"txtMarkUpLimitOperator", "/", "HMarkUpLimitOperator"},
            {"txtBRegHrsRate", "20", "BeyondRegHrsMarkUp"},
            {"txtBRegHrsOperator", "-", "BeyondRegHrsMarkUpOperator"},
            {"txtStatOperator", "/", "MarkUpOperator"},
            {"txtERPatient", "15", "ERPatientMarkUp"},
            {"txtEROperator", "+", "ERPatientOperator"},
            {"txtHoliday", "30", "HolidayMarkUp"},
            {"txtHolidayOperator", "-", "HolidayOperator"},
            {"txtCompanyMarkup", "5", "CompanyMarkUp"},
            {"txtFileNo", "1001", "FileNumber"},
            {"txtPrefix", "XR-", "FileNoPrefix"},
            {"txtHMOFileNum", "H-100", "HMOFileNum"},
            {"txtCashFileNum", "C-200", "CashFileNum"},
            {"txtVerbenaFileNum", "V-300", "VerbenaFileNum"},
            {"txtResultEdit", "3", "ResultEdit"},
        };
        // A typed box stores its text as typed, so the input and the expected value are the same
        // string.
        for (const auto& t : texts) QTest::newRow(t.box) << int(Type) << t.box << t.text << t.column << t.text;
        const struct {
            const char *option, *column, *code;
        } options[] = {
            {"rbtnCashRate", "CashBasis", "1"},      {"rbtnSocRate", "CashBasis", "3"},
            {"rbtnCompanyEnabled", "company", "1"},  {"rbtnCompanyDisabled", "company", "2"},
            {"rbtnSocialized", "company", "4"},      {"optHmoRates", "company", "5"},
            {"optPerSection", "FileNoSetup", "1"},   {"optCancelStatusPending", "CancelRequestByStatus", "1"},
            {"optQuorra", "PACSProvider", "QUORRA"}, {"Option2", "PACSProvider", ""},
        };
        // A chosen option stores its code in its column. Several options share one column
        // (CashBasis, company, PACSProvider), and Option2 stores an empty provider.
        for (const auto& o : options) QTest::newRow(o.option) << int(Choose) << o.option << "" << o.column << o.code;
        // Times are given as HH:mm:ss; the check below reads only the time part of the stored
        // value.
        QTest::newRow("dtRegFrom") << int(Time) << "dtRegFrom"
                                   << "18:30:00"
                                   << "BeyondRegHrsFrom"
                                   << "18:30:00";
        QTest::newRow("dtRegTo") << int(Time) << "dtRegTo"
                                 << "06:15:00"
                                 << "BeyondRegHrsTo"
                                 << "06:15:00";
    }

    void everyField() {
        QFETCH(int, action);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // Every switch starts off, whatever the demo's own day turns on, so
        // that each tick below changes its column and nothing else.
        db::execute(QStringLiteral("UPDATE tbRadioSetup SET VerifyByPassword = '0', OPDRequestForm = '0', "
                                   "CashRequestForm = '0', AdmRequestForm = '0', AutoPrintForms = '0', "
                                   "WalkIn = '0', UnifiedSections = '0', ItemReader = '0', ItemPF = '0'"));
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        // The first save brings the row to what the window itself writes, so the before and after
        // snapshots differ only in the field under test.
        st::save(*host, w); // the row as the window first shows it
        const setup::SetupValues rowBefore = storedRow();
        const QMap<QString, QString> sessionBefore = reloadedSession();
        // A row whose stored value already equals the expected text would prove nothing. Time rows
        // are exempt because their stored text is compared only through its time part.
        QVERIFY2(storedRow().value(column) != expected || action == Time, "the field already holds the value");

        switch (action) {
        // The box is set to the expected state, so the ERIn row, whose demo value is on, unticks
        // it and expects "0".
        case Tick: tst::ctl<QCheckBox>(w, control)->setChecked(expected == "1"); break;
        case Type: tst::ctl<QLineEdit>(w, control)->setText(input); break;
        case Choose: tst::ctl<QRadioButton>(w, control)->setChecked(true); break;
        case Time: tst::ctl<QDateTimeEdit>(w, control)->setTime(QTime::fromString(input, "HH:mm:ss")); break;
        }
        st::save(*host, w);
        QCOMPARE(host->lastText(), QString("Record has been successfully saved. Press OK to continue."));

        const setup::SetupValues rowAfter = storedRow();
        // The stored time is parsed with platform::CDate and reduced to HH:mm:ss. For example, the
        // dtRegFrom row must give "18:30:00".
        if (action == Time) QCOMPARE(platform::CDate(rowAfter.value(column)).time().toString("HH:mm:ss"), expected);
        else QCOMPARE(rowAfter.value(column), expected);
        // Every other column of the row must be unchanged; a failure names the column.
        for (auto it = rowBefore.begin(); it != rowBefore.end(); ++it)
            if (it.key() != column) QVERIFY2(rowAfter.value(it.key()) == it.value(), qPrintable(it.key()));

        const QMap<QString, QString> sessionAfter = reloadedSession();
        // Only columns the session record carries are compared, and time columns are skipped
        // there; the loop after it checks that every other session field is unchanged.
        if (sessionAfter.contains(column) && action != Time) QCOMPARE(sessionAfter.value(column), expected);
        for (auto it = sessionBefore.begin(); it != sessionBefore.end(); ++it)
            if (it.key() != column) QVERIFY2(sessionAfter.value(it.key()) == it.value(), qPrintable(it.key()));
    }
};

RIS_TEST(TstSetupRoundTrip)
#include "tst_setuproundtrip.moc"
