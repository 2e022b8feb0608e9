// The IED list of the IEC 61850 line on the hub's "IEC61850" page: the plant-wide IEDs the RTU's
// IEC 61850 client talks to (FRONTEND_61850, line 0), their import from SCL files, by hand or
// from an archive of SCL files, their FCDA selection, and the save that starts the import of
// every IED whose SCL data or selection changed while the hub was open.
#pragma once

#include "plantforge/iec61850/TCnfIEDRec.h"
#include "plantforge/iec61850/scl/SclModel.h"
#include "plantforge/lines/HubIedPage.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace platform::db {
class Connection;
}

namespace plantforge::iec61850 {

// One SCL file as the import takes it: the parsed file and the length of its text read as
// lines, each ended by CR LF, in characters (both import roads store and compare this one).
struct SclSource
{
    scl::SclReadResult read;
    std::int32_t textChars = 0;
};
SclSource ReadSclSource(const QString &path);

// Refreshes `entry` from a parsed file: identity, a new model of the IED named IedName, the
// control blocks the plant already enables for it (RCB_LIST under entry.Id) and the import flag.
// What the model's reading read around is added to `warnings` when given.
void MergeSclIed(platform::db::Connection &db, TCnfIEDRec &entry, const scl::SclFile &file,
                 std::int32_t textSize, const scl::TIcdFileInfo &header,
                 const std::map<std::string, scl::TGseAddrInfo> &gseAddresses,
                 scl::Warnings *warnings = nullptr);

class IedListPage : public HubIedPage
{
    Q_OBJECT
public:
    // Unpacks an archive of SCL files: member name -> temporary copy (the caller removes them).
    using Unpacker = std::function<bool(const QString &archive, std::map<QString, QString> &members)>;
    // Opens the alarm and test-command points of the IEDs once the list is saved (by default
    // TFormTsAlarm61850, modally).
    using AlarmForm = std::function<void(QWidget *owner)>;

    static constexpr int kMaxIeds = 64;

    IedListPage(platform::db::Connection &db, Unpacker unpack, QWidget *parent = nullptr);

    // HubIedPage: the list of line 0, refreshed from the -scdrep archive when there is one.
    void OpenPage() override;
    void SavePage() override;
    void PageCommitted() override;

    void setAlarmForm(AlarmForm form) { m_alarmForm = std::move(form); }

    void LoadIedList(int line);
    // In one transaction (a savepoint of the caller's): the rows, then the imports. What it
    // wrote becomes SavedIeds once the outermost transaction is committed (PageCommitted).
    void SaveIedList(int line);
    void RefreshIedList();
    bool ImportScdRepository(const QString &archive);

    const IedMap &CurrentIeds() const { return m_current; }
    const IedMap &SavedIeds() const { return m_saved; }

    QTreeWidget *ListViewIED;
    QPushButton *ButtonImport, *ButtonDelIed, *ButtonEditIED, *ButtonTsAlarm;

public slots:
    void ButtonImportClick();
    void ButtonDelIedClick();
    void ButtonEditIEDClick();
    void ListViewIEDSelectItem();
    void ButtonTsAlarmClick();

private:
    // Adds or refreshes the chosen IEDs of one file (the import's step after the selection).
    void importFile(const QString &path, const SclSource &source);
    void applyPending();
    TCnfIEDRec *selectedEntry();

    platform::db::Connection &m_db;
    Unpacker m_unpack;
    AlarmForm m_alarmForm;
    IedMap m_current, m_saved;
    struct Pending
    {
        IedMap saved;
        std::map<std::string, std::int32_t> ids;
    };
    std::optional<Pending> m_pending;
};

} // namespace plantforge::iec61850
