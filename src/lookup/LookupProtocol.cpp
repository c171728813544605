/*
 * Runs the shared look-up protocol. The exact statement is tried first, and exactly one row ends
 * the search at once. Otherwise the count statement decides between the not-found message and the
 * common search dialog over the list template. The dialog's pick is looked up again by its code. A
 * db::Error anywhere is shown through ShowDbError. Every failure returns no record.
 */
#include "LookupProtocol.h"

#include "frmSearch.h"

#include <db/error.h>
#include <platform/convert.h>
#include <platform/uihost.h>

namespace lookup {

void ShowDbError(const QString& description) {
    ui::MsgBox(description, ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
}

std::optional<db::Recordset> FindOne(const LookupSpec& plan, const QString& criteria) {
    try {
        db::Recordset exact = plan.exact.run();
        if (exact.rowCount() == 1) return exact;

        const db::Recordset count = plan.count.run();
        // A count statement without a row counts as no match.
        const double recCount = count.isEmpty() ? 0 : platform::Val(count.text(QStringLiteral("RecCount")));
        // Zero and negative counts both take this branch. For example, RecCount "0" gives 0, so
        // the message appears.
        if (!(recCount > 0)) {
            ui::MsgBox(QString::fromLatin1(kItemNotFound), ui::vbExclamation);
            return std::nullopt;
        }

        // The dialog is one shared instance, so caption, criteria and query are set again before
        // each Show. Otherwise it would keep the previous look-up's settings.
        frmSearch& dialog = frmSearch::instance();
        dialog.SearchCaption = plan.caption;
        dialog.Criteria = criteria;
        dialog.Query = plan.list;
        dialog.Show();
        if (!dialog.Valid()) return std::nullopt;

        db::Recordset found = plan.requery(dialog.ResultCode()).run();
        // A re-query that finds nothing is no success: nothing is copied.
        if (found.isEmpty()) return std::nullopt;
        // Puts the cursor on the first row, the one the caller copies its fields from.
        found.moveFirst();
        return found;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return std::nullopt;
    }
}

} // namespace lookup
