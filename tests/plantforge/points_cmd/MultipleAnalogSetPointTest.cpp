// The multiple analog set point: outputs picked on the card drawing and booked as one mask
// row, outputs used elsewhere refused, the card changed, a save the database refuses.
#include "CommandFixture.h"

#include "plantforge/points_cmd/TFormAnalogSetPointMulti.h"
#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"

#include <QAction>
#include <QPlainTextEdit>

namespace plantforge::test {
namespace {

class MultiSetPoint : public CommandTest
{
public:
    // Clicks output i (0-7) on the drawing: two rows of four 60 x 24 cells.
    static void clickOutput(QWidget *form, int output)
    {
        QWidget *drawing = child<QWidget>(form, "PaintBoxPunti");
        QTest::mouseClick(drawing, Qt::LeftButton, {},
                          QPoint(60 * (output % 4) + 10, 24 * (output / 4) + 10));
    }
    TFormAnalogSetPointMulti *addSetPoint(long long iec, int cardItem = 0)
    {
        auto *f = open<TFormAnalogSetPointMulti>();
        trigger(f, "Add");
        QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("flow"));
        child<QComboBox>(f, "ComboBoxSchedeSallem")->setCurrentIndex(cardItem);
        typeIec(f, iec);
        return f;
    }
    long long booking()
    {
        return value("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                     "SETPOINTANALOGICO AS D WHERE O.ID_OCCUPAZIONE = D.Id_Occupazione");
    }
};

TEST_F(MultiSetPoint, TheSelectedOutputsAreStoredAsOneMaskRow)
{
    const long long analog = card(11, 0, 4);
    auto *f = addSetPoint(300);
    clickOutput(f, 1);
    clickOutput(f, 6);
    clickOutput(f, 2);
    clickOutput(f, 2); // selected and deselected
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    // 32768 + 2^1 + 2^6.
    EXPECT_EQ(booking(), 0x8042);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE SEZIONEMISTA = 0 AND "
                    "ID_SCHEDA = " + std::to_string(analog)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTANALOGICO WHERE Multi <> 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND AS S, IEC_ADDR_LIST AS L WHERE "
                    "L.ID_PT = S.INDICESPC AND L.IEC_ADDR = 300 AND L.TIPO_PT = 0 AND "
                    "S.TIPOPUNTO = 1"),
              6);

    // Listed by this editor, not by the plain one.
    auto *again = open<TFormAnalogSetPointMulti>();
    EXPECT_EQ(again->OutputMask(), 0x8042u);
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(),
              child<QLineEdit>(f, "EditPointIndex")->text());
    auto *plain = open<Tfrm_ana_setpnt>();
    EXPECT_EQ(child<QPlainTextEdit>(plain, "MemoDescr")->toPlainText(), QString());

    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTANALOGICO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

TEST_F(MultiSetPoint, WithoutAnOutputTheSaveIsRefused)
{
    card(11, 0, 4);
    auto *f = addSetPoint(300);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Position not found")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
}

// A plain set point on output 3 and another multiple one on 5 block those outputs; one booked
// after the drawing was shown is refused at the save.
TEST_F(MultiSetPoint, OutputsUsedElsewhereCannotBeSelectedNorSaved)
{
    const long long analog = card(11, 0, 4);
    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                 "VALUES (?, 0, 3), (?, 0, ?)",
                 {analog, analog, 0x8000 | (1 << 5)});
    auto *f = addSetPoint(300);
    EXPECT_EQ(f->OccupiedOutputs(), (std::set<int>{3, 5}));
    clickOutput(f, 3);
    clickOutput(f, 5);
    EXPECT_EQ(f->OutputMask(), 0x8000u);
    clickOutput(f, 4);
    EXPECT_EQ(f->OutputMask(), 0x8010u);

    db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                 "VALUES (?, 0, 4)",
                 {analog});
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Position used")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 3);
}

// Another card clears the selection; the save moves the same booking row.
TEST_F(MultiSetPoint, ChangingTheCardClearsTheOutputsAndMovesTheOneBookingRow)
{
    card(11, 0, 4);
    const long long second = card(11, 0, 5);
    auto *f = addSetPoint(300);
    clickOutput(f, 0);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    const long long row = value("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI");

    child<QComboBox>(f, "ComboBoxSchedeSallem")->setCurrentIndex(1);
    EXPECT_EQ(f->OutputMask(), 0x8000u);
    EXPECT_TRUE(child<QAction>(f, "Apply")->isEnabled());
    clickOutput(f, 7);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(column("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI"),
              std::vector<long long>{row});
    EXPECT_EQ(booking(), 0x8080);
    EXPECT_EQ(value("SELECT ID_SCHEDA FROM OCCUPAZIONEPOSIZIONEPUNTI"), second);
}

// The database refuses the detail row: the mask row goes with the rollback and the next Apply
// books exactly one.
TEST_F(MultiSetPoint, AfterARolledBackSaveTheNextApplyBooksOneRow)
{
    card(11, 0, 4);
    db().execute("CREATE TABLE FailOnce (N INTEGER)");
    db().execute("INSERT INTO FailOnce VALUES (1)");
    db().execute("CREATE TRIGGER FailDetail BEFORE INSERT ON SETPOINTANALOGICO "
                 "WHEN (SELECT COUNT(*) FROM FailOnce) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); "
                 "END");
    auto *f = addSetPoint(300);
    clickOutput(f, 2);
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);

    db().execute("DELETE FROM FailOnce");
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 1);
    EXPECT_EQ(booking(), 0x8004);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

} // namespace
} // namespace plantforge::test
