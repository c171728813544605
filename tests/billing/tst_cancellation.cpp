// Cancelling a charged request: a request charged by the request windows'
// own saves is cancelled through the cancellation window, and every balance
// the charge moved is back where it was (charges, stock, sponsor funds,
// doctors' fees, the request on the work-list and the request-status list),
// for each branch of the reversal; a failure at one line leaves every line
// standing; the window's checks only ever disable "&Proceed Cancel".
#include "billingfixture.h"
#include "support/testrunner.h"

#include <billing/Cancellation.h>
#include <billing/frmCancellation.h>
#include <charging/InPatientSave.h>
#include <charging/OutPatientSave.h>
#include <db/procedures.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>
#include <worklist/RequestStatusQueries.h>
#include <worklist/WorklistQuery.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using billing::frmCancellation;
using platform::Money;
using namespace billingtest;

namespace {

// The status letter the work-list shows for a request.
QString worklistStatus(const QString& requestNum) {
    worklist::WorklistFilter f;
    f.allDates = true;
    f.rowLimit = "A";
    f.sections = {"XR"};
    const db::Recordset r = worklist::RunWorklist(f);
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.textAt(i, "RequestNum") == requestNum) return r.textAt(i, "StatusCode");
    return "(not listed)";
}

// The status letter of the request-status list.
QString requestStatus(const QString& requestNum) {
    worklist::RequestStatusFilter f;
    f.startDate = QDate(2026, 12, 1);
    f.endDate = QDate(2026, 12, 31);
    f.gtype = "2";
    const db::Recordset r = worklist::SelectRequestStatusRows(f);
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.textAt(i, "RequestNum") == requestNum) return r.textAt(i, "Request Status");
    return "(not listed)";
}

// The slip's live lines as the window hands them to the reversal, all of them.
billing::CancellationInput slipInput(const QString& slip) {
    billing::CancellationInput in;
    in.AdmNo = "V200B";
    in.CSlip = slip;
    in.HospNo = "H100";
    in.RoomNo = "OPD";
    in.Reason = "WRONG EXAM";
    const db::Recordset r = billing::LoadSlipLines(slip);
    for (int i = 0; i < r.rowCount(); ++i) {
        billing::CancelLine l;
        l.Row = i + 1;
        l.Code = r.textAt(i, "Code");
        l.Amount = r.textAt(i, "Amount");
        l.Quantity = r.textAt(i, "Quantity");
        l.RevenueID = r.textAt(i, "RevenueID");
        l.RequestNum = r.textAt(i, "RequestNum");
        l.LocationID = r.textAt(i, "LocationID");
        l.InventoryCode = r.textAt(i, "InventoryCode");
        l.ChargeID = r.textAt(i, "ChargeID");
        l.LineKind = r.textAt(i, "LineKind");
        l.ChargedBy = r.textAt(i, "ChargedBy");
        in.Lines << l;
    }
    return in;
}

// A trigger that fails the marking of the slip's requests, the reversal's
// last statement: an update of a request's status that is already "C".
class FailingMark {
public:
    FailingMark() {
        if (tst::TestDb::postgres()) {
            db::execute("CREATE FUNCTION tst_failing_mark() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                        "'The requests of the slip are locked.'; END $$ LANGUAGE plpgsql");
            db::execute("CREATE TRIGGER tst_failing_mark BEFORE UPDATE OF swfin ON tbVizivedurRequests FOR EACH ROW "
                        "WHEN (OLD.swfin = 'C') EXECUTE PROCEDURE tst_failing_mark()");
        } else {
            db::execute("CREATE TRIGGER tst_failing_mark BEFORE UPDATE OF swfin ON tbVizivedurRequests "
                        "WHEN OLD.swfin = 'C' BEGIN SELECT RAISE(ABORT, 'The requests of the slip are locked.'); END");
        }
    }
    ~FailingMark() {
        if (tst::TestDb::postgres()) {
            db::execute("DROP TRIGGER tst_failing_mark ON tbVizivedurRequests");
            db::execute("DROP FUNCTION tst_failing_mark()");
        } else {
            db::execute("DROP TRIGGER tst_failing_mark");
        }
    }
};

// The server times of the rows a query lists.
QStringList timesOf(const QString& sql) {
    db::Recordset r = db::open(sql);
    QStringList out;
    for (r.moveFirst(); !r.eof(); r.moveNext()) out << r.toDateTime(r.fieldName(0)).toString(Qt::ISODate);
    return out;
}

// The rows a cancellation writes, table by table: each row it added (its
// columns that are not null) and each column it changed, as texts that read
// the same on both backends (numbers by their value, times to the second,
// a row by its place in its table's key order, ReversalOf and a fund
// payment's ChargeID by the place of the charge row they name).
struct Touched {
    const char* table;
    const char* key; // the key column; "#": rows are named by their place
    bool counted;
};
const Touched kTouched[] = {{"tbRadioCharges", "ChargeID", true},
                            {"tbVizivedurRequests", "RequestNum", false},
                            {"tbRadioRevokeCharges", "RevokeID", true},
                            {"tbBuildUserUpdateLog", "LogID", true},
                            {"tbRadioDoctorFees", "FeeID", true},
                            {"tbPDAFPayment", "PaymentID", true},
                            {"tbPDAFAccount", "AccountNum", false},
                            {"tbInvStockCard", "StockCardID", true},
                            {"tbCashCommunicationFile", "ORNum, RevenueID, ItemID", false}};

QString shownValue(const QVariant& v) {
    if (v.isNull()) return "null";
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Money::fromVariant(v).toString();
    default: break;
    }
    const QString t = v.toString();
    static const QRegularExpression time(R"(^(\d{4}-\d\d-\d\d)[T ](\d\d:\d\d:\d\d)(\.\d+)?$)");
    if (const auto m = time.match(t); m.hasMatch()) return m.captured(1) + " " + m.captured(2);
    if (t.contains('.'))
        if (const auto n = Money::parse(t)) return n->toString();
    return t;
}

// A table's rows by key: the key's text, then each column's shown value.
struct Snapshot {
    QStringList fields;
    QStringList keys;
    QList<QStringList> rows;
};
Snapshot snapshot(const Touched& t) {
    const db::Recordset r = db::open(QString("SELECT * FROM %1 ORDER BY %2").arg(t.table, t.key));
    Snapshot s;
    s.fields = r.fieldNames();
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList row;
        for (int f = 0; f < s.fields.size(); ++f) row << shownValue(r.valueAt(i, f));
        QStringList key;
        for (const QString& k : QString(t.key).split(", ")) key << row.value(r.indexOf(k));
        s.keys << key.join("/");
        s.rows << row;
    }
    return s;
}
QList<Snapshot> snapshots() {
    QList<Snapshot> all;
    for (const Touched& t : kTouched) all << snapshot(t);
    return all;
}

// What changed from `before` to now, one line a row added or changed.
QStringList rowsWritten(const QList<Snapshot>& before) {
    QStringList out;
    // A fund payment's line: the place of its charge row.
    const QStringList chargeRows = snapshot(kTouched[0]).keys;
    for (int ti = 0; ti < int(std::size(kTouched)); ++ti) {
        const Touched& t = kTouched[ti];
        const Snapshot& was = before[ti];
        const Snapshot now = snapshot(t);
        const auto name = [&](const QString& key) {
            return t.counted ? "#" + QString::number(now.keys.indexOf(key) + 1) : key;
        };
        const QStringList keyFields = QString(t.key).toLower().split(", ");
        for (int i = 0; i < now.rows.size(); ++i) {
            const int old = was.keys.indexOf(now.keys[i]);
            QStringList cells;
            for (int f = 0; f < now.fields.size(); ++f) {
                const QString field = now.fields[f].toLower(); // as PostgreSQL names them
                if (keyFields.contains(field.toLower())) continue;
                QString value = now.rows[i][f];
                if (field == "reversalof" && value != "null") value = name(value);
                if (field == "chargeid" && t.table == QLatin1String("tbPDAFPayment") && value != "null")
                    value = "#" + QString::number(chargeRows.indexOf(value) + 1);
                if (old < 0) {
                    if (value != "null") cells << field + "=" + value;
                } else if (was.rows[old][f] != now.rows[i][f]) {
                    cells << field + ": " + was.rows[old][f] + " -> " + value;
                }
            }
            if (old < 0) out << QString("%1 + %2: %3").arg(t.table, name(now.keys[i]), cells.join(", "));
            else if (!cells.isEmpty()) out << QString("%1 ~ %2: %3").arg(t.table, name(now.keys[i]), cells.join(", "));
        }
        for (const QString& k : was.keys)
            if (!now.keys.contains(k)) out << QString("%1 - %2").arg(t.table, k);
    }
    return out;
}
} // namespace

class TstCancellation : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    template <class T> static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }

    // Opens the window for the slip and, inside it, runs `act`.
    void openCancellation(const QString& slip, const QString& items, std::function<void(frmCancellation*)> act) {
        host_.onModal([act](QDialog* d) {
            act(qobject_cast<frmCancellation*>(d));
            return int(QDialog::Accepted);
        });
        frmCancellation::RequestNum = items.section('|', 0, 0);
        frmCancellation::CancelRefNum = slip;
        frmCancellation::CancelItemKey = items;
        frmCancellation::Show();
    }
    // Types the reason and presses "&Proceed Cancel".
    static void proceed(frmCancellation* w, const QString& reason = "WRONG EXAM") {
        child<QLineEdit>(w, "txtReason")->setText(reason);
        QTest::mouseClick(child<QPushButton>(w, "cmdSave"), Qt::LeftButton);
    }
    QStringList texts() const { return shownTexts(host_); }

private slots:
    void init() {
        billingtest::department();
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { closeWindows(); }

    // The window with an out-patient's slip loaded lies on the 1366 x 768
    // screen with "&Proceed Cancel" in sight; with VIZIVEDUR_SCREENSHOT set
    // its picture goes to the documentation.
    void theWindowFitsTheScreen() {
        const QString slip = chargeOutPatient({chestXRay(), syringes()});
        QVERIFY(!slip.isEmpty());
        bool fits = false, inSight = false;
        openCancellation(slip, slipRequests(slip).value(0), [&](frmCancellation* w) {
            QApplication::processEvents();
            auto* save = child<QPushButton>(w, "cmdSave");
            fits = w->screen()->availableGeometry().contains(w->frameGeometry());
            inSight = save->isVisible() && w->rect().contains(QRect(save->mapTo(w, QPoint()), save->size()));
            child<QLineEdit>(w, "txtReason")->setText(QStringLiteral("WRONG EXAM REQUESTED"));
            const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
            if (!folder.isEmpty()) QVERIFY(w->grab().save(folder + QStringLiteral("/cancellation-window.png")));
            host_.answer(ui::vbYes); // "Abandon current entry?"
            w->close();
        });
        QVERIFY(fits);
        QVERIFY(inSight);
    }

    void chargeThenCancelRestoresEveryBalance_data() {
        QTest::addColumn<QString>("branch");
        QTest::newRow("cash") << "cash";
        QTest::newRow("out-patient") << "outpatient";
        QTest::newRow("in-patient") << "inpatient";
        QTest::newRow("doctor") << "doctor";
        QTest::newRow("supply") << "supply";
    }
    // Each branch is charged by the save the request windows use, then the
    // whole slip is cancelled through the window.
    void chargeThenCancelRestoresEveryBalance() {
        QFETCH(QString, branch);
        const Balances before = balances();
        QString slip;
        if (branch == "cash") slip = chargeOutPatient({chestXRay()}, "OR777");
        else if (branch == "inpatient") slip = chargeInPatient();
        else if (branch == "outpatient") slip = chargeOutPatient({chestXRay()});
        else if (branch == "doctor") {
            charging::RequestItem exam = chestXRay();
            exam.Reader = "D7";
            exam.ReaderFee = "750";
            slip = chargeOutPatient({exam});
        } else slip = chargeOutPatient({chestXRay(), syringes()});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        QVERIFY(charged.charges > before.charges);
        QVERIFY(charged.stockOut > before.stockOut); // the exam's built-in syringes at least
        if (branch != "inpatient") QVERIFY(charged.fundBalance < before.fundBalance);
        if (branch == "doctor") QCOMPARE(charged.fees, Money::whole(750));
        const QStringList requests = slipRequests(slip);
        QVERIFY(!requests.isEmpty());
        QCOMPARE(worklistStatus(requests.first()), QString("X"));

        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(child<QPushButton>(w, "cmdSave")->isEnabled());
            proceed(w);
        });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(balances(), before);
        for (const QString& r : requests) {
            QCOMPARE(worklistStatus(r), QString("R"));
            QCOMPARE(requestStatus(r), QString("R"));
        }
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioRevokeCharges").valueAt(0, 0).toInt(), branch == "cash" ? 0 : 1);
        if (branch == "cash")
            QCOMPARE(db::open("SELECT RecordStatus FROM tbCashCommunicationFile WHERE ORNum = "
                              "'OR777' AND ItemID = 'X1'")
                         .text("RecordStatus"),
                     QString("R"));

        // The slip has nothing left to cancel: the window finds no line.
        host_.clear();
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(!child<QPushButton>(w, "cmdSave")->isEnabled());
            w->close();
        });
        QCOMPARE(balances(), before);
    }

    // A mixed slip (exams with their films, built-in supplies and fees, a
    // professional fee, a stock line, the sponsor fund paying, queue
    // numbers on) cancelled whole through the window writes exactly these
    // rows, table by table: what the reversal wrote line by line, call by
    // call, before it treated the lines together, but for the fund
    // reversals, which follow the lines, each line giving back its own
    // payments (line by line, the first line of an item gave back all of
    // the item's).
    void aMixedSlipIsReversedRowForRow_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("charge slip") << "outpatient"
                                     << QStringList{
                                            "tbRadioCharges ~ #1: queuenum: Q7 -> null, cancelstatus: null -> C",
                                            "tbRadioCharges ~ #2: queuenum:  -> null, cancelstatus: null -> C",
                                            "tbRadioCharges ~ #3: queuenum:  -> null, cancelstatus: null -> C",
                                            "tbRadioCharges ~ #4: queuenum: Q7 -> null, cancelstatus: null -> C",
                                            "tbRadioCharges ~ #5: queuenum:  -> null, cancelstatus: null -> C",
                                            "tbRadioCharges ~ #6: queuenum: Q7 -> null, cancelstatus: null -> C",
                                            "tbRadioCharges + #7: refnum=C100X, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X1, description=CHEST PA, quantity=-1, amount=-350.5, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000001, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#1",
                                            "tbRadioCharges + #8: refnum=C100X, patienttype=O, linekind=F, sectionid=2, revenueid=XR, linerevenueid=MD, itemid=D7, description=PROF. FEE: DR. SANTOS, ANA, quantity=-1, amount=-750, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#2",
                                            "tbRadioCharges + #9: refnum=C100X, patienttype=O, linekind=R, sectionid=2, revenueid=XR, linerevenueid=CS, itemid=1001, description=SYRINGE 5CC, quantity=-3, amount=-38.25, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#3",
                                            "tbRadioCharges + #10: refnum=C100X, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X2, description=SKULL APL, quantity=-1, amount=-380, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000002, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#4",
                                            "tbRadioCharges + #11: refnum=C100X, patienttype=O, linekind=F, sectionid=2, revenueid=XR, linerevenueid=MD, itemid=D8, description=PROF. FEE: DR. CRUZ, JOSE, quantity=-1, amount=-200, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#5",
                                            "tbRadioCharges + #12: refnum=C100X, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X1, description=CHEST PA, quantity=-1, amount=-350.5, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000003, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#6",
                                            "tbVizivedurRequests ~ O0000001: swfin: null -> C, cancelreason: null -> PATIENT LEFT",
                                            "tbVizivedurRequests ~ O0000002: swfin: null -> C, cancelreason: null -> PATIENT LEFT",
                                            "tbVizivedurRequests ~ O0000003: swfin: null -> C, cancelreason: null -> PATIENT LEFT",
                                            "tbRadioRevokeCharges + #1: revenueid=XR, requestnum=O0000001, refnum=C100X, itemid=X1, patienttype=O, userid=U1, reason=PATIENT LEFT, revokedate=2026-12-12 11:45:30",
                                            "tbRadioRevokeCharges + #2: revenueid=XR, requestnum=O0000002, refnum=C100X, itemid=X2, patienttype=O, userid=U1, reason=PATIENT LEFT, revokedate=2026-12-12 11:45:30",
                                            "tbRadioRevokeCharges + #3: revenueid=XR, requestnum=O0000003, refnum=C100X, itemid=X1, patienttype=O, userid=U1, reason=PATIENT LEFT, revokedate=2026-12-12 11:45:30",
                                            "tbBuildUserUpdateLog + #1: employeeid=U1, form=XRAY, remarks=CANCEL OPD REQUEST; IDNUM:V200BCSNO.:C100X, logdate=2026-12-12 11:45:30",
                                            "tbBuildUserUpdateLog + #2: employeeid=U1, form=XRAY, remarks=CANCEL OPD REQUEST; IDNUM:V200BCSNO.:C100X, logdate=2026-12-12 11:45:30",
                                            "tbBuildUserUpdateLog + #3: employeeid=U1, form=XRAY, remarks=CANCEL OPD REQUEST; IDNUM:V200BCSNO.:C100X, logdate=2026-12-12 11:45:30",
                                            "tbRadioDoctorFees + #3: refnum=C100X, patienttype=O, idnum=V200B, hospnum=H100, doctorid=D7, amount=-750, userid=U1, accountnum=, revenueid=MD, transdate=2026-12-12 11:45:30",
                                            "tbRadioDoctorFees + #4: refnum=C100X, patienttype=O, idnum=V200B, hospnum=H100, doctorid=D8, amount=-200, userid=U1, accountnum=, revenueid=MD, transdate=2026-12-12 11:45:30",
                                            "tbPDAFPayment ~ #1: reversed: null -> Y",
                                            "tbPDAFPayment ~ #2: reversed: null -> Y",
                                            "tbPDAFPayment ~ #3: reversed: null -> Y",
                                            "tbPDAFPayment ~ #4: reversed: null -> Y",
                                            "tbPDAFPayment ~ #5: reversed: null -> Y",
                                            "tbPDAFPayment ~ #6: reversed: null -> Y",
                                            "tbPDAFPayment + #7: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-350.5, refnum=C100X, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X1, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#1",
                                            "tbPDAFPayment + #8: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-750, refnum=C100X, drcr=C, revenueid=MD, requestnum=1, userid=U1, itemid=D7, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#2",
                                            "tbPDAFPayment + #9: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-38.25, refnum=C100X, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=1001, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#3",
                                            "tbPDAFPayment + #10: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-380, refnum=C100X, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X2, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#4",
                                            "tbPDAFPayment + #11: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-200, refnum=C100X, drcr=C, revenueid=MD, requestnum=1, userid=U1, itemid=D8, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#5",
                                            "tbPDAFPayment + #12: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-350.5, refnum=C100X, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X1, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#6",
                                            "tbPDAFAccount ~ F1: utilizedfund: 2069.25 -> 0, fundbalance: 7930.75 -> 10000",
                                            "tbInvStockCard + #4: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=C100X, quantity=-2, amount=0, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=OPD, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                                            "tbInvStockCard + #5: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=C100X, quantity=-3, amount=-38.25, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                                            "tbInvStockCard + #6: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=C100X, quantity=-2, amount=0, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=OPD, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                                        };
        QTest::newRow("paid receipt")
            << "cash"
            << QStringList{
                   "tbRadioCharges ~ #1: queuenum: Q7 -> null, cancelstatus: null -> C",
                   "tbRadioCharges ~ #2: queuenum:  -> null, cancelstatus: null -> C",
                   "tbRadioCharges ~ #3: queuenum: Q7 -> null, cancelstatus: null -> C",
                   "tbRadioCharges ~ #4: queuenum: Q7 -> null, cancelstatus: null -> C",
                   "tbRadioCharges + #5: refnum=OR777, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X1, description=CHEST PA, quantity=-1, amount=-350.5, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000001, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#1",
                   "tbRadioCharges + #6: refnum=OR777, patienttype=O, linekind=R, sectionid=2, revenueid=XR, linerevenueid=CS, itemid=1001, description=SYRINGE 5CC, quantity=-3, amount=-38.25, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#2",
                   "tbRadioCharges + #7: refnum=OR777, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X2, description=SKULL APL, quantity=-1, amount=-380, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000002, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#3",
                   "tbRadioCharges + #8: refnum=OR777, patienttype=O, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X1, description=CHEST PA, quantity=-1, amount=-350.5, hospnum=H100, idnum=V200B, userid=U1, roomid=OPD, requestnum=O0000003, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#4",
                   "tbVizivedurRequests ~ O0000001: swfin: null -> C",
                   "tbVizivedurRequests ~ O0000002: swfin: null -> C",
                   "tbVizivedurRequests ~ O0000003: swfin: null -> C",
                   "tbPDAFPayment ~ #1: reversed: null -> Y",
                   "tbPDAFPayment ~ #2: reversed: null -> Y",
                   "tbPDAFPayment ~ #3: reversed: null -> Y",
                   "tbPDAFPayment ~ #4: reversed: null -> Y",
                   "tbPDAFPayment + #5: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-350.5, refnum=OR777, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X1, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#1",
                   "tbPDAFPayment + #6: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-38.25, refnum=OR777, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=1001, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#2",
                   "tbPDAFPayment + #7: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-380, refnum=OR777, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X2, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#3",
                   "tbPDAFPayment + #8: idnum=V200B, hospnum=H100, accountnum=F1, companyid=CO1, amount=-350.5, refnum=OR777, drcr=C, revenueid=XR, requestnum=1, userid=U1, itemid=X1, transdate=2026-12-12 11:45:30, reversed=Y, chargeid=#4",
                   "tbPDAFAccount ~ F1: utilizedfund: 1119.25 -> 0, fundbalance: 8880.75 -> 10000",
                   "tbInvStockCard + #4: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=OR777, quantity=-2, amount=0, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=OPD, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                   "tbInvStockCard + #5: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=OR777, quantity=-3, amount=-38.25, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                   "tbInvStockCard + #6: hospnum=H100, idnum=V200B, itemid=1001, transdate=12/12/2026 11:45, refnum=OR777, quantity=-2, amount=0, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=OPD, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                   "tbCashCommunicationFile ~ OR777/XR/X1: recordstatus: X -> R",
                   "tbCashCommunicationFile ~ OR777/XR/X2: recordstatus: X -> R",
               };
        QTest::newRow("in-patient")
            << "inpatient"
            << QStringList{
                   "tbRadioCharges ~ #1: cancelstatus: null -> C",
                   "tbRadioCharges ~ #2: cancelstatus: null -> C",
                   "tbRadioCharges ~ #3: queuenum:  -> null, cancelstatus: null -> C",
                   "tbRadioCharges + #4: refnum=C100X, patienttype=I, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X1, description=CHEST PA, quantity=-1, amount=-350.5, hospnum=H100, idnum=7001, userid=U1, roomid=R201, requestnum=I0000001, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#1",
                   "tbRadioCharges + #5: refnum=C100X, patienttype=I, linekind=C, sectionid=2, revenueid=XR, linerevenueid=XR, itemid=X2, description=SKULL, quantity=-1, amount=-380, hospnum=H100, idnum=7001, userid=U1, roomid=R201, requestnum=I0000002, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#2",
                   "tbRadioCharges + #6: refnum=C100X, patienttype=I, linekind=R, sectionid=2, revenueid=XR, linerevenueid=CS, itemid=1001, description=SYRINGE 5CC, quantity=-3, amount=-38.25, hospnum=H100, idnum=7001, userid=U1, roomid=R201, requestnum=, transdate=2026-12-12 11:45:30, cancelstatus=C, reversalof=#3",
                   "tbVizivedurRequests ~ I0000001: swfin: null -> C, cancelreason: null -> PATIENT LEFT",
                   "tbVizivedurRequests ~ I0000002: swfin: null -> C, cancelreason: null -> PATIENT LEFT",
                   "tbRadioRevokeCharges + #1: revenueid=XR, requestnum=I0000001, refnum=C100X, itemid=X1, patienttype=I, userid=U1, reason=PATIENT LEFT, revokedate=2026-12-12 11:45:30",
                   "tbRadioRevokeCharges + #2: revenueid=XR, requestnum=I0000002, refnum=C100X, itemid=X2, patienttype=I, userid=U1, reason=PATIENT LEFT, revokedate=2026-12-12 11:45:30",
                   "tbBuildUserUpdateLog + #1: employeeid=U1, form=XRAY, remarks=CANCEL IPD REQUEST; IDNUM:7001CSNO.:C100X, logdate=2026-12-12 11:45:30",
                   "tbBuildUserUpdateLog + #2: employeeid=U1, form=XRAY, remarks=CANCEL IPD REQUEST; IDNUM:7001CSNO.:C100X, logdate=2026-12-12 11:45:30",
                   "tbInvStockCard + #3: hospnum=H100, idnum=7001, itemid=1001, transdate=12/12/2026 11:45, refnum=C100X, quantity=-2, amount=0, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=R201, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
                   "tbInvStockCard + #4: hospnum=H100, idnum=7001, itemid=1001, transdate=12/12/2026 11:45, refnum=C100X, quantity=-3, amount=-38.25, userid=U1, transtype=PRN, requestedbyid=, locationid=20, roomid=, deptcode=CS, transflag=*, requestnum=, movementcode=, extraamount=0",
               };
    }
    void aMixedSlipIsReversedRowForRow() {
        QFETCH(QString, branch);
        QFETCH(QStringList, written);
        Session& s = session();
        s.RisSettings.QueueNumbers = true;
        s.RisSettings.Setting15 = "Q7";
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 15)));
        tst::TestDb::exec("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D8', 'CRUZ', 'JOSE');\n");
        charging::RequestItem chest = chestXRay();
        chest.Reader = "D7";
        chest.ReaderFee = "750";
        chest.Films[0] = "2";
        charging::RequestItem skull = cells("XR", "X2", "SKULL", "1", "380.00");
        skull.PF = "D8";
        skull.PFFee = "200";
        skull.Films[1] = "1";
        QString slip;
        if (branch == "inpatient") {
            charging::ChargeRequest in = inPatientChestXRay();
            in.Lines[0].Supplies << builtInSyringes();
            charging::RequestItem more = skull;
            more.Row = 2;
            charging::RequestItem stock = syringes();
            stock.Row = 3;
            in.Lines << more << stock;
            const charging::SaveOutcome saved = charging::SaveInPatientRequest(in);
            QVERIFY2(saved.saved(), qPrintable(saved.refusal ? saved.refusal->message : QString()));
            slip = saved.Number;
        } else {
            slip = chargeOutPatient({chest, syringes(), skull, chestXRay()}, branch == "cash" ? "OR777" : "");
        }
        QVERIFY(!slip.isEmpty());
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(11, 45, 30)));
        const QList<Snapshot> before = snapshots();
        cancelSlip(host_, slip);
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        const QStringList rows = rowsWritten(before);
        if (qEnvironmentVariableIsSet("VIZIVEDUR_PRINT_ROWS"))
            for (const QString& r : rows) qInfo("                << \"%s\"", qPrintable(r));
        QCOMPARE(rows, written);
    }

    // Five lines; the third fails on the server. Nothing of any line is
    // written, the user is told, and the request stays on the work-list.
    void aFailureAtTheThirdOfFiveLinesLeavesAllStanding() {
        const QString slip = chargeOutPatient(
            {chestXRay(), syringes("1"), chestXRay(), syringes("2"), cells("XR", "X1", "CHEST PA", "1", "400.00")});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        const QStringList requests = slipRequests(slip);
        // The third line is the second chest X-ray (the second exam line).
        const QString third = db::open("SELECT ChargeID FROM tbRadioCharges WHERE RefNum = ? ORDER BY ChargeID", {slip})
                                  .textAt(2, "ChargeID");
        // The server refuses the third line's charge row: the lines are
        // cancelled together, then, to name the line, one by one.
        QList<int> calls; // the lines of each call of the charge rows' procedure
        auto original = std::make_shared<db::Procedure>();
        *original = db::procedures::replace(
            "spRadio_CancelChargeLines",
            [original, third, &calls](db::Connection& c, const QStringList& a) -> db::Recordset {
                calls << int(a.size() - 1) / 4;
                for (int i = 2; i < a.size(); i += 4)
                    if (a[i] == third) throw db::Error(db::Error::Statement, "The charge is locked by the cashier.");
                return (*original)(c, a);
            });
        // The stand-in goes however the test ends.
        const std::shared_ptr<void> restore(
            nullptr, [original](void*) { db::procedures::replace("spRadio_CancelChargeLines", *original); });

        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QCOMPARE(child<grid::FlexGrid>(w, "grdExams")->Rows(), 6);
            proceed(w);
            w->close();
        });
        // All five together, then the first, the second and the third alone.
        QCOMPARE(calls, QList<int>({5, 1, 1, 1}));
        QVERIFY(!texts().contains("Record Successfully Cancelled."));
        QVERIFY2(texts().join("\n").contains("Line 3 (X1) could not be cancelled; no line was cancelled. "
                                             "The charge is locked by the cashier."),
                 qPrintable(texts().join(" / ")));
        QCOMPARE(balances(), charged);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioCharges WHERE CancelStatus IS NOT NULL").valueAt(0, 0).toInt(),
                 0);
        for (const QString& r : requests) QCOMPARE(worklistStatus(r), QString("X"));
    }

    // A check refusing at the last line writes nothing: no statement is
    // sent, not even the transaction's.
    void aRefusalWritesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("lastLine"); // the kind of line moved last, to be refused ("": none)
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row"); // the grid row refused
        using R = charging::SaveRefusal;
        QTest::newRow("blank reason") << "reason"
                                      << "" << int(R::NoReason) << 0;
        QTest::newRow("no line") << "lines"
                                 << "" << int(R::NoEntries) << 0;
        QTest::newRow("no slip") << "slip"
                                 << "" << int(R::MissingKeys) << 1;
        QTest::newRow("exam without its request") << "request"
                                                  << "C" << int(R::MissingKeys) << 3;
        QTest::newRow("supply without its charge") << "charge"
                                                   << "R" << int(R::MissingKeys) << 3;
        QTest::newRow("supply of an unknown store") << "store"
                                                    << "R" << int(R::InvalidInventoryCode) << 3;
    }
    void aRefusalWritesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, lastLine);
        QFETCH(int, kind);
        QFETCH(int, row);
        const QString slip = chargeOutPatient({chestXRay(), syringes(), cells("XR", "X2", "SKULL", "1", "380.00")});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        billing::CancellationInput in = slipInput(slip);
        QCOMPARE(in.Lines.size(), 3);
        QVERIFY(!billing::CheckCancellation(in));
        // The line at fault goes last, after lines that would pass.
        if (!lastLine.isEmpty()) {
            for (int i = 0; i < in.Lines.size(); ++i)
                if (in.Lines[i].LineKind == lastLine) {
                    in.Lines.move(i, in.Lines.size() - 1);
                    break;
                }
            for (int i = 0; i < in.Lines.size(); ++i) in.Lines[i].Row = i + 1;
            QCOMPARE(in.Lines.last().LineKind, lastLine);
        }
        billing::CancelLine& last = in.Lines.last();
        if (fault == "reason") in.Reason = "   ";
        else if (fault == "lines") in.Lines.clear();
        else if (fault == "slip") in.CSlip = " ";
        else if (fault == "request") last.RequestNum = " ";
        else if (fault == "charge") last.ChargeID.clear();
        else if (fault == "store") last.InventoryCode = "XX";

        db::Connection& c = db::connection();
        c.clearSent();
        c.setRecording(true);
        const billing::CancellationResult r = billing::CancelCharges(in);
        c.setRecording(false);
        QVERIFY(!r.cancelled());
        QVERIFY(r.refusal.has_value());
        QVERIFY(!r.failure.has_value());
        QCOMPARE(int(r.refusal->kind), kind);
        QCOMPARE(r.row, row);
        if (fault == "store") QCOMPARE(r.refusal->message, QString("Inventory code 'XX' is invalid!"));
        QCOMPARE(c.sent().size(), 0);
        QCOMPARE(balances(), charged);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioCharges WHERE CancelStatus IS NOT NULL").valueAt(0, 0).toInt(),
                 0);
    }

    // The database fails at the reversal's last statement (the marking of
    // the slip's requests), after every line was reversed: all of it is
    // rolled back, the user is told, and the slip can still be cancelled.
    void aFailureAtTheLastStatementLeavesNothing() {
        const QString slip = chargeOutPatient({chestXRay(), syringes()});
        QVERIFY(!slip.isEmpty());
        const Balances charged = balances();
        const QStringList requests = slipRequests(slip);
        const int audits = db::open("SELECT COUNT(*) FROM tbBuildUserUpdateLog").valueAt(0, 0).toInt();
        db::Connection& c = db::connection();
        {
            FailingMark failing;
            openCancellation(slip, requests.first(), [&](frmCancellation* w) {
                c.clearSent();
                c.setRecording(true);
                proceed(w);
                c.setRecording(false);
                host_.answer(ui::vbYes); // "Abandon current entry?"
                w->close();
            });
        }
        // The statement that failed was the last one sent before the rollback.
        QStringList sent;
        for (const db::Sent& x : c.sent()) sent << x.text;
        const int rollback = sent.indexOf("ROLLBACK");
        QVERIFY2(rollback > 0 && sent[rollback - 1].contains("SET swfin = 'C' WHERE RefNum"),
                 qPrintable(sent.mid(rollback - 3, 4).join(" / ")));
        QVERIFY(!texts().contains("Record Successfully Cancelled."));
        QVERIFY2(texts().join("\n").contains("The requests of the slip are locked."), qPrintable(texts().join(" / ")));
        QCOMPARE(balances(), charged);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioCharges WHERE CancelStatus IS NOT NULL").valueAt(0, 0).toInt(),
                 0);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioRevokeCharges").valueAt(0, 0).toInt(), 0);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbBuildUserUpdateLog").valueAt(0, 0).toInt(), audits);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbPDAFPayment WHERE Reversed = 'Y'").valueAt(0, 0).toInt(), 0);
        for (const QString& r : requests) QCOMPARE(worklistStatus(r), QString("X"));

        host_.clear();
        openCancellation(slip, requests.first(), [&](frmCancellation* w) { proceed(w); });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
    }

    // Every row the reversal writes carries the one time of the save: the
    // clock is read before the first line and never again until the last
    // statement.
    void everyReversedRowCarriesTheOneTimeOfTheSave() {
        charging::RequestItem exam = chestXRay();
        exam.Reader = "D7";
        exam.ReaderFee = "750";
        const QString slip = chargeOutPatient({exam, syringes()});
        QVERIFY(!slip.isEmpty());
        const int payments = db::open("SELECT COUNT(*) FROM tbPDAFPayment").valueAt(0, 0).toInt();
        // The server's own clock from here on, read by statement.
        db::Connection::setServerNowForTests({});
        db::Connection& c = db::connection();
        openCancellation(slip, slipRequests(slip).first(), [&](frmCancellation* w) {
            c.clearSent();
            c.setRecording(true);
            proceed(w);
            c.setRecording(false);
        });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));

        int last = -1;
        for (int i = 0; i < c.sent().size(); ++i)
            if (c.sent()[i].text.contains("SET swfin = 'C' WHERE RefNum")) last = i;
        QVERIFY(last >= 0);
        // Up to the slip's last statement: read once, before the first statement that writes.
        int clock = -1, first = -1, clocks = 0;
        for (int i = 0; i <= last; ++i) {
            const QString& text = c.sent()[i].text;
            if (text == c.dialect().nowQuery()) {
                clock = i;
                ++clocks;
            }
            if (first < 0 && (text.startsWith("UPDATE") || text.startsWith("INSERT") || text.startsWith("WITH")))
                first = i;
        }
        QCOMPARE(clocks, 1);
        QVERIFY(clock >= 0 && clock < first);

        const QStringList charges = timesOf("SELECT TransDate FROM tbRadioCharges WHERE ReversalOf IS NOT NULL");
        const QStringList revoked = timesOf("SELECT RevokeDate FROM tbRadioRevokeCharges");
        const QStringList fees = timesOf("SELECT TransDate FROM tbRadioDoctorFees WHERE Amount < 0");
        const QStringList funds = timesOf("SELECT TransDate FROM tbPDAFPayment ORDER BY PaymentID").mid(payments);
        const QStringList audits = timesOf("SELECT LogDate FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'CANCEL%'");
        QCOMPARE(charges.size(), 3); // the exam, the fee and the syringes
        QCOMPARE(revoked.size(), 1);
        QCOMPARE(fees.size(), 1);
        QVERIFY(funds.size() >= 2);
        QCOMPARE(audits.size(), 1);
        const QStringList all = charges + revoked + fees + funds + audits;
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 1);
        // The stock returned (the syringes line and the exam's built-in
        // ones) is dated by the same time, to the minute.
        const QString minute = QDateTime::fromString(all.first(), Qt::ISODate).toString("MM/dd/yyyy HH:mm");
        const db::Recordset stock = db::open("SELECT TransDate FROM tbInvStockCard WHERE Quantity < 0");
        QCOMPARE(stock.rowCount(), 2);
        for (int i = 0; i < stock.rowCount(); ++i) QCOMPARE(stock.textAt(i, "TransDate"), minute);
    }

    // The checks only disable the button: without the cancel right, on a
    // billed account, for a slip with no line; and a blank reason writes nothing.
    void theChecksOnlyDisable_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no cancel right") << "UPDATE tbRadioUserRights SET EmployeeRights = '|15|'"
                                         << "You do not have right to cancel request! Please notify IT Department.";
        QTest::newRow("billed account") << "UPDATE tbOutPatient SET BillingDate = '2026-12-10 10:00:00'"
                                        << "Cannot cancel request if patient is already billed.";
        QTest::newRow("unknown slip") << "DELETE FROM tbRadioCharges"
                                      << "Request '%1' not found.";
    }
    void theChecksOnlyDisable() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const QString slip = chargeOutPatient({chestXRay()});
        const QStringList requests = slipRequests(slip);
        db::execute(setup);
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            QVERIFY(!child<QPushButton>(w, "cmdSave")->isEnabled());
            w->close();
        });
        QVERIFY2(texts().contains(QString(message).replace("%1", requests.first())), qPrintable(texts().join(" / ")));
    }

    void aBlankReasonIsRefused() {
        const QString slip = chargeOutPatient({chestXRay()});
        const Balances charged = balances();
        openCancellation(slip, slipRequests(slip).first(), [&](frmCancellation* w) {
            proceed(w, "   ");
            host_.answer(ui::vbYes); // "Abandon current entry?"
            w->close();
        });
        QVERIFY(texts().contains("Please Input a valid reason/remark before cancellation"));
        QCOMPARE(balances(), charged);
    }

    // The sponsor fund is given back only where the site uses sponsor
    // funds: with the switch off when the charge is cancelled, the fund's
    // payments stay as they are.
    void theFundIsReversedOnlyUnderItsSwitch_data() {
        QTest::addColumn<QString>("pdaf");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("sponsor funds on") << "True" << true;
        QTest::newRow("sponsor funds off") << "0" << false;
    }
    void theFundIsReversedOnlyUnderItsSwitch() {
        QFETCH(QString, pdaf);
        QFETCH(bool, reversed);
        const Balances before = balances();
        const QString slip = chargeOutPatient({chestXRay(), syringes()});
        const Balances charged = balances();
        QVERIFY(charged.fundBalance < before.fundBalance);
        session().HospitalInfo.PDAF = pdaf;
        openCancellation(slip, slipRequests(slip).first(), [&](frmCancellation* w) { proceed(w); });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(balances().charges, before.charges);
        QCOMPARE(balances().fundBalance, reversed ? before.fundBalance : charged.fundBalance);
    }

    // An exam's reader's fee, charged with it on its slip or on the separate
    // reader's slip, is cancelled with the exam, per item as per charge
    // slip; the fee of another exam stays with that exam.
    void aFeeGoesWithItsExam_data() {
        QTest::addColumn<bool>("perSlip");
        QTest::addColumn<bool>("readerSlip"); // readers' fees on a slip of their own
        QTest::addColumn<QString>("left"); // what stays charged, the fees among it
        QTest::newRow("per item") << false << false << "580.00 200.00";
        QTest::newRow("per item, reader's slip") << false << true << "580.00 200.00";
        QTest::newRow("per charge slip, reader's slip") << true << true << "0.00 0.00";
    }
    void aFeeGoesWithItsExam() {
        QFETCH(bool, perSlip);
        QFETCH(bool, readerSlip);
        QFETCH(QString, left);
        Session& s = session();
        s.DeptSetup.cancelRequestby = perSlip;
        s.DeptSetup.SeparateRFCS = readerSlip;
        tst::TestDb::exec("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D8', 'CRUZ', 'JOSE');\n");
        const Balances before = balances();
        charging::RequestItem chest = chestXRay();
        chest.Reader = "D7";
        chest.ReaderFee = "750";
        charging::RequestItem skull = cells("XR", "X2", "SKULL", "1", "380.00");
        skull.PF = "D8";
        skull.PFFee = "200";
        const QString slip = chargeOutPatient({chest, skull});
        QVERIFY(!slip.isEmpty());
        QCOMPARE(balances().fees, Money::whole(950));
        openCancellation(slip, slipRequests(slip).first(), [&](frmCancellation* w) {
            child<grid::FlexGrid>(w, "grdExams")->setRow(1);
            proceed(w);
        });
        s.DeptSetup.SeparateRFCS = false;
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        const Balances after = balances();
        QCOMPARE(after.charges.format("0.00") + " " + after.fees.format("0.00"), left);
        QCOMPARE(after.fundBalance, before.fundBalance - after.charges);
        QCOMPARE(after.stockOut, before.stockOut);
    }

    // A charge taken from a ward request or a booking closed them when it
    // was saved; cancelling the charge leaves them closed (nothing reopens
    // a charged one), so neither is offered again.
    void aCancelledChargesWardRequestAndBookingStayClosed() {
        tst::TestDb::exec("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, "
                          "RecordStatus) VALUES ('N1', '7001', 'X1', 'XR', 350.50, '');\n"
                          "INSERT INTO tbRadioSchedule (IDNum, HospNum, RevenueID, ItemID, ScheduleDate, Status) "
                          "VALUES ('7001', 'H100', 'XR', 'X1', '2026-12-12 09:00:00', '');\n");
        const auto open = [] {
            const QString ward = db::open("SELECT RecordStatus FROM tbNurseCommunicationFile").text("RecordStatus");
            const QString booking = db::open("SELECT Status FROM tbRadioSchedule").text("Status");
            const int listed = db::call("spRadio_GetSchedule", {"XR", "12/01/2026", "12/31/2026"}).rowCount() +
                               db::call("spRadio_PendingRequestPatient", {"7001", "XR"}).rowCount();
            return ward + "/" + booking + "/" + QString::number(listed);
        };
        QCOMPARE(open(), QString("//2"));
        Session& s = session();
        s.RequestFromList = "1";
        charging::ChargeRequest in = inPatientChestXRay();
        in.Flags.NursingRequest = true;
        in.Flags.SchedRequest = true;
        in.Lines[0].Reference = "N1";
        const charging::SaveOutcome saved = charging::SaveInPatientRequest(in);
        s.RequestFromList = "0";
        QVERIFY(saved.saved());
        QCOMPARE(open(), QString("X/X/0"));
        openCancellation(saved.Number, slipRequests(saved.Number).first(), [&](frmCancellation* w) { proceed(w); });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(balances().charges, Money());
        QCOMPARE(open(), QString("X/X/0"));
    }

    // Cancelling a ten-line slip is a save of a few statements: the server
    // clock is read once, no line has a savepoint of its own, and what one
    // statement can do for every line is not repeated per line.
    void aTenLineCancellationSendsFewMessages() {
        QVector<charging::RequestItem> lines;
        for (int i = 0; i < 10; ++i) lines << (i % 2 ? cells("XR", "X2", "SKULL", "1", "380.00") : chestXRay());
        const Balances before = balances();
        db::Connection& c = db::connection();
        int messages = 0, clock = 0, savepoints = 0;
        QString slip;
        // The second cancellation is counted: the first prepared its statements.
        for (int round = 0; round < 2; ++round) {
            slip = chargeOutPatient(lines);
            QVERIFY(!slip.isEmpty());
            const billing::CancellationInput in = slipInput(slip);
            QCOMPARE(in.Lines.size(), 10);
            db::Connection::setServerNowForTests({}); // the server's own clock, read by statement
            c.clearSent();
            c.setRecording(true);
            const billing::CancellationResult r = billing::CancelCharges(in);
            c.setRecording(false);
            QVERIFY(r.cancelled());
            messages = clock = savepoints = 0;
            for (const db::Sent& s : c.sent()) {
                messages += s.messages;
                if (s.text == c.dialect().nowQuery()) ++clock;
                if (s.text.startsWith("SAVEPOINT")) ++savepoints;
            }
        }
        // The transaction (2), the clock, the fees' and the fund payments'
        // reads, the requests' reason, the fund payments and their account,
        // the charge rows (marked and read in one), the exams' requests, the
        // slip's requests, and the rows: one statement on PostgreSQL, one a
        // table on SQLite (charges, revoked charges, audit, fund payments).
        QVERIFY2(messages <= (tst::TestDb::postgres() ? 12 : 15), qPrintable(QString::number(messages)));
        QCOMPARE(clock, 1);
        QCOMPARE(savepoints, 0);
        // The lines given carry no built-in supplies: the charges and the fund come back.
        QCOMPARE(balances().charges, before.charges);
        QCOMPARE(balances().fundBalance, before.fundBalance);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioCharges WHERE ReversalOf IS NOT NULL").valueAt(0, 0).toInt(),
                 20);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioRevokeCharges").valueAt(0, 0).toInt(), 20);
        for (const QString& request : slipRequests(slip)) QCOMPARE(worklistStatus(request), QString("R"));
    }

    // Per item, only the line clicked is cancelled: its exam, its built-in
    // supplies and its fund payment; the slip's other exam stays.
    void perItemCancelsTheChosenLineOnly() {
        session().DeptSetup.cancelRequestby = false;
        const Balances before = balances();
        const QString slip = chargeOutPatient({chestXRay()});
        const Balances first = balances();
        Q_UNUSED(before);
        const QString other = chargeOutPatient({cells("XR", "X1", "CHEST PA", "1", "400.00")});
        QVERIFY(slip != other);
        const QStringList requests = slipRequests(slip);
        openCancellation(slip, requests.first(), [&](frmCancellation* w) {
            auto* g = child<grid::FlexGrid>(w, "grdExams");
            QCOMPARE(g->Rows(), 2);
            g->setRow(1);
            proceed(w);
        });
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        QCOMPARE(worklistStatus(requests.first()), QString("R"));
        QCOMPARE(worklistStatus(slipRequests(other).first()), QString("X"));
        // What is left is the second request alone.
        const Balances after = balances();
        QCOMPARE(after.charges, Money::fromText("400.00"));
        QCOMPARE(after.stockOut, Money::whole(2));
        QCOMPARE(first.stockOut, Money::whole(2));
    }
    // Two lines of one item on a slip, each with its reader's fee of one
    // doctor: each line's fund payments are its own. Per item, cancelling
    // the first gives back its exam's and its fee's payments only, the
    // second's stay paid while that line stays charged; cancelling the
    // second then gives back the rest. Per charge slip every payment is given
    // back once. Payments written before they named their line go to the
    // item's lines by amount, in the order paid.
    void eachLineOfAnItemReversesItsOwnFundPayments_data() {
        QTest::addColumn<bool>("perSlip");
        QTest::addColumn<bool>("unnamed"); // the payments name no line (written before they did)
        QTest::newRow("per item") << false << false;
        QTest::newRow("per item, payments naming no line") << false << true;
        QTest::newRow("per charge slip") << true << false;
        QTest::newRow("per charge slip, payments naming no line") << true << true;
    }
    void eachLineOfAnItemReversesItsOwnFundPayments() {
        QFETCH(bool, perSlip);
        QFETCH(bool, unnamed);
        session().DeptSetup.cancelRequestby = perSlip;
        const Balances before = balances();
        charging::RequestItem first = chestXRay();
        first.Reader = "D7";
        first.ReaderFee = "750";
        charging::RequestItem second = cells("XR", "X1", "CHEST PA", "1", "400.00");
        second.Reader = "D7";
        second.ReaderFee = "500";
        const QString slip = chargeOutPatient({first, second});
        QVERIFY(!slip.isEmpty());
        QCOMPARE(balances().fundBalance, before.fundBalance - Money::fromText("2000.50"));
        // Each payment names the charge row of its line: the exam's, its fee's.
        const auto paidLines = [] {
            const db::Recordset r =
                db::open("SELECT ch.ItemID, ch.Amount FROM tbPDAFPayment p JOIN tbRadioCharges ch ON ch.ChargeID = "
                         "p.ChargeID WHERE p.Amount = ch.Amount ORDER BY p.PaymentID");
            QStringList out;
            for (int i = 0; i < r.rowCount(); ++i)
                out << r.textAt(i, "ItemID") + ":" + Money::fromVariant(r.valueAt(i, 1)).toString();
            return out.join(" ");
        };
        QCOMPARE(paidLines(), QString("X1:350.5 D7:750 X1:400 D7:500"));
        if (unnamed) db::execute("UPDATE tbPDAFPayment SET ChargeID = NULL");
        const auto reversed = [] {
            const db::Recordset r =
                db::open("SELECT Amount FROM tbPDAFPayment WHERE Amount > 0 AND Reversed = 'Y' ORDER BY PaymentID");
            QStringList out;
            for (int i = 0; i < r.rowCount(); ++i) out << Money::fromVariant(r.valueAt(i, 0)).toString();
            return out.join(" ");
        };
        const QStringList requests = slipRequests(slip);
        QCOMPARE(requests.size(), 2);
        const auto cancel = [&](const QString& request) {
            host_.clear();
            openCancellation(slip, request, [&](frmCancellation* w) {
                child<grid::FlexGrid>(w, "grdExams")->setRow(1);
                proceed(w);
            });
            QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        };
        cancel(requests.first());
        if (!perSlip) {
            QCOMPARE(reversed(), QString("350.5 750"));
            QCOMPARE(balances().charges, Money::whole(900));
            QCOMPARE(balances().fundBalance, before.fundBalance - Money::whole(900));
            cancel(requests.last());
        }
        QCOMPARE(reversed(), QString("350.5 750 400 500"));
        QCOMPARE(balances().charges, before.charges);
        QCOMPARE(balances().fundBalance, before.fundBalance);
        // Once each: a negated row a payment, naming the line of the payment it reverses.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbPDAFPayment WHERE Amount < 0").valueAt(0, 0).toInt(), 4);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbPDAFPayment p WHERE p.Amount < 0 AND EXISTS (SELECT 1 FROM "
                          "tbPDAFPayment q WHERE q.Amount = -p.Amount AND q.Reversed = 'Y' AND "
                          "COALESCE(q.ChargeID, 0) = COALESCE(p.ChargeID, 0))")
                     .valueAt(0, 0)
                     .toInt(),
                 4);
    }
};

RIS_TEST(TstCancellation)
#include "tst_cancellation.moc"
