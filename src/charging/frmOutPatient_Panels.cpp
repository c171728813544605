// The window's side panels: the visit's clinical reason, the foundation
// flag, the sponsor-fund check and viewer, and the supplies of the exams.
#include "frmOutPatient.h"

#include "OutPatientQueries.h"
#include "clsPDAF.h"
#include "frmPDAF.h"

#include <lookup/Statement.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_Lookups.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <algorithm>

namespace charging {

// The grid's columns by name.
using OutCol = OutPatientColumn;

namespace panels_detail {
QString backticked(const QString& s) { return platform::Trim(lookup::Backticked(s)); }
} // namespace panels_detail

void frmOutPatient::GetDiagnosis() {
    // While an opener has not filled the visit box yet, its IdNum names the visit.
    const QString visit = txtOPDNo->text().isEmpty() ? IdNum : txtOPDNo->text();
    const auto r = outpatient::BriefHistory(visit, panels_detail::backticked(txtReason->text()),
                                            panels_detail::backticked(txtBriefHistory->toPlainText()));
    if (r.isEmpty()) return;
    auto field = [&r](const char* f) { return lookup::Backticked(r.text(QLatin1String(f))); };
    ChiefComplaint = field("ChiefComplaint");
    AdmDiagnosis = field("AdmDiagnosis");
    txtDiagnosis->setText(ChiefComplaint);
    if (!field("Reason").isEmpty()) txtReason->setText(field("Reason"));
    if (!field("SurgicalReason").isEmpty()) txtBriefHistory->setPlainText(field("SurgicalReason"));
}

// The request header's checks before a save: chief complaint (where the
// department enforces it), a registered doctor code or "0", a doctor's name.
// Each refusal says why and puts the focus on the box at fault.
bool frmOutPatient::HeaderChecked(bool printing) {
    const Session& s = session();
    const QString title = printing ? QStringLiteral("Message") : windowTitle();
    if (s.DeptSetup.ImagingReason && txtOPDNo->text() != QLatin1String("CASH")) {
        GetDiagnosis();
        if (platform::Trim(txtReason->text()).isEmpty()) {
            SayNoReason(txtReason, printing ? QStringLiteral("MESSAGE") : windowTitle());
            return false;
        }
    }
    if (txtDoctorID->text() != QLatin1String("0") && !common::IsCoDoctor(txtDoctorID->text())) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor code."), ui::vbInformation, title);
        txtDoctorID->setFocus();
        return false;
    }
    if (platform::Trim(txtDoctor->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor name."), ui::vbInformation, QStringLiteral("Message"));
        txtDoctor->setFocus();
        return false;
    }
    return true;
}

bool frmOutPatient::isVerbenaPatient(const QString& idNum) { return outpatient::VerbenaVisit(platform::Trim(idNum)); }

QString frmOutPatient::GetBusinessClass(const QString& idNum) {
    return outpatient::BusinessClass(platform::Trim(idNum));
}

void frmOutPatient::CheckFundBalance(bool ShowMessage) {
    if (txtOPDNo->text().isEmpty()) txtOPDNo->setText(IdNum);
    if (txtHospNo->text().isEmpty()) txtHospNo->setText(HospNum);
    if (!CheckFundCompany(platform::Trim(txtOPDNo->text()))) {
        cmdCDF->hide();
        frdepartment->hide();
        return;
    }
    clsPDAF fund;
    fund.HospNum = platform::Trim(txtHospNo->text());
    fund.IdNum = IdNum;
    fund.DeptID = session().CurrentRevenueID;
    fund.Show_FundBalance();
    if (!fund.OutputFundBalance().isZero()) {
        for (QPushButton* b : {cmdSave, cmdPrint}) {
            b->show();
            b->setEnabled(true);
        }
        cmdCDF->show();
        cmdCDF->setEnabled(true);
    } else {
        if (ShowMessage)
            ui::MsgBox(
                QStringLiteral("Cannot post charges, CDF Balance is 0.00 or Cost Center is not applicable for the "
                               "Fund.Contact Credit and Collection for Information"),
                ui::vbExclamation);
        cmdSave->hide();
        cmdPrint->hide();
    }
    // With unified sections a fund patient's request may be charged to any
    // of the user's active sections: one button per section, the current one set.
    Session& s = session();
    if (!s.DeptSetup.UnifiedSections) return;
    const int index =
        common::ShowDepartmentOptions(int(optDepartment.size()) - 1, [this](int i) { return optDepartment[i]; });
    frdepartment->show();
    // Marking the current section is not a user's click: it reloads nothing.
    if (QRadioButton* o = optDepartment.value(index)) {
        const QSignalBlocker quiet(o);
        o->setChecked(true);
    }
}

void frmOutPatient::cmdCDF_Click() {
    if (!CheckFundCompany(platform::Trim(txtOPDNo->text()))) return;
    frmPDAF& f = frmPDAF::instance();
    f.HospNum = platform::Trim(txtHospNo->text());
    f.IdNum = platform::Trim(txtOPDNo->text());
    f.Show();
}

// ---- Supplies of the exams -------------------------------------------------------------------

void frmOutPatient::SaveBuildSupplies(const QString& ExamCode, const QString& RevenueID, int ExamRow) {
    const auto r = outpatient::BuildSupplies(RevenueID, ExamCode);
    if (r.isEmpty()) return;
    grdSupplies->setRows(SuppliesRowCount + r.RecordCount() + 1);
    static const char* const fields[] = {"RevenueID", "ItemID",        "Itemdesc", "Quantity",
                                         "Location",  "InventoryCode", "ExamCode"};
    for (int i = 0; i < r.RecordCount(); ++i) {
        const int row = SuppliesRowCount + 1 + i;
        for (int c = 0; c < 7; ++c) grdSupplies->setTextMatrix(row, c + 1, r.textAt(i, QLatin1String(fields[c])));
        grdSupplies->setTextMatrix(row, SupplyColumn::ExamRow, QString::number(ExamRow));
    }
    SuppliesRowCount += r.RecordCount();
}

void frmOutPatient::ClearExamSupplies(int ExamRow) {
    for (int r = 1; r < grdSupplies->Rows(); ++r)
        if (grdSupplies->TextMatrix(r, SupplyColumn::ExamRow) == QString::number(ExamRow))
            for (int c = 1; c <= 8; ++c) grdSupplies->setTextMatrix(r, c, QString());
}

void frmOutPatient::LoadRequestSupplies() {
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (!platform::Trim(grdTable->TextMatrix(r, OutCol::Code)).isEmpty())
            SaveBuildSupplies(grdTable->TextMatrix(r, OutCol::Code), grdTable->TextMatrix(r, OutCol::Department), r);
}

void frmOutPatient::SuppliesAfterEntry() {
    const Session& s = session();
    const int row = grdTable->Row();
    if (!s.DeptSetup.FilmStockCard || grdTable->Col() != OutCol::Department || row < 2) return;
    if (grdTable->TextMatrix(row - 1, OutCol::Department) != s.CurrentRevenueID) return;
    ClearExamSupplies(row - 1);
    SaveBuildSupplies(grdTable->TextMatrix(row - 1, OutCol::Code), s.CurrentRevenueID, row - 1);
}

void frmOutPatient::cmdSupplies_Click() {
    if (fraSupplies->isVisible()) {
        fraSupplies->hide();
        return;
    }
    // Below the title band at the window's left edge (top 1110, left 60
    // twips), across the window and no lower than its bottom.
    const int left = platform::px(60), top = platform::px(1110);
    const int height = std::min(platform::px(4200), this->height() - top - left);
    fraSupplies->setGeometry(left, top, width() - 2 * left, std::max(height, fraSupplies->minimumSizeHint().height()));
    fraSupplies->show();
    fraSupplies->raise();
}

} // namespace charging
