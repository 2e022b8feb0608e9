// Where plantforge finds its fixed folders and files, all relative to the program folder.
#pragma once

#include <QString>

namespace plantforge {

class ProgramFolders
{
public:
    // The running program's folder.
    static ProgramFolders fromApplication();
    // Any folder, for tests and hosts.
    explicit ProgramFolders(QString programFolder);

    const QString &programFolder() const { return m_programFolder; }
    QString plantFolder() const;     // ../ImpiantiRTU
    QString templatePath() const;    // ../Template/rtu.mdb
    QString cidTemplatePath() const; // ../Template/template_goose.cid
    QString tempFolder() const;      // ../Temp
    // The trace log beside the program; kept as formed (not normalised), like the fixed field
    // of the shared block that holds it.
    QString traceLogPath() const;
    // Download program: leased-line build for line type 1, dial-up build for 2; empty otherwise.
    QString dbpushPath(int rtuLineType) const;
    QString linkwatchPath() const;

private:
    QString resolve(const QString &relative) const;
    QString m_programFolder;
};

} // namespace plantforge
