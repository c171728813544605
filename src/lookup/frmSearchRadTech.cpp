/*
 * Implements the radiographer picker. setSearchText applies the scheme, fills the box and searches
 * at once, while Show only shows the dialog modally. Callers therefore set the target and the text
 * before Show. Rows come from SelectRadTechs with the search text. A pick writes the code and name
 * into the window named by the hidden indicator, then accepts; the dialog keeps no result of its
 * own.
 */
#include "frmSearchRadTech.h"

#include "LookupQueries.h"

#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace lookup {

frmSearchRadTech::frmSearchRadTech()
    : PickList(QStringLiteral("frmSearchRadTech"), QStringLiteral("Search Radiographer"),
               {.title = QStringLiteral("Search Radiographer (Rad.Tech.)  "),
                .searchFrame = QStringLiteral("Search"),
                .searchButton = true,
                .totalLabel = true}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSearchRadTech::setIndicator(const QString& target) { lblIndicator->setText(target); }

// The row is unused. The label is never laid out and only holds the target window's name for pick.
void frmSearchRadTech::buildButtonRow(QHBoxLayout*) {
    lblIndicator = ui::make<QLabel>(this, QStringLiteral("lblIndicator"));
    lblIndicator->setVisible(false);
}

void frmSearchRadTech::setSearchText(const QString& text) {
    applyScheme();
    txtSearch->setText(text);
    SearchRadTech();
}

void frmSearchRadTech::Show() { ui::host().showModal(this); }

frmSearchRadTech::Rows frmSearchRadTech::rows() { return SelectRadTechs(SearchText()); }

void frmSearchRadTech::formatList() {
    // Three columns: an empty one, then Code and Name.
    list().setFormatString(QStringLiteral(" | Code | Name "));
    list().setColWidth(0, 100);
    list().setColWidth(1, 1000);
    list().setColWidth(2, 3000);
}

void frmSearchRadTech::pick(int row) {
    if (list().Cols() < 3) return;
    const QString code = list().TextMatrix(row, 1);
    const QString name = list().TextMatrix(row, 2);
    const QString target = lblIndicator->text();
    // Any other indicator, including an empty one, sends the pick to frmFilmInventory.
    const bool result = target == QLatin1String("frmResultEntry");
    const QString window = result                                        ? QStringLiteral("frmResultEntry")
                           : target == QLatin1String("frmFilmsReleased") ? QStringLiteral("frmFilmsReleased")
                                                                         : QStringLiteral("frmFilmInventory");
    // The receiving window is found by name among the open windows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != window) continue;
        // Result entry takes code and name in line edits. The film windows take the code in a line
        // edit and the name in a label.
        if (result) {
            if (auto* id = w->findChild<QLineEdit*>(QStringLiteral("txtRadTechID"))) id->setText(code);
            if (auto* nm = w->findChild<QLineEdit*>(QStringLiteral("txtRadTech"))) nm->setText(name);
        } else {
            if (auto* id = w->findChild<QLineEdit*>(QStringLiteral("txtRadCode"))) id->setText(code);
            if (auto* nm = w->findChild<QLabel*>(QStringLiteral("lblRadTech"))) nm->setText(name);
        }
        break;
    }
    accept();
}

} // namespace lookup
