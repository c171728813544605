#include "modRightsEditors.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <session/session.h>

#include <QListWidget>

namespace security {

db::Recordset SearchRadioUsers(const QString& typed) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearcRadioUsers"),
                    {platform::Trim(session().CurrentRevenueIDCopy), typed});
}

void FillUsersGrid(grid::FlexGrid& grid, const db::Recordset& users) {
    grid.Load({QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")},
              users.rowCount(), [&users](int row, int field) {
                  return field < users.fieldCount() ? db::Recordset::textOf(users.valueAt(row, field)) : QString();
              });
    const int widths[] = {80, 1100, 3000, 2000};
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, widths[c]);
}

QStringList SplitCodes(const QString& stored) {
    QStringList out;
    for (const QString& piece : stored.split(QLatin1Char('|'))) {
        const QString code = platform::Trim(piece);
        if (!code.isEmpty()) out << code;
    }
    return out;
}

QString JoinCodes(const QStringList& codes) {
    QString out;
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

} // namespace security
