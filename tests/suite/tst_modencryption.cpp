// The password scrambler: the stored text's exact form matters, since the
// database compares it character for character.
#include "support/testrunner.h"

#include <platform/convert.h>
#include <suite/modEncryption.h>

#include <QTest>

using suite::EncryptDecrypt;

namespace {
const QString kKey = "ABCDEFGHIJKLM";

// Straight from the rule: s = ((code + offset) mod 255) xor key; fields of two, blank filled.
QString reference(int start, const QString& key, const QString& text) {
    QString out = QString::number(start, 16).toUpper();
    int offset = start, pos = 0;
    for (QChar c : text) {
        pos = pos < key.size() ? pos + 1 : 1;
        const int s = ((platform::AnsiCode(c) + offset) % 255) ^ key.at(pos - 1).unicode();
        out += QString::number(s, 16).toUpper().rightJustified(2, ' ');
        offset = s;
    }
    return out;
}
} // namespace

class TstModEncryption : public QObject {
    Q_OBJECT
private slots:
    void encodesFieldByField_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one") << "a";
        QTest::newRow("repeats") << "aaaa";
        QTest::newRow("longer than key") << "abcdefghijklmnopq";
        QTest::newRow("ansi") << QString::fromUtf8("niño€");
    }
    void encodesFieldByField() {
        QFETCH(QString, text);
        const QString e = EncryptDecrypt("E", kKey, text);
        QCOMPARE(e, reference(suite::scramblerStart(), kKey, text));
        QCOMPARE(e.size(), 2 + 2 * text.size());
        QCOMPARE(EncryptDecrypt("D", kKey, e), text);
    }

    void emptyTextIsTheStartValueAlone() {
        QCOMPARE(EncryptDecrypt("E", kKey, ""), QString::number(suite::scramblerStart(), 16).toUpper());
    }

    void smallBytesAreBlankFilledNotZeroFilled() {
        // Choose a character that scrambles below 16 for the first field.
        const int start = suite::scramblerStart();
        const int want = 0x05 ^ kKey.at(0).unicode(); // (code + start) % 255 must equal this
        const int code = ((want - start) % 255 + 255) % 255;
        const QString text(QChar(platform::AnsiChar(code)));
        const QString e = EncryptDecrypt("E", kKey, text);
        QCOMPARE(e.mid(2), QString(" 5"));
    }

    void keyRepeatsFromItsFirstLetter() {
        const QString text = QString(14, 'x');
        const QString e = EncryptDecrypt("E", kKey, text);
        QCOMPARE(e, reference(suite::scramblerStart(), kKey, text));
    }

    void otherModesGiveEmptyText_data() {
        QTest::addColumn<QString>("mode");
        for (const char* m : {"e", "d", "", "X", "EE"}) QTest::newRow(m) << QString(m);
    }
    void otherModesGiveEmptyText() {
        QFETCH(QString, mode);
        QCOMPARE(EncryptDecrypt(mode, kKey, "secret"), QString());
    }

    // Characters outside the 8-bit alphabet never collapse to "?": such a
    // text matches neither "?" nor another such text, and is reported.
    void textsOutsideTheAlphabetMatchNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Cyrillic") << QString::fromUtf8("пароль");
        QTest::newRow("CJK") << QString::fromUtf8("密码");
        QTest::newRow("emoji") << QString::fromUtf8("pw\U0001F600");
        QTest::newRow("one foreign letter") << QString::fromUtf8("admin\u0101");
    }
    void textsOutsideTheAlphabetMatchNothing() {
        QFETCH(QString, text);
        QVERIFY(!suite::isScramblable(text));
        const QString encoded = EncryptDecrypt("E", kKey, text);
        QVERIFY(encoded != EncryptDecrypt("E", kKey, QString(text.size(), '?')));
        QVERIFY(encoded != EncryptDecrypt("E", kKey, QString(text).replace(QRegularExpression("[^\\x00-\\xff]"), "?")));
        QVERIFY(!encoded.isEmpty());
        QVERIFY(suite::isScramblable(QString::fromUtf8("Niño €5 ?")));
    }

    void codeZeroDecodesAs255() {
        const QString e = EncryptDecrypt("E", kKey, QString(QChar(0)));
        QCOMPARE(EncryptDecrypt("D", kKey, e), QString(platform::AnsiChar(255)));
    }

    void passwordsAreTrimmedBeforeScrambling() {
        QCOMPARE(suite::scramblePassword("  pw  "), suite::scramblePassword("pw"));
    }
};

RIS_TEST(TstModEncryption)
#include "tst_modencryption.moc"
