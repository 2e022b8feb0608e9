// The rebuild looks keys up in maps it reads once: the SELECTs it runs do not grow with the
// points and cards of the image, and the keys it books from those maps name the rows the
// original plant linked.
#include "BuiltImage.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/db/StatementCount.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/RowTexts.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_plant::PlantFixture;

// Copy k of the points whose restore once read a key back per point, each copy on four cards
// of its own in subrack 1 (slots 4k to 4k + 3) and with indexes from 1000 (k + 1): a feedback
// single point, a sequence activation with its follow-up, a continuous command, a digital set
// point and a bitstring output on a digital card; an analog measurand on an analog card; a
// bitstring on a digital card; a step position and a digital measurand on a mixed card.
void addCopy(PlantFixture &p, int k)
{
    const int b = 1000 * (k + 1);
    const int card = 100 + 4 * k, analog = card + 1, bits = card + 2, mixed = card + 3;
    const std::string n = " " + std::to_string(k);
    const auto at = [b](int number) { return b + number; };
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (?, 1, 1, ?, 3), (?, 1, 1, ?, 6), (?, 1, 1, ?, 3), (?, 1, 1, ?, "
           "28)",
           {card, 4 * k, analog, 4 * k + 1, bits, 4 * k + 2, mixed, 4 * k + 3});
    p.exec("INSERT INTO ParametriScheda_GruppoRostig (ID_SCHEDA) VALUES (?)", {analog});
    p.exec("INSERT INTO PARAMETRISCHEDA_GRUPPOTumbek (ID_SCHEDA) VALUES (?)", {mixed});
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (?, 0, ?, 0, ?, 1, 0, 20)",
           {at(100), "Fine corsa" + n, card});
    p.exec("INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) "
           "VALUES (?, ?, 0, 2, 0, 0)",
           {at(302), "Sequenza" + n});
    p.exec("INSERT INTO TelecomandoAttivazioneSeq (IndiceSC, IndiceCella, IEC_SC, FollowUpTime, "
           "TipoFeedback, ID_SPI, TimeoutAttesaFBeek) SELECT (SELECT ID FROM SINGLECOMMAND WHERE "
           "INDICESC = ?), 1, 77, 2.5, 0, ID, 0.29 FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
           {at(302), at(100)});
    p.exec("INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona, "
           "AsduType, AutomationIndex, Trattamento, Trigger) VALUES (?, ?, 0, 0, 0, 0, -1, 0, 0, "
           "0)",
           {at(305), "Continuo" + n});
    p.exec("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES "
           "(?, 8, 0)",
           {card});
    p.exec("INSERT INTO TELECOMANDOSINGOLOCONTINUO (INDICESC, Id_Occupazione, INDICESP) VALUES "
           "((SELECT ID FROM SINGLECOMMAND WHERE INDICESC = ?), (SELECT MAX(ID_OCCUPAZIONE) FROM "
           "OCCUPAZIONEPOSIZIONEPUNTI), (SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = "
           "?))",
           {at(305), at(100)});
    p.exec("INSERT INTO QuerySP_Digitale (IndiceSPC, Descrizione, TipoPunto, Zona, IEC_Type, "
           "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita, SPD_Tipo, NumCifreBCD, "
           "NumBitBINARIO, SPD_StatoUscite, SPD_CriterioConvalida, SPD_UsaTimeout, "
           "SPD_TimeoutAggLinea, SPD_VarMaxAcc, SPD_CriterioDatoValido, SPD_DurMinImpulsoDato, "
           "Posizione, ID_scheda) VALUES (?, ?, 0, 0, 0, 0, 0, 1, 2, 0, 8, 1, 1, -1, 5, 3, 1, "
           "130, 14, ?)",
           {at(600), "Riferimento" + n, card});
    p.exec("INSERT INTO QuerySegnaliUscita (IndiceBITOUT, Descrizione, TipoPunto, Modalita, WTT, "
           "SU_NumBit, SU_UsaCriterioDatoValido, SU_CriterioDatoValido, SU_DurMinImpulsoDato, "
           "SU_StatoUscite, Posizione, ID_scheda) VALUES (?, ?, 0, 1, 0, 16, -1, 1, 170, 2, 18, ?)",
           {at(700), "Uscite" + n, card});
    p.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, TMA_AllarmeBassoValore, "
           "TMA_Isteresi, IEC_Measure_Type, IEC_Normalized_Type) VALUES (?, 0, ?, 0, ?, 2, 'kV', "
           "100.0, 0.0, 1, 8, 90.0, 5.0, 1.0, 1, 1)",
           {at(800), "Tensione" + n, analog});
    p.exec("INSERT INTO QueryTS_Multiplo (IndiceBITS, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSM_NumBit, TSM_FiltroAntiR, TSM_CriterioExtTrigger, TSM_DurTempoAttesa, "
           "TSM_StatoIngressi) VALUES (?, 0, ?, 0, ?, 0, 8, 20, 2, 100, 0)",
           {at(500), "Stati" + n, bits});
    p.exec("INSERT INTO Query_TapChangerDigitale (IndiceSTPI, WTT, Descrizione, TipoPunto, "
           "ID_scheda, Posizione, TCD_Tipo, NumCifreOrBit, FiltroAntiR, FormatoCriterio, "
           "CriterioOrgMoto, OrgMotoStatoRiposoImpulso, OrgMotoDurMinImpulso, StatoIngressi) "
           "VALUES (?, -1, ?, 0, ?, 2, 1, 6, 300, 0, 1, 1, 120, 5)",
           {at(301), "Variatore" + n, mixed});
    p.exec("INSERT INTO QueryTM_Digitale (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "CifreDaStamparePrima, CifreDaStampareDopo, TMD_Tipo, NumCifreOrBit, "
           "TMD_FiltroAntiR, TMD_CriterioOrgMoto, TMD_StatoRiposoImpulso, TMD_DurMinImpulso, "
           "TMD_StatoIngressi, TMD_AllarmeAltoValore, TMD_PreAllarmeAltoValore, "
           "TMD_PreAllarmeBassoValore, TMD_AllarmeBassoValore, TMD_Isteresi, TMD_FiltroAll, "
           "TMD_DataReduction, TMD_PreAllarmeAltoGrp, TMD_PreAllarmeBassoGrp, "
           "TMD_DataReductionGrp, IEC_Measure_Type, IEC_Normalized_Type) VALUES (?, -1, ?, 0, ?, "
           "4, 'A', 500.0, 0.0, 4, 0, 2, 12, 25, 1, 0, 120, 1, 90.0, -1.0, -1.0, -1.0, 0.0, "
           "-1.0, 10.0, 0, 0, 0, 0, 1)",
           {at(801), "Corrente" + n, mixed});
    for (int number : {100, 302, 305, 600, 700, 800, 500, 301, 801})
        p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
               "AUTOM_INDX) VALUES (?, 0, ?, 7, 1, 0, 0)",
               {at(number), at(number)});
}

PlantFixture &plantOf(PlantFixture &p, int copies)
{
    for (int k = 0; k < copies; ++k)
        addCopy(p, k);
    for (const char *table : {"SINGLECOMMAND", "SETPOINTCOMMAND", "BITSTRING32BIT_OUTPUT"})
        p.exec(std::string("UPDATE ") + table + " SET CentroA = -1");
    return p;
}

struct Rebuilt
{
    long long selects = 0, inserts = 0;
    std::vector<std::string> log;
};

// Builds the plant of that many copies, rebuilds its image into a fresh plant, counting the
// statements the rebuild runs; `check` reads the rebuilt plant.
Rebuilt rebuildCounting(int copies, const std::function<void(platform::db::Connection &)> &check)
{
    PlantFixture original;
    plantOf(original, copies);
    std::string messages;
    const std::vector<std::uint8_t> image = rebuild_test::buildImage(original, messages);
    EXPECT_FALSE(image.empty()) << messages;
    const std::filesystem::path file = original.dir() / "provaupl.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(image.data()),
               static_cast<std::streamsize>(image.size()));

    PlantFixture fresh;
    platform::ui::MessageBoxHook hook;
    auto db = platform::db::Connection::open(fresh.path());
    Rebuilt r;
    {
        const platform::db::StatementCount count(db);
        EXPECT_EQ(dbpush::RebuildPlantFromImage(db, file.string(), {},
                                                [&r](const std::string &l) { r.log.push_back(l); }),
                  0);
        r.selects = count.runsOf("SELECT");
        r.inserts = count.runsOf("INSERT");
    }
    check(db);
    return r;
}

// What each copy's keys link in the rebuilt plant, by the descriptions of the linked rows.
void expectTheLinksOfEachCopy(platform::db::Connection &db, int copies)
{
    std::vector<std::string> continuous, outputs, bitstrings, setPoints, tapChangers, measures;
    for (int k = 0; k < copies; ++k) {
        const std::string n = " " + std::to_string(k);
        continuous.push_back("Continuo" + n + " Fine corsa" + n);
        outputs.push_back("Uscite" + n);
        bitstrings.push_back("Stati" + n);
        setPoints.push_back("Riferimento" + n);
        tapChangers.push_back("Variatore" + n);
        measures.push_back("Corrente" + n);
    }
    // The continuous command's feedback point.
    EXPECT_EQ(support::rowTexts(
                  db, "SELECT C.Descrizione, S.Descrizione FROM TELECOMANDOSINGOLOCONTINUO T "
                      "JOIN SINGLECOMMAND C ON C.ID = T.INDICESC JOIN SINGLEPOINTINFORMATION S "
                      "ON S.ID = T.INDICESP ORDER BY C.ID"),
              continuous);
    // Each detail key booked on its own position row names the detail of that position.
    const auto booked = [&db](const char *detailKey, const char *detail, const char *pointKey,
                              const char *pointTable) {
        return support::rowTexts(
            db, std::string("SELECT P.Descrizione FROM OCCUPAZIONEPOSIZIONEPUNTI O "
                            "JOIN ") +
                    detail + " D ON D.rowid = O." + detailKey + " JOIN " + pointTable +
                    " P ON P.ID = D." + pointKey +
                    " WHERE D.Id_OccupazioneC1 = O.ID_OCCUPAZIONE ORDER BY P.ID");
    };
    EXPECT_EQ(booked("IndiceSU", "SEGNALIUSCITA", "INDICEBITOUT", "BITSTRING32BIT_OUTPUT"),
              outputs);
    EXPECT_EQ(booked("IndiceTSM", "TELESEGNALEMULTIPLO", "INDICEBITS", "BITSTRING32BIT"),
              bitstrings);
    EXPECT_EQ(booked("IndiceTCD", "TAPCHANGERDIGITALE", "INDICESTPI", "STEPPOSITIONINFORMATION"),
              tapChangers);
    EXPECT_EQ(booked("IndiceTMD", "TELEMISURADIGITALE", "INDICEMNV", "MEASUREDNORMALIZEDVALUE"),
              measures);
    // The digital set point's position row names its command.
    EXPECT_EQ(support::rowTexts(
                  db, "SELECT P.Descrizione FROM OCCUPAZIONEPOSIZIONEPUNTI O JOIN "
                      "SETPOINTDIGITALE D ON D.ID_OCCUPAZIONEC1 = O.ID_OCCUPAZIONE JOIN "
                      "SETPOINTCOMMAND P ON P.ID = D.IndiceSPC WHERE O.IndiceSPD = P.ID ORDER "
                      "BY P.ID"),
              setPoints);
    // Every follow-up names its sequence command.
    EXPECT_EQ(support::rowTexts(
                  db, "SELECT COUNT(*) FROM TelecomandoAttivazioneSeq T JOIN SINGLECOMMAND C "
                      "ON C.ID = T.IndiceSC WHERE C.Descrizione LIKE 'Sequenza %'"),
              std::vector<std::string>{std::to_string(copies)});
}

TEST(RebuildStatements, TheSelectsDoNotGrowWithThePointsAndCards)
{
    const auto checked = [](int copies) {
        return [copies](platform::db::Connection &db) {
            SCOPED_TRACE(std::to_string(copies) + " copies");
            expectTheLinksOfEachCopy(db, copies);
        };
    };
    const Rebuilt one = rebuildCounting(1, checked(1));
    const Rebuilt three = rebuildCounting(3, checked(3));
    // The rows are written per point; the look-ups are not.
    EXPECT_GT(three.inserts, one.inserts + 2 * 9);
    EXPECT_GT(one.selects, 0);
    EXPECT_EQ(three.selects, one.selects) << "a SELECT runs per point or per card";
}

} // namespace
