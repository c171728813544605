#pragma once
// Per-user settings in the manner of the original's registry:
// GetSetting(application, section, key, default). Stored in an INI file in
// the user's configuration folder; tests point it at a temporary folder.
#include <QString>

namespace platform {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& deflt = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// Deletes one key, or the whole section when key is empty.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// The folder that holds the settings file; setRegistryFolder is for tests.
QString registryFolder();
void setRegistryFolder(const QString& folder);

} // namespace platform
