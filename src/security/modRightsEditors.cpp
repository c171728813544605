/*
 * Builds the employee-search controls shared by the two rights editors and fills their users grid.
 * It also converts between the stored "|"-prefixed code text and a multi-select list whose items
 * carry their codes as Qt::UserRole data. An editor reads the stored text with SplitCodes and
 * marks the matching items with SelectCodes. On save it writes JoinCodes(SelectedCodes(list)).
 * Codes stay whole on the way round because each match compares the full data text.
 */
#include "modRightsEditors.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <session/session.h>

#include <platform/kit.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

db::Recordset SearchRadioUsers(const QString& typed) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearcRadioUsers"),
                    {platform::Trim(session().CurrentRevenueIDCopy), typed});
}

void FillUsersGrid(grid::FlexGrid& grid, const db::Recordset& users) {
    grid.Load({QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")},
              users.rowCount(), [&users](int row, int field) {
                  // Columns beyond the recordset's fields come out blank instead of reading past
                  // its end.
                  return field < users.fieldCount() ? db::Recordset::textOf(users.valueAt(row, field)) : QString();
              });
    const int widths[] = {80, 1100, 3000, 2000};
    // Column 0 is the fixed column set up in MakeUserPickControls, and the loop covers exactly the
    // four entries of widths.
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, widths[c]);
}

QStringList SplitCodes(const QString& stored) {
    QStringList out;
    // Splitting "|1| |4" gives "", "1", " " and "4". The empty and blank pieces are dropped,
    // leaving 1 and 4.
    for (const QString& piece : stored.split(QLatin1Char('|'))) {
        const QString code = platform::Trim(piece);
        if (!code.isEmpty()) out << code;
    }
    return out;
}

QString JoinCodes(const QStringList& codes) {
    QString out;
    // Codes {"1", "4"} give "|1|4". A code that holds "|" or surrounding blanks would not come
    // back unchanged from SplitCodes.
    for (const QString& c : codes) out += QLatin1Char('|') + c;
    return out;
}

QString ItemCode(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void SelectCodes(QListWidget& list, const QStringList& codes) {
    for (const QString& code : codes) {
        for (int i = 0; i < list.count(); ++i) {
            // The comparison is whole-string, so code "1" does not select an item whose code is
            // "12". A code with no matching item is skipped. Items already selected stay selected,
            // because nothing here clears them.
            if (ItemCode(list, i) == code) {
                list.item(i)->setSelected(true);
                break;
            }
        }
    }
}

QStringList SelectedCodes(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) out << ItemCode(list, i);
    return out;
}

void MakeUserPickControls(QWidget* window, const UserPickControls& into) {
    auto* frame1 = ui::make<QGroupBox>(window, QStringLiteral("Frame1"), QStringLiteral("1. Search User"));
    auto* code = ui::make<QLineEdit>(frame1, QStringLiteral("txtEmployeeID"));
    // Caps the typed employee code at 20 characters.
    code->setMaxLength(20);
    auto* name = ui::make<QLineEdit>(frame1, QStringLiteral("txtEmployee"));
    name->setReadOnly(true);
    auto* search = ui::make<QPushButton>(frame1, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    auto* l1 = new QGridLayout(frame1);
    l1->addWidget(ui::make<QLabel>(frame1, QStringLiteral("lblEmployeeCode"), QStringLiteral("Employee Code")), 0, 0);
    l1->addWidget(code, 0, 1);
    l1->addWidget(search, 0, 2);
    l1->addWidget(ui::make<QLabel>(frame1, QStringLiteral("lblEmployeeName"), QStringLiteral("Employee Name")), 1, 0);
    l1->addWidget(name, 1, 1, 1, 2);

    auto* users = ui::make<QGroupBox>(window, QStringLiteral("fmeUsers"), QStringLiteral("User"));
    auto* usersGrid = ui::make<grid::FlexGrid>(users, QStringLiteral("grdUsers"));
    usersGrid->setCols(4);
    usersGrid->setFixedCols(1);
    usersGrid->setSelectionMode(grid::flexSelectionByRow);
    (new QVBoxLayout(users))->addWidget(usersGrid);
    // The grid's box starts hidden, and the editor decides when to show it.
    users->setVisible(false);

    auto* frame2 = ui::make<QGroupBox>(window, QStringLiteral("Frame2"), QStringLiteral("2. Select User Rights"));
    auto* rights = ui::make<QListWidget>(frame2, QStringLiteral("lstRights"));
    rights->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* all = ui::make<QCheckBox>(frame2, QStringLiteral("chkSelectAll"), QStringLiteral("Select &All"));
    auto* l2 = new QVBoxLayout(frame2);
    l2->addWidget(rights);
    l2->addWidget(all);

    // The fields are references to the editor's pointer members. These assignments therefore set
    // the editor's own members even though into is const.
    into.Frame1 = frame1;
    into.txtEmployeeID = code;
    into.txtEmployee = name;
    into.cmdSearch = search;
    into.fmeUsers = users;
    into.grdUsers = usersGrid;
    into.Frame2 = frame2;
    into.lstRights = rights;
    into.chkSelectAll = all;
}

} // namespace security
