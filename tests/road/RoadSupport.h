// What the road tests share: the plant downloaded by dbpush's own window command to the
// simulated RTU, and a reader of the received image that knows nothing of the writer.
#pragma once

#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/DownloadRig.h"
#include "dbpush/link/LinkTestSupport.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/EquipmentEditor.h"
#include "plantforge/hardware/RackCards.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/PlantChoices.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/HexCompare.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

namespace road {

inline QString programVersion()
{
    return plantforge::plantVersionOf(plantforge::GetVersionNumber());
}

// A test folder laid out as the programs expect (bin/, ImpiantiRTU/conf61850) with its own
// settings, and the path of the plant the test creates from the staged template.
class RoadTest : public ::testing::Test
{
protected:
    explicit RoadTest(const char *plantName = "demo.mdb") : m_plantName(plantName) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
        if (!QFileInfo::exists(templ))
            SKIP_UNLESS_CI() << "template database not built";
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
        plant = dir.filePath(QStringLiteral("ImpiantiRTU/") + QLatin1String(m_plantName));
    }

    QTemporaryDir dir;
    QString templ, plant;

private:
    const char *m_plantName;
};

// The received image, read with nothing of the writer's: big-endian words by hand, the
// layout as the format has it (general block, one cell record, the point-table directory).
class ImageReader
{
public:
    explicit ImageReader(QByteArray bytes) : m_b(std::move(bytes)) {}

    std::size_t size() const { return static_cast<std::size_t>(m_b.size()); }
    unsigned u8(std::size_t at) const { return static_cast<std::uint8_t>(m_b.at(qsizetype(at))); }
    unsigned be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    unsigned be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }

    static constexpr std::size_t kGeneralBlock = 7395;
    static constexpr std::size_t kCellRecord = 2194;

    // (card kind, card position) of every entry of the cell record that holds a card.
    std::set<std::pair<unsigned, unsigned>> cards() const
    {
        std::set<std::pair<unsigned, unsigned>> out;
        const unsigned entries = be16(kGeneralBlock + 8);
        for (unsigned n = 0; n < entries; ++n) {
            const unsigned kind = u8(kGeneralBlock + 10 + 2 * n);
            const unsigned position = u8(kGeneralBlock + 11 + 2 * n);
            if (kind != 0 || position != 0)
                out.insert({kind, position});
        }
        return out;
    }

    struct Table
    {
        unsigned code, recordSize, count;
        std::size_t first; // offset of record 0
    };

    // The point tables: count from the general block, each a code, a record size and a count.
    std::vector<Table> pointTables() const
    {
        std::vector<Table> out;
        std::size_t at = kGeneralBlock + kCellRecord;
        const unsigned tables = be16(221);
        for (unsigned t = 0; t < tables; ++t) {
            Table table{u8(at), be16(at + 1), be16(at + 3), at + 5};
            out.push_back(table);
            at = table.first + std::size_t(table.recordSize) * table.count;
        }
        return out;
    }

private:
    QByteArray m_b;
};

// The plant downloaded by the window's own command to a simulated RTU at `address`; `bytes`
// is the image member of the archive it received, unpacked with bsdtar.
inline void downloadThroughTheWindow(const QTemporaryDir &dir, const QString &plant, const char *address,
                              QByteArray &bytes)
{
    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QString::fromLatin1(address));
    platform::ui::MessageBoxHook hook; // a box the download shows must not wait for a click
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    ASSERT_EQ(rig.sim.completedDownloads(), 1) << frame.view().toPlainText().toStdString();
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, rig.sim.archive());
    const QString out = dir.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(QDir().mkpath(out));
    QProcess tar;
    tar.start(QStringLiteral("bsdtar"), {QStringLiteral("-xzf"), received, QStringLiteral("-C"),
                                         out, QStringLiteral("conf_0100")});
    ASSERT_TRUE(tar.waitForFinished(30000));
    ASSERT_EQ(tar.exitCode(), 0);
    bytes = linktest::readFile(QDir(out).filePath(QStringLiteral("conf_0100")));
    ASSERT_GT(bytes.size(), 7395 + 2194 + 2);
}

// The image the RTU received, rebuilt by dbpush into a fresh copy of the template (same file
// name, in a folder of its own) and downloaded again through the window: the RTU receives the
// same bytes.
inline void expectRebuildDownloadsTheSameImage(const QTemporaryDir &dir, const QString &templ,
                                               const QString &plant, const char *address,
                                               const QByteArray &first)
{
    const QString image = dir.filePath(QStringLiteral("first-image.bin"));
    linktest::writeFile(image, first);
    const QString folder = dir.filePath(QStringLiteral("rebuilt/ImpiantiRTU"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString rebuilt = QDir(folder).filePath(QFileInfo(plant).fileName());
    ASSERT_TRUE(QFile::copy(templ, rebuilt));
    ASSERT_TRUE(QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner));
    {
        platform::ui::MessageBoxHook hook;
        auto db = platform::db::Connection::open(rebuilt.toStdString());
        std::string log;
        ASSERT_EQ(dbpush::RebuildPlantFromImage(db, image.toStdString(), {},
                                                [&log](const std::string &l) { log += l + '\n'; }),
                  0)
            << log;
    }
    QByteArray second;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, rebuilt, address, second));
    EXPECT_TRUE(first == second) << support::differingRuns(first, second);
}

// The plant created at `path` from the template `templ`, as plantforge's New creates it, and
// left open; null (the test has failed) where it is not.
inline std::unique_ptr<plantforge::PlantSession>
newPlant(const QString &templ, const QString &path, const plantforge::PlantChoices &choices = {})
{
    auto session = std::make_unique<plantforge::PlantSession>(programVersion());
    const plantforge::PlantSession::OpenResult opened =
        session->createFromTemplate(templ, path, choices);
    if (opened != plantforge::PlantSession::OpenResult::Opened) {
        ADD_FAILURE() << "the new plant did not open (" << int(opened)
                      << "): " << session->detail().toStdString();
        return nullptr;
    }
    return session;
}

// The same, equipped as plantforge's demo plant.
inline std::unique_ptr<plantforge::PlantSession>
newDemoPlant(const QString &templ, const QString &path,
             const plantforge::PlantChoices &choices = {})
{
    std::unique_ptr<plantforge::PlantSession> session = newPlant(templ, path, choices);
    if (!session)
        return nullptr;
    try {
        plantforge::EquipDemoPlant(session->database());
    } catch (const std::exception &e) {
        ADD_FAILURE() << "EquipDemoPlant threw: " << e.what();
        return nullptr;
    } catch (...) {
        ADD_FAILURE() << "EquipDemoPlant threw";
        return nullptr;
    }
    return session;
}

// Where expectRebuildDownloadsTheSameImage rebuilds the plant.
inline QString rebuiltPlantOf(const QTemporaryDir &dir, const QString &plant)
{
    return dir.filePath(QStringLiteral("rebuilt/ImpiantiRTU/") + QFileInfo(plant).fileName());
}

// The plant at `path` opened as plantforge opens it; null (the test has failed) where it does
// not open.
inline std::unique_ptr<plantforge::PlantSession> openPlant(const QString &path)
{
    auto session = std::make_unique<plantforge::PlantSession>(programVersion());
    const plantforge::PlantSession::OpenResult opened = session->open(path);
    if (opened != plantforge::PlantSession::OpenResult::Opened) {
        ADD_FAILURE() << path.toStdString() << " did not open (" << int(opened)
                      << "): " << session->detail().toStdString();
        return nullptr;
    }
    return session;
}

// An editor made by `factory` with `argument` as the main window makes one for the plant open
// in `db` (no parent window, no program folders), and shown; its context lives as long as it.
class EditorForm
{
public:
    EditorForm() = default;
    EditorForm(platform::db::Connection &db, const plantforge::EditorFactory &factory,
               const QVariant &argument)
        : m_context(std::make_unique<Context>(db))
    {
        m_form.reset(factory(*m_context, argument));
        if (!m_form) {
            ADD_FAILURE() << "the factory made no editor";
            return;
        }
        m_form->setAttribute(Qt::WA_DeleteOnClose, false);
        m_form->show();
    }
    EditorForm(EditorForm &&) = default;
    EditorForm &operator=(EditorForm &&) = delete;

    QWidget *get() const { return m_form.get(); }

private:
    struct Context : plantforge::EditorContext
    {
        explicit Context(platform::db::Connection &connection) : db(connection) {}
        platform::db::Connection &db;
        plantforge::ProgramFolders folderSet{QString()};
        platform::db::Connection &database() override { return db; }
        const plantforge::ProgramFolders &folders() const override { return folderSet; }
        QWidget *editorParent() override { return nullptr; }
    };
    std::unique_ptr<Context> m_context; // outlives the form
    std::unique_ptr<QWidget> m_form;
};

// The main rack's card slots: the compile refuses a card past them, in the CPU slots.
constexpr int kMainRackCardSlots = 7;

// A card of `cardType` put by the rack's own insertion in the first free card slot of the main
// rack that takes it; its key (0, the test failed, where none does).
inline long long cardInFirstFreeSlot(platform::db::Connection &db, int cardType)
{
    plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
    for (int slot = 1; slot < kMainRackCardSlots; ++slot)
        if (!rack.cardAt(slot) && rack.checkSlot(slot, cardType) == 0)
            return rack.insertCard(slot, cardType);
    ADD_FAILURE() << "no free slot for card type " << cardType;
    return 0;
}

// A line of `lineType` on port `port` of a serial card, as the line forms bind it; its key.
inline long long serialLine(platform::db::Connection &db, long long card, int lineType, int port)
{
    db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {lineType});
    const long long id = db.lastInsertId();
    db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
               "DATA, SER_TYPE) VALUES (?, ?, ?, 9600, 2, 1, 8, 0)",
               {id, card, port});
    return id;
}

// The rack editor's insertion of a card of `type` at `slot` of rack `rack` (0: the main rack).
inline void insertCardAt(platform::db::Connection &db, int rack, int slot, int type)
{
    const auto forms = plantforge::CardParamForms();
    std::unique_ptr<plantforge::EquipmentEditor> editor;
    if (rack == 0)
        editor = std::make_unique<plantforge::TFrmEquipSubRid>(db, forms.get());
    else
        editor = std::make_unique<plantforge::TFrmEquipSubNorm>(db, rack, forms.get());
    editor->DrawGridClick(slot);
    int group = -1;
    for (const plantforge::HardwareGroup &g : plantforge::HardwareGroups())
        if (g.cardType == type)
            group = g.group;
    ASSERT_GE(group, 0) << "no hardware group offers card type " << type;
    support::whenModal<plantforge::TFrmGruppiHW>([group](plantforge::TFrmGruppiHW &d) {
        d.SelezSchedaClick(group);
        d.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    auto *insert = editor->findChild<QAction *>(QStringLiteral("Inserisci1"));
    ASSERT_TRUE(insert->isEnabled()) << "slot " << slot << " of rack " << rack;
    platform::ui::MessageBoxHook hook;
    insert->trigger();
    ASSERT_EQ(support::boxTexts(hook), QStringList());
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE IndiceSubtelaio = ? AND "
                        "PostoCarta = ? AND idTipoScheda = ?",
                        {rack, slot, type})
                  .toInt(),
              1)
        << "card type " << type << " at slot " << slot << " of rack " << rack;
}

// The same in the main rack.
inline void insertCard(platform::db::Connection &db, int slot, int type)
{
    insertCardAt(db, 0, slot, type);
}

// `n` bytes of `bytes` from `at`, as upper-case hex pairs apart.
inline QString hex(const QByteArray &bytes, qsizetype at, qsizetype n)
{
    return QString::fromLatin1(bytes.mid(at, n).toHex(' ').toUpper());
}

// The control of that name under `in`; a missing one fails the test.
template <typename T> T *named(QWidget *in, const char *name)
{
    T *w = in ? in->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

// Clicks the named button.
inline void press(QWidget *in, const char *name)
{
    if (auto *b = named<QAbstractButton>(in, name))
        b->click();
}

// Types `text` over what the named edit holds, key by key, as a user does.
inline void type(QWidget *in, const char *name, const QString &text)
{
    auto *e = named<QLineEdit>(in, name);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Brings every tab page that holds w to the front, as a user does before typing into it.
inline void showPageOf(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p && !child->isWindow();
         child = p, p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()))
            if (tabs->indexOf(child) >= 0)
                tabs->setCurrentWidget(child);
}

// type() into an edit that may sit on a page behind another.
inline void typeOnPage(QWidget *in, const char *name, const QString &text)
{
    if (auto *e = named<QLineEdit>(in, name))
        showPageOf(e);
    type(in, name, text);
}

// Picks `item` in the named box with the keyboard, as a user does, its page brought to the
// front first.
inline void chooseOnPage(QWidget *in, const char *name, const QString &item)
{
    auto *combo = named<QComboBox>(in, name);
    if (!combo)
        return;
    showPageOf(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != item; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), item) << name;
}

// Shows the sheet of that name on the named tab control.
inline void page(QWidget *form, const char *tabs, const char *sheet)
{
    if (auto *t = named<QTabWidget>(form, tabs))
        t->setCurrentWidget(named<QWidget>(form, sheet));
}

// A control of the centre panel (its names may repeat the form's).
template <class W> W *centre(QWidget *form, const char *name)
{
    return named<W>(named<QWidget>(form, "PanelCentreTreat"), name);
}

// Picks the item of that text in the named box; a box without it fails the test.
inline void choose(QWidget *in, const char *name, const QString &text)
{
    auto *c = named<QComboBox>(in, name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_GE(c->findText(text), 0) << name << " has no " << text.toStdString();
    c->setCurrentIndex(c->findText(text));
}

// What makeHubLine saw: the line form saved, the hub closed on its Ok, the boxes shown.
// The communications hub shown over db as the main window shows it, with every line form and
// a hook that records its boxes.
struct ShownHub
{
    struct Forms : plantforge::LineFormRegistry
    {
        Forms() { plantforge::registerLineForms(*this); }
    };
    explicit ShownHub(platform::db::Connection &db) : hub(db, &forms)
    {
        hub.setAttribute(Qt::WA_DeleteOnClose, false);
        hub.show();
    }
    Forms forms;
    platform::ui::MessageBoxHook hook;
    plantforge::TFrmConfProtocols hub;
};

struct HubLine
{
    bool saved = false;
    bool hubClosed = false;
    QStringList boxes;
};

// Makes a line in the communications hub's form, as the engineer does: `open` has the hub open
// the line form, the form goes on the first port of the card its list names `card` (empty: its
// first card), `fill` types the line's own values, then the form's and the hub's Ok.
inline HubLine makeHubLineBy(platform::db::Connection &db,
                             const std::function<void(plantforge::TFrmConfProtocols &)> &open,
                             const std::function<void(QWidget *)> &fill, const QString &card)
{
    HubLine made;
    ShownHub shown(db);
    plantforge::TFrmConfProtocols &hub = shown.hub;
    support::whenModal<plantforge::LineFormDialog>([&](plantforge::LineFormDialog &d) {
        QWidget *f = d.form();
        if (card.isEmpty())
            named<QComboBox>(f, "ComboBoxLinee")->setCurrentIndex(0);
        else
            choose(f, "ComboBoxLinee", card);
        press(f, "BtnPort1");
        fill(f);
        press(f, "ButtonOk");
        made.saved = d.result() == QDialog::Accepted;
        if (!made.saved)
            d.reject();
    });
    open(hub);
    if (made.saved) {
        press(&hub, "ButtonOk");
        made.hubClosed = !hub.isVisible();
    }
    made.boxes = support::boxTexts(shown.hook);
    return made;
}

// The same through the hub's menu item `addItem`.
inline HubLine makeHubLine(platform::db::Connection &db, const char *addItem,
                           const std::function<void(QWidget *)> &fill, const QString &card = {})
{
    const auto open = [addItem](plantforge::TFrmConfProtocols &hub) {
        named<QAction>(&hub, addItem)->trigger();
    };
    return makeHubLineBy(db, open, fill, card);
}

// The same for a line of `type` that the hub's menus do not offer (a Modbus TCP line): its
// row, then the hub's own opening of its form.
inline HubLine makeHubLineOfType(platform::db::Connection &db, int type,
                                 const std::function<void(QWidget *)> &fill, const QString &card)
{
    db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {type});
    const long long id = db.lastInsertId();
    return makeHubLineBy(
        db, [type, id](plantforge::TFrmConfProtocols &hub) { hub.OpenLineForm(type, id); }, fill,
        card);
}

// An IEC 103 master line made in the hub on the plant's only serial card, to the device of
// link address 5 and common address 7; no box on the way.
inline void makeIec103Line(platform::db::Connection &db)
{
    const HubLine hubLine = makeHubLine(db, "AddProt17", [](QWidget *f) {
        page(f, "PageControl", "TabSheetRemote");
        press(f, "BtAdd");
        type(f, "EditDataLinkAddr", QStringLiteral("5"));
        type(f, "EditCommonAddr", QStringLiteral("7"));
    });
    ASSERT_TRUE(hubLine.saved) << hubLine.boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(hubLine.boxes, QStringList());
}

} // namespace road
