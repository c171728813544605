/*
 * A modal form that loads one request, shows its patient and exam, lists the folder's exams in a
 * grid, and records either a loan or a return. Open stores the request number and runs loadRequest
 * once the window is loading. loadRequest fills the patient boxes and enables Save only for a
 * found request. It then loads the folder exams and asks for an open loan. If there is one, return
 * mode fills and locks the borrow frame; if not, server time is stamped into it and the return
 * frame is locked. Save confirms the acting user, gathers the marked folder rows, and calls
 * SaveReturn or SaveLoan before unloading.
 */
#include "frmBorrow.h"

#include "FilmQueries.h"

#include <common/gridbind.h>
#include <db/db.h>
#include <lookup/clsPatientInfo.h>
#include <lookup/clsRadioSearch.h>
#include <lookup/clsRequestSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace films {

namespace {
// eventFilter shows this hint while either name box has focus; both boxes also react to F2 and F3
// in build.
const QString kHint = QStringLiteral("Press <F2> for list of doctors, <F3> for list of Quorra Users, or type name.");

} // namespace

frmBorrow::frmBorrow()
    : FilmForm(QStringLiteral("frmBorrow"), QStringLiteral("Borrowed Films"), QStringLiteral("Borrowed Films"),
               QStringLiteral("Borrowed Films")) {}

void frmBorrow::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Borrowed Films")));
    auto* info = new QGridLayout;
    // The caption goes in grid column col*2 and the widget in col*2+1, so col 1 uses grid columns
    // 2 and 3. The file-number row places its widgets directly because its label is kept in
    // lblFileNum.
    auto add = [&](int row, int col, const QString& caption, QWidget* w) {
        info->addWidget(new QLabel(caption, this), row, col * 2);
        info->addWidget(w, row, col * 2 + 1);
    };
    txtIDNum = shownBox(this, "txtIDNum");
    txtFileNum = shownBox(this, "txtFileNum");
    txtName = shownBox(this, "txtName");
    txtAge = shownBox(this, "txtAge");
    txtSex = shownBox(this, "txtSex");
    txtBirthDate = shownBox(this, "txtBirthDate");
    txtExam = shownBox(this, "txtExam");
    txtRequestDate = shownBox(this, "txtRequestDate");
    txtRequestTime = shownBox(this, "txtRequestTime");
    txtRequestNum = shownBox(this, "txtRequestNum");
    add(0, 0, QStringLiteral("Admission #:"), txtIDNum);
    // Kept as a member so loadRequest can rename it to the department keyword plus " Num.", for
    // example "CTSCAN Num.".
    lblFileNum = ui::make<QLabel>(this, QStringLiteral("lblFileNum"), QStringLiteral("File Num."));
    info->addWidget(lblFileNum, 0, 2);
    info->addWidget(txtFileNum, 0, 3);
    add(1, 0, QStringLiteral("Name :"), txtName);
    add(1, 1, QStringLiteral("Age:"), txtAge);
    add(2, 0, QStringLiteral("Sex:"), txtSex);
    add(2, 1, QStringLiteral("Birth Date:"), txtBirthDate);
    add(3, 0, QStringLiteral("Exam Name:"), txtExam);
    add(3, 1, QStringLiteral("Trans #:"), txtRequestNum);
    add(4, 0, QStringLiteral("Request Date:"), txtRequestDate);
    add(4, 1, QStringLiteral("Time:"), txtRequestTime);
    root->addLayout(info);

    auto* frames = new QHBoxLayout;
    fraBorrow = ui::make<QGroupBox>(this, QStringLiteral("fraBorrow"), QStringLiteral("Borrow"));
    auto* bl = new QGridLayout(fraBorrow);
    txtBorrowedBy = ui::make<QLineEdit>(fraBorrow, QStringLiteral("txtBorrowedBy"));
    txtBorrowedBy->setMaxLength(50);
    txtBorrowerCode = ui::make<QLineEdit>(fraBorrow, QStringLiteral("txtBorrowerCode"));
    cmdSearchA = ui::make<QPushButton>(fraBorrow, QStringLiteral("cmdSearchA"), QStringLiteral("..."));
    txtLocation = ui::make<QLineEdit>(fraBorrow, QStringLiteral("txtLocation"));
    txtLocation->setMaxLength(50);
    txtBorrowedDate = shownBox(fraBorrow, "txtBorrowedDate");
    txtBorrowedTime = shownBox(fraBorrow, "txtBorrowedTime");
    bl->addWidget(new QLabel(QStringLiteral("Borrowed by:"), fraBorrow), 0, 0);
    bl->addWidget(txtBorrowedBy, 0, 1, 1, 3);
    bl->addWidget(txtBorrowerCode, 1, 1, 1, 2);
    bl->addWidget(cmdSearchA, 1, 3);
    bl->addWidget(new QLabel(QStringLiteral("Ward/ OPD :"), fraBorrow), 2, 0);
    bl->addWidget(txtLocation, 2, 1, 1, 3);
    bl->addWidget(new QLabel(QStringLiteral("Date:"), fraBorrow), 3, 0);
    bl->addWidget(txtBorrowedDate, 3, 1);
    bl->addWidget(new QLabel(QStringLiteral("Time:"), fraBorrow), 3, 2);
    bl->addWidget(txtBorrowedTime, 3, 3);
    frames->addWidget(fraBorrow);
    fraReturn = ui::make<QGroupBox>(this, QStringLiteral("fraReturn"), QStringLiteral("Return"));
    auto* rl = new QGridLayout(fraReturn);
    txtReturnedBy = ui::make<QLineEdit>(fraReturn, QStringLiteral("txtReturnedBy"));
    txtReturnedBy->setMaxLength(50);
    txtReturnedByCode = ui::make<QLineEdit>(fraReturn, QStringLiteral("txtReturnedByCode"));
    cmdSearchB = ui::make<QPushButton>(fraReturn, QStringLiteral("cmdSearchB"), QStringLiteral("..."));
    txtReturnDate = shownBox(fraReturn, "txtReturnDate");
    txtReturnTime = shownBox(fraReturn, "txtReturnTime");
    rl->addWidget(new QLabel(QStringLiteral(" Returned by:"), fraReturn), 0, 0);
    rl->addWidget(txtReturnedBy, 0, 1, 1, 3);
    rl->addWidget(txtReturnedByCode, 1, 1, 1, 2);
    rl->addWidget(cmdSearchB, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("Date:"), fraReturn), 2, 0);
    rl->addWidget(txtReturnDate, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("Time:"), fraReturn), 2, 2);
    rl->addWidget(txtReturnTime, 2, 3);
    frames->addWidget(fraReturn);
    root->addLayout(frames);

    auto* exams = ui::make<QGroupBox>(this, QStringLiteral("fraExams"), QStringLiteral("Patients Exams"));
    auto* el = new QVBoxLayout(exams);
    chkAll = ui::make<QCheckBox>(exams, QStringLiteral("chkAll"), QStringLiteral("Borrow by Folder"));
    grdExams = ui::make<grid::FlexGrid>(exams, QStringLiteral("grdExams"));
    // Seven columns, with fixed row 0 and fixed column 0. cmdSave reads column 1 of each marked
    // row as a folder request number.
    grdExams->setCols(7);
    grdExams->setRows(1);
    grdExams->setFixedRows(1);
    grdExams->setFixedCols(1);
    el->addWidget(chkAll);
    el->addWidget(grdExams, 1);
    root->addWidget(exams, 1);

    root->addLayout(buttonRow(this, {{&cmdSave, "cmdSave", "&Save"}, {&cmdClose, "cmdClose", "&Close"}}));
    sbar = ui::make<QStatusBar>(this, QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(false);
    sbarPanel1 = ui::make<QLabel>(sbar, QStringLiteral("sbarPanel1"));
    sbar->addWidget(sbarPanel1, 1);
    root->addWidget(sbar);
    resize(820, 640);

    // Ticking or clearing "Borrow by Folder" sets every data row's mark to match the box.
    onClick(chkAll, [this] { MarkFolderExams(); });
    on(grdExams, &grid::FlexGrid::Click, [this] { grdExams_Click(); });
    for (QLineEdit* box : {txtBorrowedBy, txtReturnedBy}) {
        box->installEventFilter(this);
        ui::onKeyDown(box, [this, box](int& key, int) {
            // F1 + 1 and F1 + 2 are F2 (doctors) and F3 (users), as the hint says. The key is
            // copied before it is zeroed so the box does not handle it. The picker then runs
            // through ui::guard.
            if (key == ui::vbKeyF1 + 1 || key == ui::vbKeyF1 + 2) {
                const int k = key;
                key = 0;
                ui::guard(this, [this, box, k] { pickName(box, k); });
            }
        });
    }
    ui::onEnter(txtBorrowedBy, [this] { txtLocation->setFocus(); });
    ui::onEnter(txtBorrowerCode, [this] {
        // Only the code "0" unlocks the name box for free typing. Any other code does nothing on
        // Enter; doctors are found through the "..." button.
        if (txtBorrowerCode->text() != QLatin1String("0")) return;
        txtBorrowedBy->setEnabled(true);
        txtBorrowedBy->setReadOnly(false);
        txtBorrowedBy->setFocus();
    });
    onClick(cmdSearchA, [this] {
        const suite::clsCodeSearch::OwnWords quiet(session().CodeSearch.get());
        if (!FindBorrowerDoctor(txtBorrowerCode->text().trimmed()))
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation, messageTitle());
    });
    // The return code is looked up by the button or by Enter. A failed lookup here shows no
    // message, unlike the borrower's button.
    onClick(cmdSearchB, [this] { FindReturnerDoctor(txtReturnedByCode->text()); });
    ui::onEnter(txtReturnedByCode,
                [this] { ui::guard(this, [this] { FindReturnerDoctor(txtReturnedByCode->text()); }); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

// The name boxes show the look-up hint in the status bar while they have the focus.
bool frmBorrow::eventFilter(QObject* watched, QEvent* e) {
    // Filtering applies only to the two name boxes. Every event, theirs included, is still passed
    // on to FilmForm.
    if ((watched == txtBorrowedBy || watched == txtReturnedBy) && sbarPanel1) {
        if (e->type() == QEvent::FocusIn) sbarPanel1->setText(kHint);
        if (e->type() == QEvent::FocusOut) sbarPanel1->clear();
    }
    return FilmForm::eventFilter(watched, e);
}

void frmBorrow::Open(const QString& request) {
    auto& w = instance();
    w.RequestNum = request;
    // Focus is set after loadRequest because ReturnMode, which picks the box, is only known once
    // the loan has been queried.
    w.showAfterLoading([&w] {
        w.loadRequest();
        // The first activation puts the focus where the user starts.
        (w.ReturnMode ? w.txtReturnedBy : w.txtBorrowedBy)->setFocus();
    });
}

void frmBorrow::loadRequest() {
    const Session& s = session();
    // The server clock, not the local one, stamps the borrow or return date and time.
    const QDateTime now = db::serverNow();
    lblFileNum->setText(s.CurrentDeptForm + QStringLiteral(" Num."));
    lookup::clsRequestSearch request;
    request.RevenueID = s.CurrentRevenueID;
    if (request.Validate(RequestNum)) {
        lookup::clsPatientInfo patient;
        if (patient.Search(request.HospNum(), {}, {}, {})) {
            txtName->setText(patient.LastName() + QStringLiteral(", ") + patient.FirstName() + QLatin1Char(' ') +
                             patient.MiddleName());
            txtAge->setText(patient.Age());
            txtBirthDate->setText(patient.BirthDate());
            txtSex->setText(patient.Sex());
            const QString form = s.CurrentDeptForm;
            // The file number follows the department keyword. A keyword not listed here leaves the
            // box empty.
            txtFileNum->setText(form == QLatin1String("XRAY")      ? patient.XRayNum()
                                : form == QLatin1String("CTSCAN")  ? patient.CTNum()
                                : form == QLatin1String("ULTRA")   ? patient.UltraNum()
                                : form == QLatin1String("MRI")     ? patient.MRINum()
                                : form == QLatin1String("MAMMO")   ? patient.MAMMONum()
                                : form == QLatin1String("OBULTRA") ? patient.OBNum()
                                : form == QLatin1String("NUCLEAR") ? patient.NucNum()
                                                                   : QString());
        }
        txtIDNum->setText(request.IdNum());
        txtExam->setText(request.Exam());
        txtRequestDate->setText(request.TransDate());
        txtRequestTime->setText(request.TransTime());
        txtRequestNum->setText(request.RequestNum());
    }
    // Nothing can be lent or returned for a request that is not found.
    cmdSave->setEnabled(!txtRequestNum->text().trimmed().isEmpty());
    // Folder exams load even when the request was not found.
    LoadExamsPerFolder();

    const db::Recordset loan = LoadBorrowedFilm(s.CurrentRevenueID, RequestNum);
    // Any row for this revenue ID and request means an open loan, so the form switches to taking
    // the films back.
    ReturnMode = !loan.isEmpty();
    // Formats in the style "mm/dd/yyyy" and "hh:mm AM/PM", giving a time such as "09:05 PM".
    const QString date = platform::Format(now, QStringLiteral("mm/dd/yyyy")),
                  time = platform::Format(now, QStringLiteral("hh:mm AM/PM"));
    if (!ReturnMode) {
        txtBorrowedDate->setText(date);
        txtBorrowedTime->setText(time);
        fraReturn->setEnabled(false);
        return;
    }
    txtBorrowedBy->setText(loan.text("BorrowedBy"));
    txtLocation->setText(loan.text("Location"));
    // A null BorrowedDate leaves the borrow date and time boxes as they are.
    if (!loan.isNull(QStringLiteral("BorrowedDate"))) {
        const QDateTime lent = loan.toDateTime(QStringLiteral("BorrowedDate"));
        txtBorrowedDate->setText(platform::Format(lent, QStringLiteral("mm/dd/yyyy")));
        txtBorrowedTime->setText(platform::Format(lent, QStringLiteral("hh:mm AM/PM")));
    }
    const QString byFolder = loan.text("byfolder").trimmed();
    // The stored flag is trimmed and counts as set only for "1" or "true" in any case. Anything
    // else, empty included, clears the box.
    chkAll->setChecked(byFolder == QLatin1String("1") ||
                       byFolder.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    // This sets every row's mark to the restored "by folder" state before the return is saved.
    MarkFolderExams();
    RestoreFolderMarks();
    txtReturnDate->setText(date);
    txtReturnTime->setText(time);
    fraBorrow->setEnabled(false);
}

void frmBorrow::FormatExamGrid() {
    grdExams->Clear();
    setExamWidths();
}

// This is reapplied after each bind in LoadExamsPerFolder, so bound data shows with these widths.
void frmBorrow::setExamWidths() { setColWidths(*grdExams, {500, 0, 0, 3000, 2000, 3000, 0}); }

void frmBorrow::LoadExamsPerFolder() {
    const db::Recordset r = ExamsPerFolder(RequestNum, session().CurrentRevenueID);
    // An empty result returns before FormatExamGrid, so the grid is not cleared.
    if (r.isEmpty()) return;
    FormatExamGrid();
    common::BindRecordset(*grdExams, r);
    setExamWidths();
}

bool frmBorrow::rowSelected(int row) const { return folderRowMarked(*grdExams, row); }

void frmBorrow::selectRow(int row, bool on) { markFolderRow(*grdExams, row, on); }

void frmBorrow::MarkFolderExams() {
    for (int r = 1; r < grdExams->Rows(); ++r) selectRow(r, chkAll->isChecked());
}

// A row stays marked only if it is marked now and "by folder" is ticked. With the box clear, every
// mark is removed.
void frmBorrow::RestoreFolderMarks() {
    for (int r = 1; r < grdExams->Rows(); ++r) selectRow(r, rowSelected(r) && chkAll->isChecked());
}

void frmBorrow::grdExams_Click() {
    const int row = grdExams->Row();
    // Clicks on the header row 0, or with no valid row, are ignored.
    if (row < 1 || row >= grdExams->Rows()) return;
    // Clicking an unmarked row makes it the only marked row. Clicking a marked row unmarks just
    // that row.
    if (!rowSelected(row)) {
        for (int r = 1; r < grdExams->Rows(); ++r) selectRow(r, r == row);
    } else {
        selectRow(row, false);
    }
    // This selects the clicked row from column 1 to the last column.
    grdExams->setCol(1);
    grdExams->setRowSel(row);
    grdExams->setColSel(grdExams->Cols() - 1);
}

void frmBorrow::pickName(QLineEdit* box, int key) {
    QString name;
    if (key == ui::vbKeyF1 + 1) {
        // With no code search in the session, F2 does nothing.
        if (!session().CodeSearch) return;
        auto& search = *session().CodeSearch;
        search.SearchMode = true;
        QString criteria;
        // A false return from SearchListing, which includes a cancelled list, leaves the box
        // unchanged.
        if (!search.SearchListing(criteria, suite::ListDoctors)) return;
        const auto& d = search.DoctorRecord;
        name = d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName;
    } else {
        lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
        searcher.RevenueID = session().CurrentRevenueID;
        // Returns without change when the listing fails or no employee was chosen.
        if (!searcher.SearchListing(QString(), 203, 1) || !searcher.Employee()) return;
        const auto* e = searcher.Employee();
        name = e->LastName + QStringLiteral(", ") + e->FirstName + QLatin1Char(' ') + e->MiddleName;
    }
    box->setText(name);
    // Only the borrower box moves on to the location; the return name box keeps the focus.
    if (box == txtBorrowedBy) txtLocation->setFocus();
}

bool frmBorrow::findDoctor(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox) {
    if (!session().CodeSearch) return false;
    auto& search = *session().CodeSearch;
    search.SearchMode = true;
    QString criteria = code;
    // The typed code is passed as the search criteria. A failed search leaves both boxes untouched
    // and returns false.
    if (!search.SearchListing(criteria, suite::ListDoctors)) return false;
    const auto& d = search.DoctorRecord;
    codeBox->setText(d.ResultCode);
    // The code box gets the doctor's ResultCode, and the name box gets "DR. <last>, <first>"
    // without the middle name.
    nameBox->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    return true;
}

bool frmBorrow::FindBorrowerDoctor(const QString& code) { return findDoctor(code, txtBorrowerCode, txtBorrowedBy); }
bool frmBorrow::FindReturnerDoctor(const QString& code) { return findDoctor(code, txtReturnedByCode, txtReturnedBy); }

void frmBorrow::cmdSave_Click() {
    const bool byFolder = chkAll->isChecked();
    QString request = txtRequestNum->text().trimmed();
    QString acting;
    // If confirmation fails, nothing is saved and the form stays open. On success, acting receives
    // the user recorded as employee.
    if (!security::ConfirmProtectedAction(&acting)) return;
    QStringList folder;
    // In folder mode, each marked row's column 1 is collected in grid order, and the saved request
    // becomes the last one. Marked rows holding "R1" and "R2" give folder "R1|R2" and request
    // "R2".
    if (byFolder)
        for (int r = 1; r < grdExams->Rows(); ++r)
            if (rowSelected(r)) {
                folder << grdExams->TextMatrix(r, 1).trimmed();
                request = folder.last();
            }
    const Session& s = session();
    Loan loan;
    loan.revenueID = s.CurrentRevenueID;
    loan.request = request;
    loan.employee = acting;
    // A return saves only the name, code, request and employee. Location and the folder list
    // travel only with a loan.
    if (ReturnMode) {
        loan.name = txtReturnedBy->text();
        loan.code = txtReturnedByCode->text();
        SaveReturn(loan, s.CurrentDeptForm, QStringLiteral("SAVE RETURNED FILM; IDNUM:") + txtIDNum->text());
        ui::MsgBox(QStringLiteral("SAVING RETURNED FILM COMPLETED."), ui::vbInformation);
    } else {
        loan.name = txtBorrowedBy->text();
        loan.location = txtLocation->text();
        loan.code = txtBorrowerCode->text();
        loan.byFolder = byFolder;
        loan.folderRequests = folder.join(QLatin1Char('|'));
        SaveLoan(loan, s.CurrentDeptForm, QStringLiteral("SAVE BORROWED FILM; IDNUM:") + txtIDNum->text());
        ui::MsgBox(QStringLiteral("SAVING BORROWED FILM COMPLETED."), ui::vbInformation);
    }
    common::LogActivity(QStringLiteral("Click Save; "));
    // The window unloads after either save.
    unloadForm();
}

void frmBorrow::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Borrowed Films; "));
    unloadForm();
}

} // namespace films
