/*
 * Keeps per-user string settings in one INI file, registry.ini, inside the folder registryFolder()
 * picks; each call opens a fresh QSettings on that file, so nothing is cached between calls. Keys
 * are stored as APP/SECTION/KEY in upper case, so lookups ignore case. The folder comes from
 * setRegistryFolder first, then the environment variable, then the application's standard
 * configuration location.
 */
#include "registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
// Set by setRegistryFolder; empty means fall back to the environment or the standard location.
QString g_folder;

QString groupOf(const QString& app, const QString& section) {
    // Section and key names compare case-insensitively, as in the registry.
    return app.toUpper() + "/" + section.toUpper();
}

QSettings settings() { return QSettings(registryFolder() + "/registry.ini", QSettings::IniFormat); }
} // namespace

QString registryFolder() {
    if (!g_folder.isEmpty()) return g_folder;
    const QString env = qEnvironmentVariable("VIZIVEDUR_REGISTRY");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void setRegistryFolder(const QString& folder) {
    g_folder = folder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& deflt) {
    QSettings s = settings();
    const QString k = groupOf(app, section) + "/" + key.toUpper();
    return s.contains(k) ? s.value(k).toString() : deflt;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    // The folder is made before each save so that the INI file has somewhere to go.
    QDir().mkpath(registryFolder());
    QSettings s = settings();
    s.setValue(groupOf(app, section) + "/" + key.toUpper(), value);
    s.sync();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
    QSettings s = settings();
    // An empty key removes the whole group, so every key of the section goes at once.
    if (key.isEmpty()) s.remove(groupOf(app, section));
    else s.remove(groupOf(app, section) + "/" + key.toUpper());
    s.sync();
}

} // namespace platform
