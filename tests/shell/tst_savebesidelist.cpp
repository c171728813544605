// A save while the work-list's long list is still being read (its first
// page shown, the rest read as the program idles): the list comes whole and
// in order, the save is written, and on a server the save opens no
// connection and costs at most two messages more than the same save alone
// (the list's rest read, its end), counted as the server receives them.
#include "shellfixture.h"
#include "support/delayproxy.h"
#include "support/testrunner.h"

#include <charging/ChargeSave.h>
#include <db/db.h>
#include <session/session.h>
#include <shell/frmMain.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <optional>

using tst::TestDb;

namespace {

// Ten lines of an exam of the section the log-in made current.
charging::ChargeRequest tenLinesBeside() {
    static const QHash<QString, QPair<QString, QString>> exams = {
        {QStringLiteral("CT"), {QStringLiteral("OCT01"), QStringLiteral("CT SCAN BRAIN PLAIN")}},
        {QStringLiteral("XR"), {QStringLiteral("OXR01"), QStringLiteral("CHEST PA AND LATERAL")}},
        {QStringLiteral("US"), {QStringLiteral("OUS01"), QStringLiteral("KUB ULTRASOUND")}}};
    const QString section = session().CurrentRevenueID;
    charging::ChargeRequest in;
    in.Header.HospNum = QStringLiteral("D0010");
    in.Header.IdNum = QStringLiteral("910010B");
    in.Header.LastName = QStringLiteral("REYES");
    in.Header.FirstName = QStringLiteral("ANTONIO");
    in.Header.DoctorID = QStringLiteral("LD01");
    for (int i = 0; i < 10; ++i) {
        charging::RequestItem l;
        l.Row = i + 1;
        l.Department = section;
        l.Code = exams.value(section).first;
        l.Exam = exams.value(section).second;
        l.Quantity = QStringLiteral("1");
        l.Amount = QStringLiteral("450.00");
        in.Lines << l;
    }
    return in;
}

// Requests of the current section enough for several of the work-list's
// pages, of today, written by another workstation.
void addRequestsBeside(int count) {
    db::Connection other(TestDb::settings());
    other.open();
    const QDateTime today(other.serverNow().date(), QTime(0, 0));
    db::Transaction t(other);
    for (int i = 0; i < count; ++i)
        other.execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, "
                                     "ItemID, Description, Status, TransDate, RoomID) VALUES (?, ?, ?, 'D0010', "
                                     "'910010B', 'OXR01', 'CHEST PA AND LATERAL', 'X', ?, 'OPD')"),
                      {QStringLiteral("B%1").arg(i, 5, 10, QChar('0')), session().CurrentRevenueID,
                       QStringLiteral("BC%1").arg(i), today.addSecs(i)});
    t.commit();
}

QStringList requestNumbersOf(const grid::FlexGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, worklist::colRequestNum);
    return out;
}

} // namespace

class TstSaveBesideList : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }

    void aSaveBesideAHalfReadList() {
        shelltest::prepare();
        // On a server the workstation reaches it through a proxy that counts
        // what the server is sent.
        std::optional<tst::DelayProxy> proxy;
        if (TestDb::postgres()) {
            proxy.emplace(TestDb::settings().host + QStringLiteral("/.s.PGSQL.5432"));
            db::ConnectionSettings s = TestDb::settings();
            s.host = QStringLiteral("127.0.0.1");
            s.port = proxy->port();
            frmMain::setCurrentUserFactory(
                [s] { return std::make_shared<suite::clsCurrentUser>(std::make_shared<db::Connection>(s)); });
        }
        const auto sent = [&](const std::function<void()>& work) {
            if (proxy) proxy->resetCounts();
            work();
            return proxy ? std::pair{proxy->queries(), proxy->connections()} : std::pair{0LL, 0LL};
        };
        const auto save = [] {
            const charging::SaveOutcome out = charging::SaveOutPatientRequest(tenLinesBeside());
            QVERIFY2(out.saved(), out.saved() ? "" : qPrintable(out.refusal->message));
        };
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        addRequestsBeside(6 * frmStatusPatientList::kFirstPage);
        save();
        const auto alone = sent(save);

        // "Results": the work-list, which searches as it opens, every row.
        platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("FRMSTATUSPATIENTLIST"),
                              QStringLiteral("SELECTALL"), QStringLiteral("A"));
        QTest::mouseClick(tst::ctl<QPushButton>(*w, ui::arrayName("cmdMain", 0)), Qt::LeftButton);
        auto& list = frmStatusPatientList::instance();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(list, "grdRequest");
        QVERIFY(list.isFilling());
        QCOMPARE(g.Rows() - 1, frmStatusPatientList::kFirstPage);
        // The requests on file before the save, read by another workstation
        // (a statement of this one's would meet the half-read list first).
        QSet<QString> before;
        {
            db::Connection other(TestDb::settings());
            other.open();
            other.forEachRow(QStringLiteral("SELECT RequestNum FROM tbVizivedurRequests"), {},
                             [&](const QVariantList& row) { before.insert(row.at(0).toString()); });
        }

        const auto beside = sent(save);
        if (proxy) {
            QCOMPARE(beside.second, 0LL);
            QVERIFY2(
                beside.first <= alone.first + 2,
                qPrintable(QStringLiteral("%1 messages beside the list, %2 alone").arg(beside.first).arg(alone.first)));
        }
        for (int i = 0; i < 50 && list.isFilling(); ++i) QCoreApplication::processEvents();
        QVERIFY(!list.isFilling());
        // The requests the statement gives, in its order, but the save's own,
        // which came after the search.
        const worklist::WorklistRows rows = worklist::ReadWorklist(list.CurrentFilter());
        QStringList expected;
        const int field = rows.indexOf(QStringLiteral("RequestNum"));
        for (int r = 0; r < rows.rowCount(); ++r)
            if (before.contains(rows.text(r, field))) expected << rows.text(r, field);
        QVERIFY(expected.size() > 5 * frmStatusPatientList::kFirstPage);
        QVERIFY(rows.rowCount() > expected.size());
        QCOMPARE(requestNumbersOf(g), expected);
    }
};

RIS_TEST(TstSaveBesideList)
#include "tst_savebesidelist.moc"
