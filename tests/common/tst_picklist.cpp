// The pick-list base as a user types into it: the list follows what is
// typed, and Down, Enter (or Up back and Enter) pick a row of the list that
// matches the text, never one of an earlier search.
#include "support/testrunner.h"

#include <common/PickList.h>
#include <platform/grid/flexgrid.h>

#include <QLineEdit>
#include <QTest>

namespace picklisttest {

// Surnames, listed by what they begin with; the pick is remembered.
class Names : public common::PickList {
public:
    bool autoSearch = true;
    QString picked;
    int searches = 0;

    Names()
        : PickList(QStringLiteral("frmNames"), QStringLiteral("Names"),
                   {.title = QStringLiteral("Names"), .upperCase = true}) {}
    void load() { kitLoad(); }
    QLineEdit* box() const { return txtSearch; }
    grid::FlexGrid& grid() const { return list(); }

protected:
    Rows rows() override {
        ++searches;
        static const QStringList all{"BELTRAN", "DIZON", "GARCIA", "REYES", "REYNA", "SANTOS"};
        QList<QVariantList> out;
        for (const QString& n : all)
            if (n.startsWith(SearchText())) out.append({n});
        return Rows({QStringLiteral("LastName")}, out);
    }
    bool searchesAsTyped() const override { return autoSearch; }
    void pick(int row) override { picked = list().TextMatrix(row, 1); }
};

} // namespace picklisttest

using picklisttest::Names;

class TstPickList : public QObject {
    Q_OBJECT
private slots:
    void downEnterPicksFromTheTypedList_data() {
        QTest::addColumn<bool>("autoSearch");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys"); // after typing: "down", "up", "backspace"
        QTest::addColumn<QString>("picked");
        QTest::newRow("typed then Down") << true << "reyes" << QStringList{"down"} << "REYES";
        QTest::newRow("the list narrows at each letter") << true << "rey" << QStringList{"down", "down"} << "REYNA";
        QTest::newRow("Backspace widens it again") << true << "reyn" << QStringList{"backspace", "down"} << "REYES";
        QTest::newRow("auto search off: Down searches first") << false << "gar" << QStringList{"down"} << "GARCIA";
    }
    void downEnterPicksFromTheTypedList() {
        QFETCH(bool, autoSearch);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, picked);
        Names w;
        w.autoSearch = autoSearch;
        w.load();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Search(); // the whole list, as a list opens
        QCOMPARE(w.grid().Rows() - w.grid().FixedRows(), 6);
        w.box()->setFocus();
        QTest::keyClicks(w.box(), typed);
        for (const QString& k : keys) {
            QWidget* focus = w.box()->hasFocus() ? static_cast<QWidget*>(w.box()) : &w.grid();
            QTest::keyClick(focus, k == "down" ? Qt::Key_Down : k == "up" ? Qt::Key_Up : Qt::Key_Backspace);
        }
        QVERIFY(w.grid().hasFocus());
        QTest::keyClick(&w.grid(), Qt::Key_Return);
        QCOMPARE(w.picked, picked);
    }

    // Text the window itself puts into the box searches only when the window
    // says so; the user's typing searches at each change.
    void onlyTheUsersEditsSearch() {
        Names w;
        w.load();
        w.show();
        w.Search();
        const int before = w.searches;
        w.box()->setText("DIZON");
        QCOMPARE(w.searches, before);
        w.box()->clear();
        QTest::keyClicks(w.box(), "sa");
        QCOMPARE(w.searches, before + 2);
        QCOMPARE(w.grid().Rows() - w.grid().FixedRows(), 1);
        QCOMPARE(w.grid().TextMatrix(1, 1), QString("SANTOS"));
    }
};

RIS_TEST(TstPickList)
#include "tst_picklist.moc"
