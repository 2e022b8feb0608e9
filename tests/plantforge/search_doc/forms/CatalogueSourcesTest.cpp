// The search's sources beyond its saved queries: a kind or source added to the catalogue of
// kinds is found from its own tables, and the catalogue's tables that the saved queries read
// are left to them.
#include "plantforge/search_doc/PointSearch.h"

#include "support/TemplateCopy.h"

#include "plant/PointKinds.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <deque>

namespace {

using plant::Source;

// Cards: Haspel (3) in subrack 0 slot 2, a Modbus FULL card (23) in 1/5 with lines 12 and 13.
const char *kFixture = R"SQL(
INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, PostoCarta, idTipoScheda)
    VALUES (10,0,2,3),(21,1,5,23);
INSERT INTO PARMS_BIND_Elkan (ID_PROT, LINE_Elkan, ID_SK) VALUES (12,1,21),(13,0,21);
INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE, SEZIONEMISTA)
    VALUES (100,10,33,0),(101,10,34,0);
CREATE TABLE LAN_C_SC (ID_PT INTEGER, IP_ADDR TEXT, POINT_ADDR INTEGER);
CREATE TABLE TAPCHANGERBCD (INDICESTPI INTEGER, ID_OCCUPAZIONEC1 INTEGER,
    ID_OCCUPAZIONEC2 INTEGER, ID_OCCUPAZIONEC3 INTEGER, NUMCIFRE INTEGER);
CREATE TABLE BRIX_M_CT (ID_PT INTEGER, ID_LINEA INTEGER, SLAVE_ADDR INTEGER, POINT_ADDR INTEGER);
CREATE TABLE MARLUX_M_ST (ID_PT INTEGER, ID_LINEA INTEGER, SLAVE_ADDR INTEGER,
    POINT_ADDR INTEGER, PT_BIT INTEGER);
INSERT INTO SINGLECOMMAND (ID, INDICESC, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,2001,'Apri LAN',0,4);
INSERT INTO LAN_C_SC VALUES (1,'127.0.0.9',4321);
INSERT INTO STEPPOSITIONINFORMATION (ID, INDICESTPI, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,2002,'Prese BCD',-1,0),(2,2005,'Prese Marlux',0,3);
INSERT INTO TAPCHANGERBCD VALUES (1,100,101,NULL,4);
INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, Descrizione, WTT, TIPOPUNTO)
    VALUES (1,2003,'Contatore',0,3);
INSERT INTO BRIX_M_CT VALUES (1,12,3,70);
INSERT INTO MARLUX_M_ST VALUES (2,13,5,80,6);
INSERT INTO EventofProtectionEquip (IndiceEPE, Descrizione, TipoPunto) VALUES (2004,'Logica EPE',10);
)SQL";

// The catalogue with a source more on four kinds and an automation source on the protection
// events, as another program's change to the catalogue would add them.
class ExtendedCatalogue
{
public:
    ExtendedCatalogue()
    {
        static const char *const lan[] = {"LAN_C_SC"};
        static const char *const bcd[] = {"TAPCHANGERBCD"};
        static const char *const ct[] = {"BRIX_M_CT"};
        static const char *const st[] = {"MARLUX_M_ST"};
        for (plant::PointKind k : plant::kPointKinds) {
            std::vector<plant::SourceCode> &s = m_sources.emplace_back(k.sources.begin(),
                                                                       k.sources.end());
            if (k.code == plant::code::SingleCommand)
                s.push_back({Source::Lan, 5, lan});
            if (k.code == plant::code::StepPosition) {
                s.push_back({Source::Local, 0, bcd});
                s.push_back({Source::Marlux, 3, st});
            }
            if (k.code == plant::code::IntegratedTotal)
                s.push_back({Source::Serial, 1, ct});
            if (k.code == plant::code::ProtectionEvent)
                s.push_back({Source::Automation, 10, {}});
            k.sources = s;
            m_kinds.push_back(k);
        }
    }
    std::span<const plant::PointKind> kinds() const { return m_kinds; }

private:
    std::deque<std::vector<plant::SourceCode>> m_sources;
    std::vector<plant::PointKind> m_kinds;
};

plantforge::SearchFilter everything()
{
    plantforge::SearchFilter f;
    for (const auto &[code, name] : plantforge::TypeNames())
        f.types.insert(code);
    for (const auto &[code, name] : plantforge::GroupNames())
        f.groups.insert(code);
    return f;
}

TEST(CatalogueSources, KindsAddedToTheCatalogueAreListedAndCounted)
{
    support::TemplateCopy plant;
    plant.db().executeScript(kFixture);
    const ExtendedCatalogue catalogue;
    const plantforge::IoaCache cache = plantforge::LoadIoaCache(plant.db());

    EXPECT_TRUE(plantforge::RunSearch(plant.db(), everything(), cache).empty())
        << "the catalogue as it is has none of these sources";

    const auto rows = plantforge::RunSearch(plant.db(), everything(), cache, catalogue.kinds());
    std::vector<QStringList> shown;
    for (const plantforge::TRecTelesegn &r : rows) {
        const QStringList t = plantforge::RowTexts(r, cache);
        // Type, T.Tag, Group, Subrack, Slot, I/O Number, Line, SlaveAddr, PointAddr1, Bit Pos,
        // IP Addr, IEC Addr, Description.
        shown.push_back({t[0], t[1], t[15], t[16], t[17], t[18], t[19], t[20], t[21], t[23],
                         t[24], t[25], t[33]});
    }
    // In the order of the sources: local, serial, Marlux, LAN, automation; the local point
    // once per occupied position.
    const std::vector<QStringList> expected = {
        {"Step Position", "Yes", "Haspel", "0", "3", "B - 1", "-", "-", "-", "-", "-", "-",
         "\"Prese BCD\""},
        {"Step Position", "Yes", "Haspel", "0", "3", "B - 2", "-", "-", "-", "-", "-", "-",
         "\"Prese BCD\""},
        {"Integrated Totals", "No", "Elkan (Modbus FULL)", "1", "6", "-", "2", "3", "70", "-",
         "-", "-", "Contatore"},
        {"Step Position", "No", "Elkan (Modbus FULL)", "1", "6", "-", "1", "5", "80", "6", "-",
         "-", "\"Prese Marlux\""},
        {"Single Command", "No", "LAN", "-", "8", "-", "-", "-", "-", "-", "127.0.0.9", "4321",
         "\"Apri LAN\""},
        {"Time-tagged message with relative time", "No", "Automation", "-", "8", "-", "-", "-",
         "-", "-", "-", "-", "\"Logica EPE\""},
    };
    EXPECT_EQ(shown, expected);

    const plantforge::ResumeCounts before = plantforge::CountResume(plant.db());
    const plantforge::ResumeCounts after = plantforge::CountResume(plant.db(), catalogue.kinds());
    const std::map<int, int> added = {{10, 3}, {4, 1}, {5, 1}, {19, 1}};
    for (const auto &[code, n] : after.types) {
        const auto it = added.find(code);
        EXPECT_EQ(n - before.types.at(code), it == added.end() ? 0 : it->second) << code;
    }
}

// A plant older than a catalogue row (its table missing, or a column of it) still searches.
TEST(CatalogueSources, TablesAndColumnsThePlantLacksLeaveTheirPartOut)
{
    support::TemplateCopy plant;
    plant.db().executeScript(kFixture);
    plant.db().executeScript("DROP TABLE LAN_C_SC; DROP TABLE MARLUX_M_ST;"
                             "CREATE TABLE MARLUX_M_ST (ID_PT INTEGER, ID_LINEA INTEGER);"
                             "INSERT INTO MARLUX_M_ST VALUES (2,13);");
    const ExtendedCatalogue catalogue;
    const plantforge::IoaCache cache = plantforge::LoadIoaCache(plant.db());
    std::vector<std::pair<int, QString>> found;
    for (const auto &r : plantforge::RunSearch(plant.db(), everything(), cache, catalogue.kinds()))
        found.emplace_back(r.PointIndex, r.SlaveAddr);
    const std::vector<std::pair<int, QString>> expected = {
        {2002, "-"}, {2002, "-"}, {2003, "3"}, {2005, ""}, {2004, "-"}};
    EXPECT_EQ(found, expected);
}

// Every detail table of the catalogue is either the saved queries' (and they read it) or the
// search's own part, so no point is listed twice and none is lost.
TEST(CatalogueSources, TheSavedQueriesReadExactlyTheTablesLeftToThem)
{
    support::TemplateCopy plant;
    std::set<QString> words; // every name the six saved queries use
    platform::db::Statement views = plant.db().prepare(
        "SELECT sql FROM sqlite_master WHERE type = 'view' AND name IN ('RIC_TEL_LOC', "
        "'RIC_TEL_SER', 'RIC_TEL_103', 'RIC_MARLUX', 'RIC_TEL_LAN', 'RIC_TEL_AUT')");
    int count = 0;
    while (views.step()) {
        ++count;
        const QString sql = QString::fromStdString(views.column(0).toText()).toUpper();
        for (const QString &w : sql.split(QRegularExpression(QStringLiteral("[^A-Z0-9_]+"))))
            words.insert(w);
    }
    ASSERT_EQ(count, 6);
    std::set<QString> saved;
    for (const char *t : plantforge::SavedQueryTables()) {
        saved.insert(QString::fromLatin1(t));
        EXPECT_TRUE(words.count(QString::fromLatin1(t))) << t << " is not read by a saved query";
    }
    for (const char *t : plantforge::NotSearchedTables())
        EXPECT_FALSE(words.count(QString::fromLatin1(t))) << t;
    for (const plant::PointKind &k : plant::kPointKinds) {
        for (const plant::SourceCode &s : k.sources) {
            for (const char *t : s.detailTables) {
                if (words.count(QString::fromLatin1(t))) {
                    EXPECT_TRUE(saved.count(QString::fromLatin1(t)))
                        << t << " would be listed twice";
                }
            }
        }
    }
}

// The IEC 103 objects are read by their saved query only (each object table has an object type
// and a link to its points of its own, which the catalogue does not carry): an object table the
// catalogue gains must be read there or left out on purpose, never missed.
TEST(CatalogueSources, EveryIec103ObjectTableIsReadOrLeftOutOnPurpose)
{
    int tables = 0;
    for (const plant::PointKind &k : plant::kPointKinds) {
        for (const char *t : k.detailTablesOf(plant::Source::Iec103)) {
            ++tables;
            const auto in = [t](std::span<const char *const> list) {
                return std::any_of(list.begin(), list.end(),
                                   [t](const char *n) { return std::string_view(n) == t; });
            };
            EXPECT_TRUE(in(plantforge::SavedQueryTables()) || in(plantforge::NotSearchedTables()))
                << t;
        }
    }
    EXPECT_EQ(tables, 7);
}

} // namespace
