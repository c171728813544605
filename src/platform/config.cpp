/*
 * Finds the site INI file, preferring the path named by the environment variable, and reads single
 * values from it, reopening the file on each call.
 */
#include "config.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString configFile() {
    const QString env = qEnvironmentVariable("VIZIVEDUR_CONFIG");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/vizivedur.ini";
}

QString configValue(const QString& section, const QString& key, const QString& deflt) {
    QSettings s(configFile(), QSettings::IniFormat);
    // A key is looked up as "section/key"; a missing key gives deflt.
    return s.value(section + "/" + key, deflt).toString();
}

} // namespace platform
