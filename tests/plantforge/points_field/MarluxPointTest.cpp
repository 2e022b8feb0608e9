// The Marlux point editors on a copy of the template: bit coding, data reduction, the
// register-range check, the IEC index and the delete.
#include "FieldPointFixture.h"

#include "plantforge/points_field/TFormMarluxCSc.h"
#include "plantforge/points_field/TFormMarluxMDp.h"
#include "plantforge/points_field/TFormMarluxMMe.h"
#include "plantforge/points_field/TFormMarluxMSp.h"

#include <QCheckBox>
#include <QTest>

namespace plantforge::test {
namespace {

class MarluxPoint : public FieldPointTest
{
protected:
    void SetUp() override
    {
        FieldPointTest::SetUp();
        m_line = line(13);
        // Slave 5: single points at registers 100..199, double points 40000..40100.
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, "
                     "RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, RANGE_CSC_LW, "
                     "RANGE_CSC_HI) VALUES (?, 5, '100', '199', '40000', '40100', '0', '10', "
                     "'1', '9')",
                     {m_line});
    }
    template <class Form> Form *make(bool withTimeTag = false)
    {
        Form *f;
        if constexpr (std::is_constructible_v<Form, platform::db::Connection &, QWidget *, bool>)
            f = new Form(db(), nullptr, withTimeTag);
        else
            f = new Form(db());
        keep(f);
        f->show();
        trigger(f, "Add");
        choose(f, "CBLine", QStringLiteral("MODBUS SK (0,3) Line 1"));
        choose(f, "CBSlaveAddr", QStringLiteral("5"));
        return f;
    }
    void keep(QWidget *f) { m_kept.emplace_back(f); }
    void TearDown() override
    {
        for (QPointer<QWidget> &w : m_kept)
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        FieldPointTest::TearDown();
    }
    long long m_line = 0;
    std::vector<QPointer<QWidget>> m_kept;
};

TEST_F(MarluxPoint, ADoublePointStoresTheIndexOfItsBitPairAndShowsItAgain)
{
    auto *f = make<TFormMarluxMDp>();
    QComboBox *bits = child<QComboBox>(f, "CBBitPos");
    ASSERT_EQ(bits->count(), 16);
    EXPECT_EQ(bits->itemText(0), QStringLiteral("0-1   (on)"));
    EXPECT_EQ(bits->itemText(5), QStringLiteral("4-5   (off)"));
    EXPECT_EQ(bits->itemText(11), QStringLiteral("10-11 (off)"));
    choose(f, "CBBitPos", QStringLiteral("14-15 (on)"));
    setText(f, "EditPointAddr", QStringLiteral("40050"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT PT_BIT FROM MARLUX_M_DP"), 14);
    db().execute("UPDATE MARLUX_M_DP SET PT_BIT = 5");
    auto *again = new TFormMarluxMDp(db(), nullptr, false);
    keep(again);
    again->show();
    EXPECT_EQ(child<QComboBox>(again, "CBBitPos")->currentText(), QStringLiteral("4-5   (off)"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointAddr")->text(), QStringLiteral("40050"));
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("5"));
}

TEST_F(MarluxPoint, ANullOrTextBitOrDataReductionLoadsAsNoSelection)
{
    auto *f = make<TFormMarluxMDp>();
    setText(f, "EditPointAddr", QStringLiteral("40000"));
    trigger(f, "Apply");
    db().execute("UPDATE MARLUX_M_DP SET PT_BIT = NULL");
    auto *dp = new TFormMarluxMDp(db(), nullptr, false);
    keep(dp);
    dp->show();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(child<QComboBox>(dp, "CBBitPos")->currentIndex(), -1);

    auto *me = make<TFormMarluxMMe>();
    setText(me, "EditPointIndex", QStringLiteral("2"));
    setText(me, "EditPointAddr", QStringLiteral("3"));
    trigger(me, "Apply");
    // A new measurement stores its data reduction as 0, not NULL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MARLUX_M_ME WHERE DATARED = 0"), 1);
    db().execute("UPDATE MARLUX_M_ME SET DATARED = 'x'");
    auto *again = new TFormMarluxMMe(db(), nullptr, false);
    keep(again);
    again->show();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(child<QLineEdit>(again, "EditDataRed")->text(), QString());
}

TEST_F(MarluxPoint, TheMeasurementKeepsItsFlagsInItsMappingRow)
{
    auto *f = make<TFormMarluxMMe>(true);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Measured Normalized Value With Time-tag"));
    check(f, "CBCentB");
    EXPECT_TRUE(child<QCheckBox>(f, "CBEventB")->isVisibleTo(f));
    check(f, "CBEventB");
    setText(f, "EditPointAddr", QStringLiteral("4"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MARLUX_M_ME WHERE CENTROB <> 0 AND "
                    "EventoCentroB <> 0 AND CENTROA = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE WTT <> 0 AND "
                    "TIPOPUNTO = 3"),
              1);
    check(f, "CBCentB", false);
    EXPECT_FALSE(child<QCheckBox>(f, "CBEventB")->isVisibleTo(f));
}

// Each refusal: exactly its message, nothing written.
struct MarluxRefusal
{
    const char *name;
    const char *index;
    const char *address;
    bool line, slave;
    QString message;
};

class MarluxRefuses : public MarluxPoint, public ::testing::WithParamInterface<MarluxRefusal>
{};

TEST_P(MarluxRefuses, ShowsExactlyItsMessageAndWritesNothing)
{
    const MarluxRefusal &c = GetParam();
    auto *f = make<TFormMarluxMSp>();
    if (!c.slave)
        child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
    if (!c.line)
        child<QComboBox>(f, "CBLine")->setCurrentIndex(-1);
    setText(f, "EditPointIndex", QString::fromLatin1(c.index));
    setText(f, "EditPointAddr", QString::fromLatin1(c.address));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{c.message});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION") +
                  count("SELECT COUNT(*) FROM MARLUX_M_SP"),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    MarluxPoint, MarluxRefuses,
    ::testing::Values(
        // The index is checked first, whatever else is missing.
        MarluxRefusal{"IndexEmpty", "", "", false, false, "IEC Index not found"},
        MarluxRefusal{"IndexZero", "0", "150", true, true,
                      "Range for point index 1..1.677777+07 step 1"},
        MarluxRefusal{"NoLine", "5", "150", false, false, "Select a line"},
        MarluxRefusal{"NoSlave", "5", "150", true, false, "Select a slave address"},
        MarluxRefusal{"AddressEmpty", "5", "", true, true, "Point Address must be not null"},
        MarluxRefusal{"BelowTheRange", "5", "99", true, true,
                      "Point address must be in the range 100..199"},
        MarluxRefusal{"AboveTheRange", "5", "200", true, true,
                      "Point address must be in the range 100..199"},
        MarluxRefusal{"PastedText", "5", "1 OR 1", true, true,
                      "Point address must be in the range 100..199"}),
    [](const ::testing::TestParamInfo<MarluxRefusal> &i) { return std::string(i.param.name); });

TEST_F(MarluxPoint, TheRangeBoundsThemselvesAreAccepted)
{
    auto *f = make<TFormMarluxMSp>();
    setText(f, "EditPointAddr", QStringLiteral("100"));
    choose(f, "CBBitPos", QStringLiteral("7"));
    trigger(f, "Apply");
    trigger(f, "Add");
    choose(f, "CBLine", QStringLiteral("MODBUS SK (0,3) Line 1"));
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    setText(f, "EditPointIndex", QStringLiteral("2"));
    setText(f, "EditPointAddr", QStringLiteral("199"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT POINT_ADDR FROM MARLUX_M_SP ORDER BY POINT_ADDR"),
              (std::vector<long long>{100, 199}));
    EXPECT_EQ(column("SELECT PT_BIT FROM MARLUX_M_SP ORDER BY POINT_ADDR"),
              (std::vector<long long>{7, 0}));
}

// A new point proposes the next free index under protocol version 2 and index 1 under
// version 1, where a default already taken is refused after the write.
TEST_F(MarluxPoint, ANewPointProposesItsIndexByProtocolVersion)
{
    struct Case
    {
        const char *name;
        int protVers;
        const char *proposed;
        QStringList message;
    };
    const Case cases[] = {
        {"Version2", 2, "4712", {}},
        {"Version1", 1, "1", {"IEC Index not unique"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM DOUBLEPOINTINFORMATION");
        db().execute("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (1, 0), "
                     "(4711, 0)");
        plant(c.protVers, 0);
        auto *f = make<TFormMarluxMSp>();
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QLatin1String(c.proposed));
        setText(f, "EditPointAddr", QStringLiteral("120"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM MARLUX_M_SP"), c.message.isEmpty() ? 1 : 0);
        db().execute("DELETE FROM MARLUX_M_SP");
        db().execute("DELETE FROM SINGLEPOINTINFORMATION");
        boxes.clear();
    }
}

// Typing stops at 6 digits of index and 5 of address; what the form itself shows is whole, so a
// stored index beyond 6 digits is saved back unchanged.
TEST_F(MarluxPoint, TheIndexAndAddressLimitTypingOnly)
{
    auto *f = make<TFormMarluxMSp>();
    struct Case
    {
        const char *edit, *typed, *kept;
    };
    for (const Case &c : {Case{"EditPointIndex", "12345678", "123456"},
                          Case{"EditPointAddr", "1234567", "12345"}}) {
        SCOPED_TRACE(c.edit);
        QLineEdit *e = child<QLineEdit>(f, c.edit);
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, QLatin1String(c.typed));
        EXPECT_EQ(e->text(), QLatin1String(c.kept));
    }
    setText(f, "EditPointIndex", QStringLiteral("10"));
    setText(f, "EditPointAddr", QStringLiteral("150"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    db().execute("UPDATE SINGLEPOINTINFORMATION SET INDICESPI = 1234567");
    auto *again = new TFormMarluxMSp(db(), nullptr, false);
    keep(again);
    again->show();
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("1234567"));
    child<QPlainTextEdit>(again, "MemoDescr")->setPlainText(QStringLiteral("again"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT INDICESPI FROM SINGLEPOINTINFORMATION"), 1234567);
}

TEST_F(MarluxPoint, AnIndexAnotherKindHoldsRollsTheSaveBack)
{
    db().execute("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (40, 0)");
    auto *f = make<TFormMarluxMSp>();
    setText(f, "EditPointIndex", QStringLiteral("40"));
    setText(f, "EditPointAddr", QStringLiteral("150"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"IEC Index not unique"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION") +
                  count("SELECT COUNT(*) FROM MARLUX_M_SP"),
              0);
}

TEST_F(MarluxPoint, ACommandWritesNoTimeTagAndDeletingRemovesItsMappingRow)
{
    auto *f = make<TFormMarluxCSc>();
    EXPECT_FALSE(child<QCheckBox>(f, "CBEventA")->isVisibleTo(f));
    check(f, "CBCentA");
    EXPECT_FALSE(child<QCheckBox>(f, "CBEventA")->isVisibleTo(f));
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("o'clock"));
    setText(f, "EditPointAddr", QStringLiteral("3"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE TIPOPUNTO = 4 AND CENTROA <> 0 "
                    "AND ZONA IS NULL AND Descrizione = 'o''clock'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MARLUX_C_SC"), 1);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND") + count("SELECT COUNT(*) FROM MARLUX_C_SC"),
              0);
}

} // namespace
} // namespace plantforge::test
