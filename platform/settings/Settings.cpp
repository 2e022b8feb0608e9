// Settings over QSettings in INI format, kept readable by the user only.
#include "platform/settings/Settings.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

std::string describe(QSettings::Status status)
{
    return status == QSettings::FormatError ? "is malformed" : "cannot be accessed";
}

// Registry paths use '\'; QSettings separates only at '/' here.
QString keyOf(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k;
}

} // namespace

QString Settings::directory()
{
    QString base = qEnvironmentVariable("VRNO_SETTINGS_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("vrno"));
}

Settings::Settings(const QString &application)
    : m_settings(std::make_unique<QSettings>(
        QDir(directory()).filePath(application + QStringLiteral(".ini")), QSettings::IniFormat))
{
    if (m_settings->status() != QSettings::NoError) {
        throw IoError("settings file " + fileName().toStdString() + " "
                      + describe(m_settings->status()));
    }
}

Settings::~Settings() = default;

QString Settings::fileName() const
{
    return m_settings->fileName();
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(keyOf(key), defaultValue);
}

bool Settings::contains(const QString &key) const
{
    return m_settings->contains(keyOf(key));
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(keyOf(key), value);
}

void Settings::remove(const QString &key)
{
    m_settings->remove(keyOf(key));
}

void Settings::sync()
{
    const QString dir = QFileInfo(fileName()).absolutePath();
    if (!QDir().mkpath(dir))
        throw IoError("cannot create the settings folder " + dir.toStdString());
    // Settings may hold password records: the file is born owner-only, and the rewrite keeps
    // the permissions of the file it replaces.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!QFile::exists(fileName())) {
        QFile file(fileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            throw IoError("cannot create the settings file " + fileName().toStdString());
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        throw IoError("settings file " + fileName().toStdString() + " "
                      + describe(m_settings->status()));
    }
    QFile::setPermissions(fileName(), ownerOnly);
}

} // namespace platform
