/*
 * Links an exam of the current department to a result form format and maintains the department's
 * list of formats. The upper part searches for an exam, shows its saved format and saves a new
 * choice. The choice comes from the frmSearchFormFormats picker, which is read and written through
 * its static Criteria, FormatID and FormatName. The lower panel, opened by New Format or F10,
 * lists the formats in a grid. Add opens empty boxes for a new code, and a grid click loads a row
 * for Update. Both saves ask for protected-action confirmation, log a remark, reload the grid and
 * put the panel back in its idle state.
 */
#include "frmBuildFormFormats.h"
#include "ExamLookUp.h"

#include "EditorQueries.h"

#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
// Each remark goes to the activity log under the signed-in user's employee code.
void logRemark(const QString& remark) { ActivityLog().Update_LogFile(session().UserEmployeeCode, remark); }
} // namespace

// ---- frmBuildFormFormats ------------------------------------------------------------------

frmBuildFormFormats::frmBuildFormFormats()
    : Form(QStringLiteral("frmBuildFormFormats"), QStringLiteral("BUILD FILE: Result Form Formats")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(QStringLiteral("BUILD FILE: Result Form Formats"));
    setUnloadOnClose(true);
}

void frmBuildFormFormats::build() {
    auto* title = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Exam Form Formats"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    auto* exam = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Search Exam"));
    auto* el = new QHBoxLayout(exam);
    el->addWidget(txtExamID = ui::make<QLineEdit>(exam, QStringLiteral("txtExamID")));
    el->addWidget(cmdSearch = ui::make<QPushButton>(exam, QStringLiteral("cmdSearch"), QStringLiteral("...")));
    el->addWidget(txtExam = ui::make<QLineEdit>(exam, QStringLiteral("txtExam")), 1);
    txtExam->setReadOnly(true);
    auto* format = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Format Exam Result"));
    auto* fl = new QHBoxLayout(format);
    fl->addWidget(txtFormatID = ui::make<QLineEdit>(format, QStringLiteral("txtFormatID")));
    fl->addWidget(cmdFormat = ui::make<QPushButton>(format, QStringLiteral("cmdFormat"), QStringLiteral("...")));
    fl->addWidget(txtFormat = ui::make<QLineEdit>(format, QStringLiteral("txtFormat")), 1);
    txtFormat->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")));
    buttons->addWidget(cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")));
    buttons->addWidget(cmdNewFormat =
                           ui::make<QPushButton>(this, QStringLiteral("cmdNewFormat"), QStringLiteral("&New Format")));

    fmeAdd = ui::make<QGroupBox>(this, QStringLiteral("fmeAdd"), QStringLiteral("Format Exam Result"));
    auto* al = new QVBoxLayout(fmeAdd);
    grdExam = ui::make<grid::FlexGrid>(fmeAdd, QStringLiteral("grdExam"));
    al->addWidget(grdExam, 1);
    fraAddFormat = ui::make<QGroupBox>(fmeAdd, QStringLiteral("fraAddFormat"));
    auto* g = new QGridLayout(fraAddFormat);
    g->addWidget(new QLabel(QStringLiteral(" Code    :"), fraAddFormat), 0, 0);
    g->addWidget(txtNewFormatID = ui::make<QLineEdit>(fraAddFormat, QStringLiteral("txtNewFormatID")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" Format :"), fraAddFormat), 1, 0);
    g->addWidget(txtNewFormat = ui::make<QLineEdit>(fraAddFormat, QStringLiteral("txtNewFormat")), 1, 1);
    g->addWidget(chkActive = ui::make<QCheckBox>(fraAddFormat, QStringLiteral("chkActive"), QStringLiteral("&Active")),
                 2, 1);
    al->addWidget(fraAddFormat);
    auto* ab = new QHBoxLayout;
    ab->addWidget(cmdAdd = ui::make<QPushButton>(fmeAdd, QStringLiteral("cmdAdd"), QStringLiteral("&Add")));
    ab->addWidget(cmdUpdate = ui::make<QPushButton>(fmeAdd, QStringLiteral("cmdUpdate"), QStringLiteral("&Update")));
    ab->addWidget(cmdSaveFormat =
                      ui::make<QPushButton>(fmeAdd, QStringLiteral("cmdSaveFormat"), QStringLiteral("S&ave")));
    ab->addWidget(cmdCancelFormat =
                      ui::make<QPushButton>(fmeAdd, QStringLiteral("cmdCancelFormat"), QStringLiteral("Canc&el")));
    al->addLayout(ab);
    // The maintenance panel starts hidden; Update is shown only after a grid row is picked.
    fmeAdd->hide();
    cmdUpdate->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(exam);
    layout->addWidget(format);
    layout->addLayout(buttons);
    layout->addWidget(fmeAdd, 1);
    resize(560, 520);
    setScheme({}, {title});

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // Enter in the exam code box runs the same search as the "..." button.
    ui::onEnter(txtExamID, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdFormat, [this] { cmdFormat_Click(); });
    ui::onEnter(txtFormatID, [this] { action([this] { cmdFormat_Click(); }); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
    onClick(cmdNewFormat, [this] { cmdNewFormat_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdSaveFormat, [this] { cmdSaveFormat_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdCancelFormat, [this] { cmdCancelFormat_Click(); });
    on(grdExam, &grid::FlexGrid::Click, [this] { grdExam_Click(); });
}

void frmBuildFormFormats::Form_Load() { LoadFormFormats(); }

void frmBuildFormFormats::SearchExam(const QString& text) {
    const QString form = session().CurrentDeptForm;
    // Any department form other than the four named ones lists other-revenue items.
    int kind = suite::ListOtherRevenue;
    if (form == QLatin1String("CTSCAN")) kind = suite::ListCTExams;
    else if (form == QLatin1String("XRAY")) kind = suite::ListXRayExams;
    else if (form == QLatin1String("ULTRA")) kind = suite::ListUltrasoundExams;
    else if (form == QLatin1String("NUCLEAR")) kind = suite::ListNuclearExams;
    // A cancelled or empty pick leaves examID_ and examName_ as they were.
    if (const auto exam = PickExam(kind, text)) {
        examID_ = exam->code;
        examName_ = exam->name;
    }
}

void frmBuildFormFormats::cmdSearch_Click() {
    SearchExam(txtExamID->text());
    // The boxes are rewritten from the last picked exam. After a cancelled search, the typed text
    // gives way to the earlier exam, or to empty if no exam was ever picked.
    txtExamID->setText(examID_);
    txtExam->setText(examName_);
    showExamFormat();
}

void frmBuildFormFormats::showExamFormat() {
    const auto r = ExamFormFormat(txtExamID->text(), session().CurrentRevenueID);
    // An exam without a format shows none, so that no other exam's format is saved to it.
    txtFormatID->setText(r.isEmpty() ? QString() : r.text("FORMTYPE"));
    txtFormat->setText(r.isEmpty() ? QString() : r.text("FormDescription"));
}

void frmBuildFormFormats::cmdFormat_Click() {
    // The picker reads these statics when it loads and writes the code and name back before the
    // modal call returns; on Cancel they come back as set here.
    frmSearchFormFormats::Criteria = QStringLiteral("FORMATS");
    frmSearchFormFormats::FormatID = txtFormatID->text();
    frmSearchFormFormats::FormatName = txtFormat->text();
    ui::host().showModal(&frmSearchFormFormats::instance());
    txtFormatID->setText(frmSearchFormFormats::FormatID);
    txtFormat->setText(frmSearchFormFormats::FormatName);
}

void frmBuildFormFormats::cmdSave_Click() {
    // The exam box must still hold the exam last picked by search. A code typed over it without
    // searching is refused, e.g. box "X2" against examID_ "X1".
    if (txtExamID->text().trimmed().isEmpty() || txtExamID->text().trimmed() != examID_.trimmed()) {
        ui::MsgBox(QStringLiteral("Please select an exam first."), ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    // An empty format code passes this check and is saved as it stands.
    if (!txtFormatID->text().trimmed().isEmpty() && !FormFormatExists(txtFormatID->text().trimmed())) {
        ui::MsgBox(QStringLiteral("Format does not exist."), ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    SaveExamFormFormat(session().CurrentRevenueID, txtExamID->text(), txtFormatID->text());
    ui::MsgBox(QStringLiteral("Record Saved."), ui::vbInformation, QStringLiteral("Message"));
}

void frmBuildFormFormats::cmdNewFormat_Click() {
    fmeAdd->show();
    // Idle state: only Add is enabled, and the entry boxes stay disabled until Add or a grid
    // click.
    cmdSaveFormat->setEnabled(false);
    cmdUpdate->hide();
    fraAddFormat->setEnabled(false);
    cmdAdd->setEnabled(true);
}

void frmBuildFormFormats::cmdAdd_Click() {
    fraAddFormat->setEnabled(true);
    cmdAdd->setEnabled(false);
    cmdSaveFormat->setEnabled(true);
    txtNewFormatID->clear();
    txtNewFormat->clear();
    cmdUpdate->hide();
    txtNewFormatID->setEnabled(true);
    // New formats start out active.
    chkActive->setChecked(true);
}

void frmBuildFormFormats::grdExam_Click() {
    const int row = grdExam->Row();
    // Clicks on the fixed header rows, or on a grid with fewer than six columns, are ignored.
    if (row < grdExam->FixedRows() || grdExam->Cols() < 6) return;
    // Columns as LoadFormFormats binds them: 2 is the code, 3 the description, 5 the active flag
    // ("1" means active). Columns 1, 4 and 5 are given zero width there.
    const QString code = grdExam->TextMatrix(row, 2).trimmed();
    if (code.isEmpty()) return;
    cmdUpdate->show();
    txtNewFormatID->setText(code);
    txtNewFormat->setText(grdExam->TextMatrix(row, 3));
    chkActive->setChecked(grdExam->TextMatrix(row, 5).trimmed() == QLatin1String("1"));
    // Updates go by this code, so it is locked while an existing row is edited.
    txtNewFormatID->setEnabled(false);
    fraAddFormat->setEnabled(true);
}

// Only reports whether the code exists; nothing is loaded into the boxes.
bool frmBuildFormFormats::LoadFormFormat(const QString& code) { return FormFormatExists(code); }

void frmBuildFormFormats::cmdSaveFormat_Click() {
    if (txtNewFormatID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a format code."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    // The untrimmed box text is checked here, while the empty test above trims it.
    if (LoadFormFormat(txtNewFormatID->text())) {
        ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    // If the protected-action confirmation is refused, the save ends with nothing written.
    if (!security::ConfirmProtectedAction(nullptr)) return;
    AddFormFormat(txtNewFormatID->text(), txtNewFormat->text(), session().CurrentRevenueID, chkActive->isChecked());
    logRemark(QStringLiteral("Click Save new format: ") + txtNewFormat->text().trimmed() + QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Saving Completed."), ui::vbInformation, QStringLiteral("Notification"));
    txtNewFormatID->clear();
    txtNewFormat->clear();
    chkActive->setChecked(false);
    LoadFormFormats();
    // After the grid is reloaded with the new format, the panel goes back to its idle state.
    cmdNewFormat_Click();
}

void frmBuildFormFormats::cmdUpdate_Click() {
    // Update is shown only after a grid click, which locks the code box, so no existence check is
    // made here.
    if (!security::ConfirmProtectedAction(nullptr)) return;
    UpdateFormFormat(txtNewFormatID->text().trimmed(), txtNewFormat->text().trimmed(), chkActive->isChecked());
    logRemark(QStringLiteral("Click Update format: ") + txtNewFormat->text().trimmed() + QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Saving Completed."), ui::vbInformation, QStringLiteral("Notification"));
    txtNewFormatID->clear();
    txtNewFormat->clear();
    chkActive->setChecked(false);
    LoadFormFormats();
    cmdNewFormat_Click();
}

void frmBuildFormFormats::cmdCancelFormat_Click() {
    logRemark(QStringLiteral("Cancel BUILD FILE: Result Form Formats; "));
    // Cancel only hides the panel; its boxes and button states stay as they are until the next New
    // Format or Add.
    fmeAdd->hide();
}

void frmBuildFormFormats::LoadFormFormats() {
    const auto r = FormFormats(session().CurrentRevenueID, QString());
    // An empty result leaves the grid holding whatever it held before.
    if (r.isEmpty()) return;
    common::BindRecordset(*grdExam, r);
    // Zero widths hide columns 1, 4 and 5. Widths are set only for the columns the grid actually
    // has, up to six.
    const int widths[] = {100, 0, 800, 2500, 0, 0};
    for (int c = 0; c < grdExam->Cols() && c < 6; ++c) grdExam->setColWidth(c, widths[c]);
}

void frmBuildFormFormats::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10) {
        // F10 shows the panel without the button and box reset that New Format performs.
        fmeAdd->show();
        return;
    }
    Form::keyPressEvent(e);
}

void frmBuildFormFormats::reject() {
    // Escape or the title bar close also calls unloadForm, as Close does.
    QDialog::reject();
    unloadForm();
}

// ---- frmSearchFormFormats -----------------------------------------------------------------

frmSearchFormFormats::frmSearchFormFormats()
    : Form(QStringLiteral("frmSearchFormFormats"), QStringLiteral("Search List")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSearchFormFormats::build() {
    txtSearchStr = ui::make<QLineEdit>(this, QStringLiteral("txtSearchStr"));
    auto* frame = ui::make<QGroupBox>(this, QStringLiteral("fraDispWinFrame"), QStringLiteral("Records List"));
    grdDispWindow = ui::make<grid::FlexGrid>(frame, QStringLiteral("grdDispWindow"));
    (new QVBoxLayout(frame))->addWidget(grdDispWindow);
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtSearchStr);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(460, 380);
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdCancel, [this] { reject(); });
    on(grdDispWindow, &grid::FlexGrid::DblClick, [this] { cmdSelect_Click(); });
    ui::onEscape(txtSearchStr, [this] { reject(); });
}

void frmSearchFormFormats::Form_Load() {
    // The format code passed in becomes the starting search text.
    txtSearchStr->setText(FormatID);
    // "FILMS" lists the films of the current section (for an exam's supplies);
    // anything else the department's formats.
    const Session& s = session();
    const auto r = Criteria == QLatin1String("FILMS") ? SectionFilms(s.CurrentDeptForm, txtSearchStr->text())
                                                      : FormFormats(s.CurrentRevenueID, txtSearchStr->text());
    if (r.isEmpty()) {
        // Nothing found: no row to pick.
        grdDispWindow->setRows(grdDispWindow->FixedRows());
        return;
    }
    common::BindRecordset(*grdDispWindow, r);
    // Column 1 is hidden; columns 2 and 3 hold the code and name that Select reads back.
    const int widths[] = {100, 0, 1000, 3000, 100};
    for (int c = 0; c < grdDispWindow->Cols() && c < 5; ++c) grdDispWindow->setColWidth(c, widths[c]);
}

void frmSearchFormFormats::cmdSelect_Click() {
    // Without a data row, or with too few columns, the statics keep the caller's values. The
    // picker still closes as accepted.
    if (common::OnDataRow(*grdDispWindow) && grdDispWindow->Cols() > 3) {
        FormatID = grdDispWindow->TextMatrix(grdDispWindow->Row(), 2);
        FormatName = grdDispWindow->TextMatrix(grdDispWindow->Row(), 3);
    }
    accept();
    unloadForm();
}

void frmSearchFormFormats::reject() {
    QDialog::reject();
    unloadForm();
}

} // namespace editor
