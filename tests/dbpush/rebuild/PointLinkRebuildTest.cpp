// What the rebuild links back beside the point records: the follow-ups of the sequence
// activations with their feedback points, and the CPU's parameter row that its diagnostic
// points' flags go to. Each plant is built into its image by the program's build, rebuilt from
// that file into a fresh plant, and built again.
#include "BuiltImage.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/HexCompare.h"
#include "support/RowTexts.h"

#include "dbpush/compiler/PlantFixture.h"
#include "dbpush/points/CommandPlant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace point_link_test {
namespace {

using testing_plant::PlantFixture;
using Bytes = std::vector<std::uint8_t>;

// The plant's image, rebuilt into `fresh`, and the rebuilt plant's image; both empty when a
// step fails (with the failure reported).
struct RoundTrip
{
    Bytes first, second;
};

RoundTrip rebuildInto(PlantFixture &original, PlantFixture &fresh)
{
    RoundTrip out;
    std::string messages;
    out.first = rebuild_test::buildImage(original, messages);
    EXPECT_FALSE(out.first.empty()) << messages;
    if (out.first.empty())
        return out;
    const std::filesystem::path image = original.dir() / "provaupl.bin";
    std::ofstream(image, std::ios::binary)
        .write(reinterpret_cast<const char *>(out.first.data()),
               static_cast<std::streamsize>(out.first.size()));
    {
        platform::ui::MessageBoxHook hook;
        auto db = platform::db::Connection::open(fresh.path());
        std::string log;
        std::vector<std::string> notRestored;
        EXPECT_EQ(dbpush::RebuildPlantFromImage(
                      db, image.string(), {}, [&log](const std::string &l) { log += l + '\n'; },
                      &notRestored),
                  0)
            << log;
        EXPECT_TRUE(notRestored.empty()) << ::testing::PrintToString(notRestored);
        // Nothing of a follow-up is left out.
        EXPECT_EQ(log.find("follow-up"), std::string::npos) << log;
    }
    out.second = rebuild_test::buildImage(fresh, messages);
    EXPECT_FALSE(out.second.empty()) << messages;
    return out;
}

// Follow-ups beside the command plant's (302 on the single point 100): one on a time-tagged
// single point, one on a double point. The plant's indexes are not its running numbers.
void addFollowUps(PlantFixture &p)
{
    command_test::addCommandPlant(p);
    p.execAll({
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO, CentroA) "
        "VALUES (150, -1, 'Ritorno con tempo', 10, -1)",
        "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) VALUES "
        "(310, 'Sequenza con tempo', 0, 2, 0, 0), (311, 'Sequenza doppia', 0, 2, 0, 0)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
        "(150, 0, 4150, 1, 0, 0), (310, 0, 4310, 1, 0, 0), (311, 0, 4311, 1, 0, 0)",
        "INSERT INTO TelecomandoAttivazioneSeq (IndiceSC, IndiceCella, IEC_SC, FollowUpTime, "
        "TipoFeedback, ID_SPI, TimeoutAttesaFBeek) SELECT (SELECT ID FROM SINGLECOMMAND WHERE "
        "INDICESC = 310), 1, 78, 1.5, 0, ID, 3.0 FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 150",
        "INSERT INTO TelecomandoAttivazioneSeq (IndiceSC, IndiceCella, IEC_SC, FollowUpTime, "
        "TipoFeedback, ID_DPI, TimeoutAttesaFBeek) SELECT (SELECT ID FROM SINGLECOMMAND WHERE "
        "INDICESC = 311), 1, 79, 0.5, 1, ID, 4.0 FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = 201",
    });
}

// Each follow-up with its command and its feedback point by what the rebuild keeps of them.
constexpr const char *kFollowUps =
    "SELECT C.Descrizione, F.IEC_SC, CAST(ROUND(F.FollowUpTime * 100) AS INTEGER), "
    "CAST(ROUND(F.TimeoutAttesaFBeek * 100) AS INTEGER), F.TipoFeedback, "
    "COALESCE(S.Descrizione, D.Descrizione, '-'), COALESCE(S.WTT, D.WTT, 0) <> 0 FROM "
    "TelecomandoAttivazioneSeq F JOIN SINGLECOMMAND C ON C.ID = F.IndiceSC LEFT JOIN "
    "SINGLEPOINTINFORMATION S ON F.TipoFeedback = 0 AND S.ID = F.ID_SPI LEFT JOIN "
    "DOUBLEPOINTINFORMATION D ON F.TipoFeedback = 1 AND D.ID = F.ID_DPI ORDER BY F.IEC_SC";

TEST(PointLinkRebuild, SequenceActivationsKeepTheirCommandAndFeedbackPoint)
{
    PlantFixture original;
    addFollowUps(original);
    PlantFixture fresh;
    const RoundTrip images = rebuildInto(original, fresh);
    ASSERT_FALSE(images.second.empty());
    const std::vector<std::string> made = support::pipedRows(original.path(), kFollowUps);
    EXPECT_EQ(made, (std::vector<std::string>{"Sequenza|77|250|29|0|Fine corsa|0",
                                              "Sequenza con tempo|78|150|300|0|Ritorno con tempo|1",
                                              "Sequenza doppia|79|50|400|1|Sezionatore|0"}));
    EXPECT_EQ(support::pipedRows(fresh.path(), kFollowUps), made);
    EXPECT_TRUE(images.first == images.second)
        << support::differingRuns(images.first, images.second);
}

// The CPU of the main rack (the template's card in slot 7) with a diagnostic point of its
// master state, sent spontaneously to centre A and printed locally; a redundant CPU in slot 8.
void addCpuDiagnosticPoint(PlantFixture &p, bool redundant)
{
    p.execAll({
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO, "
        "TrattStampaLocale) VALUES (60, 0, 'Master CPU A State', 1, -1)",
        "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) SELECT S.ID, "
        "E.Id_scheda, 5 FROM SINGLEPOINTINFORMATION S, Equipaggiamento E WHERE S.INDICESPI = 60 "
        "AND E.IndiceSubtelaio = 0 AND E.PostoCarta = 7",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
        "AUTOM_INDX) VALUES (60, 0, 4060, 7, 2, 0, 0)",
    });
    if (redundant)
        p.execAll({"UPDATE ConfigHW_Cella SET CPU_ridondata = -1, TimeoutScambioCPU = 30",
                   "INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, PostoCarta, "
                   "idTipoScheda) VALUES (1, 0, 8, 1)"});
}

constexpr const char *kCpuRows =
    "SELECT E.PostoCarta, I.StatoMS_CPU_A, I.CentroA, I.EventoCentroA, I.CentroB, "
    "I.EventoCentroB, I.CentroC, I.TrattStampaLocale, I.TrattLogLocale FROM "
    "ParametriScheda_GruppoIlvar I JOIN Equipaggiamento E ON E.Id_scheda = I.Id_scheda WHERE "
    "E.idTipoScheda = 1 ORDER BY E.PostoCarta";

TEST(PointLinkRebuild, TheCpuRowsComeBackWithTheirDiagnosticPointsFlags)
{
    struct Case
    {
        const char *name;
        bool redundant;
        std::vector<std::string> rows;
    };
    // The point's treatment word: centre A enabled and spontaneous, printed locally.
    const Case cases[] = {
        {"one CPU", false, {"7|-1|-1|-1|0|0|0|-1|0"}},
        {"redundant CPUs", true, {"7|-1|-1|-1|0|0|0|-1|0", "8|NULL|0|0|0|0|0|0|0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture original;
        addCpuDiagnosticPoint(original, c.redundant);
        PlantFixture fresh;
        const RoundTrip images = rebuildInto(original, fresh);
        ASSERT_FALSE(images.second.empty());
        EXPECT_EQ(support::pipedRows(fresh.path(), kCpuRows), c.rows);
        EXPECT_TRUE(images.first == images.second)
            << support::differingRuns(images.first, images.second);
    }
}

} // namespace
} // namespace point_link_test
