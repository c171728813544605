// Requesting doctor, performing technologist, account and e-mail addresses
// of the out-patient window.
#include "frmOutPatient.h"

#include "RequestPanels.h"

#include "OutPatientQueries.h"

#include <common/clsFunction.h>
#include <suite/clsCodeSearch.h>
#include <common/gridbind.h>
#include <common/modColorLookup.h>
#include <lookup/DoctorCodeSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charging {

suite::clsCodeSearch& frmOutPatient::codeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

void frmOutPatient::cmdDoctor_Click() {
    if (!doctorBoxes_->LookUp(codeSearch())) return;
    grdTable->setEnabled(true);
    grid_->focusLines();
}

void frmOutPatient::txtDoctorID_Enter() {
    if (platform::Trim(txtDoctorID->text()) == QLatin1String("0") && session().DeptSetup.OutsideDoctors) {
        // An outside doctor's name is typed by hand.
        doctorBoxes_->KeepTypedCode();
        txtDoctor->setReadOnly(false);
        txtDoctor->clear();
        txtDoctor->setMaxLength(100);
        txtDoctor->setFocus();
        return;
    }
    txtDoctor->setReadOnly(true);
    cmdDoctor_Click();
}

void frmOutPatient::cmdRadCode_Click() { ShowTechnologists(*grdDoctors, *lblDoctors, *pctDoctors, txtRadTech->text()); }

void frmOutPatient::grdDoctors_Pick() { PickTechnologist(*grdDoctors, *txtRadTechID, *txtRadTech, *pctDoctors); }

void frmOutPatient::cmdAccount_Click() {
    suite::clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    QString code = txtAccountNum->text();
    const suite::clsCodeSearch::OwnWords quiet(search);
    // A look-up that ends without a company keeps the company fields; a
    // cancelled one reminds the user that the doctor comes first when the
    // doctor is still missing (with the doctor filled it says nothing), and
    // one that finds no company says so.
    if (!search.SearchListing(code, suite::ListCompanies)) {
        if (!search.Cancelled) lookup::SayNotOnFile(QStringLiteral("Account"), code);
        else if (platform::Trim(txtDoctorID->text()).isEmpty())
            ui::MsgBox(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::vbCritical,
                       QStringLiteral("DoctorId"));
        return;
    }
    txtAccount->setText(search.CompanyRecord.CompanyName);
    txtAccountNum->setText(search.CompanyRecord.ResultCode);
    if (grdTable->isVisible()) grdTable->setFocus();
    focusNextChild();
}

} // namespace charging
