// A private program tree per test: bin/, Template/rtu.mdb from the build, ImpiantiRTU/, Temp/.
#pragma once

#include "support/QtPrinters.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/shell/ShellOptions.h"
#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <ostream>


namespace shelltest {

inline QString builtTemplate()
{
    return QString::fromStdString(support::templatePath().string());
}

class ProgramTree
{
public:
    ProgramTree()
    {
        QDir root(m_dir.path());
        for (const char *sub : {"bin", "Template", "ImpiantiRTU", "Temp", "settings"})
            root.mkpath(QString::fromLatin1(sub));
        QFile::copy(builtTemplate(), templatePath());
        QFile::setPermissions(templatePath(), QFile::ReadOwner | QFile::WriteOwner);
        // Passwords of each test stay in its own tree.
        qputenv("VRNO_SETTINGS_DIR", path("settings").toLocal8Bit());
    }

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString bin() const { return path(QStringLiteral("bin")); }
    QString templatePath() const { return path(QStringLiteral("Template/rtu.mdb")); }
    QString plant(const QString &name) const { return path(QStringLiteral("ImpiantiRTU/") + name); }
    plantforge::ProgramFolders folders() const { return plantforge::ProgramFolders(bin()); }

    // A copy of the template as a plant, optionally changed by SQL.
    QString makePlant(const QString &name, const std::string &sql = {}) const
    {
        const QString p = plant(name);
        QFile::copy(templatePath(), p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        if (!sql.empty()) {
            auto db = platform::db::Connection::open(p.toStdString());
            db.executeScript(sql);
        }
        return p;
    }

    plantforge::ShellOptions options() const
    {
        plantforge::ShellOptions o;
        o.folders = folders();
        o.sharedBlockName.clear();
        o.passwordIterations = 1000;
        o.traceHooks.beep = [] {};
        o.traceHooks.terminate = [] { ADD_FAILURE() << "the program would have ended"; };
        return o;
    }

private:
    QTemporaryDir m_dir;
};

inline long long count(const QString &db, const std::string &sql)
{
    auto c = platform::db::Connection::open(db.toStdString());
    return c.scalar(sql).toInt();
}

} // namespace shelltest
