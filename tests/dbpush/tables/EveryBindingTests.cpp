// Every binding of the plant database opens on the template, binds the columns it names and,
// where its source is a base table, reads a row into its members by column name.
#include "TestDatabase.h"

#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOQryRiepilogoCalcolati.h"
#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"
#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

using dbpush::test::TestDatabase;

namespace {

using Factory = std::function<std::unique_ptr<dbpush::CDaoRecordset>(platform::db::Connection &)>;

template<class T>
std::unique_ptr<dbpush::CDaoRecordset> make(platform::db::Connection &c)
{
    return std::make_unique<T>(c);
}

struct BindingCase
{
    const char *name;
    Factory make;
    int fieldCount;
    const char *defaultSql;
};

void PrintTo(const BindingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Class, column count and default SQL of each binding.
const BindingCase kBindings[] = {
    {"CParametriGenerali", make<dbpush::CParametriGenerali>, 40, "[Parametri_Generali]"},
    {"CParametriIdentificazione", make<dbpush::CParametriIdentificazione>, 8,
     "[ParametriGenerali_Identificazione]"},
    {"CComunications", make<dbpush::CComunications>, 46, "[Comunications]"},
    {"CDAO_ConfLineElkanBRIX", make<dbpush::CDAO_ConfLineElkanBRIX>, 12, "[COMP_LINES_ElkanBRIX]"},
    {"CDAOQry_ALL_IND_VOLPEN", make<dbpush::CDAOQry_ALL_IND_VOLPEN>, 33, "[QRY_ALL_IND_VOLPEN]"},
    {"CDaoQRY_LINES_VOLPEN", make<dbpush::CDaoQRY_LINES_VOLPEN>, 14, "[QRY_LINES_VOLPEN]"},
    {"CDAOQryRiepilogoCalcolati", make<dbpush::CDAOQryRiepilogoCalcolati>, 8,
     "[QryRiepilogoCalcolati]"},
};

TEST(BindingIndex, HoldsSevenBindings)
{
    EXPECT_EQ(std::size(kBindings), 7u);
}

class EveryBinding : public testing::TestWithParam<BindingCase>
{
protected:
    void SetUp() override
    {
        if (!TestDatabase::templateExists())
            GTEST_SKIP() << "template database not built";
    }
};

TEST_P(EveryBinding, OpensOnTheTemplateWithItsColumns)
{
    const BindingCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    auto rs = c.make(db.conn());
    EXPECT_EQ(rs->GetFieldCount(), c.fieldCount);
    EXPECT_EQ(rs->GetDefaultSQL(), c.defaultSql);
    EXPECT_EQ(rs->GetDefaultType(), dbpush::OpenType::Dynaset);
    platform::ui::MessageBoxHook hook;
    ASSERT_NO_THROW(rs->Open());
    rs->Close();
}

// The base table a binding reads, when it reads one directly.
std::string baseTableOf(platform::db::Connection &conn, const std::string &sql)
{
    std::string name;
    if (sql.front() == '[') {
        name = sql.substr(1, sql.size() - 2);
    } else {
        const std::size_t from = sql.find(" FROM ") + 6;
        name = sql.substr(from, sql.find(' ', from) - from);
    }
    return conn.hasTable(name) ? name : std::string();
}

TEST_P(EveryBinding, ReadsARowOfItsBaseTableByColumnName)
{
    const BindingCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    const std::string table = baseTableOf(db.conn(), c.defaultSql);
    if (table.empty())
        GTEST_SKIP() << "reads a saved query";
    db.empty({table.c_str()});
    auto rs = c.make(db.conn());
    const auto fields = rs->GetBoundFields();

    // Column i gets a value of its kind derived from i; TipoPunto matches the SELECT's filter.
    std::string columns, marks;
    std::vector<platform::db::Value> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto &f = fields[i];
        columns += (i ? ", [" : "[") + f.column + "]";
        marks += i ? ", ?" : "?";
        const int n = static_cast<int>(i);
        std::string lower = f.column;
        for (char &ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == "tipopunto") {
            values.emplace_back(10);
            continue;
        }
        switch (f.kind) {
        case dbpush::FieldKind::Text:
            values.emplace_back("t" + std::to_string(n));
            break;
        case dbpush::FieldKind::Bool:
            values.emplace_back(n % 2 == 0 ? -1 : 0);
            break;
        case dbpush::FieldKind::Byte:
            values.emplace_back(n + 1);
            break;
        case dbpush::FieldKind::Short:
            values.emplace_back(-(n + 1));
            break;
        case dbpush::FieldKind::Long:
            values.emplace_back(1000 + n);
            break;
        case dbpush::FieldKind::Single:
            values.emplace_back(n + 0.25);
            break;
        }
    }
    db.conn().execute("INSERT INTO [" + table + "] (" + columns + ") VALUES (" + marks + ")",
                      values);
    ASSERT_NO_THROW(rs->Open());
    ASSERT_FALSE(rs->IsEOF());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto &f = fields[i];
        SCOPED_TRACE(f.column);
        const platform::db::Value &v = values[i];
        switch (f.kind) {
        case dbpush::FieldKind::Text:
            EXPECT_EQ(*static_cast<std::string *>(f.member), v.toText());
            break;
        case dbpush::FieldKind::Bool:
            EXPECT_EQ(*static_cast<bool *>(f.member), v.toInt() != 0);
            break;
        case dbpush::FieldKind::Byte:
            EXPECT_EQ(*static_cast<std::uint8_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Short:
            EXPECT_EQ(*static_cast<std::int16_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Long:
            EXPECT_EQ(*static_cast<std::int32_t *>(f.member), v.toInt());
            break;
        case dbpush::FieldKind::Single:
            EXPECT_EQ(*static_cast<float *>(f.member), static_cast<float>(v.toDouble()));
            break;
        }
    }
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
}

// A new plant made from the template loads: the five bindings the compile keeps open all find
// their rows, in the order the load opens them.
TEST(PlantLoad, LongLivedBindingsOpenOnANewPlant)
{
    if (!TestDatabase::templateExists())
        GTEST_SKIP() << "template database not built";
    TestDatabase db = TestDatabase::fromTemplate();
    platform::ui::MessageBoxHook hook;
    dbpush::CParametriGenerali general(db.conn());
    dbpush::CParametriIdentificazione identification(db.conn());
    dbpush::CComunications communications(db.conn());
    dbpush::CConfigHWCella cell;
    std::vector<dbpush::CEquipaggiamento> cards;
    EXPECT_TRUE(general.OpenByKey(-1, 0));
    EXPECT_TRUE(identification.OpenByKey(-1, 0));
    EXPECT_TRUE(communications.OpenByKey(-1, 0));
    EXPECT_TRUE(cell.OpenByKey(db.conn(), 1));
    EXPECT_TRUE(dbpush::CEquipaggiamento::OpenByKey(db.conn(), 1, cards));
    EXPECT_EQ(general.m_NumCelle, 1);
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Template, EveryBinding, testing::ValuesIn(kBindings),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
