// The serial set point: the conversion line's checks, the Pexolt registers and the full scale,
// each refusal with its message and nothing written.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_field/Tfrm_ser_tc_se.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace plantforge::test {
namespace {

struct SetPointCase
{
    const char *name;
    int lineType;
    const char *address;
    bool scaled;
    const char *sup, *inf;
    QString message; // empty: accepted
};

class SerialSetPoint : public FieldPointTest, public ::testing::WithParamInterface<SetPointCase>
{
};

TEST_P(SerialSetPoint, ChecksTheConversionLineAndTheRegister)
{
    const SetPointCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3)", {id});
    auto *f = fromMenu<Tfrm_ser_tc_se>("SetpointSerial");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    if (c.lineType == 4)
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
    else
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
    setText(f, "EditPointAddr", QLatin1String(c.address));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("88"));
    auto *group = child<RadioGroup>(f, "RadioGroupScaled");
    group->Item(c.scaled ? 1 : 0)->click();
    EXPECT_EQ(child<QGroupBox>(f, "GroupBoxConv")->isVisibleTo(f), c.scaled);
    if (c.scaled) {
        setText(f, "EditTechUnit", QStringLiteral("kV"));
        setText(f, "EditSupRange", QLatin1String(c.sup));
        setText(f, "EditInfRange", QLatin1String(c.inf));
    }
    trigger(f, "Apply");
    if (c.message.isEmpty()) {
        EXPECT_EQ(shown(), QStringList());
        const std::string conversion =
            c.scaled ? std::string("IEC_TYPE = 1 AND DescrUnitTecno = 'kV' AND "
                                   "FondoScalaSupUnitTecno = ") +
                           c.sup + " AND FondoScalaInfUnitTecno = " + c.inf
                     : "IEC_TYPE = 0 AND DescrUnitTecno IS NULL AND FondoScalaSupUnitTecno IS NULL";
        EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE " + conversion), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_C_SE WHERE LOW_FS = -32768 AND HI_FS = 32768"),
                  1);
    } else {
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND") +
                      count("SELECT COUNT(*) FROM BRIX_C_SE") +
                      count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialSetPoint,
    ::testing::Values(SetPointCase{"ScaledWholeRange", 4, "12", true, "32767", "0", ""},
                      SetPointCase{"ScaledNegativeRange", 4, "12", true, "0", "-32768", ""},
                      SetPointCase{"SupAbove32767", 4, "12", true, "32768", "0",
                                   "Sup. Range must be equal or less than 32767"},
                      SetPointCase{"InfBelowMinus32768", 4, "12", true, "0", "-32769",
                                   "Inf. Range must be equal or greater than -32768"},
                      SetPointCase{"EqualBounds", 4, "12", true, "100", "100",
                                   "Sup. Range must be greater than Inf. Range"},
                      SetPointCase{"NoLowerBound", 4, "12", true, "100", "",
                                   "Conversion line: Range is not completely defined"},
                      SetPointCase{"PastedDecimal", 4, "12", true, "10.5", "0", "Not a number"},
                      SetPointCase{"PastedStatement", 4, "12", true, "100", "0); DROP TABLE X; --",
                                   "Not a number"},
                      SetPointCase{"NormalizedIgnoresTheConversionLine", 4, "12", false, "", "",
                                   ""},
                      // The Pexolt card's configuration has no set point register: the
                      // device's bit addresses too are refused, and the point is not saved.
                      SetPointCase{"PexoltBitAddress", 19, "112000", false, "", "",
                                   "Point not configurable on pexolt modbus"},
                      SetPointCase{"PexoltLastBitAddress", 19, "120002", false, "", "",
                                   "Point not configurable on pexolt modbus"},
                      SetPointCase{"PexoltRegister", 19, "7000", false, "", "",
                                   "Point not configurable on pexolt modbus"}),
    [](const ::testing::TestParamInfo<SetPointCase> &info) {
        return std::string(info.param.name);
    });

TEST_F(SerialSetPoint, AScaledPointSwitchedToNormalizedLosesItsConversionLine)
{
    line(4);
    auto *f = fromMenu<Tfrm_ser_tc_se>("SetpointSerial");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    setText(f, "EditSlaveAddr", QStringLiteral("7"));
    setText(f, "EditPointAddr", QStringLiteral("12"));
    child<RadioGroup>(f, "RadioGroupScaled")->Item(1)->click();
    setText(f, "EditSupRange", QStringLiteral("100"));
    setText(f, "EditInfRange", QStringLiteral("0"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    forget(f);
    auto *again = fromMenu<Tfrm_ser_tc_se>("SetpointSerial");
    EXPECT_TRUE(child<QGroupBox>(again, "GroupBoxConv")->isVisibleTo(again));
    EXPECT_EQ(child<QLineEdit>(again, "EditSupRange")->text(), QStringLiteral("100"));
    EXPECT_TRUE(child<QAbstractButton>(again, "RBScale32k")->isChecked());
    child<RadioGroup>(again, "RadioGroupScaled")->Item(0)->click();
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE IEC_TYPE = 0 AND "
                    "FondoScalaSupUnitTecno IS NULL AND FondoScalaInfUnitTecno IS NULL"),
              1);
}

// The address checks in their order: the register range before the common address; the
// broadcast common address is refused; a QRNS line's map offers no set point.
TEST_F(SerialSetPoint, TheAddressChecksRunInTheirOrder)
{
    struct Case
    {
        const char *name;
        int lineType;
        const char *common, *address;
        QString message;
    };
    const Case cases[] = {
        {"RangeBeforeCommonAddress", 3, "", "0", "Point address must be in the range 1..16777215"},
        {"CommonAddressLast", 3, "", "12", "Common address must not be null"},
        {"BroadcastCommonAddress", 3, "65535", "12", "Common address must be 1 to 65534"},
        {"QrnsMapHasNoSetPoint", 20, "", "12", "Point Address must be not null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const long long id = line(c.lineType, 0, 2 + int(&c - cases));
        db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4)", {id});
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 4)", {id});
        auto *f = fromMenu<Tfrm_ser_tc_se>("SetpointSerial");
        ASSERT_NE(f, nullptr);
        trigger(f, "Add");
        choose(f, "CBLine", QStringLiteral("%1 SK (0,%2) Line 1")
                                .arg(c.lineType == 3 ? QStringLiteral("101")
                                                     : QStringLiteral("MODBUS"))
                                .arg(3 + int(&c - cases)));
        choose(f, "CBSlaveAddr", QStringLiteral("4"));
        setText(f, "EditCommAddr", QLatin1String(c.common));
        setText(f, "EditPointAddr", QLatin1String(c.address));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("88"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND") +
                      count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
                  0);
        boxes.clear();
    }
}

} // namespace
} // namespace plantforge::test
