#pragma once
// A window's size, position and state per user between runs (registry
// application "RIS", one section per window), and small result and doctor
// look-ups.
#include <QString>

class QWidget;

namespace common {

// Restores "Width" and "Height" (not for a fixed-size window), "Left", "Top"
// and "WinState" (0 normal, 1 minimised, 2 maximised) of section Key; a
// value of 0 or below, or a missing one, changes nothing. Failures are skipped.
void RestoreFormPlacement(QWidget* Form, const QString& Key);
// Saves the window's measures (twips) and state under section Key.
void SaveFormPlacement(QWidget* Form, const QString& Key);

// The equipment text of a result template of the section of a revenue code;
// empty when there is none. Throws db::Error.
QString GetTemplateEquipment(const QString& Code, const QString& RevenueID);
// The template table GetTemplateEquipment reads for a revenue code.
QString TemplateEquipmentTable(const QString& RevenueID);
// The doctor's title, "M.D." when none (never fails).
QString GetDoctorTitle(const QString& DoctorID);
// Doctor and Position joined by "|", or empty. Throws db::Error.
QString GetDoctorSpecialization(const QString& DoctorID);

} // namespace common
