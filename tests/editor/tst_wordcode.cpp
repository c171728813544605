// Sound codes and edit distances of the dictionary: every writer and reader
// of the stored codes must agree with these tables.
#include "support/testrunner.h"

#include <platform/wordcode/modSpellCheck.h>

#include <QTest>

// Data-driven checks of the dictionary's sound codes and its edit distance; each *_data slot feeds
// the test slot of the same name one row at a time.
class TstWordCode : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a word with its expected code: the first letter upper-cased, then at most
    // three more characters, padded with spaces to four; an empty word gives an empty code rather
    // than four spaces.
    void soundCode_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("code");
        QTest::newRow("liver") << "liver"
                               << "L18 ";
        QTest::newRow("first letter marks no group") << "lull"
                                                     << "L4  ";
        QTest::newRow("cervix") << "cervix"
                                << "C812";
        QTest::newRow("group once, letters between") << "effusion"
                                                     << "E125";
        QTest::newRow("cut to four") << "hepatomegaly"
                                     << "H135";
        QTest::newRow("hyphen passed over") << "x-ray"
                                            << "X8  ";
        QTest::newRow("one letter") << "a"
                                    << "A   ";
        QTest::newRow("letter case") << "LiVeR"
                                     << "L18 ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void soundCode() {
        QFETCH(QString, word);
        QFETCH(QString, code);
        QCOMPARE(modSpellCheck::GetSoundex(word), code);
    }

    // SoundexCode upper-cases the string it is handed in place, while GetSoundex leaves its
    // argument as it was; here both give "L18 " for "liver".
    void soundCodeUpperCasesItsArgumentOnly() {
        QString w = QStringLiteral("liver");
        QCOMPARE(modSpellCheck::SoundexCode(w), QStringLiteral("L18 "));
        QCOMPARE(w, QStringLiteral("LIVER"));
        const QString kept = QStringLiteral("liver");
        modSpellCheck::GetSoundex(kept);
        QCOMPARE(kept, QStringLiteral("liver"));
    }

    void distance_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("t");
        QTest::addColumn<int>("d");
        QTest::newRow("equal") << "LIVER"
                               << "LIVER" << 0;
        QTest::newRow("substitution") << "LIVER"
                                      << "LIVRR" << 1;
        QTest::newRow("insertion and deletion") << "KITTEN"
                                                << "SITTING" << 3;
        QTest::newRow("letter case counts") << "Liver"
                                            << "liver" << 1;
        QTest::newRow("empty first") << ""
                                     << "LUNG" << 4;
        QTest::newRow("empty second") << "LUNGS"
                                      << "" << 5;
        QTest::newRow("transposition is two") << "EFFUSOIN"
                                              << "EFFUSION" << 2;
    }
    void distance() {
        QFETCH(QString, s);
        QFETCH(QString, t);
        QFETCH(int, d);
        QCOMPARE(modSpellCheck::WordDistance(s, t), d);
        // Every row is also checked with the words swapped, so the distance must not depend on
        // argument order.
        QCOMPARE(modSpellCheck::WordDistance(t, s), d);
    }
};

RIS_TEST(TstWordCode)
#include "tst_wordcode.moc"
