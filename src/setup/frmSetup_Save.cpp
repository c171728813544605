// The set-up window's save of the department's row.
#include "SetupBindings.h"
#include "WorkstationOptions.h"
#include "frmSetup.h"

#include <common/ModFunc_DeptSetup.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <security/modUserRights.h>
#include <session/session.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace setup {

// Checks the edit count, asks the confirmation the department requires, then
// stores the row, the unified-sections switch of every row and the
// zero-on-hand switch in one transaction. Only after that does the session
// take the stored row, so a refused or failed save leaves the database, the
// registry and the session as they were.
void frmSetup::SaveSetup() {
    Session& s = session();
    const int resultEdit = platform::CInt(platform::Trim(txtResultEdit->text()));
    QString acting;
    if (!security::ConfirmProtectedAction(&acting)) return;

    SetupValues row = rowFromControls();
    row.insert(QStringLiteral("ResultEdit"), QString::number(resultEdit));
    SaveSetupRow(row, acting);

    for (int i = 1; i < optByDepartment.size(); ++i)
        if (optByDepartment[i]->isChecked())
            platform::SaveSetting(kRegApp, QStringLiteral("LOGINSETTINGS"), QStringLiteral("VizivedurDepartment"),
                                  QString::number(i));
    const QString code = s.CurrentRevenueID;
    common::LoadRadioSetup(code);
    common::LoadDeptMarkUp(code);
    security::ApplyUserRights();
    ui::MsgBox(QStringLiteral("Record has been successfully saved. Press OK to continue."), ui::vbOKOnly);
}

// The department's row as the window shows it (the edit count aside).
SetupValues frmSetup::rowFromControls() const {
    const Session& s = session();
    SetupValues v;
    const auto put = [&v](const char* column, const QString& value) { v.insert(QLatin1String(column), value); };
    const auto pick = [](std::initializer_list<std::pair<QRadioButton*, const char*>> group, const QString& none) {
        for (const auto& [option, code] : group)
            if (option->isChecked()) return QString::fromLatin1(code);
        return none;
    };
    put("Department", s.CurrentRevenueID);
    put("CashBasis", pick({{rbtnCashRate, "1"}, {rbtnOPDRate, "2"}, {rbtnSocRate, "3"}}, QStringLiteral("2")));
    put("company", pick({{rbtnCompanyEnabled, "1"},
                         {rbtnCompanyDisabled, "2"},
                         {rbtnRateH, "3"},
                         {rbtnSocialized, "4"},
                         {optHmoRates, "5"}},
                        QStringLiteral("2")));
    put("FileNoSetup", pick({{optPerSection, "1"}, {OptAll, "0"}}, QString()));
    put("CancelRequestByStatus",
        pick({{optCancelStatusDraft, "2"}, {optCancelStatusPending, "1"}}, s.DeptSetup.CancelRequestByStatus));
    put("PACSProvider", pick({{optQuorra, "QUORRA"}, {optSiemens, "URL"}}, QString()));
    const auto flag = [](const QCheckBox* b) {
        return b->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    };
    put("Pacs", flag(findChild<QCheckBox*>(QStringLiteral("chkEnablePACS"))));
    for (const FlagBox& b : flagBoxes()) put(b.column, flag(box(b.box)));
    for (const TextBox& t : textBoxes()) put(t.column, findChild<QLineEdit*>(QLatin1String(t.box))->text());
    put("CompanyMarkUp", txtCompanyMarkup->text());
    put("FileNumber", txtFileNo->text());
    put("FileNoPrefix", txtPrefix->text());
    put("HMOFileNum", txtHMOFileNum->text());
    put("CashFileNum", txtCashFileNum->text());
    put("VerbenaFileNum", txtVerbenaFileNum->text());
    put("BeyondRegHrsFrom", timeText(dtRegFrom->dateTime()));
    put("BeyondRegHrsTo", timeText(dtRegTo->dateTime()));
    return v;
}

} // namespace setup
