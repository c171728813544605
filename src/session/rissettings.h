#pragma once
// The numbered settings (tbrissettings) as session switches.
#include <QString>

struct RisSettingsRow {
};
