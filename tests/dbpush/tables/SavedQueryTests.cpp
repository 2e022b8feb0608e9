// The saved queries the compile reads give a small plant made from the template: each returns the
// rows it makes of the plant's points, cards, lines and protocols, with their values by name.
#include "TestDatabase.h"

#include "dbpush/tables/PlantRow.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using dbpush::test::TestDatabase;
using platform::db::Value;

namespace {

struct Row
{
    const char *table;
    std::vector<std::pair<const char *, Value>> columns;
};

// Card 2 is an input card in slot 8 of the main rack of cell 1; position k of it is occupation k
// at POSIZIONE k + 10. Protocol 9 is a serial line bound to two ports of the card (LINE_Elkan 3
// and 1), 12 a Volpen line (port 2) and 15 a dial-up 101 line (port 4). Every field-device point
// sits on line 9 with its own slave address, so the slave list holds one pair per kind.
Row pos(int k)
{
    return {"OCCUPAZIONEPOSIZIONEPUNTI",
            {{"ID_OCCUPAZIONE", k}, {"ID_SCHEDA", 2}, {"POSIZIONE", k + 10}, {"SEZIONEMISTA", 0}}};
}

Row point(const char *table, const char *index, int id, int iec, const char *text, int kind = 0)
{
    return {table, {{"ID", id}, {index, iec}, {"Descrizione", text}, {"TIPOPUNTO", kind}}};
}

Row device(const char *table, int id, int slave, int address)
{
    return {table,
            {{"ID_PT", id}, {"ID_LINEA", 9}, {"SLAVE_ADDR", slave}, {"POINT_ADDR", address}}};
}

Row lan(const char *table, int id, const char *ip, int address)
{
    return {table, {{"ID_PT", id}, {"IP_ADDR", ip}, {"POINT_ADDR", address}, {"LAN_WTT", 0}}};
}

std::vector<Row> plantRows()
{
    const char *spi = "SINGLEPOINTINFORMATION";
    const char *dpi = "DOUBLEPOINTINFORMATION";
    const char *mnv = "MEASUREDNORMALIZEDVALUE";
    const char *it = "INTEGRATEDTOTALS";
    const char *stpi = "STEPPOSITIONINFORMATION";
    const char *bits = "BITSTRING32BIT";
    const char *bitout = "BITSTRING32BIT_OUTPUT";
    const char *sc = "SINGLECOMMAND";
    const char *dc = "DOUBLECOMMAND";
    const char *rsc = "REGULATINGSTEPCOMMAND";
    const char *spc = "SETPOINTCOMMAND";
    std::vector<Row> rows = {
        {"Equipaggiamento",
         {{"Id_scheda", 2},
          {"IndiceCella", 1},
          {"IndiceSubtelaio", 0},
          {"PostoCarta", 8},
          {"idTipoScheda", 6}}},
        {"PROTOCOLS", {{"ID", 9}, {"TYPE", 4}}},
        {"PROTOCOLS", {{"ID", 12}, {"TYPE", 5}}},
        {"PROTOCOLS", {{"ID", 15}, {"TYPE", 2}}},
        {"PROTOCOLS", {{"ID", 20}, {"TYPE", 1}}},
        {"PARMS_BIND_Elkan", {{"ID_PROT", 9}, {"ID_SK", 2}, {"LINE_Elkan", 3}, {"BAUD", 9600}}},
        {"PARMS_BIND_Elkan", {{"ID_PROT", 9}, {"ID_SK", 2}, {"LINE_Elkan", 1}, {"BAUD", 9600}}},
        {"PARMS_BIND_Elkan", {{"ID_PROT", 12}, {"ID_SK", 2}, {"LINE_Elkan", 2}, {"BAUD", 4800}}},
        {"PARMS_BIND_Elkan", {{"ID_PROT", 15}, {"ID_SK", 2}, {"LINE_Elkan", 4}, {"BAUD", 1200}}},

        // Single points.
        {spi,
         {{"ID", 1},
          {"IndiceSPI", 101},
          {"Descrizione", "TS semplice"},
          {"WTT", -1},
          {"TIPOPUNTO", 0}}},
        pos(1),
        {"TS_SEMPLICE", {{"INDICESPI", 1}, {"ID_OCCUPAZIONE", 1}, {"TSS_StatoRiposo", 1}}},
        point(spi, "IndiceSPI", 2, 102, "TS RCE"),
        pos(2),
        {"TS_RCE", {{"INDICESPI", 2}, {"Id_Occupazione", 2}, {"Prio", 3}}},
        point(spi, "IndiceSPI", 3, 103, "TS Marlux"),
        {"MARLUX_M_SP",
         {{"ID_PT", 3}, {"ID_LINEA", 9}, {"SLAVE_ADDR", 31}, {"POINT_ADDR", 301}, {"PT_BIT", 4}}},
        point(spi, "IndiceSPI", 4, 104, "TS Elkan"),
        device("BRIX_M_SP", 4, 11, 401),
        point(spi, "IndiceSPI", 5, 105, "TS LAN"),
        lan("LAN_M_SP", 5, "127.0.0.5", 501),
        point(spi, "IndiceSPI", 6, 106, "Allarme Volpen"),
        {"PARMS_VOLPEN", {{"ID_PROT", 12}, {"ID_PT", 6}, {"VOLPEN_ADDR", 7}}},
        point(spi, "IndiceSPI", 7, 107, "Allarme indirizzo"),
        {"TABELLA_ALLIND_BRIX", {{"ID_LINEA", 9}, {"ID_PT", 7}, {"SLAVE_ADDR", 11}}},
        point(spi, "IndiceSPI", 8, 108, "TS calcolato"),
        {"DigitaleCalcolato", {{"IndiceDigCalc", 1}, {"IndiceSPI", 8}, {"OperatoreBool", 2}}},
        {"Contribuenti_DigitaleCalcolato", {{"IndiceDigCalc", 1}, {"ID_SPI", 1}}},
        {"Contribuenti_DigitaleCalcolato", {{"IndiceDigCalc", 1}, {"ID_SPI", 3}}},
        point(spi, "IndiceSPI", 9, 109, "Guasto scheda"),
        {"DIGITALEDIAGNOSTICA",
         {{"ID_SCHEDA", 2}, {"INDICESPI", 9}, {"TIPOGUASTO", 1001}, {"TIPOPUNTO", 0}}},
        point(spi, "IndiceSPI", 10, 110, "Guasto comune"),
        {"DIGITALEDIAGNOSTICA",
         {{"ID_SCHEDA", 2}, {"INDICESPI", 10}, {"TIPOGUASTO", 5}, {"TIPOPUNTO", 0}}},
        point(spi, "IndiceSPI", 11, 501, "Linea"),
        point(spi, "IndiceSPI", 12, 502, "Link"),
        point(spi, "IndiceSPI", 13, 503, "Allarme chiamata"),
        {"PARMS_101-Elkan",
         {{"ID_PROT", 15}, {"TS_LINE_STATUS_PSTN", 501}, {"TS_LINK_STATUS_PSTN", 502}}},
        {"FRONTEND_101_PSTN",
         {{"LINE_ID", 15},
          {"RTU_INDX", 1},
          {"LINK_ADDR", 7},
          {"COMM_ADDR", 70},
          {"ID_TC_CALL", 601},
          {"ID_TS_CALL_ALARM", 503}}},
        {spi,
         {{"ID", 14},
          {"IndiceSPI", 120},
          {"Descrizione", "TS zona"},
          {"WTT", 0},
          {"TIPOPUNTO", 10},
          {"DataSet_Id_A", 4}}},
        {"IEC_ADDR_LIST",
         {{"ID_PT", 120}, {"CENTRO", 0}, {"IEC_ADDR", 7120}, {"AUTOM_INDX", 5002}}},

        // Double points, measurands, totals, tap positions, bit strings.
        point(dpi, "IndiceDPI", 1, 201, "TD"),
        pos(6),
        pos(7),
        {"TS_DOPPIO",
         {{"INDICEDPI", 1},
          {"ID_OCCUPAZIONEC1", 6},
          {"ID_OCCUPAZIONEC2", 7},
          {"TSD_C1_StatoRiposo", 1}}},
        point(dpi, "IndiceDPI", 2, 202, "TD Marlux"),
        {"MARLUX_M_DP",
         {{"ID_PT", 2}, {"ID_LINEA", 9}, {"SLAVE_ADDR", 32}, {"POINT_ADDR", 302}, {"PT_BIT", 5}}},
        point(dpi, "IndiceDPI", 3, 203, "TD Elkan"),
        {"BRIX_M_DP",
         {{"ID_PT", 3},
          {"ID_LINEA", 9},
          {"SLAVE_ADDR", 12},
          {"POINT_ADDR", 403},
          {"POINT_ADDR_2", 404}}},
        point(dpi, "IndiceDPI", 4, 204, "TD LAN"),
        lan("LAN_M_DP", 4, "127.0.0.4", 504),
        point(mnv, "IndiceMNV", 1, 301, "TM analogica"),
        pos(8),
        {"TELEMISURAANALOGICA",
         {{"INDICEMNV", 1}, {"ID_OCCUPAZIONE", 8}, {"TMA_DataReduction", 0.5}}},
        point(mnv, "IndiceMNV", 2, 302, "TM digitale"),
        pos(9),
        {"TELEMISURADIGITALE", {{"INDICEMNV", 2}, {"Id_OccupazioneC1", 9}, {"NumCifreOrBit", 12}}},
        point(mnv, "IndiceMNV", 3, 303, "TM Marlux"),
        device("MARLUX_M_ME", 3, 33, 303),
        point(mnv, "IndiceMNV", 4, 304, "TM Elkan"),
        {"BRIX_M_ME",
         {{"ID_PT", 4},
          {"ID_LINEA", 9},
          {"SLAVE_ADDR", 13},
          {"POINT_ADDR", 405},
          {"LOW_FS", 4},
          {"HI_FS", 20}}},
        point(mnv, "IndiceMNV", 5, 305, "TM LAN"),
        lan("LAN_M_ME", 5, "127.0.0.6", 505),
        point(mnv, "IndiceMNV", 6, 306, "TM automazione", 10),
        {"AUTOM_M_ME", {{"ID_PT", 6}, {"CENTROA", -1}}},
        point(it, "IndiceIT", 1, 901, "Telelettura"),
        pos(10),
        {"TELELETTURA", {{"INDICEIT", 1}, {"ID_OCCUPAZIONEC1", 10}, {"Numeratore", 3}}},
        point(it, "IndiceIT", 2, 902, "IT Marlux"),
        device("MARLUX_M_IT", 2, 34, 304),
        point(it, "IndiceIT", 3, 903, "IT Elkan"),
        device("BRIX_M_IT", 3, 14, 406),
        point(it, "IndiceIT", 4, 904, "IT LAN"),
        lan("LAN_M_IT", 4, "127.0.0.7", 506),
        point(stpi, "IndiceSTPI", 1, 801, "Tap analogico"),
        pos(11),
        {"TAPCHANGERANALOGICO",
         {{"INDICESTPI", 1}, {"ID_OCCUPAZIONE", 11}, {"Max_Count_Range", 19}}},
        point(stpi, "IndiceSTPI", 2, 802, "Tap digitale"),
        pos(12),
        {"TAPCHANGERDIGITALE", {{"INDICESTPI", 2}, {"Id_OccupazioneC1", 12}, {"NumCifreOrBit", 5}}},
        point(stpi, "IndiceSTPI", 3, 803, "ST Elkan"),
        device("BRIX_M_ST", 3, 15, 407),
        point(stpi, "IndiceSTPI", 4, 804, "ST LAN"),
        lan("LAN_M_ST", 4, "127.0.0.8", 507),
        point(bits, "IndiceBITS", 1, 1001, "TS multiplo"),
        pos(13),
        {"TELESEGNALEMULTIPLO", {{"INDICEBITS", 1}, {"Id_OccupazioneC1", 13}, {"TSM_NumBit", 16}}},
        point(bits, "IndiceBITS", 2, 1002, "BO Elkan"),
        device("BRIX_M_BO", 2, 16, 408),
        point(bits, "IndiceBITS", 3, 1003, "BO LAN"),
        lan("LAN_M_BO", 3, "127.0.0.9", 508),

        // Commands and set points.
        point(sc, "IndiceSC", 1, 401, "TC 1 contatto"),
        pos(3),
        {"TELECOMANDOSINGOLO1CONTATTO",
         {{"INDICESC", 1}, {"ID_OCCUPAZIONE", 3}, {"RangeShort", 2}}},
        point(sc, "IndiceSC", 2, 402, "TC 2 contatti"),
        pos(4),
        pos(5),
        {"TELECOMANDOSINGOLO2CONTATTI",
         {{"IndiceSC", 2}, {"ID_OCCUPAZIONEC1", 4}, {"ID_OCCUPAZIONEC2", 5}, {"RangeLong", 6}}},
        point(sc, "IndiceSC", 3, 403, "TC Marlux"),
        {"MARLUX_C_SC",
         {{"ID_PT", 3}, {"ID_LINEA", 9}, {"SLAVE_ADDR", 35}, {"POINT_ADDR", 305}, {"PT_BIT", 6}}},
        point(sc, "IndiceSC", 4, 404, "TC Elkan"),
        device("BRIX_C_SC", 4, 21, 409),
        point(sc, "IndiceSC", 5, 405, "TC sequenza"),
        {"TelecomandoAttivazioneSeq",
         {{"IndiceSC", 5}, {"ID_SPI", 1}, {"ID_DPI", 1}, {"TipoFeedback", 2}, {"IndiceSeq", 1}}},
        {sc,
         {{"ID", 6},
          {"IndiceSC", 406},
          {"Descrizione", "TC zona"},
          {"TIPOPUNTO", 10},
          {"Zona", 1}}},
        {"IEC_ADDR_LIST",
         {{"ID_PT", 406}, {"CENTRO", 0}, {"IEC_ADDR", 7406}, {"AUTOM_INDX", 5001}}},
        {"ZONE", {{"ZONA", 0}, {"ID_TC", 5001}, {"ID_TS", 5002}, {"SPI_REM", 33}}},
        point(sc, "IndiceSC", 7, 601, "Chiamata"),
        point(dc, "IndiceDC", 1, 1201, "TC doppio"),
        pos(15),
        pos(16),
        {"TELECOMANDODOPPIO",
         {{"INDICEDC", 1}, {"ID_OCCUPAZIONEC1", 15}, {"ID_OCCUPAZIONEC2", 16}, {"RangeShort", 3}}},
        point(dc, "IndiceDC", 2, 1202, "TC doppio 2C"),
        pos(17),
        pos(18),
        pos(19),
        pos(20),
        {"TELECOMANDODOPPIO2C",
         {{"IndiceDC", 2},
          {"Id_OccupazioneC1", 17},
          {"Id_OccupazioneC2", 18},
          {"Id_OccupazioneC3", 19},
          {"Id_OccupazioneC4", 20},
          {"RangeShort", 4}}},
        point(dc, "IndiceDC", 3, 1203, "DC Marlux"),
        {"MARLUX_C_DC",
         {{"ID_PT", 3}, {"ID_LINEA", 9}, {"SLAVE_ADDR", 36}, {"POINT_ADDR", 306}, {"PT_BIT", 7}}},
        point(dc, "IndiceDC", 4, 1204, "DC Elkan"),
        device("BRIX_C_DC", 4, 22, 410),
        point(rsc, "IndiceRSC", 1, 1301, "TC step"),
        pos(21),
        pos(22),
        {"TELECOMANDOSTEP",
         {{"INDICERSC", 1}, {"ID_OCCUPAZIONEC1", 21}, {"ID_OCCUPAZIONEC2", 22}, {"RangeLong", 9}}},
        point(rsc, "IndiceRSC", 2, 1302, "RC Elkan"),
        device("BRIX_C_RC", 2, 23, 411),
        point(spc, "IndiceSPC", 1, 1401, "SP digitale"),
        pos(23),
        {"SETPOINTDIGITALE", {{"IndiceSPC", 1}, {"ID_OCCUPAZIONEC1", 23}, {"NumCifreBCD", 4}}},
        point(spc, "IndiceSPC", 2, 1402, "SP Marlux"),
        device("MARLUX_C_SE", 2, 37, 307),
        point(spc, "IndiceSPC", 3, 1403, "SP Elkan"),
        {"BRIX_C_SE",
         {{"ID_PT", 3},
          {"ID_LINEA", 9},
          {"SLAVE_ADDR", 24},
          {"POINT_ADDR", 412},
          {"LOW_FS", 0},
          {"HI_FS", 100}}},
        point(bitout, "IndiceBITOUT", 1, 1101, "Segnali uscita"),
        pos(14),
        {"SEGNALIUSCITA", {{"INDICEBITOUT", 1}, {"ID_OCCUPAZIONEC1", 14}, {"SU_NumBit", 8}}},
        point(bitout, "IndiceBITOUT", 2, 1102, "BO uscita Elkan"),
        device("BRIX_C_BO", 2, 25, 413),

        // Protocol parameters of the centre links; line type 2 is not a 101 serial link.
        {"PARMS_101", {{"ID_PROT", 20}, {"LINE_TYPE", 1}, {"LINK_ADDR", 3}, {"BAUD", 19200}}},
        {"PARMS_101", {{"ID_PROT", 21}, {"LINE_TYPE", 2}, {"LINK_ADDR", 4}, {"BAUD", 1200}}},
        {"PARMS_104", {{"ID_PROT", 22}, {"PORT", 2404}, {"K", 12}}},
        {"PARMS_BIND_CENT", {{"ID_PROT", 22}, {"CENTR_BIND", 2}}},
        {"PARMS_104_GPRS", {{"ID_PROT", 23}, {"PORT", 2405}, {"LOGIN", "rtu"}}},
    };
    return rows;
}

void insert(platform::db::Connection &conn, const Row &row)
{
    std::string columns, marks;
    std::vector<Value> values;
    for (const auto &[name, value] : row.columns) {
        columns += (values.empty() ? "[" : ", [") + std::string(name) + "]";
        marks += values.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    conn.execute(std::string("INSERT INTO [") + row.table + "] (" + columns + ") VALUES (" + marks +
                     ")",
                 values);
}

struct Check
{
    const char *column;
    const char *value;
};

struct QueryCase
{
    const char *name;
    const char *source; // a bracketed saved query or a SELECT
    int rows;
    std::vector<Check> first; // values of the first row
};

void PrintTo(const QueryCase &c, std::ostream *os)
{
    *os << c.name;
}

// Whether a value reads as the text expected: texts as they are, Yes/No as -1 / 0, numbers by
// value (a single-precision column to its precision).
testing::AssertionResult reads(const Value &v, const std::string &expected)
{
    bool same = false;
    if (v.type() == Value::Type::Text)
        same = v.toText() == expected;
    else if (expected == "-1")
        same = v.toBool();
    else {
        const double want = std::stod(expected);
        same = std::abs(v.toDouble() - want) <= 1e-6 * std::max(1.0, std::abs(want));
    }
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "reads " << (v.isNull() ? "Null" : v.toText()) << ", expected " << expected;
}

// Rows and values worked out from the plant above and what each query joins.
const QueryCase kQueries[] = {
    {"QrySPI_TSRCE",
     "[QrySPI_TSRCE]",
     1,
     {{"IndiceSPI", "102"},
      {"Descrizione", "TS RCE"},
      {"Posizione", "12"},
      {"PostoCarta", "8"},
      {"Prio", "3"}}},
    {"QUERY_MARLUX_M_SP",
     "[QUERY_MARLUX_M_SP]",
     1,
     {{"IndiceSPI", "103"}, {"SLAVE_ADDR", "31"}, {"PT_BIT", "4"}, {"PostoCarta", "8"}}},
    {"QUERY_MARLUX_M_DP",
     "[QUERY_MARLUX_M_DP]",
     1,
     {{"IndiceDPI", "202"}, {"SLAVE_ADDR", "32"}, {"PT_BIT", "5"}, {"PostoCarta", "8"}}},
    {"QUERY_MARLUX_M_ME",
     "[QUERY_MARLUX_M_ME]",
     1,
     {{"IndiceMNV", "303"},
      {"Descrizione", "TM Marlux"},
      {"SLAVE_ADDR", "33"},
      {"POINT_ADDR", "303"}}},
    {"QUERY_MARLUX_M_IT",
     "[QUERY_MARLUX_M_IT]",
     1,
     {{"IndiceIT", "902"}, {"SLAVE_ADDR", "34"}, {"IndiceCella", "1"}}},
    {"QUERY_MARLUX_C_SC",
     "[QUERY_MARLUX_C_SC]",
     1,
     {{"IndiceSC", "403"}, {"Descrizione", "TC Marlux"}, {"SLAVE_ADDR", "35"}, {"PT_BIT", "6"}}},
    {"QUERY_MARLUX_C_DC",
     "[QUERY_MARLUX_C_DC]",
     1,
     {{"IndiceDC", "1203"}, {"SLAVE_ADDR", "36"}, {"POINT_ADDR", "306"}, {"idTipoScheda", "6"}}},
    {"QUERY_MARLUX_C_SE",
     "[QUERY_MARLUX_C_SE]",
     1,
     {{"IndiceSPC", "1402"}, {"SLAVE_ADDR", "37"}, {"POINT_ADDR", "307"}, {"PostoCarta", "8"}}},
    {"Qry_4S_C_BO",
     "[Qry_4S_C_BO]",
     1,
     {{"IndiceBITOUT", "1102"}, {"SLAVE_ADDR", "25"}, {"ID_LINEA", "9"}, {"MinDiLINE_Elkan", "1"}}},
    {"QUERY_LAN_M_DP",
     "[QUERY_LAN_M_DP]",
     1,
     {{"Descrizione", "TD LAN"}, {"IP_ADDR", "127.0.0.4"}, {"POINT_ADDR", "504"}}},
    {"QueryZONE",
     "[QueryZONE]",
     1,
     {{"Zona", "0"}, {"IndiceSC", "406"}, {"SPI_REM", "33"}, {"DataSet_Id_A", "4"}}},
    {"QRY_TC_CALL_101_PSTN",
     "[QRY_TC_CALL_101_PSTN]",
     1,
     {{"IndiceSC", "601"},
      {"RTU_INDX", "1"},
      {"LINK_ADDR", "7"},
      {"COMM_ADDR", "70"},
      {"LINE_Elkan", "4"}}},
    // Line and link state points of line 15, and its call alarm.
    {"LineAndLinkStatus",
     "SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN",
     3,
     {{"PostoCarta", "8"}, {"LINE_Elkan", "4"}}},
    {"LineAndLinkStatusCallAlarm",
     "SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN",
     3,
     {{"PostoCarta", "8"}, {"IndiceCella", "1"}}},
    {"COMP_PROT101S", "[COMP_PROT101S]", 1, {{"LINK_ADDR", "3"}, {"BAUD", "19200"}, {"TYPE", "1"}}},
    {"COMP_PROT104S",
     "[COMP_PROT104S]",
     1,
     {{"ID", "22"}, {"PORT", "2404"}, {"K", "12"}, {"CENTR_BIND", "2"}}},
    {"COMP_PROT104GPRS",
     "[COMP_PROT104GPRS]",
     1,
     {{"ID", "23"}, {"PORT", "2405"}, {"LOGIN", "rtu"}}},
    // One row per bound port, by port number.
    {"COMP_LINES_ElkanBRIX",
     "[COMP_LINES_ElkanBRIX]",
     4,
     {{"ID", "9"}, {"TYPE", "4"}, {"LINE_Elkan", "1"}, {"PostoCarta", "8"}}},
    // Eleven field-device kinds, each with its own slave on line 9.
    {"QUERY_SLAVE_BRIX", "[QUERY_SLAVE_BRIX]", 11, {{"ID_LINEA", "9"}}},
    {"QAUTOM_M_ME",
     "SELECT * FROM QAUTOM_M_ME WHERE TIPOPUNTO=10",
     1,
     {{"IndiceMNV", "306"}, {"Descrizione", "TM automazione"}, {"TipoPunto", "10"}}},
    {"QRY_Elkan_C_DC",
     "[QRY_Elkan_C_DC]",
     1,
     {{"IndiceDC", "1204"}, {"SLAVE_ADDR", "22"}, {"POINT_ADDR", "410"}, {"BAUD", "9600"}}},
    {"QRY_Elkan_C_RC",
     "[QRY_Elkan_C_RC]",
     1,
     {{"IndiceRSC", "1302"}, {"SLAVE_ADDR", "23"}, {"POINT_ADDR", "411"}, {"PostoCarta", "8"}}},
    {"QRY_Elkan_C_SC",
     "[QRY_Elkan_C_SC]",
     1,
     {{"IndiceSC", "404"}, {"SLAVE_ADDR", "21"}, {"MinDiLINE_Elkan", "1"}}},
    {"Qry_Elkan_C_SE",
     "[Qry_Elkan_C_SE]",
     1,
     {{"IndiceSPC", "1403"}, {"HI_FS", "100"}, {"SLAVE_ADDR", "24"}, {"MinDiLINE_Elkan", "1"}}},
    {"QRY_Elkan_M_BO",
     "[QRY_Elkan_M_BO]",
     1,
     {{"IndiceBITS", "1002"}, {"SLAVE_ADDR", "16"}, {"POINT_ADDR", "408"}}},
    {"Qry_Elkan_M_IT",
     "[Qry_Elkan_M_IT]",
     1,
     {{"IndiceIT", "903"}, {"SLAVE_ADDR", "14"}, {"MinDiLINE_Elkan", "1"}}},
    {"Qry_Elkan_M_ME",
     "[Qry_Elkan_M_ME]",
     1,
     {{"IndiceMNV", "304"}, {"LOW_FS", "4"}, {"HI_FS", "20"}, {"MinDiLINE_Elkan", "1"}}},
    {"QryM_SP_Elkan",
     "[QryM_SP_Elkan]",
     1,
     {{"IndiceSPI", "104"},
      {"Descrizione", "TS Elkan"},
      {"SLAVE_ADDR", "11"},
      {"MinDiLINE_Elkan", "1"}}},
    {"Qry_Elkan_M_ST",
     "[Qry_Elkan_M_ST]",
     1,
     {{"IndiceSTPI", "803"}, {"SLAVE_ADDR", "15"}, {"POINT_ADDR", "407"}}},
    {"QRY_Elkan_M_DP",
     "[QRY_Elkan_M_DP]",
     1,
     {{"IndiceDPI", "203"},
      {"POINT_ADDR", "403"},
      {"POINT_ADDR_2", "404"},
      {"MinDiLINE_Elkan", "1"}}},
    {"QRY_ALL_IND_VOLPEN",
     "[QRY_ALL_IND_VOLPEN]",
     1,
     {{"IndiceSPI", "106"}, {"VOLPEN_ADDR", "7"}, {"LINE_Elkan", "2"}, {"BAUD", "4800"}}},
    {"Qry_ALL_IND_BRIX",
     "[Qry_ALL_IND_BRIX]",
     1,
     {{"IndiceSPI", "107"}, {"ID_LINEA", "9"}, {"SLAVE_ADDR", "11"}, {"PostoCarta", "8"}}},
    {"QRY_LINES_VOLPEN",
     "[QRY_LINES_VOLPEN]",
     1,
     {{"VOLPEN_ADDR", "7"}, {"LINE_Elkan", "2"}, {"BAUD", "4800"}, {"PostoCarta", "8"}}},
    {"QUERY_LAN_M_BO",
     "[QUERY_LAN_M_BO]",
     1,
     {{"IEC_ADDR", "1003"}, {"IP_ADDR", "127.0.0.9"}, {"POINT_ADDR", "508"}}},
    {"QUERY_LAN_M_IT",
     "[QUERY_LAN_M_IT]",
     1,
     {{"IEC_ADDR", "904"}, {"IP_ADDR", "127.0.0.7"}, {"POINT_ADDR", "506"}}},
    {"QUERY_LAN_M_ME",
     "[QUERY_LAN_M_ME]",
     1,
     {{"IEC_ADDR", "305"}, {"Descrizione", "TM LAN"}, {"IP_ADDR", "127.0.0.6"}}},
    {"QUERY_LAN_M_ST",
     "[QUERY_LAN_M_ST]",
     1,
     {{"IEC_ADDR", "804"}, {"IP_ADDR", "127.0.0.8"}, {"POINT_ADDR", "507"}}},
    {"QUERY_LAN_M_SP",
     "[QUERY_LAN_M_SP]",
     1,
     {{"IEC_ADDR", "105"}, {"IP_ADDR", "127.0.0.5"}, {"POINT_ADDR", "501"}}},
    // The command of zone 1 enables the zone with index 0.
    {"QUERY_TC_ABIL_LOC_REM",
     "[QUERY_TC_ABIL_LOC_REM]",
     1,
     {{"Zona", "1"}, {"IndiceSC", "406"}, {"SPI_REM", "33"}}},
    {"QueryBIT32_TSMultiplo",
     "[QueryBIT32_TSMultiplo]",
     1,
     {{"IndiceBITS", "1001"}, {"Posizione", "23"}, {"TSM_NumBit", "16"}}},
    {"QueryBit32Out_SegnaliUscita",
     "[QueryBit32Out_SegnaliUscita]",
     1,
     {{"IndiceBITOUT", "1101"}, {"Posizione", "24"}, {"SU_NumBit", "8"}}},
    {"QueryDC_TCDoppio",
     "[QueryDC_TCDoppio]",
     1,
     {{"IndiceDC", "1201"}, {"Posizione", "25"}, {"RangeShort", "3"}}},
    {"QueryDC_TCDoppio2C",
     "[QueryDC_TCDoppio2C]",
     1,
     {{"IndiceDC", "1202"}, {"Posizione", "27"}, {"RangeShort", "4"}}},
    {"QryDPI_TSDoppio",
     "[QryDPI_TSDoppio]",
     1,
     {{"IndiceDPI", "201"},
      {"PosizioneC1", "16"},
      {"PosizioneC2", "17"},
      {"TSD_C1_StatoRiposo", "1"}}},
    {"QueryIT_Telelettura",
     "[QueryIT_Telelettura]",
     1,
     {{"IndiceIT", "901"}, {"Posizione", "20"}, {"Numeratore", "3"}}},
    {"QueryMNV_TMAnalogica",
     "[QueryMNV_TMAnalogica]",
     1,
     {{"IndiceMNV", "301"}, {"Posizione", "18"}, {"TMA_DataReduction", "0.5"}}},
    {"QueryMNV_TMDigitale",
     "[QueryMNV_TMDigitale]",
     1,
     {{"IndiceMNV", "302"},
      {"Posizione", "19"},
      {"Id_OccupazioneC1", "9"},
      {"NumCifreOrBit", "12"}}},
    {"QueryRSC_TCStep",
     "[QueryRSC_TCStep]",
     1,
     {{"IndiceRSC", "1301"}, {"Posizione", "31"}, {"RangeLong", "9"}}},
    {"QuerySC_TCAttivazioneSequenza",
     "[QuerySC_TCAttivazioneSequenza]",
     1,
     {{"IndiceSC", "405"},
      {"IndiceSPI", "101"},
      {"IndiceDPI", "201"},
      {"TipoFeedback", "2"},
      {"SPI_WTT", "-1"}}},
    {"QuerySC_TCS1contatto",
     "[QuerySC_TCS1contatto]",
     1,
     {{"IndiceSC", "401"}, {"Posizione", "13"}, {"RangeShort", "2"}, {"PostoCarta", "8"}}},
    {"QuerySC_TCS2contatti",
     "[QuerySC_TCS2contatti]",
     1,
     {{"IndiceSC", "402"}, {"Posizione", "14"}, {"RangeLong", "6"}}},
    {"QuerySPC_SPDigitale",
     "[QuerySPC_SPDigitale]",
     1,
     {{"IndiceSPC", "1401"}, {"Posizione", "33"}, {"NumCifreBCD", "4"}}},
    {"QuerySPI_DigitaleCalcolato",
     "[QuerySPI_DigitaleCalcolato]",
     1,
     {{"IndiceSPI", "108"},
      {"Descrizione", "TS calcolato"},
      {"OperatoreBool", "2"},
      {"IndiceDigCalc", "1"}}},
    // Only fault kinds from 1000 up.
    {"QuerySPI_DigDiagnostica",
     "SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000",
     1,
     {{"IndiceSPI", "109"}, {"TipoGuasto", "1001"}, {"PostoCarta", "8"}}},
    {"QrySPI_TSSemplice",
     "[QrySPI_TSSemplice]",
     1,
     {{"IndiceSPI", "101"}, {"WTT", "-1"}, {"Posizione", "11"}, {"TSS_StatoRiposo", "1"}}},
    {"QuerySTPI_TapCAnalogico",
     "[QuerySTPI_TapCAnalogico]",
     1,
     {{"IndiceSTPI", "801"}, {"Posizione", "21"}, {"Max_Count_Range", "19"}}},
    {"QuerySTPI_TapCDigitale",
     "[QuerySTPI_TapCDigitale]",
     1,
     {{"IndiceSTPI", "802"}, {"Posizione", "22"}, {"NumCifreOrBit", "5"}}},
    // Two contributors of calculated point 108, the first is point 101 (with time tag).
    {"QryRiepilogoCalcolati",
     "[QryRiepilogoCalcolati]",
     2,
     {{"IECSPCS", "108"}, {"IECContrib", "101"}, {"TTContrib", "-1"}, {"IndiceCella", "1"}}},
};

TEST(SavedQueryIndex, CoversTheSavedQueries)
{
    EXPECT_EQ(std::size(kQueries), 58u);
}

class SavedQuery : public testing::TestWithParam<QueryCase>
{
protected:
    void SetUp() override
    {
        if (!TestDatabase::templateExists())
            SKIP_UNLESS_CI() << "template database not built";
    }
};

TEST_P(SavedQuery, ReadsThePlantRowsWithTheirValues)
{
    const QueryCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    {
        platform::db::Transaction t(db.conn());
        for (const Row &row : plantRows()) {
            SCOPED_TRACE(row.table);
            ASSERT_NO_THROW(insert(db.conn(), row));
        }
        t.commit();
    }
    platform::db::Recordset rs(db.conn(), c.source);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        if (rows > 0)
            continue;
        const dbpush::PlantRow row(rs);
        for (const Check &check : c.first) {
            SCOPED_TRACE(testing::Message() << check.column << " of row " << rows);
            Value v;
            ASSERT_NO_THROW(v = row.value(check.column)) << "no such column";
            EXPECT_TRUE(reads(v, check.value));
        }
    }
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Plant, SavedQuery, testing::ValuesIn(kQueries),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
