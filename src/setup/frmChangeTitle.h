#pragma once
// "Doctor's Title and Position": the title (position) and the name extension
// of a doctor tagged as a reader. A look-up loads the reader's two texts and
// enables Save; Save stores them for that reader with an audit row naming the
// old and new texts, then empties the window for the next look-up.
//
// Calling order: Show() opens the window modally; nothing is set before and
// nothing is read back.
#include <common/Form.h>

class QLineEdit;
class QPushButton;

namespace setup {

class frmChangeTitle : public common::Form, public ui::SharedForm<frmChangeTitle> {
    Q_OBJECT
    friend class ui::SharedForm<frmChangeTitle>;

public:
    static void Show();

private:
    frmChangeTitle();
    void build() override;
    void Form_Load() override;
    void cmdDoctor_Click();
    void cmbSave_Click();

    QLineEdit *txtDoctorID = nullptr, *txtDoctor = nullptr, *txtTitle = nullptr, *Text1 = nullptr;
    QPushButton *cmdDoctor = nullptr, *cmbSave = nullptr;

    QString loadedCode_, oldTitle_, oldExtension_; // the reader loaded by the last look-up
};

} // namespace setup
