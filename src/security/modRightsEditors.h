#pragma once
// Pieces shared by the two rights editors (user rights and verification
// rights): the employee search and its grid, and the "|"-separated code
// texts they store.
#include <db/recordset.h>

#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
namespace grid {
class FlexGrid;
}

namespace security {

// The employees of the current department matching the typed text
// (spRadio_SearcRadioUsers with the trimmed CurrentRevenueIDCopy).
// Throws db::Error.
db::Recordset SearchRadioUsers(const QString& typed);

// Fills the users grid (one fixed row and one fixed column): a narrow fixed column, then "Employee Code",
// "Employee Name" and "Position" (widths 80, 1100, 3000, 2000 twips).
void FillUsersGrid(grid::FlexGrid& grid, const db::Recordset& users);

// The controls both editors start with, made on `window` into the editor's
// members: "1. Search User" (Frame1: txtEmployeeID, cmdSearch "...",
// txtEmployee read-only), the users grid grdUsers in fmeUsers (hidden) and
// "2. Select User Rights" (Frame2: lstRights, several marked at once, and
// chkSelectAll "Select &All"). The editor lays them out.
struct UserPickControls {
    QGroupBox*& Frame1;
    QLineEdit*& txtEmployeeID;
    QLineEdit*& txtEmployee;
    QPushButton*& cmdSearch;
    QGroupBox*& fmeUsers;
    grid::FlexGrid*& grdUsers;
    QGroupBox*& Frame2;
    QListWidget*& lstRights;
    QCheckBox*& chkSelectAll;
};
void MakeUserPickControls(QWidget* window, const UserPickControls& into);

// The codes of a stored text ("|1|4|12" -> 1, 4, 12): every non-empty piece
// between bars, blanks trimmed.
QStringList SplitCodes(const QString& stored);
// "|" before each code; the empty text for none.
QString JoinCodes(const QStringList& codes);

// A list item's code travels as its data (Qt::UserRole), kept whole.
QString ItemCode(const QListWidget& list, int row);
// Selects, for each code, the first item of the list with that code.
void SelectCodes(QListWidget& list, const QStringList& codes);
// The codes of the selected items, top to bottom.
QStringList SelectedCodes(const QListWidget& list);

} // namespace security
