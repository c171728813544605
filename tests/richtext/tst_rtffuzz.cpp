// Damaged RTF: seeded random truncations, lost and extra braces, stray
// backslashes, absurd numbers and deep nesting of every sample never crash
// the reader; what was read is written and read back to the same text; and
// inserting the damaged RTF at a selection leaves the text around it intact.
#include "samples.h"
#include "support/testrunner.h"

#include <platform/richtext/rtfreader.h>
#include <platform/richtext/rtfwriter.h>

#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace richtext;

namespace {

QString damage(const QString& rtf, QRandomGenerator& rng) {
    QString s = rtf;
    const int kinds = 9;
    const int edits = 1 + int(rng.bounded(4));
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const int at = int(rng.bounded(quint32(s.size())));
        switch (rng.bounded(kinds)) {
        case 0: s.truncate(at); break; // cut short
        case 1: { // a brace lost
            const int b = int(s.indexOf(rng.bounded(2) ? u'{' : u'}', at));
            if (b >= 0) s.remove(b, 1);
            break;
        }
        case 2: s.insert(at, rng.bounded(2) ? u'{' : u'}'); break; // a brace too many
        case 3: s.insert(at, u'\\'); break; // a stray backslash
        case 4: s.insert(at, QStringLiteral("\\bin99999999 ")); break; // binary data longer than the text
        case 5: s.insert(at, QStringLiteral("\\u-99999\\uc99999999\\fs99999999999\\cellx-2147483648\\'")); break;
        case 6: s.insert(at, QString(3000, u'{')); break; // deep nesting, never closed
        case 7:
            s.insert(at, QStringLiteral("\\intbl x\\cell\\row\\trowd\\cellx0\\cellx0\\clvmrg\\cellx10\\row\\cell"));
            break;
        case 8: { // a slice repeated
            const int len = int(rng.bounded(quint32(std::min<qsizetype>(400, s.size() - at) + 1)));
            s.insert(at, s.mid(at, len));
            break;
        }
        }
    }
    return s;
}

} // namespace

class tst_rtffuzz : public QObject {
    Q_OBJECT

private slots:
    void damagedSamples_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<quint32>("seed");
        quint32 seed = 20240305;
        for (const samples::Sample& s : samples::all()) {
            QTest::newRow(qPrintable(s.name)) << s.rtf << seed++;
            // What the writer makes of it is damaged as well.
            QTextDocument doc;
            setRtf(&doc, s.rtf);
            QTest::newRow(qPrintable(s.name + " written")) << toRtf(&doc) << seed++;
        }
    }

    void damagedSamples() {
        QFETCH(QString, rtf);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        for (int round = 0; round < 40; ++round) {
            const QString broken = damage(rtf, rng);

            QTextDocument doc;
            setRtf(&doc, broken);
            const QString text = doc.toPlainText();
            if (!isRtf(broken)) { // shown as it is, each line break one paragraph end
                QString plain = broken;
                plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                QCOMPARE(text, plain);
            }

            // The writer and the reader agree on whatever was read.
            QTextDocument again;
            setRtf(&again, toRtf(&doc));
            QCOMPARE(again.toPlainText(), text);

            // Inserted at a selection, it replaces only the selection.
            QTextDocument host;
            host.setPlainText(QStringLiteral("BEFORE [selected] AFTER"));
            QTextCursor c(&host);
            c.setPosition(7);
            c.setPosition(17, QTextCursor::KeepAnchor);
            insertRtf(c, broken);
            const QString hosted = host.toPlainText();
            QVERIFY(hosted.startsWith(QStringLiteral("BEFORE ")));
            QVERIFY(hosted.endsWith(QStringLiteral(" AFTER")));
            QVERIFY(!hosted.contains(QStringLiteral("[selected]")));
        }
    }

    // Rows that share no cell edges, and a row of a thousand cells, give a
    // table of at most 256 columns that still holds every cell's text.
    void oversizedTables() {
        QRandomGenerator rng(99);
        QString s = QStringLiteral("{\\rtf1 ");
        for (int r = 0; r < 40; ++r) {
            s += "\\trowd";
            int x = 0;
            for (int c = 0; c < 200; ++c) s += QStringLiteral("\\cellx%1").arg(x += 1 + int(rng.bounded(90)));
            s += QStringLiteral("\\pard\\intbl r%1\\cell\\row\n").arg(r);
        }
        s += "\\trowd\\cellx100\\pard\\intbl";
        for (int k = 0; k < 1000; ++k) s += QStringLiteral(" c%1\\cell").arg(k);
        s += "\\row}";
        QTextDocument doc;
        setRtf(&doc, s);
        QTextTable* t = QTextCursor(doc.findBlockByNumber(1)).currentTable();
        QVERIFY(t);
        QVERIFY(t->columns() <= 256);
        QCOMPARE(t->rows(), 41);
        const QString text = doc.toPlainText();
        for (const char* w : {"r0", "r39", "c0", "c255", "c256", "c999"}) QVERIFY2(text.contains(QLatin1String(w)), w);
    }

    // Bytes straight from a damaged file, cut anywhere (even inside \'hh or \bin).
    void truncatedFileBytes() {
        QByteArray whole;
        for (const samples::Sample& s : samples::all())
            if (s.name == u"pictures") whole = s.rtf.toLatin1();
        QTextDocument complete;
        setRtf(&complete, whole);
        for (int cut = 0; cut <= whole.size(); cut += 7) {
            QTextDocument doc;
            setRtf(&doc, whole.left(cut));
            QVERIFY(doc.characterCount() <= complete.characterCount() + 1);
        }
    }
};

RIS_TEST(tst_rtffuzz)
#include "tst_rtffuzz.moc"
