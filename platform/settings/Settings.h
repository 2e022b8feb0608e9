// Per-user program settings (what the programs kept in the registry), as an INI file.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace platform {

// The file is <dir>/vrno/<application>.ini, where <dir> is $VRNO_SETTINGS_DIR when set and the
// user's configuration folder otherwise. Keys keep the registry's key and value names, with
// '\' or '/' between key parts; binary values are QByteArray.
class Settings
{
public:
    // Throws IoError when an existing file cannot be read or is malformed.
    explicit Settings(const QString &application);
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    static QString directory();
    QString fileName() const;

    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Writes pending changes; throws IoError when the file cannot be written.
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
