// The move dialog opened from the rack editors.
#include "HardwareFixture.h"
#include "support/ModalHelper.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmSposta.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace hardwaretest {
namespace {

using plantforge::TFrmSposta;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

class MoveCardTest : public HardwareFixture
{
protected:
    void moveFromEditor(plantforge::EquipmentEditor &editor, int slot,
                        std::function<void(TFrmSposta &)> act)
    {
        editor.DrawGridClick(slot);
        support::whenModal<TFrmSposta>(std::move(act));
        auto *move = editor.findChild<QAction *>(QStringLiteral("Sposta1"));
        ASSERT_TRUE(move->isEnabled());
        move->trigger();
    }

    static void chooseDestination(TFrmSposta &d, int rack, int position)
    {
        d.findChild<QComboBox *>(QStringLiteral("ComboBoxTelai"))->setCurrentIndex(rack);
        d.ComboBoxTelaiChange(rack);
        d.findChild<QSpinBox *>(QStringLiteral("UpDownPos"))->setValue(position);
    }

    static void clickOk(TFrmSposta &d)
    {
        d.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    }
};

TEST_F(MoveCardTest, ShowsSourceAndRefusesItsOwnPosition)
{
    addCard(5, 10, 10);
    plantforge::TFrmEquipSubNorm editor(db(), 5, nullptr);
    MessageBoxHook hook(Answer::Ok);
    const std::string before = tableCounts();
    moveFromEditor(editor, 10, [&](TFrmSposta &d) {
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                  QStringLiteral("Source SubRack : SubRack num. 5."));
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("EditPosPart"))->text(), "11");
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("EditPos"))->text(), "11");
        auto *racks = d.findChild<QComboBox *>(QStringLiteral("ComboBoxTelai"));
        EXPECT_EQ(racks->currentText(), QStringLiteral("SubRack 5"));
        EXPECT_EQ(racks->count(), 16);
        EXPECT_EQ(d.findChild<QSpinBox *>(QStringLiteral("UpDownPos"))->maximum(), 14);
        clickOk(d);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, plantforge::MessageCatalogue::text(45));
    EXPECT_EQ(tableCounts(), before);
}

TEST_F(MoveCardTest, MovesTheCardWithItsPoints)
{
    const long long card = addCard(5, 10, 3);
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
                 "VALUES (70, ?, 4)",
                 {card});
    db().execute(
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, TIPOPUNTO) VALUES (71, 900, 0)");
    db().execute("INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE) VALUES (71, 70)");
    plantforge::TFrmEquipSubNorm editor(db(), 5, nullptr);
    MessageBoxHook hook(Answer::Ok);
    moveFromEditor(editor, 10, [&](TFrmSposta &d) {
        chooseDestination(d, 2, 4);
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("EditPos"))->text(), "4");
        clickOk(d);
    });
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = " +
                    std::to_string(card) + " AND INDICESUBTELAIO = 2 AND POSTOCARTA = 3"),
              1);
    EXPECT_EQ(cardsAt(5, 10), 0);
    // The points stay on the card, which kept its key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RIC_TEL_LOC WHERE ID_SCH = " + std::to_string(card) +
                    " AND IndiceSubtelaio = 2 AND PostoCarta = 3 AND ID_PT = 900"),
              1);
    // The old slot is empty in the re-read rack.
    EXPECT_TRUE(editor.findChild<QAction *>(QStringLiteral("Inserisci1"))->isEnabled());
}

struct RefusedMove
{
    const char *name;
    int destinationRack;
    int position;
    int message;
};

TEST_F(MoveCardTest, MoveObeysTheSlotRules)
{
    const RefusedMove cases[] = {
        {"SecondFaultRecorderInRack", 4, 2, 1100},
        {"PlaceUsed", 4, 7, 45},
        {"EmptyPosition", 4, 0, 44},
    };
    for (const RefusedMove &c : cases) {
        SCOPED_TRACE(c.name);
        freshPlant();
        addCard(3, 0, 38);
        addCard(4, 6, 39);
        plantforge::TFrmEquipSubNorm editor(db(), 3, nullptr);
        MessageBoxHook hook(Answer::Ok);
        const std::string before = tableCounts();
        moveFromEditor(editor, 0, [&](TFrmSposta &d) {
            chooseDestination(d, c.destinationRack, c.position);
            if (c.position == 0)
                d.findChild<QLineEdit *>(QStringLiteral("EditPos"))->clear();
            clickOk(d);
            d.reject();
        });
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, plantforge::MessageCatalogue::text(c.message));
        EXPECT_EQ(tableCounts(), before);
    }
}

TEST_F(MoveCardTest, FaultRecorderMovesWithinItsOwnRack)
{
    const long long card = addCard(3, 0, 38);
    plantforge::TFrmEquipSubNorm editor(db(), 3, nullptr);
    moveFromEditor(editor, 0, [](TFrmSposta &d) {
        chooseDestination(d, 3, 9);
        clickOk(d);
    });
    EXPECT_EQ(
        count("SELECT POSTOCARTA FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = " + std::to_string(card)),
        8);
}

TEST_F(MoveCardTest, SmallRtuOffersOnlyItsCardSlots)
{
    db().execute("UPDATE EQUIPAGGIAMENTO SET POSTOCARTA = 3 WHERE IDTIPOSCHEDA = 1");
    const long long card = addCard(0, 0, 3);
    plantforge::TFrmEquipRtuSmall editor(db(), nullptr);
    moveFromEditor(editor, 0, [](TFrmSposta &d) {
        auto *racks = d.findChild<QComboBox *>(QStringLiteral("ComboBoxTelai"));
        EXPECT_EQ(racks->count(), 1);
        auto *upDown = d.findChild<QSpinBox *>(QStringLiteral("UpDownPos"));
        EXPECT_EQ(upDown->maximum(), 3);
        upDown->setValue(3);
        clickOk(d);
    });
    EXPECT_EQ(
        count("SELECT POSTOCARTA FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = " + std::to_string(card)),
        2);
}

} // namespace
} // namespace hardwaretest
