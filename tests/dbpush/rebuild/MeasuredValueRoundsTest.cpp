// Every threshold and hysteresis the measured-value editors take, compiled into the image and
// rebuilt, round after round: the image holds each as one byte of the percent of the range,
// and the rebuilt plant gives back a value that compiles to that byte again, inside the
// editor's range, so the next rounds change neither the image nor the plant.
#include "BuiltImage.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include "dbpush/compiler/PlantFixture.h"
#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_plant::PlantFixture;
using Bytes = std::vector<std::uint8_t>;

// Tenths of a percent the editors take: thresholds 0..1000, hysteresis 0..127.
constexpr int kThresholds = 1001;
constexpr int kHysteresis = 128;
// Four thresholds per point, one point per four of them.
constexpr int kPoints = (kThresholds + 3) / 4;

const char *const kThresholdNames[4] = {"AllarmeAltoValore", "PreAllarmeAltoValore",
                                        "PreAllarmeBassoValore", "AllarmeBassoValore"};

// Analog points 1.. and digital points 1001.. on the input card of slot 3: point k holds the
// thresholds 4k .. 4k + 3 and the hysteresis k modulo 128, in tenths on the analog card (as
// its editor stores them) and as the percent on the digital one.
void fillPlant(const PlantFixture &plant)
{
    auto db = platform::db::Connection::open(plant.path());
    db.execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
               "idTipoScheda) VALUES (10, 1, 0, 3, 6)");
    db.execute("INSERT INTO ParametriScheda_GruppoRostig (Id_scheda, Espansione_16OAI_presente, "
               "NumIngresso1, TipoStato1, DurataMinimaImpulso1, NumIngresso2, TipoStato2, "
               "DurataMinimaImpulso2) VALUES (10, 0, 0, 0, 50, 0, 0, 50)");
    for (int k = 0; k < kPoints; ++k) {
        std::vector<double> t(4);
        for (int j = 0; j < 4; ++j)
            t[std::size_t(j)] = (4 * k + j) % kThresholds;
        const double hysteresis = k % kHysteresis;
        db.execute("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, "
                   "ID_scheda, Posizione, TMA_TipoFondoscala, TMAFds_Tensione, "
                   "TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, "
                   "TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, "
                   "TMA_DataReduction, IEC_Measure_Type, IEC_Normalized_Type) VALUES (?, 0, "
                   "'Analogica', 0, 10, ?, 0, 1, ?, ?, ?, ?, ?, 0, 30, 1, 0, 0)",
                   {k + 1, k + 1, t[0], t[1], t[2], t[3], hysteresis});
        db.execute("INSERT INTO QueryTM_Digitale (IndiceMNV, WTT, Descrizione, TipoPunto, "
                   "ID_scheda, Posizione, TMD_Tipo, NumCifreOrBit, TMD_FiltroAntiR, "
                   "TMD_CriterioOrgMoto, TMD_StatoRiposoStato, TMD_StatoIngressi, "
                   "TMD_AllarmeAltoValore, TMD_PreAllarmeAltoValore, TMD_PreAllarmeBassoValore, "
                   "TMD_AllarmeBassoValore, TMD_Isteresi, TMD_FiltroAll, TMD_DataReduction, "
                   "IEC_Measure_Type, IEC_Normalized_Type) VALUES (?, 0, 'Digitale', 0, 10, ?, "
                   "0, 4, 20, 0, 0, 1, ?, ?, ?, ?, ?, 0, 1, 0, 0)",
                   {k + 1001, 300 + k, t[0] / 10, t[1] / 10, t[2] / 10, t[3] / 10,
                    hysteresis / 10});
    }
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, "
               "DATASET_ID, AUTOM_INDX) SELECT IndiceMNV, 0, IndiceMNV, 1, 1, 0, 0 FROM "
               "MEASUREDNORMALIZEDVALUE");
}

// The thresholds and hysteresis of every point, in tenths, by the point's input and column (the
// rebuild numbers the points anew).
std::map<std::string, double> values(const std::string &path)
{
    auto db = platform::db::Connection::open(path);
    std::map<std::string, double> out;
    for (const char *card : {"TMA_", "TMD_"}) {
        const bool analog = card == std::string("TMA_");
        std::string sql = "SELECT Posizione";
        for (const char *name : kThresholdNames)
            sql += std::string(", ") + card + name;
        sql += std::string(", ") + card + "Isteresi FROM " +
               (analog ? "QueryMNV_TMAnalogica" : "QueryMNV_TMDigitale");
        platform::db::Statement q = db.prepare(sql);
        while (q.step())
            for (int c = 1; c < q.columnCount(); ++c)
                out[std::to_string(q.column(0).toInt()) + " " + q.columnName(c)] =
                    q.column(c).toDouble() * (analog ? 1 : 10);
    }
    return out;
}

// The plant rebuilt from `image`, as Convert XML rebuilds one, under the original's name.
void rebuild(const Bytes &image, const PlantFixture &into)
{
    const std::string file = (into.dir() / "image.bin").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
    auto db = platform::db::Connection::open(into.path());
    std::string log;
    std::vector<std::string> notRestored;
    ASSERT_EQ(dbpush::RebuildPlantFromImage(
                  db, file, {}, [&log](const std::string &l) { log += l + "\n"; }, &notRestored),
              0)
        << log;
    EXPECT_TRUE(notRestored.empty()) << ::testing::PrintToString(notRestored);
}

TEST(MeasuredValueRounds, EveryEditorValueCompilesToTheSameByteRoundAfterRound)
{
    PlantFixture plant("rounds");
    fillPlant(plant);
    std::string messages;
    const Bytes first = rebuild_test::buildImage(plant, messages);
    ASSERT_FALSE(first.empty()) << messages;

    PlantFixture second("rounds");
    ASSERT_NO_FATAL_FAILURE(rebuild(first, second));
    const Bytes secondImage = rebuild_test::buildImage(second, messages);
    ASSERT_FALSE(secondImage.empty()) << messages;
    PlantFixture third("rounds");
    ASSERT_NO_FATAL_FAILURE(rebuild(secondImage, third));
    const Bytes thirdImage = rebuild_test::buildImage(third, messages);
    ASSERT_FALSE(thirdImage.empty()) << messages;

    // The image holds each value as a byte: the rebuilt plant compiles to the same bytes.
    EXPECT_TRUE(secondImage == first) << support::differingRuns(first, secondImage);
    EXPECT_TRUE(thirdImage == first) << support::differingRuns(first, thirdImage);

    // Every value comes back inside the editor's range, and as the same in the next round.
    const std::map<std::string, double> set = values(plant.path()), back = values(second.path()),
                                        again = values(third.path());
    ASSERT_EQ(set.size(), std::size_t(2 * 5 * kPoints));
    ASSERT_EQ(back.size(), set.size());
    for (const auto &[field, tenths] : back) {
        SCOPED_TRACE(field + " set as " + std::to_string(set.at(field)));
        const bool hysteresis = field.ends_with("Isteresi");
        EXPECT_GE(tenths, 0);
        EXPECT_LE(tenths, (hysteresis ? kHysteresis - 1 : kThresholds - 1) + 1e-3);
        EXPECT_DOUBLE_EQ(again.at(field), tenths);
        // The digital editor's thresholds go in steps of 0.5 %, and a byte holds one of them
        // (but the byte 0, twice as wide by the truncation toward zero, holds 50.0 and
        // 50.5 %): one typed on a step comes back as itself.
        const long long typed = std::llround(set.at(field));
        if (field.find("TMD_") != std::string::npos && !hysteresis && typed % 5 == 0) {
            EXPECT_NEAR(tenths, typed == 505 ? 500.0 : double(typed), 1e-3);
        }
    }
}

} // namespace
