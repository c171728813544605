// The UI host: scripted answers to message boxes and modal windows, and the
// record of what was shown.
#include "support/testrunner.h"

#include <platform/uihost.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

class TstUiHost : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswerAndRecord();
    void emptyTitleShowsAppTitle();
    void defaultAnswers_data();
    void defaultAnswers();
    void answersTakenInOrder();
    void inputBox();
    void modalHandlerRunsInsideDialog();
    void modalWithoutHandlerIsRejected();
    void hostRestoredAfterScript();
};

void TstUiHost::scriptedAnswerAndRecord() {
    ui::ScriptedUiHost h;
    h.answer(ui::vbNo);
    const int r = ui::MsgBox("Delete the request?", ui::vbYesNo + ui::vbQuestion, ui::kMsgTitle);
    QCOMPARE(r, int(ui::vbNo));
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].text, QString("Delete the request?"));
    QCOMPARE(h.shown[0].title, QString(ui::kMsgTitle));
    QCOMPARE(h.shown[0].icon(), int(ui::vbQuestion));
    QCOMPARE(h.shown[0].buttons(), int(ui::vbYesNo));
    QCOMPARE(h.lastText(), QString("Delete the request?"));
    QCOMPARE(h.pendingAnswers(), 0);
}

void TstUiHost::emptyTitleShowsAppTitle() {
    ui::ScriptedUiHost h;
    ui::MsgBox("Saved.", ui::vbInformation);
    ui::MsgBox("Saved again.", ui::vbOKOnly, QString());
    QCOMPARE(h.shown.size(), 2);
    QCOMPARE(h.shown[0].title, QString("Vizivedur"));
    QCOMPARE(h.shown[1].title, QString("Vizivedur"));
    QCOMPARE(h.shown[0].icon(), int(ui::vbInformation));
}

void TstUiHost::defaultAnswers_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK only") << int(ui::vbOKOnly) << int(ui::vbOK);
    QTest::newRow("OK/Cancel") << int(ui::vbOKCancel) << int(ui::vbOK);
    QTest::newRow("Yes/No") << int(ui::vbYesNo) << int(ui::vbYes);
    QTest::newRow("Yes/No, second default") << ui::vbYesNo + ui::vbDefaultButton2 << int(ui::vbNo);
    QTest::newRow("Yes/No/Cancel, third default") << ui::vbYesNoCancel + ui::vbDefaultButton3 << int(ui::vbCancel);
    QTest::newRow("Abort/Retry/Ignore, second") << ui::vbAbortRetryIgnore + ui::vbDefaultButton2 << int(ui::vbRetry);
    QTest::newRow("Retry/Cancel") << ui::vbRetryCancel + ui::vbCritical << int(ui::vbRetry);
    QTest::newRow("third default of two buttons") << ui::vbYesNo + ui::vbDefaultButton3 << int(ui::vbYes);
}

void TstUiHost::defaultAnswers() {
    QFETCH(int, style);
    QFETCH(int, answer);
    ui::ScriptedUiHost h;
    QCOMPARE(ui::MsgBox("?", style), answer);
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].style, style);
}

void TstUiHost::answersTakenInOrder() {
    ui::ScriptedUiHost h;
    h.answer(ui::vbYes);
    h.answer(ui::vbCancel);
    QCOMPARE(ui::MsgBox("first", ui::vbYesNoCancel), int(ui::vbYes));
    QCOMPARE(h.pendingAnswers(), 1);
    QCOMPARE(ui::MsgBox("second", ui::vbYesNoCancel), int(ui::vbCancel));
    // Script used up: the default button answers.
    QCOMPARE(ui::MsgBox("third", ui::vbYesNoCancel + ui::vbDefaultButton2), int(ui::vbNo));
    QCOMPARE(h.shown.size(), 3);
    QCOMPARE(h.shown[1].text, QString("second"));
}

void TstUiHost::inputBox() {
    ui::ScriptedUiHost h;
    h.answerInput("42");
    QCOMPARE(ui::InputBox("How many films?", {}, "1"), QString("42"));
    // Nothing scripted: the default text comes back.
    QCOMPARE(ui::InputBox("And now?", {}, "7"), QString("7"));
    QCOMPARE(h.prompts, QStringList({"How many films?", "And now?"}));
}

void TstUiHost::modalHandlerRunsInsideDialog() {
    ui::ScriptedUiHost h;
    QDialog dlg;
    dlg.setObjectName("frmAsk");
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName("txtValue");
    bool wasVisible = false;
    h.onModal([&](QDialog* d) {
        wasVisible = d->isVisible();
        auto* e = d->findChild<QLineEdit*>("txtValue");
        if (!e) return int(QDialog::Rejected);
        QTest::keyClicks(e, "abc");
        d->accept();
        return d->result();
    });
    const int r = ui::host().showModal(&dlg);
    QCOMPARE(r, int(QDialog::Accepted));
    QVERIFY(wasVisible);
    QCOMPARE(edit->text(), QString("abc"));
    QVERIFY(!dlg.isVisible());
}

void TstUiHost::modalWithoutHandlerIsRejected() {
    ui::ScriptedUiHost h;
    QDialog dlg;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no scripted handler"));
    QCOMPARE(ui::host().showModal(&dlg), int(QDialog::Rejected));
}

void TstUiHost::hostRestoredAfterScript() {
    {
        ui::ScriptedUiHost h;
        QCOMPARE(&ui::host(), static_cast<ui::UiHost*>(&h));
    }
    QVERIFY(dynamic_cast<ui::QtUiHost*>(&ui::host()) != nullptr);
}

RIS_TEST(TstUiHost)
#include "tst_uihost.moc"
