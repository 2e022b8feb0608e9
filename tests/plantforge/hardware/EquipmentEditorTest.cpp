// The rack editors: slot rules and rows written, menu states, delete and move.
#include "HardwareFixture.h"
#include "support/ModalHelper.h"

#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/hardware/TFrmSposta.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <utility>
#include <vector>

namespace hardwaretest {
namespace {

using plantforge::EquipmentEditor;
using plantforge::RackKind;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

using Slots = std::vector<std::pair<int, int>>; // (slot, type)

// A parameter form for every card type, so that every card offers its configure command;
// the forms themselves show nothing.
const plantforge::CardFormRegistry *everyCardForm()
{
    static const plantforge::CardFormRegistry forms = [] {
        plantforge::CardFormRegistry r;
        for (int type = 0; type < 100; ++type)
            r.add(type, [](platform::db::Connection &, long long, int, QWidget *) -> QDialog * {
                return nullptr;
            });
        return r;
    }();
    return &forms;
}

std::unique_ptr<EquipmentEditor> openEditor(platform::db::Connection &db, RackKind kind, int rack)
{
    switch (kind) {
    case RackKind::Subrack:
        return std::make_unique<plantforge::TFrmEquipSubNorm>(db, rack, everyCardForm());
    case RackKind::MainRack:
        return std::make_unique<plantforge::TFrmEquipSubRid>(db, everyCardForm());
    case RackKind::SmallRtu:
        return std::make_unique<plantforge::TFrmEquipRtuSmall>(db, everyCardForm());
    }
    return nullptr;
}

int groupOf(int type)
{
    for (const auto &g : plantforge::HardwareGroups()) {
        if (g.cardType == type)
            return g.group;
    }
    return -1;
}

void chooseInDialog(int type)
{
    support::whenModal<plantforge::TFrmGruppiHW>([type](plantforge::TFrmGruppiHW &d) {
        d.SelezSchedaClick(groupOf(type));
        d.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
}

class EquipmentEditorTest : public HardwareFixture
{
protected:
    Slots rackRows(int rack)
    {
        Slots rows;
        auto st = db().prepare("SELECT POSTOCARTA, IDTIPOSCHEDA FROM EQUIPAGGIAMENTO WHERE "
                               "INDICESUBTELAIO = ? ORDER BY POSTOCARTA");
        st.bind(1, rack);
        while (st.step())
            rows.emplace_back(int(st.column(0).toInt()), int(st.column(1).toInt()));
        return rows;
    }

    // Every card row written after `lastKey` has exactly one row in its parameter table.
    void expectParameterRows(int rack, RackKind kind, long long lastKey)
    {
        auto st = db().prepare("SELECT ID_SCHEDA, IDTIPOSCHEDA FROM EQUIPAGGIAMENTO WHERE "
                               "INDICESUBTELAIO = ? AND ID_SCHEDA > ?");
        st.bind(1, rack);
        st.bind(2, lastKey);
        while (st.step()) {
            const char *table = plantforge::ParameterTableOf(int(st.column(1).toInt()), kind);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(
                db().scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE ID_SCHEDA = ?",
                            {st.column(0)})
                    .toInt(),
                1)
                << table << " for card " << st.column(0).toInt();
        }
    }

    void trigger(EquipmentEditor &editor, const char *action)
    {
        auto *a = editor.findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
};

struct SlotCase
{
    const char *name;
    RackKind kind;
    int rack;
    Slots neighbours; // cards already in the rack (the template's CPU aside)
    int slot;
    int type;
    int message;   // 0: accepted
    Slots written; // rows the insertion adds
};

const SlotCase kSlotCases[] = {
    {"PairAtOddSlot", RackKind::Subrack, 3, {}, 1, 24, 0, {{1, 24}, {2, 22}}},
    {"PairAtEvenSlot", RackKind::Subrack, 3, {}, 2, 24, 40, {}},
    {"PairAtLastSlot", RackKind::Subrack, 3, {}, 13, 24, 40, {}},
    {"PairAtSlot11", RackKind::Subrack, 3, {}, 11, 24, 0, {{11, 24}, {12, 22}}},
    {"PairRightTakenBeforeOddTest", RackKind::Subrack, 3, {{3, 3}}, 2, 31, 41, {}},
    {"TwoLinePairAtEvenSlot", RackKind::Subrack, 3, {}, 4, 29, 51, {}},
    {"TwoLineEthernetPairAtEvenSlot", RackKind::Subrack, 3, {}, 0, 45, 51, {}},
    {"TwoLinePairAtOddSlot", RackKind::Subrack, 3, {}, 5, 29, 0, {{5, 29}, {6, 30}}},
    {"SecondFaultRecorderInRack", RackKind::Subrack, 3, {{9, 39}}, 4, 38, 1100, {}},
    {"FaultRecorderWithOneElsewhere", RackKind::Subrack, 3, {}, 4, 38, 0, {{4, 38}}},
    {"MarluxAtSlot1OfSubrack", RackKind::Subrack, 3, {}, 1, 25, 0, {{1, 25}, {2, 22}}},
    {"MarluxAtSlot3OfSubrack", RackKind::Subrack, 3, {}, 3, 25, 42, {}},
    {"SingleCard", RackKind::Subrack, 3, {{1, 6}}, 0, 3, 0, {{0, 3}}},
    {"MainRackPairBesideCpu", RackKind::MainRack, 0, {}, 6, 31, 41, {}},
    {"MainRackPairAtSlot5", RackKind::MainRack, 0, {}, 5, 31, 0, {{5, 31}, {6, 32}}},
    {"MainRackMarluxAnySlot", RackKind::MainRack, 0, {}, 3, 25, 0, {{3, 25}, {4, 22}}},
    {"SmallPairAtSlot1", RackKind::SmallRtu, 0, {}, 1, 29, 0, {{1, 29}, {2, 30}}},
    {"SmallPairAtSlot0", RackKind::SmallRtu, 0, {}, 0, 29, 51, {}},
    {"SmallPairBesideCpu", RackKind::SmallRtu, 0, {}, 2, 24, 41, {}},
    {"SmallFourLinePairAtSlot0", RackKind::SmallRtu, 0, {}, 0, 35, 40, {}},
};

TEST_F(EquipmentEditorTest, SlotRulesRefuseOrWriteRows)
{
    for (const SlotCase &c : kSlotCases) {
        SCOPED_TRACE(c.name);
        freshPlant();
        if (c.kind == RackKind::SmallRtu)
            db().execute("UPDATE EQUIPAGGIAMENTO SET POSTOCARTA = 3 WHERE IDTIPOSCHEDA = 1");
        if (c.name == std::string("FaultRecorderWithOneElsewhere"))
            addCard(5, 0, 38);
        for (auto [slot, type] : c.neighbours)
            addCard(c.rack, slot, type);
        Slots expected = rackRows(c.rack);
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        const std::string before = tableCounts();
        const long long lastKey = count("SELECT MAX(ID_SCHEDA) FROM EQUIPAGGIAMENTO");

        auto editor = openEditor(db(), c.kind, c.rack);
        MessageBoxHook hook(Answer::Ok);
        editor->DrawGridClick(c.slot);
        chooseInDialog(c.type);
        trigger(*editor, "Inserisci1");

        if (c.message) {
            ASSERT_EQ(hook.boxes().size(), 1u);
            EXPECT_EQ(hook.boxes()[0].text, plantforge::MessageCatalogue::text(c.message));
            EXPECT_EQ(tableCounts(), before);
        } else {
            EXPECT_TRUE(hook.boxes().empty());
            EXPECT_EQ(rackRows(c.rack), expected);
            expectParameterRows(c.rack, c.kind, lastKey);
            // After an insertion every card command waits for the next click.
            EXPECT_FALSE(editor->findChild<QAction *>(QStringLiteral("Inserisci1"))->isEnabled());
        }
    }
}

TEST_F(EquipmentEditorTest, CancelledSelectionWritesNothing)
{
    auto editor = openEditor(db(), RackKind::Subrack, 2);
    const std::string before = tableCounts();
    editor->DrawGridClick(0);
    support::whenModal<plantforge::TFrmGruppiHW>([](plantforge::TFrmGruppiHW &d) {
        // OK without a group does nothing; Cancel closes.
        d.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    });
    trigger(*editor, "Inserisci1");
    EXPECT_EQ(tableCounts(), before);
}

struct MenuCase
{
    const char *name;
    RackKind kind;
    int column;
    bool cpuRedundant;
    std::vector<const char *> enabled;
};

const MenuCase kMenuCases[] = {
    {"EmptySlot", RackKind::Subrack, 0, false, {"Inserisci1"}},
    {"SingleCard", RackKind::Subrack, 4, false, {"Elimina1", "Configura1", "Sposta1", "View1"}},
    {"PairMainHalf", RackKind::Subrack, 1, false, {"Elimina1", "Configura1", "View1"}},
    {"PairBackupHalf", RackKind::Subrack, 2, false, {"Configura1", "View1"}},
    {"SubrackColumn7IsASlot", RackKind::Subrack, 7, false, {"Inserisci1"}},
    {"MainCpu", RackKind::MainRack, 7, false, {"ConfiguraIlvar"}},
    {"MainSecondCpuAbsent", RackKind::MainRack, 8, false, {}},
    {"MainSecondCpuPresent", RackKind::MainRack, 8, true, {"ConfiguraIlvar"}},
    {"MainGps", RackKind::MainRack, 9, false, {}},
    {"MainPowerSupply", RackKind::MainRack, 10, false, {}},
    {"SmallCpu", RackKind::SmallRtu, 3, false, {"ConfiguraIlvar"}},
    {"SmallGps", RackKind::SmallRtu, 4, true, {}},
    {"SmallPowerSupply", RackKind::SmallRtu, 5, false, {}},
};

TEST_F(EquipmentEditorTest, MenuFollowsTheClickedColumn)
{
    const char *all[] = {"Inserisci1",     "Elimina1", "Configura1",
                         "ConfiguraIlvar", "Sposta1",  "View1"};
    for (const MenuCase &c : kMenuCases) {
        SCOPED_TRACE(c.name);
        freshPlant();
        db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = ?, US_Presente = True",
                     {c.cpuRedundant});
        const int rack = c.kind == RackKind::Subrack ? 4 : 0;
        addCard(rack, 1, 21);
        addCard(rack, 2, 22);
        addCard(rack, 4, 10);
        auto editor = openEditor(db(), c.kind, rack);
        editor->DrawGridClick(c.column);
        for (const char *name : all) {
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [&](auto n) {
                                      return std::string(n) == name;
                                  }) != c.enabled.end();
            EXPECT_EQ(editor->findChild<QAction *>(QString::fromLatin1(name))->isEnabled(),
                      expected)
                << name;
        }
    }
}

TEST_F(EquipmentEditorTest, DeletingMainHalfRemovesBothRowsAfterQuestion)
{
    addCard(6, 3, 35);
    addCard(6, 4, 36);
    addCard(6, 5, 3);
    auto editor = openEditor(db(), RackKind::Subrack, 6);
    editor->DrawGridClick(3);

    {
        MessageBoxHook no(Answer::No);
        trigger(*editor, "Elimina1");
        ASSERT_EQ(no.boxes().size(), 1u);
        EXPECT_EQ(no.boxes()[0].text, plantforge::MessageCatalogue::text(501));
        EXPECT_EQ(rackRows(6), (Slots{{3, 35}, {4, 36}, {5, 3}}));
    }
    MessageBoxHook yes(Answer::Yes);
    trigger(*editor, "Elimina1");
    EXPECT_EQ(rackRows(6), (Slots{{5, 3}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ParametriScheda_GruppoElkanC"), 0);
    EXPECT_TRUE(editor->findChild<QAction *>(QStringLiteral("Inserisci1"))->isEnabled());
    EXPECT_FALSE(editor->findChild<QAction *>(QStringLiteral("Elimina1"))->isEnabled());
}

TEST_F(EquipmentEditorTest, DeleteKeyDeletesOnlyWhereDeleteIsEnabled)
{
    addCard(2, 0, 21);
    addCard(2, 1, 22);
    auto editor = openEditor(db(), RackKind::Subrack, 2);
    MessageBoxHook yes(Answer::Yes);
    editor->DrawGridClick(1);
    editor->DrawGridKeyUp(Qt::Key_Delete);
    EXPECT_TRUE(yes.boxes().empty());
    EXPECT_EQ(rackRows(2).size(), 2u);
    editor->DrawGridClick(0);
    editor->DrawGridKeyUp(Qt::Key_Delete);
    EXPECT_TRUE(rackRows(2).empty());
}

TEST_F(EquipmentEditorTest, FailedDeleteShowsAnErrorAndKeepsTheCard)
{
    addCard(2, 0, 3);
    // A table the clean-up reads is missing: the delete fails as a whole.
    db().execute("DROP TABLE LOGICHE_AND");
    auto editor = openEditor(db(), RackKind::Subrack, 2);
    editor->DrawGridClick(0);
    MessageBoxHook hook(Answer::Yes);
    trigger(*editor, "Elimina1");
    ASSERT_EQ(hook.boxes().size(), 2u); // the question, then the error
    EXPECT_EQ(hook.boxes()[1].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(hook.boxes()[1].text.startsWith(QStringLiteral("The card could not be deleted.")));
    EXPECT_EQ(rackRows(2), (Slots{{0, 3}}));
}

} // namespace
} // namespace hardwaretest
