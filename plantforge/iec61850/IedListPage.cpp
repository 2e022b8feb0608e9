#include "plantforge/iec61850/IedListPage.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/iec61850/TFormFcdaSelect.h"
#include "plantforge/iec61850/TFormIedImport.h"
#include "plantforge/iec61850/TFormProgressIMportIed.h"
#include "plantforge/iec61850/TFormTsAlarm61850.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace plantforge::iec61850 {

namespace {

constexpr int kDifferentIcd = 1203;
constexpr int kTooManyIeds = 1396;
constexpr int kSaveQuestion = 505;

std::string withoutFolder(const std::string &path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string orUnknown(std::string text)
{
    return text.empty() ? std::string("?") : text;
}

std::string toStd(const QString &text)
{
    return text.toStdString();
}

// One box for what the reading of one file read otherwise than written, each warning once (the
// IEDs of a file share its data types, so their models warn alike); none without warnings.
void showSclWarnings(QWidget *parent, const QString &file, const scl::Warnings &warnings)
{
    if (warnings.empty())
        return;
    // The first line is fixed: the box decides on rich text from it alone, and the file name and
    // the warnings quote what the file holds.
    const QString head = QStringLiteral("The SCL file was read with warnings:\n") + file + u'\n';
    std::set<std::string> seen;
    QStringList lines;
    for (const std::string &w : warnings)
        if (seen.insert(w).second)
            lines << QString::fromStdString(w);
    platform::ui::listBox(parent, QStringLiteral("WARNING"), head, lines,
                          platform::ui::Icon::Warning);
}

} // namespace

SclSource ReadSclSource(const QString &path)
{
    SclSource source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        source.read.error = "cannot read '" + toStd(path) + "': " + toStd(file.errorString());
        return source;
    }
    // Refused before it is read: the reader would refuse it anyway, after the whole file.
    const std::size_t maxBytes = platform::xml::XmlLimits{}.maxBytes;
    if (file.size() < 0 || std::uint64_t(file.size()) > maxBytes) {
        source.read.error = "the document is larger than " + std::to_string(maxBytes) + " bytes";
        return source;
    }
    const QByteArray bytes = file.readAll();
    // A byte-order mark selects UTF-8 or UTF-16; without one the text is UTF-8.
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decoder(bytes);
    qsizetype lines = 0, chars = 0, start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\n' && text[i] != u'\r')
            continue;
        if (end && start == i)
            break; // a final line break ends the last line; nothing follows it
        const QStringView line = QStringView(text).mid(start, i - start);
        ++lines;
        chars += line.size() + 2;
        if (!end && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    source.textChars = std::int32_t(std::min<qsizetype>(chars, INT32_MAX));
    // The parser reads the bytes themselves, so it honours the file's own encoding.
    source.read = scl::readSclBytes(bytes.constData(), std::size_t(bytes.size()));
    return source;
}

void MergeSclIed(platform::db::Connection &db, TCnfIEDRec &entry, const scl::SclFile &file,
                 std::int32_t textSize, const scl::TIcdFileInfo &header,
                 const std::map<std::string, scl::TGseAddrInfo> &gseAddresses,
                 scl::Warnings *warnings)
{
    // The model first: a file whose model cannot be built leaves the entry as it was.
    TIedConfig model;
    model.GseAddresses = gseAddresses;
    scl::ReadSclIedModel(file, entry.IedName, model, warnings);
    entry.IcdFileSz = textSize;
    entry.IcdId = header.Id;
    entry.IcdToolId = header.ToolId;
    entry.IcdVer = header.Version;
    entry.IcdRev = header.Revision;
    TextSet reports, goose;
    auto blocks = db.prepare("SELECT TIPO_CB, LD_NAME, LN_NAME, RCB_NAME, ENABLED_INDEX, INTEGRITY_PERIOD, "
                             "TRIGGER_OPTIONS FROM RCB_LIST WHERE IED_ID = ? AND TIPO_CB IN (1, 2) ORDER BY ID");
    blocks.bind(1, entry.Id);
    while (blocks.step()) {
        const std::string key = scl::blockKey(blocks.column(1).toText(), blocks.column(2).toText(),
                                              blocks.column(3).toText());
        if (blocks.column(0).toInt() == 2) {
            goose.insert(key);
            continue;
        }
        reports.insert(key);
        // A block the new file lacks keeps its stored settings under empty texts.
        scl::TRcbInfo &r = model.Reports[key];
        r.EnabledIndex = std::int32_t(blocks.column(4).toInt());
        r.IntegrityPeriod = std::int32_t(blocks.column(5).toInt());
        r.TriggerOptions = std::int32_t(blocks.column(6).toInt());
    }
    entry.Model = std::move(model);
    entry.ReportBlocks = std::move(reports);
    entry.GooseBlocks = std::move(goose);
    entry.ToImport = true;
}

IedListPage::IedListPage(platform::db::Connection &db, Unpacker unpack, QWidget *parent)
    : HubIedPage(parent), m_db(db), m_unpack(std::move(unpack))
{
    m_alarmForm = [this](QWidget *owner) {
        TFormTsAlarm61850 form(m_db, owner);
        form.exec();
    };
    setObjectName(QStringLiteral("IedListPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListViewIED = makeNamed<QTreeWidget>(this, QStringLiteral("ListViewIED"));
    ListViewIED->setRootIsDecorated(false);
    ListViewIED->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewIED->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewIED->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewIED->setSortingEnabled(false);
    ListViewIED->setHeaderLabels(
        {QStringLiteral("IED Name"), QStringLiteral("IP Address"), QStringLiteral("ICD File")});
    layout->addWidget(ListViewIED);
    auto *row = new QHBoxLayout;
    ButtonImport = makeNamed<QPushButton>(this, QStringLiteral("ButtonImport"), QStringLiteral("Import IED"));
    ButtonDelIed = makeNamed<QPushButton>(this, QStringLiteral("ButtonDelIed"), QStringLiteral("Delete IED"));
    ButtonEditIED = makeNamed<QPushButton>(this, QStringLiteral("ButtonEditIED"), QStringLiteral("Edit FCDA"));
    ButtonTsAlarm = makeNamed<QPushButton>(this, QStringLiteral("ButtonTsAlarm"), QStringLiteral("TS Alarm"));
    ButtonEditIED->setEnabled(false);
    for (QPushButton *b : {ButtonImport, ButtonDelIed, ButtonEditIED, ButtonTsAlarm}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch();
    layout->addLayout(row);
    connect(ListViewIED, &QTreeWidget::itemSelectionChanged, this, &IedListPage::ListViewIEDSelectItem);
    connect(ButtonImport, &QPushButton::clicked, this, &IedListPage::ButtonImportClick);
    connect(ButtonDelIed, &QPushButton::clicked, this, &IedListPage::ButtonDelIedClick);
    connect(ButtonEditIED, &QPushButton::clicked, this, &IedListPage::ButtonEditIEDClick);
    connect(ButtonTsAlarm, &QPushButton::clicked, this, &IedListPage::ButtonTsAlarmClick);
}

void IedListPage::OpenPage()
{
    LoadIedList(0);
    const QString archive = SessionValues::scdRepositoryPath();
    if (archive.isEmpty())
        return;
    ButtonImport->setVisible(false);
    ButtonDelIed->setVisible(false);
    ImportScdRepository(archive);
}

void IedListPage::SavePage()
{
    SaveIedList(0);
}

void IedListPage::PageCommitted()
{
    applyPending();
}

void IedListPage::LoadIedList(int line)
{
    m_current.clear();
    m_saved.clear();
    m_pending.reset();
    auto rows = m_db.prepare("SELECT ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, ICD_FILE_NAME, ICD_FILE_SZ, "
                             "ICD_ID, ICD_TOOL_ID, ICD_VER, ICD_REV FROM FRONTEND_61850 WHERE LINE_ID = ?");
    rows.bind(1, line);
    while (rows.step()) {
        TCnfIEDRec r;
        r.Id = std::int32_t(rows.column(0).toInt());
        r.IedName = rows.column(1).toText();
        r.RemIpAddr = rows.column(2).toText();
        r.Psel = std::int32_t(rows.column(3).toInt());
        r.Ssel = std::int32_t(rows.column(4).toInt());
        r.Tsel = std::int32_t(rows.column(5).toInt());
        r.IcdFileName = orUnknown(rows.column(6).toText());
        r.IcdFileSz = std::int32_t(rows.column(7).toInt());
        r.IcdId = orUnknown(rows.column(8).toText());
        r.IcdToolId = orUnknown(rows.column(9).toText());
        r.IcdVer = std::int32_t(rows.column(10).toInt());
        r.IcdRev = std::int32_t(rows.column(11).toInt());
        m_saved[r.IedName] = r;
        m_current[r.IedName] = std::move(r);
    }
    RefreshIedList();
}

void IedListPage::SaveIedList(int line)
{
    m_pending.reset();
    Pending pending{m_saved, {}};
    platform::db::Transaction transaction(m_db);
    const auto values = [line](const TCnfIEDRec &r) -> std::vector<platform::db::Value> {
        return {r.RemIpAddr, r.Psel, r.Ssel, r.Tsel, withoutFolder(r.IcdFileName), r.IcdFileSz,
                r.IcdId, r.IcdToolId, r.IcdVer, r.IcdRev, line, r.IedName};
    };
    for (auto &[name, entry] : m_current) {
        std::vector<platform::db::Value> v = values(entry);
        if (auto saved = pending.saved.find(name); saved != pending.saved.end()) {
            m_db.execute("UPDATE FRONTEND_61850 SET REM_IP_ADDR = ?, PSEL = ?, SSEL = ?, TSEL = ?, "
                         "ICD_FILE_NAME = ?, ICD_FILE_SZ = ?, ICD_ID = ?, ICD_TOOL_ID = ?, ICD_VER = ?, "
                         "ICD_REV = ? WHERE LINE_ID = ? AND IED_NAME = ?",
                         v);
            // The row keeps its ID, so an entry made anew for it imports under that ID.
            if (entry.Id == 0)
                pending.ids[name] = saved->second.Id;
            continue;
        }
        m_db.execute("INSERT INTO FRONTEND_61850 (REM_IP_ADDR, PSEL, SSEL, TSEL, ICD_FILE_NAME, ICD_FILE_SZ, "
                     "ICD_ID, ICD_TOOL_ID, ICD_VER, ICD_REV, LINE_ID, IED_NAME) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     v);
        auto id = std::int32_t(m_db.lastInsertId());
        auto read = m_db.prepare("SELECT ID FROM FRONTEND_61850 WHERE LINE_ID = ? AND IED_NAME = ?");
        read.bindAll({line, name});
        if (read.step())
            id = std::int32_t(read.column(0).toInt());
        pending.ids[name] = id;
        TCnfIEDRec copy = entry;
        copy.Id = id;
        pending.saved[name] = std::move(copy);
    }
    for (auto it = pending.saved.begin(); it != pending.saved.end();) {
        if (m_current.count(it->first)) {
            ++it;
            continue;
        }
        m_db.execute("DELETE FROM FRONTEND_61850 WHERE LINE_ID = ? AND IED_NAME = ?", {line, it->first});
        it = pending.saved.erase(it);
    }
    // One run for the IEDs of this save: a failed IED is undone alone, the others stay.
    IedImportRun run(m_db);
    for (auto &[name, entry] : m_current) {
        if (entry.IcdFileName.empty() || !entry.ToImport)
            continue;
        const auto id = pending.ids.find(name);
        StartIedImport(m_db, name, id == pending.ids.end() ? entry.Id : id->second, entry.Model,
                       entry.FcdaMap, entry.ReportBlocks, entry.GooseBlocks, entry.TimeTaggedFcda, &run);
    }
    run.commit();
    transaction.commit();
    m_pending = std::move(pending);
}

void IedListPage::applyPending()
{
    if (!m_pending)
        return;
    m_saved = std::move(m_pending->saved);
    for (const auto &[name, id] : m_pending->ids)
        if (auto it = m_current.find(name); it != m_current.end())
            it->second.Id = id;
    m_pending.reset();
}

void IedListPage::RefreshIedList()
{
    ListViewIED->clear();
    for (const auto &[name, entry] : m_current)
        new QTreeWidgetItem(ListViewIED, {QString::fromStdString(name), QString::fromStdString(entry.RemIpAddr),
                                          QString::fromStdString(entry.IcdFileName)});
    ButtonEditIED->setEnabled(false);
}

TCnfIEDRec *IedListPage::selectedEntry()
{
    const QList<QTreeWidgetItem *> items = ListViewIED->selectedItems();
    if (items.isEmpty())
        return nullptr;
    auto it = m_current.find(toStd(items.first()->text(0)));
    return it == m_current.end() ? nullptr : &it->second;
}

void IedListPage::ListViewIEDSelectItem()
{
    const TCnfIEDRec *entry = selectedEntry();
    ButtonEditIED->setEnabled(entry && !entry->IcdFileName.empty());
}

void IedListPage::ButtonDelIedClick()
{
    const TCnfIEDRec *entry = selectedEntry();
    if (!entry)
        return;
    m_current.erase(entry->IedName);
    RefreshIedList();
    emit edited();
}

void IedListPage::ButtonEditIEDClick()
{
    TCnfIEDRec *entry = selectedEntry();
    if (!entry)
        return;
    TFormFcdaSelect form(m_db, this);
    form.LoadIed(entry->Id, entry->Model, entry->FcdaMap, entry->ReportBlocks, entry->GooseBlocks,
                 entry->TimeTaggedFcda);
    if (form.exec() != QDialog::Accepted)
        return;
    // An IED whose SCL file was not read this time has nothing to hand back: it stays as it
    // is and is not imported on an empty model.
    if (form.StoreIed(entry->FcdaMap, entry->ReportBlocks, entry->GooseBlocks, entry->Model.Reports,
                      entry->TimeTaggedFcda)) {
        entry->ToImport = true;
        emit edited();
    }
}

void IedListPage::ButtonTsAlarmClick()
{
    if (!AskQuestion(kSaveQuestion, this))
        return;
    SaveIedList(0);
    applyPending();
    if (m_alarmForm)
        m_alarmForm(this);
}

void IedListPage::ButtonImportClick()
{
    ButtonEditIED->setEnabled(false);
    QFileDialog dialog(this, QString(), QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QStringLiteral("ICD Files (*.icd)"));
    dialog.setObjectName(QStringLiteral("OpenDialogIED"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("icd"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    const SclSource source = ReadSclSource(path);
    if (!source.read.ok) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), QString::fromStdString(source.read.error));
        return;
    }
    importFile(path, source);
}

void IedListPage::importFile(const QString &path, const SclSource &source)
{
    scl::Warnings warnings = source.read.warnings;
    scl::TIcdFileInfo header;
    scl::ReadSclHeader(source.read.file, header, &warnings);
    AddressMap addresses;
    std::map<std::string, scl::TGseAddrInfo> gse;
    scl::ReadSclCommunication(source.read.file, addresses, gse, &warnings);
    const bool cid = path.contains(QLatin1String(".cid"));
    TFormIedImport form(this);
    form.Setup(addresses, m_current, cid);
    if (form.exec() != QDialog::Accepted) {
        showSclWarnings(this, path, warnings);
        return;
    }
    AddressMap chosen;
    form.GetSelection(chosen);
    const std::string fileName = withoutFolder(toStd(path));
    bool warned = false;
    // The chosen IEDs as they become; the list takes them only when every model could be built.
    std::map<std::string, TCnfIEDRec> updated;
    std::size_t added = 0;
    for (const auto &[name, address] : chosen) {
        auto it = m_current.find(name);
        TCnfIEDRec entry;
        if (it == m_current.end()) {
            if (m_current.size() + added >= std::size_t(kMaxIeds)) {
                if (!warned)
                    platform::ui::errorBox(this, QStringLiteral("ERROR"),
                                           QString::asprintf(LoadMessage(kTooManyIeds).toUtf8().constData(), kMaxIeds));
                warned = true;
                continue;
            }
            entry.IedName = name;
            // Deleted and imported again before a save: still the stored row.
            if (auto saved = m_saved.find(name); saved != m_saved.end())
                entry.Id = saved->second.Id;
            ++added;
        } else {
            const TCnfIEDRec &e = it->second;
            const std::string storedFile = withoutFolder(e.IcdFileName);
            if (storedFile != fileName || e.IcdFileSz != source.textChars || e.IcdId != header.Id ||
                e.IcdToolId != header.ToolId || e.IcdVer != header.Version || e.IcdRev != header.Revision) {
                const QString text = QString::asprintf(
                    LoadMessage(kDifferentIcd).toUtf8().constData(), e.IcdFileName.c_str(), fileName.c_str(),
                    e.IcdFileSz, source.textChars, e.IcdId.c_str(), header.Id.c_str(), e.IcdToolId.c_str(),
                    header.ToolId.c_str(), e.IcdVer, header.Version, e.IcdRev, header.Revision);
                if (platform::ui::messageBox(this, ProgramFileName(), text, platform::ui::Icon::Warning,
                                             platform::ui::Buttons::YesNo) != platform::ui::Answer::Yes)
                    continue;
            }
            entry = it->second;
        }
        entry.RemIpAddr = address.IpAddress;
        entry.Psel = address.PSel;
        entry.Ssel = address.SSel;
        entry.Tsel = address.TSel;
        entry.IcdFileName = toStd(path);
        try {
            MergeSclIed(m_db, entry, source.read.file, source.textChars, header, gse, &warnings);
        } catch (const platform::Error &e) {
            platform::ui::errorBox(this, QStringLiteral("ERROR"),
                                   QString::fromStdString(e.what()) +
                                       QStringLiteral("\nNo IED of the file was taken."));
            return;
        }
        updated[name] = std::move(entry);
    }
    for (auto &[name, entry] : updated)
        m_current[name] = std::move(entry);
    RefreshIedList();
    showSclWarnings(this, path, warnings);
    if (!updated.empty())
        emit edited();
}

bool IedListPage::ImportScdRepository(const QString &archive)
{
    std::map<QString, QString> members;
    if (!m_unpack || !m_unpack(archive, members))
        return false;
    struct RemoveCopies
    {
        const std::map<QString, QString> &members;
        ~RemoveCopies()
        {
            for (const auto &[name, copy] : members)
                QFile::remove(copy);
        }
    } removeCopies{members};
    bool changed = false;
    for (const auto &[member, copy] : members) {
        const QString lower = member.toLower();
        if (!lower.endsWith(QLatin1String(".scd")) && !lower.endsWith(QLatin1String(".icd")) &&
            !lower.endsWith(QLatin1String(".cid")))
            continue;
        const SclSource source = ReadSclSource(copy);
        if (!source.read.ok)
            continue; // refreshes nothing
        scl::Warnings warnings = source.read.warnings;
        scl::TIcdFileInfo header;
        scl::ReadSclHeader(source.read.file, header, &warnings);
        AddressMap addresses;
        std::map<std::string, scl::TGseAddrInfo> gse;
        scl::ReadSclCommunication(source.read.file, addresses, gse, &warnings);
        // A member whose models cannot be built refreshes nothing, as an unreadable one.
        std::map<std::string, TCnfIEDRec> updated;
        try {
            for (const auto &[name, address] : addresses) {
                auto it = m_current.find(name);
                if (it == m_current.end())
                    continue;
                TCnfIEDRec entry = it->second;
                entry.IcdFileName = toStd(member);
                MergeSclIed(m_db, entry, source.read.file, source.textChars, header, gse,
                            &warnings);
                updated[name] = std::move(entry);
            }
        } catch (const platform::Error &) {
            continue;
        }
        for (auto &[name, entry] : updated)
            m_current[name] = std::move(entry);
        changed = changed || !updated.empty();
        showSclWarnings(this, member + QStringLiteral(" in ") + archive, warnings);
    }
    RefreshIedList();
    if (changed)
        emit edited();
    return true;
}

} // namespace plantforge::iec61850
