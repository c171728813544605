/*
 * Builds the modal in-patient census dialog and, on View, hands the chosen census template and its
 * prepared rows to the report viewer. The form is a shared single instance reached through
 * instance(). build lays out a group with two choices and the two buttons. PrintCensus reads the
 * choice and the server date once per click, so the dialog can run several censuses before Close
 * unloads it.
 */
#include "frmCensus.h"

#include "ReportQueries.h"

#include <common/ModFunc_Lookups.h>
#include <common/modReport.h>
#include <platform/convert.h>
#include <platform/uihost.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

frmCensus::frmCensus() : Form(QStringLiteral("frmCensus"), QStringLiteral("Inpatient Census")) {
    setUnloadOnClose(true);
}

void frmCensus::Show() { ui::host().showModal(&instance()); }

void frmCensus::build() {
    setFixedSize(platform::px(4755), platform::px(2520));
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"), {}, -270, 0, 9195, 435);
    Shape2->setAutoFillBackground(true);
    Shape2->setStyleSheet(QStringLiteral("background-color: #808080; border: 1px solid #808080;"));
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Inpatient Census"), 1470, 60, 3135, 255);
    Label6->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), {}, 0, 435, 4695, 1500);
    optCensus[0] = ui::make<QRadioButton>(Frame1, QStringLiteral("optCensus_0"),
                                          QStringLiteral("All patients arranged alphabetically"), 315, 225, 4065, 510);
    optCensus[1] = ui::make<QRadioButton>(Frame1, QStringLiteral("optCensus_1"),
                                          QStringLiteral("All patients grouped by station"), 315, 765, 4110, 510);
    // The alphabetical census starts checked. PrintCensus tests only the second button, so any
    // state in which it is unchecked runs the alphabetical (grand) census.
    optCensus[0]->setChecked(true);
    cmdView = ui::make<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View"), 2220, 1980, 1185, 390);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 3450, 1980, 1185, 390);
    // Only the band and its title take the scheme's colours.
    setScheme({Shape2}, {Label6}, false);
    onClick(cmdView, [this] { cmdView_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    // Escape takes the same path as the Close button.
    ui::onEscape(this, [this] { cmdClose_Click(); });
}

void frmCensus::cmdView_Click() { PrintCensus(); }

void frmCensus::cmdClose_Click() { unloadForm(); }

void frmCensus::PrintCensus() {
    const bool byStation = optCensus[1]->isChecked();
    // Pending events are handled before and after the station census only. The alphabetical branch
    // does not pump them.
    if (byStation) QCoreApplication::processEvents();
    // The server's date, not the workstation's, formatted as "yyyy/mm/dd". The one string is both
    // the template's only parameter and the argument of InPatientCensusRows.
    const QString day = platform::Format(common::GetServerDate(), QStringLiteral("yyyy/mm/dd"));
    // The day's rows are prepared with the report's reading, once its template is found.
    if (byStation)
        common::ShowReportWithParams(QStringLiteral("patient_data"),
                                     common::ReportsFolder() + QStringLiteral("CensusStation.RPT"),
                                     QStringLiteral("Census Report"), false, {day}, InPatientCensusRows(true, day));
    else
        common::ShowReportWithParams(QStringLiteral("Patient_Data"),
                                     common::ReportsFolder() + QStringLiteral("GrandCensus_GLOMIR.RPT"),
                                     QStringLiteral("InPatient Census"), false, {day}, InPatientCensusRows(false, day));
    if (byStation) QCoreApplication::processEvents();
}

} // namespace reports
