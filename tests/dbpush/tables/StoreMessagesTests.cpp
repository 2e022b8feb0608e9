// Each store reports a source it cannot write through with its own message and writes nothing.
#include "ImageBlock.h"
#include "TestDatabase.h"

#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using dbpush::test::ImageBlock;
using dbpush::test::TestDatabase;

namespace {

struct MessageCase
{
    const char *name;
    const char *table;
    std::function<bool(platform::db::Connection &)> store;
    const char *message;
};

void PrintTo(const MessageCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<std::uint8_t> generalBlock()
{
    ImageBlock b(7395);
    b.text(212, "24.01");
    return b.bytes;
}

const std::vector<std::uint8_t> kBlock24(24, 0xFF);
const std::vector<std::uint8_t> kCellRecord(2194, 0x20);
const std::vector<std::uint8_t> kCardTable = [] {
    std::vector<std::uint8_t> t(168, 0);
    t[0] = 6;
    return t;
}();
const std::vector<std::uint8_t> kDescriptors(84 * 24, 0);

class StoreMessages : public testing::TestWithParam<MessageCase>
{};

TEST_P(StoreMessages, NotUpdatableSourceIsReportedAndLeftAlone)
{
    const MessageCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    // The table's own columns and rows, behind a saved query without write triggers.
    db.conn().executeScript(std::string("PRAGMA legacy_alter_table = ON;"
                                        "ALTER TABLE [")
                            + c.table + "] RENAME TO Stored; CREATE VIEW [" + c.table
                            + "] AS SELECT * FROM Stored;");
    const long long rows = db.count("SELECT COUNT(*) FROM Stored");
    // The cell store would also add a card.
    const long long cards = db.count("SELECT COUNT(*) FROM Equipaggiamento");
    platform::ui::MessageBoxHook hook;
    EXPECT_FALSE(c.store(db.conn()));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text.toStdString(), c.message);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::None);
    EXPECT_EQ(hook.boxes()[0].buttons, platform::ui::Buttons::Ok);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Stored"), rows);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento"), cards);
}

template<class T>
std::function<bool(platform::db::Connection &)> cardStore()
{
    return [](platform::db::Connection &c) {
        T table;
        return dbpush::StoreFromImage(c, table, 3, kBlock24);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreMessages,
    testing::Values(
        MessageCase{"GeneralParameters", "Parametri_Generali",
                    [](platform::db::Connection &c) {
                        dbpush::CParametriGenerali table(c);
                        return dbpush::StoreFromImage(table, generalBlock());
                    },
                    "Can't UPDATE record of general paramater\n"},
        MessageCase{"Identification", "ParametriGenerali_Identificazione",
                    [](platform::db::Connection &c) {
                        dbpush::CParametriIdentificazione table(c);
                        return dbpush::StoreFromImage(table, generalBlock());
                    },
                    "Can't UPDATE record of identification parameter\n"},
        MessageCase{"Communications", "Comunications",
                    [](platform::db::Connection &c) {
                        dbpush::CComunications table(c);
                        return dbpush::StoreFromImage(table, generalBlock());
                    },
                    "Can't UPDATE record of communications paramater\n"},
        MessageCase{"Equipment", "Equipaggiamento",
                    [](platform::db::Connection &c) {
                        return dbpush::StoreCellCards(c, 2, kCardTable, kDescriptors);
                    },
                    "Can't UPDATE record of Equipment Configuration\n"},
        MessageCase{"CellHardware", "ConfigHW_Cella",
                    [](platform::db::Connection &c) {
                        dbpush::CConfigHWCella table;
                        return dbpush::StoreFromImage(c, table, kCellRecord, 1, 16);
                    },
                    "Can't UPDATE record of Hw Cella Configuration\n"},
        MessageCase{"Velmar", "ParametriScheda_GruppoVelmar",
                    cardStore<dbpush::CDAOParametriScheda_GruppoVelmar>(),
                    "Can't UPDATE record of ParametriScheda_GruppoVelmar\n"},
        MessageCase{"Wistan", "ParametriScheda_GruppoWistan",
                    cardStore<dbpush::CDAOParametriScheda_GruppoWistan>(),
                    "Can't UPDATE record of ParametriScheda_GruppoWistan\n"},
        MessageCase{"Rostig", "ParametriScheda_GruppoRostig",
                    cardStore<dbpush::CDAOParametriScheda_GruppoRostig>(),
                    "Can't UPDATE record of ParametriScheda_GruppoRostig\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
