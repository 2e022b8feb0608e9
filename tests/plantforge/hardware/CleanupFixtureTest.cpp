// A small plant with, for each clean-up statement, one orphan row and one live row.
#include "HardwareFixture.h"

#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/hardware/RackCards.h"
#include "platform/core/Error.h"
#include "platform/db/Transaction.h"

#include <string>
#include <vector>

namespace hardwaretest {
namespace {

// Card 500 stays; card 600 (subrack 1, slot 2) is the one deleted.
constexpr const char *kCards =
    "INSERT INTO EQUIPAGGIAMENTO (ID_SCHEDA, INDICESUBTELAIO, POSTOCARTA, IDTIPOSCHEDA) VALUES "
    "(500, 1, 0, 18), (600, 1, 2, 27);";

struct Case
{
    std::string name;
    std::string live;   // rows that must survive
    std::string orphan; // rows that must go (orphans now, or once card 600 is deleted)
    std::string liveQuery;
    long long liveCount;
    std::string orphanQuery; // counts the orphan rows left
};

std::string sum(const std::vector<std::string> &counts)
{
    std::string sql = "SELECT 0";
    for (const std::string &c : counts)
        sql += " + (SELECT COUNT(*) FROM " + c + ")";
    return sql;
}

// Each local point kind: its point table, its detail table and the detail's position columns.
struct DetailKind
{
    const char *detail;
    const char *pointTable;
    const char *indexColumn;
    const char *pointColumn;
    std::vector<const char *> positions;
};

const std::vector<DetailKind> kDetails = {
    {"TS_SEMPLICE", "SINGLEPOINTINFORMATION", "INDICESPI", "INDICESPI", {"ID_OCCUPAZIONE"}},
    {"TS_RCE", "SINGLEPOINTINFORMATION", "INDICESPI", "INDICESPI", {"Id_Occupazione"}},
    {"TS_DOPPIO",
     "DOUBLEPOINTINFORMATION",
     "INDICEDPI",
     "INDICEDPI",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELESEGNALEMULTIPLO", "BITSTRING32BIT", "INDICEBITS", "INDICEBITS", {"Id_OccupazioneC1"}},
    {"TELELETTURA",
     "INTEGRATEDTOTALS",
     "INDICEIT",
     "INDICEIT",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TAPCHANGERANALOGICO",
     "STEPPOSITIONINFORMATION",
     "INDICESTPI",
     "INDICESTPI",
     {"ID_OCCUPAZIONE"}},
    {"TAPCHANGERDIGITALE",
     "STEPPOSITIONINFORMATION",
     "INDICESTPI",
     "INDICESTPI",
     {"Id_OccupazioneC1"}},
    {"TELEMISURAANALOGICA",
     "MEASUREDNORMALIZEDVALUE",
     "INDICEMNV",
     "INDICEMNV",
     {"ID_OCCUPAZIONE"}},
    {"TELEMISURADIGITALE",
     "MEASUREDNORMALIZEDVALUE",
     "INDICEMNV",
     "INDICEMNV",
     {"Id_OccupazioneC1"}},
    {"TELECOMANDOSINGOLO1CONTATTO", "SINGLECOMMAND", "INDICESC", "INDICESC", {"ID_OCCUPAZIONE"}},
    {"TELECOMANDOSINGOLO2CONTATTI",
     "SINGLECOMMAND",
     "INDICESC",
     "IndiceSC",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELECOMANDOSINGOLOCONTINUO", "SINGLECOMMAND", "INDICESC", "INDICESC", {"Id_Occupazione"}},
    {"TELECOMANDODOPPIO",
     "DOUBLECOMMAND",
     "INDICEDC",
     "INDICEDC",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELECOMANDODOPPIO2C",
     "DOUBLECOMMAND",
     "INDICEDC",
     "IndiceDC",
     {"Id_OccupazioneC1", "Id_OccupazioneC2", "Id_OccupazioneC3", "Id_OccupazioneC4"}},
    {"TELECOMANDOSTEP",
     "REGULATINGSTEPCOMMAND",
     "INDICERSC",
     "INDICERSC",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"SETPOINTANALOGICO", "SETPOINTCOMMAND", "INDICESPC", "INDICESPC", {"ID_OCCUPAZIONE"}},
    {"SETPOINTDIGITALE", "SETPOINTCOMMAND", "INDICESPC", "IndiceSPC", {"ID_OCCUPAZIONEC1"}},
    {"SETPOINTAUMENTADIMINUISCI",
     "SETPOINTCOMMAND",
     "INDICESPC",
     "INDICESPC",
     {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"SEGNALIUSCITA",
     "BITSTRING32BIT_OUTPUT",
     "INDICEBITOUT",
     "INDICEBITOUT",
     {"ID_OCCUPAZIONEC1"}},
};

// A local point on `card`: its position rows, its main row (TIPOPUNTO 0), its detail row and its
// address row for centre A. Keys are derived from `id`.
std::string localPoint(const DetailKind &k, int id, int card)
{
    const std::string n = std::to_string(id);
    std::string sql;
    std::string columns = k.pointColumn;
    std::string values = n;
    for (size_t i = 0; i < k.positions.size(); ++i) {
        const std::string occ = std::to_string(id * 10 + int(i));
        sql += "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
               "VALUES (" +
               occ + ", " + std::to_string(card) + ", " + std::to_string(i) + ");";
        columns += std::string(", ") + k.positions[i];
        values += ", " + occ;
    }
    sql += std::string("INSERT INTO ") + k.pointTable + " (ID, " + k.indexColumn +
           ", TIPOPUNTO) VALUES (" + n + ", " + n + "0, 0);";
    sql += std::string("INSERT INTO ") + k.detail + " (" + columns + ") VALUES (" + values + ");";
    sql += "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (" + n + "0, 0);";
    return sql;
}

std::string pointRows(const DetailKind &k, int id)
{
    const std::string n = std::to_string(id);
    return sum(
        {std::string(k.detail) + " WHERE " + k.pointColumn + " = " + n,
         std::string(k.pointTable) + " WHERE ID = " + n, "IEC_ADDR_LIST WHERE ID_PT = " + n + "0",
         "OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE BETWEEN " + n + "0 AND " + n + "9"});
}

const char *kParameterTables[] = {
    "ParametriScheda_GruppoDunsel",   "ParametriScheda_GruppoElkanC",
    "ParametriScheda_GruppoFirket",   "ParametriScheda_GruppoFR",
    "ParametriScheda_GruppoFrennETH", "ParametriScheda_GruppoGoltan",
    "ParametriScheda_GruppoHaspel",   "ParametriScheda_GruppoIlvar",
    "ParametriScheda_GruppoMODEM",    "ParametriScheda_GruppoPirsal",
    "ParametriScheda_GruppoQuiben",   "ParametriScheda_GruppoRostig",
    "ParametriScheda_GruppoSallem",   "ParametriScheda_GruppoTumbek",
    "ParametriScheda_GruppoVelmar",   "ParametriScheda_GruppoWistan",
};

// A point of `table` with key `id`, index id * 10 and kind `tipo`.
std::string point(const char *table, const char *indexColumn, int id, int tipo)
{
    return std::string("INSERT INTO ") + table + " (ID, " + indexColumn + ", TIPOPUNTO) VALUES (" +
           std::to_string(id) + ", " + std::to_string(id * 10) + ", " + std::to_string(tipo) + ");";
}

std::string has(const char *table, const std::string &where)
{
    return sum({std::string(table) + " WHERE " + where});
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    // Parameter rows first: the service-command case below writes into them.
    for (const char *table : kParameterTables)
        all.push_back({table, std::string("INSERT INTO ") + table + " (ID_SCHEDA) VALUES (500);",
                       std::string("INSERT INTO ") + table + " (ID_SCHEDA) VALUES (600);",
                       has(table, "ID_SCHEDA = 500"), 1, has(table, "ID_SCHEDA = 600")});
    const std::vector<Case> fixed = {
        {"SerialCardLines",
         // The binding rows themselves stay: the communications hub owns them.
         "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 1), (12, 1);"
         "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK) VALUES (11, 500), (15, 600);",
         "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (15, 1);", has("PROTOCOLS", "ID IN (11, 12)"), 2,
         has("PROTOCOLS", "ID = 15")},
        {"Frontend103", "INSERT INTO FRONTEND_103_MST (ID, LINE_ID) VALUES (21, 11);",
         "INSERT INTO FRONTEND_103_MST (ID, LINE_ID) VALUES (25, 15);",
         has("FRONTEND_103_MST", "ID = 21"), 1, has("FRONTEND_103_MST", "ID = 25")},
        {"Ti103",
         "INSERT INTO TI_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (11, 1, 31), (999, 2, 32);",
         "INSERT INTO TI_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (15, 1, 35);",
         has("TI_1_103", "ID_PT IN (31, 32)"), 2, has("TI_1_103", "ID_PT = 35")},
        {"MeI103", "INSERT INTO ME_I_103 (ID, ID_LINEA) VALUES (41, 11);",
         "INSERT INTO ME_I_103 (ID, ID_LINEA) VALUES (45, 999);", has("ME_I_103", "ID = 41"), 1,
         has("ME_I_103", "ID = 45")},
        {"MeII103", "INSERT INTO ME_II_103 (ID, ID_LINEA) VALUES (51, 11);",
         "INSERT INTO ME_II_103 (ID, ID_LINEA) VALUES (55, 15);", has("ME_II_103", "ID = 51"), 1,
         has("ME_II_103", "ID = 55")},
        {"MeNc103", "INSERT INTO ME_NC_103 (ID, ID_LINEA) VALUES (61, 11);",
         "INSERT INTO ME_NC_103 (ID, ID_LINEA) VALUES (65, 999);", has("ME_NC_103", "ID = 61"), 1,
         has("ME_NC_103", "ID = 65")},
        {"Bo103", "INSERT INTO BO_103 (ID, ID_LINEA) VALUES (71, 11);",
         "INSERT INTO BO_103 (ID, ID_LINEA) VALUES (75, 999);", has("BO_103", "ID = 71"), 1,
         has("BO_103", "ID = 75")},
        {"Epe103", "INSERT INTO EPE_103 (ID, ID_LINEA) VALUES (81, 11);",
         "INSERT INTO EPE_103 (ID, ID_LINEA) VALUES (85, 15);", has("EPE_103", "ID = 81"), 1,
         has("EPE_103", "ID = 85")},
        {"Gc103",
         "INSERT INTO GC_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (11, 20, 91), (999, 21, 92);",
         "INSERT INTO GC_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (999, 20, 95);",
         has("GC_1_103", "ID_PT IN (91, 92)"), 2, has("GC_1_103", "ID_PT = 95")},
        {"BrixTotals",
         point("INTEGRATEDTOTALS", "INDICEIT", 101, 1) +
             "INSERT INTO BRIX_M_IT (ID_PT, ID_LINEA) VALUES (101, 11);",
         point("INTEGRATEDTOTALS", "INDICEIT", 105, 1), has("INTEGRATEDTOTALS", "ID = 101"), 1,
         has("INTEGRATEDTOTALS", "ID = 105")},
        // The 103 mapping rows hold NULLs in their unused columns: the orphan must still go.
        {"BrixAnd103Measures",
         point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 111, 3) +
             point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 112, 3) +
             point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 113, 3) +
             "INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA) VALUES (111, 11);"
             "INSERT INTO ME_I_103 (ID, ID_LINEA, ID_PT_4) VALUES (112, 11, 1120);"
             "INSERT INTO ME_II_103 (ID, ID_LINEA, ID_PT_9) VALUES (113, 11, 1130);",
         point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 115, 3),
         has("MEASUREDNORMALIZEDVALUE", "ID IN (111, 112, 113)"), 3,
         has("MEASUREDNORMALIZEDVALUE", "ID = 115")},
        {"BrixAnd103SinglePoints",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 121, 3) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 122, 3) +
             "INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA) VALUES (121, 11);"
             "INSERT INTO TI_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (11, 2, 122);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 125, 3),
         has("SINGLEPOINTINFORMATION", "ID IN (121, 122)"), 2,
         has("SINGLEPOINTINFORMATION", "ID = 125")},
        {"BrixDoublePoints",
         point("DOUBLEPOINTINFORMATION", "INDICEDPI", 131, 3) +
             "INSERT INTO BRIX_M_DP (ID_PT, ID_LINEA) VALUES (131, 11);",
         point("DOUBLEPOINTINFORMATION", "INDICEDPI", 135, 3),
         has("DOUBLEPOINTINFORMATION", "ID = 131"), 1, has("DOUBLEPOINTINFORMATION", "ID = 135")},
        {"ProtectionEvents",
         "INSERT INTO EventofProtectionEquip (IndiceEPE, TipoPunto) VALUES (1141, 3);"
         "INSERT INTO EPE_103 (ID, ID_LINEA, ID_PT) VALUES (141, 11, 1141);",
         "INSERT INTO EventofProtectionEquip (IndiceEPE, TipoPunto) VALUES (1145, 3);",
         has("EventofProtectionEquip", "IndiceEPE = 1141"), 1,
         has("EventofProtectionEquip", "IndiceEPE = 1145")},
        {"FloatingValues",
         "INSERT INTO MeasuredFloatingValue (IndiceMFV, TIPOPUNTO) VALUES (1151, 3);"
         "INSERT INTO ME_NC_103 (ID, ID_LINEA, ID_PT) VALUES (151, 11, 1151);",
         "INSERT INTO MeasuredFloatingValue (IndiceMFV, TIPOPUNTO) VALUES (1155, 3);",
         has("MeasuredFloatingValue", "IndiceMFV = 1151"), 1,
         has("MeasuredFloatingValue", "IndiceMFV = 1155")},
        {"BrixAnd103Bitstrings",
         point("BITSTRING32BIT", "INDICEBITS", 161, 1) +
             point("BITSTRING32BIT", "INDICEBITS", 162, 1) +
             "INSERT INTO BRIX_M_BO (ID_PT, ID_LINEA) VALUES (161, 11);"
             "INSERT INTO BO_103 (ID, ID_LINEA, ID_PT_2) VALUES (162, 11, 1620);",
         point("BITSTRING32BIT", "INDICEBITS", 165, 1), has("BITSTRING32BIT", "ID IN (161, 162)"),
         2, has("BITSTRING32BIT", "ID = 165")},
        {"AddressAlarms", "INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, ID_PT) VALUES (11, 181);",
         "INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, ID_PT) VALUES (15, 0);",
         has("TABELLA_ALLIND_BRIX", "ID_LINEA = 11"), 1,
         has("TABELLA_ALLIND_BRIX", "ID_LINEA = 15")},
        {"LineStatusPoints",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 181, 7) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 182, 7) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 183, 7) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 184, 7) +
             "INSERT INTO FRONTEND_101_PSTN (LINE_ID, ID_TS_CALL_ALARM) VALUES (11, 1820);"
             "INSERT INTO FRONTEND_101_MST (ID, LINE_ID, ID_TS_TEST) VALUES (183, 11, 1830);"
             "INSERT INTO FRONTEND_104_MST (ID, LINE_ID, ID_TS_SCAN_STATE) VALUES (184, 21, 1840);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 185, 7),
         has("SINGLEPOINTINFORMATION", "ID BETWEEN 181 AND 184"), 4,
         has("SINGLEPOINTINFORMATION", "ID = 185")},
        {"PstnStatusPoints",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 191, 14) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 192, 14) +
             "INSERT INTO [PARMS_101-Elkan] (ID_PROT, TS_LINE_STATUS_PSTN, TS_LINK_STATUS_PSTN) "
             "VALUES (11, 1910, 192);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 195, 14),
         has("SINGLEPOINTINFORMATION", "ID IN (191, 192)"), 2,
         has("SINGLEPOINTINFORMATION", "ID = 195")},
        {"LineCommands",
         point("SINGLECOMMAND", "INDICESC", 201, 11) + point("SINGLECOMMAND", "INDICESC", 202, 11) +
             point("SINGLECOMMAND", "INDICESC", 203, 11) +
             "INSERT INTO FRONTEND_101_PSTN (LINE_ID, ID_TC_CALL) VALUES (11, 2010);"
             "INSERT INTO FRONTEND_101_MST (ID, LINE_ID, ID_TC_GEN_INT) VALUES (202, 11, 2020);"
             "INSERT INTO FRONTEND_104_MST (ID, LINE_ID, ID_TC_CLOCK_SYNC) VALUES (203, 21, 2030);",
         point("SINGLECOMMAND", "INDICESC", 205, 11), has("SINGLECOMMAND", "ID IN (201, 202, 203)"),
         3, has("SINGLECOMMAND", "ID = 205")},
        {"VolpenPoints",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 211, 8) +
             "INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT) VALUES (11, 211);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 215, 8),
         has("SINGLEPOINTINFORMATION", "ID = 211"), 1, has("SINGLEPOINTINFORMATION", "ID = 215")},
        {"BrixSteps",
         point("STEPPOSITIONINFORMATION", "INDICESTPI", 221, 2) +
             "INSERT INTO BRIX_M_ST (ID_PT, ID_LINEA) VALUES (221, 11);",
         point("STEPPOSITIONINFORMATION", "INDICESTPI", 225, 2),
         has("STEPPOSITIONINFORMATION", "ID = 221"), 1, has("STEPPOSITIONINFORMATION", "ID = 225")},
        {"BrixBitOutputs",
         point("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 231, 1) +
             "INSERT INTO BRIX_C_BO (ID_PT, ID_LINEA) VALUES (231, 11);",
         point("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 235, 1),
         has("BITSTRING32BIT_OUTPUT", "ID = 231"), 1, has("BITSTRING32BIT_OUTPUT", "ID = 235")},
        {"BrixSingleCommands",
         point("SINGLECOMMAND", "INDICESC", 241, 4) +
             "INSERT INTO BRIX_C_SC (ID_PT, ID_LINEA) VALUES (241, 11);",
         point("SINGLECOMMAND", "INDICESC", 245, 4), has("SINGLECOMMAND", "ID = 241"), 1,
         has("SINGLECOMMAND", "ID = 245")},
        {"BrixAnd103DoubleCommands",
         point("DOUBLECOMMAND", "INDICEDC", 251, 1) + point("DOUBLECOMMAND", "INDICEDC", 252, 1) +
             "INSERT INTO GC_1_103 (ID_LINEA, TYPE_IDENT, ID_PT) VALUES (11, 21, 251);"
             "INSERT INTO BRIX_C_DC (ID_PT, ID_LINEA) VALUES (252, 11);",
         point("DOUBLECOMMAND", "INDICEDC", 255, 1), has("DOUBLECOMMAND", "ID IN (251, 252)"), 2,
         has("DOUBLECOMMAND", "ID = 255")},
        {"BrixStepCommands",
         point("REGULATINGSTEPCOMMAND", "INDICERSC", 261, 1) +
             "INSERT INTO BRIX_C_RC (ID_PT, ID_LINEA) VALUES (261, 11);",
         point("REGULATINGSTEPCOMMAND", "INDICERSC", 265, 1),
         has("REGULATINGSTEPCOMMAND", "ID = 261"), 1, has("REGULATINGSTEPCOMMAND", "ID = 265")},
        {"BrixSetPoints",
         point("SETPOINTCOMMAND", "INDICESPC", 271, 3) +
             "INSERT INTO BRIX_C_SE (ID_PT, ID_LINEA) VALUES (271, 11);",
         point("SETPOINTCOMMAND", "INDICESPC", 275, 3), has("SETPOINTCOMMAND", "ID = 271"), 1,
         has("SETPOINTCOMMAND", "ID = 275")},
        {"CardDiagnostics",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 281, 1) +
             "INSERT INTO DIGITALEDIAGNOSTICA (ID_SCHEDA, INDICESPI) VALUES (500, 281);"
             "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (2810, 0), (2810, 1);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 285, 1) +
             "INSERT INTO DIGITALEDIAGNOSTICA (ID_SCHEDA, INDICESPI) VALUES (600, 285);"
             "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (2850, 0), (2850, 1);",
         sum({"DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 500", "SINGLEPOINTINFORMATION WHERE ID = 281",
              "IEC_ADDR_LIST WHERE ID_PT = 2810"}),
         4,
         sum({"DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 600", "SINGLEPOINTINFORMATION WHERE ID = 285",
              "IEC_ADDR_LIST WHERE ID_PT = 2850"})},
        {"ServiceCommands",
         point("SINGLECOMMAND", "INDICESC", 291, 1) +
             "UPDATE ParametriScheda_GruppoElkanC SET ID_TC_SW = 291 WHERE ID_SCHEDA = 500;"
             "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (2910, 0);",
         point("SINGLECOMMAND", "INDICESC", 295, 1) +
             "UPDATE ParametriScheda_GruppoFrennETH SET ID_TC_SCAN = 295 WHERE ID_SCHEDA = 600;"
             "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (2950, 0);",
         sum({"SINGLECOMMAND WHERE ID = 291", "IEC_ADDR_LIST WHERE ID_PT = 2910"}), 2,
         sum({"SINGLECOMMAND WHERE ID = 295", "IEC_ADDR_LIST WHERE ID_PT = 2950"})},
        {"LocalPointsOtherReferences",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 301, 0) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 302, 0) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 303, 0) +
             "INSERT INTO MARLUX_M_SP (ID_PT, ID_LINEA) VALUES (301, 11);"
             "INSERT INTO DigitaleCalcolato (IndiceSPI) VALUES (302);"
             "INSERT INTO SETPOINTAUMENTADIMINUISCI (IdSpEs) VALUES (303);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 305, 0) +
             point("DOUBLEPOINTINFORMATION", "INDICEDPI", 306, 0),
         has("SINGLEPOINTINFORMATION", "ID BETWEEN 301 AND 303"), 3,
         sum({"SINGLEPOINTINFORMATION WHERE ID = 305", "DOUBLEPOINTINFORMATION WHERE ID = 306"})},
        {"ContinuousCommandWithoutPosition", "",
         "INSERT INTO TelecomandoSingoloContinuo (INDICESC, Id_Occupazione) VALUES (0, 999);",
         "SELECT 0", 0, has("TelecomandoSingoloContinuo", "Id_Occupazione = 999")},
        {"FourContactCommandWithoutCommand", "",
         "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) VALUES "
         "(3701, 500, 20), (3702, 500, 21);"
         "INSERT INTO TELECOMANDODOPPIO2C (IndiceDC, Id_OccupazioneC1, Id_OccupazioneC2) VALUES "
         "(9999, 3701, 3702);",
         "SELECT 0", 0,
         sum({"TELECOMANDODOPPIO2C WHERE IndiceDC = 9999",
              "OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE IN (3701, 3702)"})},
        {"UnusedPosition", "",
         "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) VALUES "
         "(4701, 500, 30);",
         "SELECT 0", 0, has("OCCUPAZIONEPOSIZIONEPUNTI", "ID_OCCUPAZIONE = 4701")},
        {"AddressRowsWithoutPoint", "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (1210, 0);",
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (999999, 0), (NULL, 0);",
         has("IEC_ADDR_LIST", "ID_PT = 1210"), 1,
         has("IEC_ADDR_LIST", "ID_PT = 999999 OR ID_PT IS NULL")},
        {"FaultRecorderChannels",
         "INSERT INTO ANALOG_FR (ID, ID_SK) VALUES (441, 500);"
         "INSERT INTO DIGITAL_FR (ID, ID_SK) VALUES (451, 500);",
         "INSERT INTO ANALOG_FR (ID, ID_SK) VALUES (445, 600);"
         "INSERT INTO DIGITAL_FR (ID, ID_SK) VALUES (455, 600);",
         sum({"ANALOG_FR WHERE ID = 441", "DIGITAL_FR WHERE ID = 451"}), 2,
         sum({"ANALOG_FR WHERE ID = 445", "DIGITAL_FR WHERE ID = 455"})},
        {"EthernetCardLines",
         "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (21, 15), (27, 3);"
         "INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK) VALUES (21, 500);"
         "INSERT INTO PARMS_104_MST (ID_PROT) VALUES (21);"
         "INSERT INTO FRONTEND_104_MST (ID, LINE_ID) VALUES (21, 21);",
         "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (25, 15), (26, 15);"
         "INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK) VALUES (25, 600);"
         "INSERT INTO PARMS_104_MST (ID_PROT) VALUES (25);"
         "INSERT INTO FRONTEND_104_MST (ID, LINE_ID) VALUES (25, 25);",
         sum({"PROTOCOLS WHERE ID IN (21, 27)", "PARMS_BIND_Frenn_ETH WHERE ID_PROT = 21",
              "PARMS_104_MST WHERE ID_PROT = 21", "FRONTEND_104_MST WHERE ID = 21"}),
         5,
         sum({"PROTOCOLS WHERE ID IN (25, 26)", "PARMS_BIND_Frenn_ETH WHERE ID_PROT = 25",
              "PARMS_104_MST WHERE ID_PROT = 25", "FRONTEND_104_MST WHERE ID = 25"})},
        {"Iec61850Data",
         "INSERT INTO FRONTEND_61850 (ID) VALUES (71);"
         "INSERT INTO EXP_FCDA (ID, IED_ID) VALUES (71, 71);"
         "INSERT INTO RCB_LIST (ID, IED_ID) VALUES (71, 71);"
         "INSERT INTO LN_TYPE (IED_ID) VALUES (71); INSERT INTO LN_STRUCT (IED_ID) VALUES (71);",
         "INSERT INTO EXP_FCDA (ID, IED_ID) VALUES (9075, 75);"
         "INSERT INTO RCB_LIST (ID, IED_ID) VALUES (9075, 75);"
         "INSERT INTO LN_TYPE (IED_ID) VALUES (75); INSERT INTO LN_STRUCT (IED_ID) VALUES (75);",
         sum({"EXP_FCDA WHERE ID = 71", "RCB_LIST WHERE IED_ID = 71", "LN_TYPE WHERE IED_ID = 71",
              "LN_STRUCT WHERE IED_ID = 71"}),
         4,
         sum({"EXP_FCDA WHERE IED_ID = 75", "RCB_LIST WHERE IED_ID = 75",
              "LN_TYPE WHERE IED_ID = 75", "LN_STRUCT WHERE IED_ID = 75"})},
        {"Iec61850SinglePointsAndLogics",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 441, 20) +
             point("SINGLEPOINTINFORMATION", "INDICESPI", 442, 20) +
             "INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT) VALUES (71, 4410, 1);"
             // An FCDA of another kind with the same number keeps no single point.
             "INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT) VALUES (71, 4450, 2);"
             "INSERT INTO LOGICHE_AND (ID_PT) VALUES (442); INSERT INTO LOGICHE_SRR (ID_PT) "
             "VALUES (441);",
         point("SINGLEPOINTINFORMATION", "INDICESPI", 445, 20) +
             "INSERT INTO LOGICHE_AND (ID_PT) VALUES (99999);"
             "INSERT INTO LOGICHE_SRR (ID_PT) VALUES (99998);",
         sum({"SINGLEPOINTINFORMATION WHERE ID IN (441, 442)", "LOGICHE_AND WHERE ID_PT = 442",
              "LOGICHE_SRR WHERE ID_PT = 441"}),
         4,
         sum({"SINGLEPOINTINFORMATION WHERE ID = 445", "LOGICHE_AND WHERE ID_PT = 99999",
              "LOGICHE_SRR WHERE ID_PT = 99998"})},
    };
    all.insert(all.end(), fixed.begin(), fixed.end());

    // Points of IEC 61850 origin of the other kinds: (table, index column, FCDA kind).
    struct Kind61850
    {
        const char *table;
        const char *index;
        int kind;
        int id;
    };
    const Kind61850 kinds[] = {{"DOUBLEPOINTINFORMATION", "INDICEDPI", 2, 451},
                               {"MEASUREDNORMALIZEDVALUE", "INDICEMNV", 4, 461},
                               {"INTEGRATEDTOTALS", "INDICEIT", 5, 471},
                               {"SINGLECOMMAND", "INDICESC", 6, 481},
                               {"SETPOINTCOMMAND", "INDICESPC", 9, 491},
                               {"DOUBLECOMMAND", "INDICEDC", 7, 5001}};
    for (const Kind61850 &k : kinds) {
        all.push_back({std::string("Iec61850_") + k.table,
                       point(k.table, k.index, k.id, 20) +
                           "INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT) VALUES (71, " +
                           std::to_string(k.id * 10) + ", " + std::to_string(k.kind) + ");",
                       point(k.table, k.index, k.id + 4, 20),
                       has(k.table, "ID = " + std::to_string(k.id)), 1,
                       has(k.table, "ID = " + std::to_string(k.id + 4))});
    }

    // Every local point kind: live on card 500, orphaned with card 600.
    int id = 700;
    for (const DetailKind &k : kDetails) {
        id += 10;
        all.push_back({std::string("LocalPoint_") + k.detail, localPoint(k, id + 1, 500),
                       localPoint(k, id + 5, 600), pointRows(k, id + 1),
                       3 + static_cast<long long>(k.positions.size()), pointRows(k, id + 5)});
    }
    return all;
}

class CleanupFixtureTest : public HardwareFixture
{
protected:
    void build(bool withOrphans)
    {
        db().executeScript(kCards);
        for (const Case &c : cases())
            db().executeScript(c.live);
        if (withOrphans) {
            for (const Case &c : cases())
                db().executeScript(c.orphan);
        }
    }
};

TEST_F(CleanupFixtureTest, ConsistentPlantLosesNothing)
{
    build(false);
    const std::string before = tableCounts();
    platform::db::Transaction t(db());
    plantforge::CleanupOrphanRows(db());
    t.commit();
    EXPECT_EQ(tableCounts(), before);
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(count(c.liveQuery), c.liveCount);
    }
}

TEST_F(CleanupFixtureTest, DeletingACardRemovesExactlyTheOrphans)
{
    // What the plant must look like: the live rows only, without card 600.
    build(false);
    db().execute("DELETE FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = 600");
    const std::string expected = tableCounts();

    freshPlant();
    build(true);
    plantforge::RackCards rack(db(), 1, plantforge::RackKind::Subrack);
    ASSERT_TRUE(rack.deleteCard(2));
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(count(c.liveQuery), c.liveCount);
        EXPECT_EQ(count(c.orphanQuery), 0);
    }
    EXPECT_EQ(tableCounts(), expected);
}

TEST_F(CleanupFixtureTest, FailedCleanupKeepsTheCard)
{
    build(true);
    // A table the clean-up needs is missing: the delete rolls back as a whole.
    db().execute("DROP TABLE LOGICHE_SRR");
    const std::string before = tableCounts();
    plantforge::RackCards rack(db(), 1, plantforge::RackKind::Subrack);
    EXPECT_THROW(rack.deleteCard(2), platform::DbError);
    EXPECT_EQ(tableCounts(), before);
    EXPECT_EQ(cardsAt(1, 2), 1);
}

} // namespace
} // namespace hardwaretest
