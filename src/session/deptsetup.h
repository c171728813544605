#pragma once
// The current section's set-up row (tbRadioSetup), one field per column the session keeps.
#include <QString>

struct DeptSetupRow {
    QString RevenueID;
    bool ColorScheme = false;
    bool BGImage = false;
};
