/*
 * The Create Table dialog and the command that uses it. The dialog's three boxes accept only
 * digits, '.' and '-' as typed characters. They are range-checked when they lose focus and again
 * on OK. cmdOkay_Click copies the result into the process-wide TableDialogValues and marks it not
 * cancelled. InsertTableCommand shows the dialog modally, reads those values, configures the
 * clsRTFtable and has it insert the table into the text box.
 */
#include "frmTables.h"

#include "clsRTFtable.h"

#include <platform/convert.h>
#include <platform/processstate.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// The widest column the dialog accepts (tens of twips): 22 inches, so that
// no sum of widths leaves the range of the RTF cell edges.
constexpr int kMaxWidth = 3168;
} // namespace

// There is one TableDialogValues per process, so the answer outlives the dialog, which unloads
// itself as it closes.
TableDialogValues& TableDialog() { return platform::processWide<TableDialogValues>(); }

frmTables::frmTables() : Form(QStringLiteral("frmTables"), QStringLiteral("Create Table")) {}

void frmTables::build() {
    auto* frame = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Set Table Dimensions (inches)"));
    txtRows = ui::make<QLineEdit>(frame, QStringLiteral("txtRows"));
    txtCol = ui::make<QLineEdit>(frame, QStringLiteral("txtCol"));
    txtWidth = ui::make<QLineEdit>(frame, QStringLiteral("txtWidth"));
    chkCenter = ui::make<QCheckBox>(frame, QStringLiteral("chkCenter"), QStringLiteral("&Center table"));
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("&Rows:"), txtRows);
    form->addRow(QStringLiteral("Co&lumns:"), txtCol);
    form->addRow(QStringLiteral("Column &Width:"), txtWidth);
    form->addRow(chkCenter);
    cmdOkay = ui::make<QPushButton>(this, QStringLiteral("cmdOkay"), QStringLiteral("&OK"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdOkay->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The filter selects a box's text on focus, screens keystrokes, and checks or copies values
    // when the focus leaves.
    for (QLineEdit* box : {txtRows, txtCol, txtWidth}) box->installEventFilter(this);
    onClick(cmdOkay, [this] { cmdOkay_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    for (QLineEdit* box : {txtRows, txtCol, txtWidth}) {
        ui::onEnter(box, [this] { cmdOkay_Click(); });
        ui::onEscape(box, [this] { cmdCancel_Click(); });
    }
}

void frmTables::Form_Load() {
    // The answer starts as cancelled, so any close other than a successful OK leaves
    // InsertTableCommand doing nothing.
    TableDialog().TableDlgCancelled = true;
    chkCenter->setChecked(true);
    txtRows->setText(QStringLiteral("2"));
    txtCol->setText(QStringLiteral("2"));
    txtWidth->setText(QStringLiteral("350"));
}

bool frmTables::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return Form::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        // The call is queued so that the selection runs after the focus event has been handled.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Only single printable characters are screened, so Backspace, arrows and other keys with
        // empty or control text pass through. Digits outside ASCII are refused.
        if (t.size() == 1 && t.at(0).isPrint()) {
            const QChar c = t.at(0);
            if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-')) {
                ui::MsgBox(QStringLiteral("Numbers only!"), ui::vbInformation, QStringLiteral("Enter a number"));
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (box == txtRows || box == txtCol) checkCount(box);
        else if (box == txtWidth) {
            // The column count is capped at 22 so the loop stays inside TableDlgWidths[1..22]. The
            // box value is multiplied by 10, e.g. 350 becomes 3500 twips.
            const int cols = platform::CInt(platform::Round(platform::Val(txtCol->text())));
            for (int c = 1; c <= std::min(cols, 22); ++c)
                TableDialog().TableDlgWidths[c] = int(platform::Val(txtWidth->text()) * 10);
        }
    }
    return Form::eventFilter(watched, e);
}

bool frmTables::checkCount(QLineEdit* box) {
    const double v = platform::Val(box->text());
    // Non-integers pass when in range. For example, 22.4 passes and later rounds to 22, while 0.6
    // fails even though it would round to 1.
    if (v >= 1 && v <= 22) return true;
    ui::MsgBox(QStringLiteral("Number must be between 1 and 22"), ui::vbCritical, QStringLiteral("Table Error"));
    box->setText(QStringLiteral("1"));
    box->setFocus();
    return false;
}

bool frmTables::checkWidth() {
    const double v = platform::Val(txtWidth->text());
    // kMaxWidth is in the box's units of tens of twips, so 3168 allows 31680 twips per column.
    if (v >= 1 && v <= kMaxWidth) return true;
    ui::MsgBox(QStringLiteral("Column width must be between 1 and %1").arg(kMaxWidth), ui::vbCritical,
               QStringLiteral("Table Error"));
    txtWidth->setFocus();
    return false;
}

void frmTables::cmdOkay_Click() {
    // The box checks run again here: Enter may choose OK while the focus is
    // still in a box that holds a value out of range.
    if (!checkCount(txtRows) || !checkCount(txtCol) || !checkWidth()) return;
    TableDialogValues& v = TableDialog();
    v.TableDlgRows = int(platform::Round(platform::Val(txtRows->text())));
    v.TableDlgCols = int(platform::Round(platform::Val(txtCol->text())));
    // Every chosen column gets the same width; slots past TableDlgCols keep whatever they held
    // before.
    for (int c = 1; c <= v.TableDlgCols; ++c) v.TableDlgWidths[c] = int(platform::Val(txtWidth->text()) * 10);
    v.TableDlgCentered = chkCenter->isChecked();
    v.TableDlgCancelled = false;
    accept();
    unloadForm();
}

void frmTables::cmdCancel_Click() {
    TableDialog().TableDlgCancelled = true;
    QDialog::reject();
    unloadForm();
}

void frmTables::reject() { cmdCancel_Click(); }

void InsertTableCommand(richtext::RichTextBox& box, clsRTFtable& table) {
    ui::host().showModal(&frmTables::instance());
    const TableDialogValues& v = TableDialog();
    // Nothing is inserted when the dialog was cancelled or closed.
    if (v.TableDlgCancelled) return;
    // The caret position is taken before the insertion so that the caret can be placed relative to
    // where the table begins.
    const int caret = box.SelStart();
    table.setColumns(v.TableDlgCols);
    table.setRows(v.TableDlgRows);
    table.isCentered = v.TableDlgCentered;
    // Widths are copied for columns 1..TableDlgCols, which checkCount bounded to 1..22.
    for (int c = 1; c <= v.TableDlgCols; ++c) table.Column(c).xWidth = v.TableDlgWidths[c];
    // The redraw is locked while the text changes and released on every path.
    struct RedrawLock {
        QWidget* w;
        explicit RedrawLock(QWidget* w_) : w(w_) { w->setUpdatesEnabled(false); }
        ~RedrawLock() { w->setUpdatesEnabled(true); }
    } lock(&box);
    table.InsertTable(box);
    // Two characters past the old caret is the table's first cell; for example, a caret at 10 ends
    // at 12.
    box.setSelStart(caret + 2);
    box.setFocus();
}

} // namespace editor
