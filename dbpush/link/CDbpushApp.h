// What every command of the download program reaches: the compile object, the database state,
// the plant's GOOSE settings, the link settings and the program's profile.
#pragma once

#include "dbpush/link/LinkSettings.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {
class Settings;
}
namespace platform::ras {
class Dialer;
}

namespace dbpush {

class CDialogConn;
class PlantCompiler;
class SessionPrompts;

class CDbpushApp
{
public:
    enum class FileDialog { OpenDb, OpenCid, SaveTgz, OpenTgz, SaveMdb, OpenXml };
    // Shows a file dialog; empty when cancelled. initial is a folder, or for SaveMdb the proposed
    // file.
    using FileChooser =
        std::function<QString(QWidget *parent, FileDialog kind, const QString &initial)>;

    CDbpushApp(PlantCompiler &compiler, platform::Settings &profile, platform::ras::Dialer &dialer);

    PlantCompiler &GetRtuConfDb() { return m_compiler; }
    platform::Settings &profile() { return m_profile; }
    platform::ras::Dialer &dialer() { return m_dialer; }
    LinkSettings &link() { return m_link; }

    // 0 no usable database, 1 open and loaded, 2 a command produced a database and closed it.
    int GetDbState() const { return m_dbState; }
    void SetDbState(int state) { m_dbState = state; }
    int cellIndex() const { return m_cellIndex; }
    void setCellIndex(int cell) { m_cellIndex = cell; }

    // Reads ENAB_GOOSE_OUT, IED_NAME and AP_NAME of the open plant's general parameters.
    void ReadGooseSettings();
    bool IsGooseOutEnabled() const { return m_gooseOut; }
    QString GetIedName() const { return m_iedName; }
    QString GetAccessPointName() const { return m_apName; }

    // Seams for tests and demos; the defaults are the program's own.
    FileChooser chooseFile;
    SessionPrompts *prompts = nullptr; // null: the program's dialogs
    quint16 port = 6670;
    int watchdogMs = 80000;
    QString archiver = QStringLiteral("bsdtar");
    int archiverTimeoutMs = 120000;
    // The XML converter: writes "provaupl.bin" into the current folder; below 1 on failure.
    std::function<int(const QString &xmlPath)> xmlToImage;
    // The CSV name an XML configuration carries; empty when it names none.
    std::function<QString(const QString &xmlPath)> csvNameOf;
    // The ID of the XML's point that the last conversion numbered so in its image: Convert XML
    // empties it before it converts, and the program's converter sets it when it has converted
    // (a converter that does not leaves the points named by their numbers).
    std::function<std::optional<int>(quint32 pointNumber)> documentIdOf;
    // Sees the connection dialog before it runs.
    std::function<void(CDialogConn &)> connectionDialogHook;

private:
    PlantCompiler &m_compiler;
    platform::Settings &m_profile;
    platform::ras::Dialer &m_dialer;
    LinkSettings m_link;
    int m_dbState = 0;
    int m_cellIndex = 1;
    bool m_gooseOut = false;
    QString m_iedName;
    QString m_apName;
};

} // namespace dbpush
