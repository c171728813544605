#pragma once
// Site configuration of this installation (not per user): the database to
// use and the site's deployment constants. Read from the INI file named by
// VIZIVEDUR_CONFIG, else <user config folder>/vizivedur.ini; every key has a
// documented default (README.md, "Configuration").
#include <QString>

namespace platform {

QString configValue(const QString& section, const QString& key, const QString& deflt = {});
QString configFile();

} // namespace platform
