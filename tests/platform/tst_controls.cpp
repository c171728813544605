// Window conventions: control arrays, click handlers of check boxes and
// option buttons, access keys, default and cancel buttons, key codes, Tag.
#include "support/testrunner.h"

#include <platform/controls.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

class TstControls : public QObject {
    Q_OBJECT
private slots:
    // Elements are built with indices 0, 1, 3 and 10, which leaves gaps. element for index 2 finds
    // nothing, and the button named "cmdMainX_2" has a different base, so it is not among the
    // four. UBound gives the highest index present, or -1 when there is none. A widget without an
    // index in its name gives arrayIndex -1.
    void controlArraysByNameAndIndex() {
        QWidget w;
        for (int i : {0, 1, 3, 10}) {
            auto* b = new QPushButton(&w);
            b->setObjectName(ui::arrayName("cmdMain", i));
        }
        auto* other = new QPushButton(&w);
        other->setObjectName("cmdMainX_2");
        QCOMPARE(ui::element<QPushButton>(&w, "cmdMain", 3)->objectName(), QString("cmdMain_3"));
        QVERIFY(!ui::element<QPushButton>(&w, "cmdMain", 2));
        const auto all = ui::elements<QPushButton>(&w, "cmdMain");
        QCOMPARE(all.size(), 4);
        QCOMPARE(ui::arrayIndex(all[0]), 0);
        // Sorting by name would put "cmdMain_10" before "cmdMain_3".
        QCOMPARE(ui::arrayIndex(all[3]), 10); // ordered by index, not by name
        QCOMPARE(ui::UBound(&w, "cmdMain"), 10);
        QCOMPARE(ui::UBound(&w, "cmdNone"), -1);
        QCOMPARE(ui::arrayBase(other), QString("cmdMainX"));
        QCOMPARE(ui::arrayIndex(&w), -1);
    }

    // The click handler runs for a value set from code only when the value changes, and for a user
    // click. The user click turns 1 into 0, and setting 2 counts as a change that is kept and read
    // back.
    void checkBoxClickRunsWhenValueChangesFromCode() {
        QCheckBox chk;
        int clicks = 0;
        ui::onClick(&chk, [&] { ++clicks; });
        ui::setValue(&chk, 1);
        QCOMPARE(clicks, 1);
        ui::setValue(&chk, 1); // unchanged: no click
        QCOMPARE(clicks, 1);
        chk.click(); // the user
        QCOMPARE(clicks, 2);
        QCOMPARE(ui::Value(&chk), 0);
        ui::setValue(&chk, 2);
        QCOMPARE(ui::Value(&chk), 2);
        QCOMPARE(clicks, 3);
    }

    // Checking b unchecks its sibling a. The handler runs only for the button that becomes chosen,
    // never for the one that loses its value.
    void optionButtonClickRunsWhenItBecomesChosen() {
        QWidget w;
        auto* a = new QRadioButton("A", &w);
        auto* b = new QRadioButton("B", &w);
        QStringList clicks;
        ui::onClick(a, [&] { clicks << "a"; });
        ui::onClick(b, [&] { clicks << "b"; });
        a->setChecked(true);
        b->setChecked(true); // a loses its value: only b's handler runs
        QCOMPARE(clicks, QStringList({"a", "b"}));
    }

    // Alt+A reaches the button's "&Apply " mnemonic even while the line edit has focus. The window
    // must be shown and active for the shortcut to fire.
    void accessKeyOfACaptionClicksTheButton() {
        QWidget w;
        auto* box = new QLineEdit(&w);
        auto* apply = new QPushButton("&Apply ", &w);
        int clicked = 0;
        QObject::connect(apply, &QPushButton::clicked, [&] { ++clicked; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(clicked, 1); // Qt presses the button visibly (animateClick), then clicks
    }

    // A caption as its user reads it: the access-key marks go, "&&" is a literal "&".
    void aCaptionReadsWithoutItsAccessKeyMarks_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::newRow("a mark inside") << "Log &Off (Alt+O)"
                                       << "Log Off (Alt+O)";
        QTest::newRow("a mark first") << "&Results"
                                      << "Results";
        QTest::newRow("a mark before a parenthesis") << "E&xit(Alt+X)"
                                                     << "Exit(Alt+X)";
        QTest::newRow("a literal ampersand and a mark") << "Draft && &Print"
                                                        << "Draft & Print";
        QTest::newRow("a literal ampersand only") << "Save && Close"
                                                  << "Save & Close";
        QTest::newRow("three ampersands") << "A &&&B"
                                          << "A &B";
        QTest::newRow("an ampersand at the end") << "Terms &"
                                                 << "Terms &";
        QTest::newRow("no mark") << "Request Status"
                                 << "Request Status";
        QTest::newRow("empty") << ""
                               << "";
    }
    void aCaptionReadsWithoutItsAccessKeyMarks() {
        QFETCH(QString, caption);
        QFETCH(QString, read);
        QCOMPARE(ui::plainCaption(caption), read);
    }

    // Return in a line edit presses the default button, and Escape presses the cancel button. A
    // focused button takes Return itself. A QTextEdit keeps Return as a new line. The pressed list
    // shows one press for each of the first three keys and none for the fourth.
    void enterPressesTheDefaultAndEscapeTheCancelButton() {
        QWidget w;
        auto* box = new QLineEdit(&w);
        auto* memo = new QTextEdit(&w);
        auto* ok = new QPushButton("OK", &w);
        auto* other = new QPushButton("Other", &w);
        auto* cancel = new QPushButton("Cancel", &w);
        QStringList pressed;
        for (auto* b : {ok, other, cancel})
            QObject::connect(b, &QPushButton::clicked, [&, b] { pressed << b->text(); });
        ui::setDefaultButton(&w, ok);
        ui::setCancelButton(&w, cancel);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Escape);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return); // a focused button is the one pressed
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return); // a new line, not the default button
        QCOMPARE(pressed, QStringList({"OK", "Cancel", "Other"}));
        QCOMPARE(memo->toPlainText(), QString("\n"));
    }

    // A box whose KeyDown or KeyPress handler takes Enter (a code looked
    // up) gets it before the window's default button; one whose handler
    // leaves it, and a box without a handler, press the default button.
    void enterGoesToTheBoxHandlerBeforeTheDefaultButton_data() {
        // A handler takes the key by setting k to 0. Keypad Enter reaches the handler as
        // vbKeyReturn, the same as Return.
        QTest::addColumn<bool>("keyDown");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<int>("key");
        QTest::newRow("key down takes Return") << true << true << int(Qt::Key_Return);
        QTest::newRow("key down takes keypad Enter") << true << true << int(Qt::Key_Enter);
        QTest::newRow("key press takes Return") << false << true << int(Qt::Key_Return);
        QTest::newRow("key down leaves Return") << true << false << int(Qt::Key_Return);
        QTest::newRow("key press leaves Return") << false << false << int(Qt::Key_Return);
    }
    void enterGoesToTheBoxHandlerBeforeTheDefaultButton() {
        QFETCH(bool, keyDown);
        QFETCH(bool, takes);
        QFETCH(int, key);
        QWidget w;
        auto* code = new QLineEdit(&w);
        auto* plain = new QLineEdit(&w);
        auto* ok = new QPushButton("OK", &w);
        int clicked = 0, handled = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++clicked; });
        ui::setDefaultButton(&w, ok);
        if (keyDown)
            ui::onKeyDown(code, [&](int& k, int) {
                if (k != ui::vbKeyReturn) return;
                ++handled;
                if (takes) k = 0;
            });
        else
            ui::onKeyPress(code, [&](int& k) {
                if (k != ui::vbKeyReturn) return;
                ++handled;
                if (takes) k = 0;
            });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        code->setFocus();
        QTest::keyClick(code, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // The handler belongs only to the code box. So Return in the plain box leaves handled at 1
        // and always presses the default button once more.
        QCOMPARE(handled, 1);
        QCOMPARE(clicked, takes ? 0 : 1);
        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_Return);
        QCOMPARE(handled, 1);
        QCOMPARE(clicked, takes ? 1 : 2);
    }

    // The KeyPress handler can change k to replace the character, here lowering a letter's code by
    // 32 to get its capital, or set k to 0 to drop it. So "doe,j" becomes "DOEJ".
    void keyPressFilterSwallowsOrReplacesCharacters() {
        QLineEdit box;
        ui::onKeyPress(&box, [](int& k) {
            if (k >= 'a' && k <= 'z') k -= 32; // upper-case letters
            else if (k == ',') k = 0; // refuse commas
        });
        QTest::keyClicks(&box, "doe,j");
        QCOMPARE(box.text(), QString("DOEJ"));
    }

    // The rows give the code and shift state that KeyDown reports. F5 gives 116, Down 40, Tab 9,
    // Escape 27 and Return 13. Ctrl+A gives 65, the capital's code, without Shift. The shift state
    // is 1 for Shift, 2 for Ctrl and 4 for Alt.
    void keyDownCodesAndShiftState_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 116 << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40 << 0;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 65 << 2;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 9 << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << 13 << 4;
    }
    void keyDownCodesAndShiftState() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, code);
        QFETCH(int, shift);
        QLineEdit box;
        int seenCode = -1, seenShift = -1;
        ui::onKeyDown(&box, [&](int& k, int s) {
            seenCode = k;
            seenShift = s;
        });
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(seenCode, code);
        QCOMPARE(seenShift, shift);
    }

    // A label starts with an empty Tag; setTag stores text that Tag then returns unchanged.
    void tagTravelsWithTheControl() {
        QLabel l;
        QCOMPARE(ui::Tag(&l), QString());
        ui::setTag(&l, "C1");
        QCOMPARE(ui::Tag(&l), QString("C1"));
    }
};

RIS_TEST(TstControls)
#include "tst_controls.moc"
