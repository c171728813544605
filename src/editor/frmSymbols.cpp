/*
 * A modal picker of kCount characters shown as one row of label cells. Mouse events reach the
 * cells through eventFilter, and arrow and Enter keys go through keyPressEvent. Both paths end in
 * Label1_MouseMove, which highlights and remembers a cell, or in Label1_DblClick, which takes the
 * cell and closes. The choice is kept in the static s_symbol: Form_Load empties it on each showing
 * and Command1_Click empties it on cancel, so InsertSymbolCommand reads Symbol() after the modal
 * call returns.
 */
#include "frmSymbols.h"

#include <platform/controls.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// One UTF-16 code unit per cell, in display order; the array size is tied to kCount, so adding a
// symbol means raising kCount as well.
const char16_t kSymbols[frmSymbols::kCount] = {0x00BA, 0x00BC, 0x00BD, 0x00BE, 0x00B9, 0x00B2, 0x00B3, 0x00A7, 0x00D8,
                                               0x00DF, 0x00A9, 0x00A3, 0x00D2, 0x00D1, 0x00F1, 0x00E6, 0x00AE};
}

// There is no bounds check, so index must lie in 0..kCount-1.
QString frmSymbols::SymbolAt(int index) { return QString(QChar(kSymbols[index])); }

frmSymbols::frmSymbols() : Form(QStringLiteral("frmSymbols"), QStringLiteral("Commonly Used Symbols ")) {}

void frmSymbols::build() {
    auto* band = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    band->setAutoFillBackground(true);
    auto* title = ui::make<QLabel>(band, QStringLiteral("Label6"), QStringLiteral("Select Symbol"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    (new QHBoxLayout(band))->addWidget(title);
    auto* frame = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.5);
    // Each cell shows its symbol with a space on each side, and the handlers trim that padding off
    // when they copy the text into s_symbol. Mouse tracking is on so that moves reach the filter
    // without a button held.
    for (int i = 0; i < kCount; ++i) {
        Label1[i] = ui::make<QLabel>(frame, ui::arrayName(QStringLiteral("Label1"), i),
                                     QLatin1Char(' ') + SymbolAt(i) + QLatin1Char(' '));
        Label1[i]->setFont(f);
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFixedSize(platform::px(375), platform::px(375));
        Label1[i]->setAutoFillBackground(true);
        Label1[i]->setMouseTracking(true);
        Label1[i]->setCursor(Qt::PointingHandCursor);
        Label1[i]->installEventFilter(this);
        row->addWidget(Label1[i]);
    }
    auto* hint =
        ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Double-Click the symbol to insert. "));
    hint->setStyleSheet(QStringLiteral("color: #800000"));
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select "));
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setScheme({band}, {title});
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
}

void frmSymbols::Form_Load() {
    s_symbol.clear();
    current_ = 0;
    // Cell 0 is highlighted, but s_symbol stays empty until a cell is pointed at, arrowed to or
    // double-clicked.
    for (int i = 0; i < kCount; ++i) paintCell(i, i == 0);
    if (!session().DeptSetup.ColorScheme) applyScheme();
}

void frmSymbols::paintCell(int index, bool highlighted) {
    QPalette p = Label1[index]->palette();
    p.setColor(QPalette::Window, highlighted ? QColor(0, 0, 128) : QColor(Qt::white));
    p.setColor(QPalette::WindowText, highlighted ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    Label1[index]->setPalette(p);
    Label1[index]->setProperty("highlighted", highlighted);
}

void frmSymbols::Label1_MouseMove(int index) {
    // Every cell is repainted so that exactly one stays highlighted.
    for (int i = 0; i < kCount; ++i) paintCell(i, i == index);
    current_ = index;
    s_symbol = Label1[index]->text().trimmed();
}

void frmSymbols::Label1_DblClick(int index) {
    s_symbol = Label1[index]->text().trimmed();
    accept();
    unloadForm();
}

void frmSymbols::cmdSelect_Click() {
    accept();
    unloadForm();
}

void frmSymbols::Command1_Click() {
    s_symbol.clear();
    // QDialog::reject is called directly because this class's own reject() override calls back
    // into Command1_Click.
    QDialog::reject();
    unloadForm();
}

// Escape and the dialog's close route through reject(), so they clear the symbol just as the Close
// button does.
void frmSymbols::reject() { Command1_Click(); }

bool frmSymbols::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 0; i < kCount; ++i) {
        if (watched != Label1[i]) continue;
        // Entering a cell counts as pointing at it, so the highlight follows the mouse as soon as
        // it crosses into a cell. Only the double click is consumed.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) Label1_MouseMove(i);
        else if (e->type() == QEvent::MouseButtonDblClick) {
            Label1_DblClick(i);
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void frmSymbols::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        // The highlight wraps both ways; adding kCount - 1 steps back one without going negative.
        // For example, current_ 0 with Left gives 16, and current_ 16 with Right gives 0.
        const int next = (current_ + (e->key() == Qt::Key_Right ? 1 : kCount - 1)) % kCount;
        Label1_MouseMove(next);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Label1_DblClick(current_);
        return;
    }
    Form::keyPressEvent(e);
}

void InsertSymbolCommand(richtext::RichTextBox& box) {
    ui::host().showModal(&frmSymbols::instance());
    const QString symbol = frmSymbols::Symbol();
    // An empty symbol means the picker closed without a choice, and the text box is left
    // untouched.
    if (symbol.isEmpty()) return;
    box.setSelText(symbol); // the caret ends after it
    box.setFocus();
}

} // namespace editor
