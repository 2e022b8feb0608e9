// Parameter forms open by card type through the registry; labels differ in the small RTU.
#include "HardwareFixture.h"
#include "support/ModalHelper.h"

#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/hardware/CardPictures.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plant/CardKinds.h"
#include "plant/Coverage.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

#include <vector>

namespace hardwaretest {
namespace {

using plantforge::CardFormRegistry;
using plantforge::RackKind;

struct Opened
{
    long long card;
    int type;
};

// A registry whose forms close themselves at once and record what they were opened for.
CardFormRegistry recordingForms(std::vector<Opened> &opened, std::initializer_list<int> types)
{
    CardFormRegistry forms;
    for (int type : types) {
        forms.add(type, [&opened](platform::db::Connection &, long long card, int t, QWidget *p) {
            opened.push_back({card, t});
            auto *form = new QDialog(p);
            QTimer::singleShot(0, form, &QDialog::reject);
            return form;
        });
    }
    return forms;
}

class CardFormHookTest : public HardwareFixture
{
};

TEST_F(CardFormHookTest, ConfigureOpensTheFormOfTheCardsType)
{
    std::vector<Opened> opened;
    const CardFormRegistry forms = recordingForms(opened, {1, 10, 38});
    const long long dunsel = addCard(0, 2, 10);
    const long long recorder = addCard(0, 3, 38);
    addCard(0, 4, 3); // a type without a registered form
    db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = True");
    const long long cpu = count("SELECT ID_SCHEDA FROM EQUIPAGGIAMENTO WHERE IDTIPOSCHEDA = 1");

    plantforge::TFrmEquipSubRid editor(db(), &forms);
    editor.DrawGridClick(2);
    editor.DrawGridDblClick(); // a card: its parameter form
    editor.DrawGridClick(3);
    editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
    editor.DrawGridClick(4);
    editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
    editor.DrawGridClick(8); // the second CPU opens the same CPU card
    editor.findChild<QAction *>(QStringLiteral("ConfiguraIlvar"))->trigger();

    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].card, dunsel);
    EXPECT_EQ(opened[0].type, 10);
    EXPECT_EQ(opened[1].card, recorder);
    EXPECT_EQ(opened[1].type, 38);
    EXPECT_EQ(opened[2].card, cpu);
    EXPECT_EQ(opened[2].type, 1);
}

// A configure command is offered only where a click on it opens a form.
TEST_F(CardFormHookTest, ConfigureIsEnabledOnlyForACardWithAForm)
{
    std::vector<Opened> opened;
    const CardFormRegistry withCpu = recordingForms(opened, {1, 10});
    const CardFormRegistry withoutCpu = recordingForms(opened, {10});
    addCard(0, 2, 10);
    addCard(0, 4, 3);
    struct Case
    {
        const char *name;
        const CardFormRegistry *forms;
        int column;
        const char *action;
        bool enabled;
    } const cases[] = {
        {"CardWithForm", &withCpu, 2, "Configura1", true},
        {"CardWithoutForm", &withCpu, 4, "Configura1", false},
        {"NoFormsAtAll", nullptr, 2, "Configura1", false},
        {"CpuWithForm", &withCpu, 7, "ConfiguraIlvar", true},
        {"CpuWithoutForm", &withoutCpu, 7, "ConfiguraIlvar", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plantforge::TFrmEquipSubRid editor(db(), c.forms);
        editor.DrawGridClick(c.column);
        auto *action = editor.findChild<QAction *>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.enabled);
    }
}

TEST_F(CardFormHookTest, SmallRtuKnowsNoFaultRecorderForm)
{
    std::vector<Opened> opened;
    const CardFormRegistry forms = recordingForms(opened, {38});
    addCard(0, 1, 38);
    plantforge::TFrmEquipRtuSmall editor(db(), &forms);
    editor.DrawGridClick(1);
    editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
    EXPECT_TRUE(opened.empty());
}

TEST_F(CardFormHookTest, DoubleClickOnAnEmptySlotOpensCardSelection)
{
    plantforge::TFrmEquipSubNorm editor(db(), 7, nullptr);
    bool shown = false;
    support::whenModal<plantforge::TFrmGruppiHW>([&](plantforge::TFrmGruppiHW &d) {
        shown = d.windowTitle() == QStringLiteral("Card Selection");
        d.reject();
    });
    editor.DrawGridClick(6);
    editor.DrawGridDblClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(cardsAt(7, 6), 0);
}

struct LabelCase
{
    int type;
    RackKind kind;
    const char *label;
};

TEST(CardTypeNameTest, LabelsFollowTheEditor)
{
    const LabelCase cases[] = {
        {34, RackKind::Subrack, "1107"},
        {34, RackKind::SmallRtu, "107"},
        {44, RackKind::MainRack, "Modbus ETH"},
        {45, RackKind::SmallRtu, "Modbus Ethernet"},
        {38, RackKind::Subrack, "Hosket"},
        {38, RackKind::SmallRtu, ""},
        {15, RackKind::Subrack, "Velmar1\u00bd P."},
        {22, RackKind::Subrack, "Backup"},
        {2000, RackKind::MainRack, ""},
        {42, RackKind::Subrack, ""},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(plantforge::CardTypeName(c.type, c.kind), QString::fromUtf8(c.label));
    }
    EXPECT_FALSE(plantforge::IsKnownCardType(42, RackKind::Subrack));
    EXPECT_EQ(plantforge::ParameterTableOf(38, RackKind::SmallRtu), nullptr);
}

TEST(CardTypeNameTest, EverySelectableCatalogueCardHasOneHardwareGroup)
{
    // The selection dialog offers every card the editors know, except the CPU, the backup
    // halves (placed with their main half) and the drawings.
    std::vector<int> selectable, groups;
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.label && k.templateName && k.type != plantforge::CardType::kCpu &&
            !plantforge::IsBackupType(k.type))
            selectable.push_back(k.type);
    for (const plantforge::HardwareGroup &g : plantforge::HardwareGroups())
        groups.push_back(g.cardType);
    const plant::Coverage c = plant::CompareCodes(selectable, groups);
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

TEST(CardTypeNameTest, EveryDrawnCatalogueCardHasOneLabelLayout)
{
    // The power supply and the GPS receiver carry their own text; a card of no picture is not
    // drawn.
    std::vector<int> drawn;
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.picture != plant::CardPicture::None && k.picture != plant::CardPicture::Power &&
            k.picture != plant::CardPicture::Gps)
            drawn.push_back(k.type);
    const plant::Coverage c = plant::CompareCodes(drawn, plantforge::CardLabelLayoutTypes());
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

TEST(CardTypeNameTest, PairsTakeAnOddSlotAndTheirBackupHalf)
{
    struct PairCase
    {
        int type;
        int backup;       // BackupTypeOf
        bool isBackup;    // IsBackupType
        int evenSlotMessage; // CheckSlotRules at slot 2 of a subrack
    };
    const PairCase cases[] = {
        {21, 22, false, 40}, {24, 22, false, 40}, {25, 22, false, 40}, {31, 32, false, 40},
        {35, 36, false, 40}, {29, 30, false, 51}, {45, 46, false, 51}, {18, 0, false, 0},
        {22, 0, true, 0},    {30, 0, true, 0},    {32, 0, true, 0},    {36, 0, true, 0},
        {46, 0, true, 0},    {44, 0, false, 0},   {5, 0, false, 0},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(plantforge::BackupTypeOf(c.type), c.backup);
        EXPECT_EQ(plantforge::IsPairMainType(c.type), c.backup != 0);
        EXPECT_EQ(plantforge::IsBackupType(c.type), c.isBackup);
        EXPECT_EQ(plantforge::CheckSlotRules(RackKind::Subrack, 1, 2, c.type,
                                             [](int) { return false; }, [] { return false; }),
                  c.evenSlotMessage);
    }
}

} // namespace
} // namespace hardwaretest
