// Every "From LAN" menu item through its editor: create, Apply, reopen, change, delete, with the
// point row, its LAN row and its three centre rows checked in the plant database.
#include "LanPointFixture.h"

#include "plantforge/points_auto/TFormBaseTsLan.h"

#include <QComboBox>
#include <QRadioButton>

namespace plantforge::test {
namespace {

struct MenuCase
{
    const char *item;
    const char *pointTable;
    const char *indexColumn;
    const char *lanTable;
    bool timeTagged;
    int sourceCode; // TIPOPUNTO of a LAN point of the kind
    int kindCode;   // TIPO_PT under protocol version 1
    bool datasets;
    const char *secondDataset; // the caption of the second dataset choice; null: hidden
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.item;
}

class LanEditorMenu : public LanPointTest, public ::testing::WithParamInterface<MenuCase>
{
public:
    long long rows(const std::string &table) { return count("SELECT COUNT(*) FROM " + table); }
};

TEST_P(LanEditorMenu, CreatesAppliesReopensAndDeletesItsRows)
{
    const MenuCase &c = GetParam();
    const std::string points = c.pointTable, lan = c.lanTable;
    auto *f = fromMenu<TFormBaseTsLan>(c.item);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(child<QWidget>(f, "PanelDataSet")->isHidden() != c.datasets);
    if (c.datasets) {
        QRadioButton *second = child<QRadioButton>(f, "RBUnBuffB");
        EXPECT_EQ(!second->isHidden(), c.secondDataset != nullptr);
        if (c.secondDataset) {
            EXPECT_EQ(second->text(), QLatin1String(c.secondDataset));
        }
    }
    addPoint(f);
    check(f, "CBCentA");
    check(f, "CBEventA");
    check(f, "CBSpontA");
    check(f, "CBCentC");
    setText(f, "EditAutomIndex", QStringLiteral("77"));
    const long long before = rows(points);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    ASSERT_EQ(rows(points), before + 1);
    ASSERT_EQ(rows(lan), 1);
    const std::string last = "(SELECT MAX(ID) FROM " + points + ")";
    const long long index = count("SELECT " + std::string(c.indexColumn) + " FROM " + points +
                                  " WHERE ID = " + last);
    EXPECT_EQ(index, 1) << "the first point index of the plant";
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + points + " WHERE ID = " + last +
                    " AND TIPOPUNTO = " + std::to_string(c.sourceCode) + " AND WTT " +
                    (c.timeTagged ? "<> 0" : "= 0") + " AND Descrizione = 'Feeder 7'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + lan + " WHERE ID_PT = " + last +
                    " AND IP_ADDR = '192.168.10.7' AND POINT_ADDR = 4321"),
              1);
    const std::string treat = points == "MEASUREDNORMALIZEDVALUE" ? lan : points;
    const std::string treatKey = treat == lan ? "ID_PT" : "ID";
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + treat + " WHERE " + treatKey + " = " + last +
                    " AND CENTROA <> 0 AND EVENTOCENTROA <> 0 AND CENTROB = 0 AND CENTROC <> 0 "
                    "AND EVENTOCENTROC = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + points + " WHERE ID = " + last +
                    " AND SPONTA <> 0 AND SPONTB = 0"),
              1);
    // One row per centre A to C, with the proposals of an empty plant.
    EXPECT_EQ(column("SELECT CENTRO FROM IEC_ADDR_LIST WHERE ID_PT = 1 ORDER BY CENTRO"),
              (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(column("SELECT DISTINCT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 1"),
              std::vector<long long>{1});
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 1"),
              std::vector<long long>{c.kindCode});
    EXPECT_EQ(column("SELECT DISTINCT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 1"),
              std::vector<long long>{77});
    if (c.datasets) {
        EXPECT_EQ(column("SELECT DATASET_ID_A FROM " + points + " WHERE ID = " + last),
                  std::vector<long long>{11})
            << "the first buffered dataset";
    }
    forget(f);

    // The other variant's item does not list the point.
    QString other = QLatin1String(c.item);
    other = other.contains(QLatin1String("Normal"))
                ? other.replace(QLatin1String("Normal"), QLatin1String("WithTimeTag"))
                : other.replace(QLatin1String("WithTimeTag"), QLatin1String("Normal"));
    other.replace(QLatin1String("MeWithTimeTag"), QLatin1String("MEWithTimeTag"))
        .replace(QLatin1String("MENormal"), QLatin1String("MeNormal"));
    const QByteArray otherItem = other.toLatin1();
    auto *variant = fromMenu<TFormBaseTsLan>(otherItem.constData());
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->CurrentKeyText(), QString()) << otherItem.constData();
    forget(variant);

    auto *again = fromMenu<TFormBaseTsLan>(c.item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QLineEdit>(again, "EditIp")->text(), QStringLiteral("192.168.10.7"));
    EXPECT_EQ(child<QLineEdit>(again, "EditExtIec")->text(), QStringLiteral("4321"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndexA")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(again, "EditAutomIndex")->text(), QStringLiteral("77"));
    EXPECT_TRUE(child<QAbstractButton>(again, "CBEventA")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>(again, "CBSpontA")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(again, "CBCentB")->isChecked());
    // A change is an update of the same rows.
    setText(again, "EditIp", QStringLiteral("192.168.10.8"));
    setText(again, "EditPointIndexA", QStringLiteral("500"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(rows(points), before + 1);
    EXPECT_EQ(rows(lan), 1);
    EXPECT_EQ(textOf("SELECT IP_ADDR FROM " + lan), "192.168.10.8");
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 1 ORDER BY CENTRO"),
              (std::vector<long long>{500, 500, 500}))
        << "one IEC address for all centres";
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(rows(points), before);
    EXPECT_EQ(rows(lan), 0);
    EXPECT_EQ(rows("IEC_ADDR_LIST"), 0);
}

constexpr const char *kPrio = "Buffered With Priority";
constexpr const char *kUnbuf = "UnBuffered";

INSTANTIATE_TEST_SUITE_P(
    FromLan, LanEditorMenu,
    ::testing::Values(
        MenuCase{"MeNormalLan", "MEASUREDNORMALIZEDVALUE", "INDICEMNV", "LAN_M_ME", false, 4, 5,
                 true, kUnbuf},
        MenuCase{"MEWithTimeTagLan", "MEASUREDNORMALIZEDVALUE", "INDICEMNV", "LAN_M_ME", true, 4,
                 6, true, kUnbuf},
        MenuCase{"SPNormalLan", "SINGLEPOINTINFORMATION", "INDICESPI", "LAN_M_SP", false, 4, 1,
                 true, kPrio},
        MenuCase{"SPWithTimeTagLan", "SINGLEPOINTINFORMATION", "INDICESPI", "LAN_M_SP", true, 4, 2,
                 true, kPrio},
        MenuCase{"DPNormalLan", "DOUBLEPOINTINFORMATION", "INDICEDPI", "LAN_M_DP", false, 2, 3,
                 true, kPrio},
        MenuCase{"DPWithTimeTagLan", "DOUBLEPOINTINFORMATION", "INDICEDPI", "LAN_M_DP", true, 2, 4,
                 true, kPrio},
        MenuCase{"STNormalLan", "STEPPOSITIONINFORMATION", "INDICESTPI", "LAN_M_ST", false, 3, 8,
                 true, nullptr},
        MenuCase{"STWithTimeTagLan", "STEPPOSITIONINFORMATION", "INDICESTPI", "LAN_M_ST", true, 3,
                 7, true, nullptr},
        MenuCase{"BONormalLan", "BITSTRING32BIT", "INDICEBITS", "LAN_M_BO", false, 2, 10, true,
                 nullptr},
        MenuCase{"BOWithTimeTagLan", "BITSTRING32BIT", "INDICEBITS", "LAN_M_BO", true, 2, 9, true,
                 nullptr},
        MenuCase{"ITNormalLan", "INTEGRATEDTOTALS", "INDICEIT", "LAN_M_IT", false, 2, 12, false,
                 nullptr},
        MenuCase{"ITWithTimeTagLan", "INTEGRATEDTOTALS", "INDICEIT", "LAN_M_IT", true, 2, 11,
                 false, nullptr}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.item); });

} // namespace
} // namespace plantforge::test
