// The exam build window's class boxes: the stored values of one price kind,
// and reader fees computed from the class rates.
#include "ExamBuildQueries.h"
#include "frmExamBuild.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace setup {

namespace {
// First half of every failure message here; %1 names what was being loaded, and the second half is
// passed separately to guardAs.
const QString kRatesLoadFailed = QStringLiteral("There was a problem loading %1. (");
const QString kRatesFieldSuffix = QStringLiteral("\\RIS_TB_EXAMLISTING_FLD_RATES_A-I)");

// Column names from prefix plus one class letter each, from A up to last inclusive:
// priceKindColumns("Rate", 'H') gives RateA to RateH, eight names.
QStringList priceKindColumns(const char* prefix, char last = 'N') {
    QStringList cols;
    for (char c = 'A'; c <= last; ++c) cols << QLatin1String(prefix) + QLatin1Char(c);
    return cols;
}
// A class value as the box shows it: 0 for a null (or a column the site's
// list does not select), else the number's plain text.
QString classBoxText(const db::Recordset& r, const QString& column) {
    // A missing column and a null column both show as 0, so a site with shorter price kinds still
    // fills all fourteen boxes.
    if (!r.hasField(column) || r.isNull(column)) return QStringLiteral("0");
    return QString::number(r.toDouble(column), 'g', 15);
}
} // namespace

bool frmExamBuild::loadRates() {
    const Session& s = session();
    // Short price kinds select only RateA to RateH and ReaderFeeA to ReaderFeeI and no HMO
    // columns, so their other classes and both HMO kinds all read back as 0.
    const bool arlo = siteRules().shortPriceKinds;
    const QStringList columns = arlo ? priceKindColumns("Rate", 'H') + priceKindColumns("ReaderFee", 'I')
                                     : priceKindColumns("Rate") + priceKindColumns("ReaderFee") +
                                           priceKindColumns("HMORate") + priceKindColumns("HMOReaderFee");
    // The class frame stays hidden while the boxes are reset and refilled, and it is shown again
    // on every return path.
    Frame6->hide();
    for (QLineEdit* b : txtRate) b->setText(QStringLiteral("0"));
    db::Recordset r;
    const char* prefix = "ReaderFee";
    const char* word = "PFRates";
    bool ok = ui::guardAs({}, ui::vbCritical, kRatesLoadFailed.arg(QStringLiteral("LIST")),
                          QStringLiteral("\\RIS_TB_EXAMLISTING)"), [&] {
                              r = ExamClassValues(s.CurrentRevenueID, txtExamID->text(), columns);
                              ui::host().doEvents();
                              // The checked class option picks the price kind: option 0 Rate, 2
                              // HMORate, 3 HMOReaderFee, and option 1 or none keeps ReaderFee;
                              // word only names the kind in the failure message.
                              if (optClass[0]->isChecked()) prefix = "Rate", word = "rates";
                              else if (optClass[2]->isChecked()) prefix = "HMORate", word = "HMORates";
                              else if (optClass[3]->isChecked()) prefix = "HMOReaderFee";
                          });
    // An exam with no stored row keeps the zeros and still returns true.
    if (ok && !r.isEmpty())
        ok = ui::guardAs({}, ui::vbCritical, kRatesLoadFailed.arg(QLatin1String(word)), kRatesFieldSuffix, [&] {
            for (int i = 0; i < 14; ++i)
                txtRate[i]->setText(classBoxText(r, QLatin1String(prefix) + QLatin1Char(char('A' + i))));
        });
    Frame6->show();
    return ok;
}

bool frmExamBuild::loadRFRates() {
    const Session& s = session();
    Frame6->hide();
    for (QLineEdit* b : txtRate) b->setText(QStringLiteral("0"));
    // A non-numeric percentage leaves every box at 0 and returns false without querying.
    if (!platform::IsNumeric(RFratepercentage->text())) {
        ui::MsgBox(QStringLiteral("Please enter a valid numeric percentage."), ui::vbOKOnly);
        Frame6->show();
        return false;
    }
    const bool ok =
        ui::guardAs({}, ui::vbCritical, kRatesLoadFailed.arg(QStringLiteral("PFRates")), kRatesFieldSuffix, [&] {
            const double p = platform::CDbl(RFratepercentage->text());
            const db::Recordset r = ExamClassValues(s.CurrentRevenueID, txtExamID->text(), priceKindColumns("Rate"));
            ui::host().doEvents();
            if (r.isEmpty()) return;
            for (int i = 0; i < 14; ++i) {
                const QString col = QStringLiteral("Rate") + QLatin1Char(char('A' + i));
                // Each reader fee is the class rate scaled by the percentage: RateA 1000 with 30
                // in the box gives 1000 * 0.30 = 300; a null rate shows 0.
                txtRate[i]->setText(r.isNull(col) ? QStringLiteral("0")
                                                  : QString::number(r.toDouble(col) * (p / 100), 'g', 15));
            }
        });
    Frame6->show();
    return ok;
}

} // namespace setup
