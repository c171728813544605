#pragma once
// "Create Table": rows, columns, one column width (tens of twips) and
// centring of a table for the Insert Table command. Shown modally; the
// caller then reads TableDialog().
#include <common/Form.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace richtext {
class RichTextBox;
}

namespace editor {

class clsRTFtable;

// The dialog's answer, kept after it has closed.
struct TableDialogValues {
    bool TableDlgCancelled = true;
    int TableDlgRows = 0;
    int TableDlgCols = 0;
    int TableDlgWidths[23] = {}; // 1..22, twips
    bool TableDlgCentered = false;
};
TableDialogValues& TableDialog();

class frmTables : public common::Form, public ui::SharedForm<frmTables> {
    Q_OBJECT
    friend class ui::SharedForm<frmTables>;

public:
    void cmdOkay_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    frmTables();
    void build() override;
    void Form_Load() override;
    // The 1..22 check of a rows or columns box: false (with the message, the
    // box reset to "1" and focused) when it fails.
    bool checkCount(QLineEdit* box);
    bool checkWidth();

    QLineEdit *txtRows = nullptr, *txtCol = nullptr, *txtWidth = nullptr;
    QCheckBox* chkCenter = nullptr;
    QPushButton *cmdOkay = nullptr, *cmdCancel = nullptr;
};

// The Insert Table command of an editor window: asks the dialog and inserts
// an empty table at the caret of `box` with the window's table builder;
// the caret then stands in the table's first cell.
void InsertTableCommand(richtext::RichTextBox& box, clsRTFtable& table);

} // namespace editor
