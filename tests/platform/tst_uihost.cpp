// The UI host: scripted answers to message boxes and modal windows, and the
// record of what was shown.
#include "support/testrunner.h"

#include <platform/uihost.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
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
    void aNoticeIsShownOnceAndApartFromTheOthers();
};

// The queued answer overrides the default button, and the queue ends empty once MsgBox has taken
// it.
void TstUiHost::scriptedAnswerAndRecord() {
    ui::ScriptedUiHost h;
    h.answer(ui::vbNo);
    const int r = ui::MsgBox("Delete the request?", ui::vbYesNo + ui::vbQuestion, ui::kMsgTitle);
    QCOMPARE(r, int(ui::vbNo));
    QCOMPARE(h.shown.size(), 1);
    QCOMPARE(h.shown[0].text, QString("Delete the request?"));
    QCOMPARE(h.shown[0].title, QString(ui::kMsgTitle));
    // The style vbYesNo + vbQuestion is recorded whole, and icon() and buttons() split it back
    // into its icon part and its button-set part.
    QCOMPARE(h.shown[0].icon(), int(ui::vbQuestion));
    QCOMPARE(h.shown[0].buttons(), int(ui::vbYesNo));
    QCOMPARE(h.lastText(), QString("Delete the request?"));
    QCOMPARE(h.pendingAnswers(), 0);
}

void TstUiHost::emptyTitleShowsAppTitle() {
    ui::ScriptedUiHost h;
    // Neither call gives a real title: the first leaves it out and the second passes an empty
    // QString, so both are recorded with the application's title.
    ui::MsgBox("Saved.", ui::vbInformation);
    ui::MsgBox("Saved again.", ui::vbOKOnly, QString());
    QCOMPARE(h.shown.size(), 2);
    QCOMPARE(h.shown[0].title, QString("Vizivedur"));
    QCOMPARE(h.shown[1].title, QString("Vizivedur"));
    QCOMPARE(h.shown[0].icon(), int(ui::vbInformation));
}

// Each row is a style with nothing scripted, and the expected answer is the default button of that
// button set.
void TstUiHost::defaultAnswers_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK only") << int(ui::vbOKOnly) << int(ui::vbOK);
    QTest::newRow("OK/Cancel") << int(ui::vbOKCancel) << int(ui::vbOK);
    QTest::newRow("Yes/No") << int(ui::vbYesNo) << int(ui::vbYes);
    // vbDefaultButton2 moves the default to the second button, so Yes/No answers No.
    QTest::newRow("Yes/No, second default") << ui::vbYesNo + ui::vbDefaultButton2 << int(ui::vbNo);
    QTest::newRow("Yes/No/Cancel, third default") << ui::vbYesNoCancel + ui::vbDefaultButton3 << int(ui::vbCancel);
    QTest::newRow("Abort/Retry/Ignore, second") << ui::vbAbortRetryIgnore + ui::vbDefaultButton2 << int(ui::vbRetry);
    QTest::newRow("Retry/Cancel") << ui::vbRetryCancel + ui::vbCritical << int(ui::vbRetry);
    // A default past the last button falls back to the first: Yes/No with the third default
    // answers Yes.
    QTest::newRow("third default of two buttons") << ui::vbYesNo + ui::vbDefaultButton3 << int(ui::vbYes);
}

void TstUiHost::defaultAnswers() {
    QFETCH(int, style);
    QFETCH(int, answer);
    ui::ScriptedUiHost h;
    QCOMPARE(ui::MsgBox("?", style), answer);
    QCOMPARE(h.shown.size(), 1);
    // The record keeps the full style, default-button bits included, not only the buttons.
    QCOMPARE(h.shown[0].style, style);
}

void TstUiHost::answersTakenInOrder() {
    ui::ScriptedUiHost h;
    // Scripted answers form a queue, taken first in, first out.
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
    // answerInput queues a reply for InputBox only; once that queue is empty the default-text
    // argument comes back, and every prompt is recorded in order.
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
    // The handler runs while the dialog is already visible, so it can type into its children and
    // close it; its return value becomes showModal's result.
    h.onModal([&](QDialog* d) {
        wasVisible = d->isVisible();
        auto* e = d->findChild<QLineEdit*>("txtValue");
        // Returning Rejected when the child is missing keeps the handler from dereferencing null.
        if (!e) return int(QDialog::Rejected);
        QTest::keyClicks(e, "abc");
        d->accept();
        return d->result();
    });
    const int r = ui::host().showModal(&dlg);
    QCOMPARE(r, int(QDialog::Accepted));
    QVERIFY(wasVisible);
    QCOMPARE(edit->text(), QString("abc"));
    // accept() inside the handler has hidden the dialog by the time showModal returns.
    QVERIFY(!dlg.isVisible());
}

void TstUiHost::modalWithoutHandlerIsRejected() {
    ui::ScriptedUiHost h;
    QDialog dlg;
    // With no onModal handler the scripted host warns and rejects; ignoreMessage declares that
    // warning as expected so it does not fail the run.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no scripted handler"));
    QCOMPARE(ui::host().showModal(&dlg), int(QDialog::Rejected));
}

void TstUiHost::hostRestoredAfterScript() {
    {
        ui::ScriptedUiHost h;
        // Constructing the scripted host makes it the current host.
        QCOMPARE(&ui::host(), static_cast<ui::UiHost*>(&h));
    }
    // Once the scripted host's scope ends, the current host is a QtUiHost again, so no script
    // leaks into later tests.
    QVERIFY(dynamic_cast<ui::QtUiHost*>(&ui::host()) != nullptr);
}

// The production notice: the same words shown again while they are on the
// screen make no second box (one OK clears them); other words lie apart
// from the notices shown, each where it can be read.
void TstUiHost::aNoticeIsShownOnceAndApartFromTheOthers() {
    // A real active window and the real QtUiHost are used, so the notices become actual
    // QMessageBox windows.
    QWidget window;
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ui::QtUiHost h;
    // Counts only visible message boxes among the top-level widgets, so closed or hidden ones drop
    // out.
    const auto shown = [] {
        QList<QMessageBox*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) out << m;
        return out;
    };
    const ui::MessageBox charged{QStringLiteral("Patient was already charged with (OCT01) CT SCAN BRAIN PLAIN at "
                                                "2026-12-13 10:00:00"),
                                 QStringLiteral("WARNING!"), ui::vbInformation};
    // Three notices with the same text, sent while the first is still open, must leave one box.
    for (int check = 0; check < 3; ++check) h.notice(charged);
    QCOMPARE(shown().size(), 1);
    ui::MessageBox other = charged;
    // Only the exam named in the text changes, which is enough to need a second box.
    other.text.replace(QStringLiteral("(OCT01) CT SCAN BRAIN PLAIN"), QStringLiteral("(OXR01) CHEST PA AND LATERAL"));
    h.notice(other);
    const QList<QMessageBox*> notices = shown();
    QCOMPARE(notices.size(), 2);
    // The two frames must not overlap; on failure both rectangles are printed.
    QVERIFY2(!notices[0]->frameGeometry().intersects(notices[1]->frameGeometry()),
             qPrintable(QStringLiteral("%1 over %2")
                            .arg(QVariant(notices[0]->frameGeometry()).toString(),
                                 QVariant(notices[1]->frameGeometry()).toString())));
    // One OK closes each box; QTRY_COMPARE keeps the event loop running until the closes take
    // effect.
    for (QMessageBox* m : notices) m->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(shown().size(), 0);
}

RIS_TEST(TstUiHost)
#include "tst_uihost.moc"
