// Assembles the download archive in the package folder: the image as "conf_0100", with GOOSE
// output the CID file and the rewritten "startup.cfg", and the plant database as "zekb.mdb",
// packed by the system archiver in that order.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

namespace dbpush {

class PackageBuilder
{
public:
    // Every step throws platform::IoError whose text is the message the user is shown.
    explicit PackageBuilder(QString packageFolder);

    void setArchiver(const QString &program) { m_archiver = program; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    const QString &folder() const { return m_folder; }
    QString memberPath(const QString &name) const;

    void copyImage(const QString &imagePath);
    void copyCid(const QString &cidPath);
    // Rewrites startup.cfg from its first "IEDName" on with the two names.
    void rewriteStartupCfg(const QString &iedName, const QString &apName);
    // A consistent copy of the open plant database, taken through the database engine.
    void copyDatabase(platform::db::Connection &db);
    // Packs the members into archive (a path, or a name in the package folder).
    void pack(const QString &archive, bool gooseOut);
    // Removes the copied members; startup.cfg stays.
    void removeMembers();

    // The members in archive order.
    static QStringList members(bool gooseOut);
    // The archiver's command line as the messages show it.
    static QString commandLine(const QString &archive, bool gooseOut);
    // Letters, digits and '_', starting with a letter.
    static bool isIec61850Name(const QString &name);
    // startup.cfg's text with everything from the first "IEDName" replaced; false when the
    // text has no "IEDName".
    static bool rewriteCfgText(const QByteArray &text, const QString &iedName,
                               const QString &apName, QByteArray *out);

private:
    QString m_folder;
    QString m_archiver = QStringLiteral("bsdtar");
    int m_timeoutMs = 120000;
};

} // namespace dbpush
