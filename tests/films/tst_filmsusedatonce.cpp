// The films used of one request saved from several workstations at once,
// each a process with its own connection: the stock of every film moves by
// exactly the count finally recorded, whatever order the saves came in.
#include "support/testdb.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <db/db.h>
#include <films/FilmQueries.h>
#include <server/database.h>

#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <random>

using tst::TestDb;

namespace filmsatonce {
constexpr int kProcesses = 4;
constexpr int kSaves = 40;
constexpr int kStock = 1000;

QStringList codes() {
    QStringList c;
    for (int i = 1; i <= 8; ++i) c << QStringLiteral("FILM%1").arg(i);
    return c;
}

// One workstation: kSaves saves of request R1001's films used, each with
// counts of its own; exits with the number of saves that failed.
[[noreturn]] void runWorker(int index) {
    server::registerProcedures();
    int failed = 0;
    try {
        db::Connection c(tst::workstationSettings());
        c.open();
        db::setConnection(&c);
        std::mt19937 random(unsigned(index) + 1);
        const films::StockMovement stock{QStringLiteral("CS"), QStringLiteral("L0001"), QStringLiteral("8100001"),
                                         QStringLiteral("R1001"), QStringLiteral("W%1").arg(index)};
        for (int i = 0; i < kSaves; ++i) {
            films::FilmCounts used{};
            for (int& n : used) n = int(random() % 10);
            try {
                films::SaveFilmsUsed(QStringLiteral("2"), QStringLiteral("R1001"), used, &stock, codes());
            } catch (const db::Error& e) {
                ++failed;
                std::fprintf(stderr, "save %d: %s\n", i, qPrintable(e.description()));
            }
        }
        db::setConnection(nullptr);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        failed = 1;
    }
    std::fflush(stderr);
    std::_Exit(failed > 100 ? 100 : failed);
}
} // namespace filmsatonce
namespace fa = filmsatonce;

class TstFilmsUsedAtOnce : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (tst::workstationIndex() >= 0) fa::runWorker(tst::workstationIndex());
    }
    void init() { TestDb::freshFile(); }

    void stockMovesByTheCountsRecorded() {
        for (const QString& code : fa::codes())
            db::execute("INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES (?, '165', ?)", {code, fa::kStock});
        // Every save stored, none failed.
        QCOMPARE(tst::runWorkstations("tst_filmsusedatonce", fa::kProcesses), QList<int>(fa::kProcesses, 0));
        // One record of the counts, and each film's stock moved by its count.
        const db::Recordset recorded =
            db::open("SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8 FROM tbRadioFilms "
                     "WHERE RequestNum = 'R1001' AND Kind = 'U'");
        QCOMPARE(recorded.rowCount(), 1);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbInvStockCard").valueAt(0, 0).toInt(),
                 fa::kProcesses * fa::kSaves * 8);
        for (int i = 0; i < 8; ++i) {
            const QString code = fa::codes().at(i);
            const int count = recorded.valueAt(0, i).toInt();
            const auto number = [](const QString& sql, const QString& item) {
                return qRound(db::open(sql, {item}).valueAt(0, 0).toDouble());
            };
            QCOMPARE(number("SELECT COALESCE(SUM(Quantity), 0) FROM tbInvStockCard WHERE ItemID = ?", code), count);
            QCOMPARE(number("SELECT OnHand FROM tbInvent WHERE ItemID = ?", code), fa::kStock - count);
        }
    }
};

RIS_TEST(TstFilmsUsedAtOnce)
#include "tst_filmsusedatonce.moc"
