// Fixed folders of plantforge: everything hangs off the program folder.
#include "plantforge/core/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace plantforge {

ProgramFolders ProgramFolders::fromApplication()
{
    return ProgramFolders(QCoreApplication::applicationDirPath());
}

ProgramFolders::ProgramFolders(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString ProgramFolders::resolve(const QString &relative) const
{
    return QDir::cleanPath(QDir(m_programFolder).absoluteFilePath(relative));
}

QString ProgramFolders::plantFolder() const
{
    return resolve(QStringLiteral("../ImpiantiRTU"));
}
QString ProgramFolders::templatePath() const
{
    return resolve(QStringLiteral("../Template/rtu.mdb"));
}

QString ProgramFolders::cidTemplatePath() const
{
    return resolve(QStringLiteral("../Template/template_goose.cid"));
}

QString ProgramFolders::tempFolder() const
{
    return resolve(QStringLiteral("../Temp"));
}

QString ProgramFolders::traceLogPath() const
{
    return m_programFolder + QStringLiteral("/CfgVOLQ.log");
}

QString ProgramFolders::dbpushPath(int rtuLineType) const
{
    switch (rtuLineType) {
    case 1:
        return resolve(QStringLiteral("DwlNrm/dbpush"));
    case 2:
        return resolve(QStringLiteral("DwlPstn/dbpush"));
    default:
        return QString();
    }
}

QString ProgramFolders::linkwatchPath() const
{
    return resolve(QStringLiteral("linkwatch"));
}

} // namespace plantforge
