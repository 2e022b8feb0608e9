// The bindings over saved queries read a small plant made from the template: each returns the
// rows its query makes of the plant's points, cards, lines and protocols, with their values.
#include "TestDatabase.h"

#include "dbpush/tables/CCompProt101S.h"
#include "dbpush/tables/CCompProt104GPRS.h"
#include "dbpush/tables/CCompProt104S.h"
#include "dbpush/tables/CDAOQryBit32Out_SegnaliUscita.h"
#include "dbpush/tables/CDAOQryBit32_TSMultiplo.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio2C.h"
#include "dbpush/tables/CDAOQryDPI_TSDoppio.h"
#include "dbpush/tables/CDAOQryIT_Teleletura.h"
#include "dbpush/tables/CDAOQryMV_TmAnalogica.h"
#include "dbpush/tables/CDAOQryMV_TmDigitale.h"
#include "dbpush/tables/CDAOQryM_DP_Elkan.h"
#include "dbpush/tables/CDAOQryRSC_TCStep.h"
#include "dbpush/tables/CDAOQryRiepilogoCalcolati.h"
#include "dbpush/tables/CDAOQrySC_TCAttivazioneSequenza.h"
#include "dbpush/tables/CDAOQrySC_TCS1Contatto.h"
#include "dbpush/tables/CDAOQrySC_TCS2Contatti.h"
#include "dbpush/tables/CDAOQrySPC_SPDigitale.h"
#include "dbpush/tables/CDAOQrySPI_DigCalcolato.h"
#include "dbpush/tables/CDAOQrySPI_DigDiagElkan.h"
#include "dbpush/tables/CDAOQrySPI_TSSemplice.h"
#include "dbpush/tables/CDAOQrySTPI_TapCAnalogico.h"
#include "dbpush/tables/CDAOQrySTPI_TapCDigitale.h"
#include "dbpush/tables/CDAOQry_ALL_IND_BRIX.h"
#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"
#include "dbpush/tables/CDAOQry_Elkan_C_DC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_RC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_SC.h"
#include "dbpush/tables/CDAOQry_Elkan_C_SE.h"
#include "dbpush/tables/CDAOQry_Elkan_M_BO.h"
#include "dbpush/tables/CDAOQry_Elkan_M_IT.h"
#include "dbpush/tables/CDAOQry_Elkan_M_ME.h"
#include "dbpush/tables/CDAOQry_Elkan_M_SP.h"
#include "dbpush/tables/CDAOQry_LAN_M_BO.h"
#include "dbpush/tables/CDAOQry_LAN_M_ME.h"
#include "dbpush/tables/CDAOQry_LAN_M_ST.h"
#include "dbpush/tables/CDAOQry_M_SP_LAN.h"
#include "dbpush/tables/CDAOQry_TC_ABIL_LOC_REM.h"
#include "dbpush/tables/CDAOQueryTSLinkLineStatus.h"
#include "dbpush/tables/CDAOQuery_Elkan_C_BO.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_DC.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_SC.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_SE.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_DP.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_IT.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_ME.h"
#include "dbpush/tables/CDAOQuery_Marlux_M_SP.h"
#include "dbpush/tables/CDAOQuery_ZONE.h"
#include "dbpush/tables/CDAO_BrixRem.h"
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"
#include "dbpush/tables/CDaoQAUTOM_M_ME.h"
#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"
#include "dbpush/tables/CDaoQry_Elkan_M_ST.h"
#include "dbpush/tables/CDaoQry_LAN_M_IT.h"
#include "dbpush/tables/CDaoQueryTCCall101PSTN.h"
#include "dbpush/tables/CDaoQueryTSCallAlarm101PSTN.h"
#include "dbpush/tables/CDaoQuery_LAN_M_DB.h"
#include "dbpush/tables/QrySPI_TSRCE.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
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

using Factory = std::function<std::unique_ptr<dbpush::CDaoRecordset>(platform::db::Connection &)>;

template <class T> std::unique_ptr<dbpush::CDaoRecordset> make(platform::db::Connection &c)
{
    return std::make_unique<T>(c);
}

struct Check
{
    const char *column;
    const char *value;
};

struct QueryCase
{
    const char *name;
    Factory make;
    int rows;
    std::vector<Check> first; // values of the first row
};

void PrintTo(const QueryCase &c, std::ostream *os)
{
    *os << c.name;
}

// Member value as text: numbers in decimal, Yes/No as -1 / 0.
std::string shown(const dbpush::BoundField &f)
{
    std::ostringstream out;
    switch (f.kind) {
    case dbpush::FieldKind::Text:
        return *static_cast<const std::string *>(f.member);
    case dbpush::FieldKind::Bool:
        return *static_cast<const bool *>(f.member) ? "-1" : "0";
    case dbpush::FieldKind::Byte:
        out << int(*static_cast<const std::uint8_t *>(f.member));
        break;
    case dbpush::FieldKind::Short:
        out << *static_cast<const std::int16_t *>(f.member);
        break;
    case dbpush::FieldKind::Long:
        out << *static_cast<const std::int32_t *>(f.member);
        break;
    case dbpush::FieldKind::Single:
        out << *static_cast<const float *>(f.member);
        break;
    }
    return out.str();
}

bool sameName(const std::string &a, const char *b)
{
    const std::string s(b);
    if (a.size() != s.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// Rows and values worked out from the plant above and what each query joins.
const QueryCase kQueries[] = {
    {"QrySPI_TSRCE",
     make<dbpush::QrySPI_TSRCE>,
     1,
     {{"IndiceSPI", "102"},
      {"Descrizione", "TS RCE"},
      {"Posizione", "12"},
      {"PostoCarta", "8"},
      {"Prio", "3"}}},
    {"CDAOQuery_Marlux_M_SP",
     make<dbpush::CDAOQuery_Marlux_M_SP>,
     1,
     {{"IndiceSPI", "103"}, {"SLAVE_ADDR", "31"}, {"PT_BIT", "4"}, {"PostoCarta", "8"}}},
    {"CDAOQuery_Marlux_M_DP",
     make<dbpush::CDAOQuery_Marlux_M_DP>,
     1,
     {{"IndiceDPI", "202"}, {"SLAVE_ADDR", "32"}, {"PT_BIT", "5"}, {"PostoCarta", "8"}}},
    {"CDAOQuery_Marlux_M_ME",
     make<dbpush::CDAOQuery_Marlux_M_ME>,
     1,
     {{"IndiceMNV", "303"},
      {"Descrizione", "TM Marlux"},
      {"SLAVE_ADDR", "33"},
      {"POINT_ADDR", "303"}}},
    {"CDAOQuery_Marlux_M_IT",
     make<dbpush::CDAOQuery_Marlux_M_IT>,
     1,
     {{"IndiceIT", "902"}, {"SLAVE_ADDR", "34"}, {"IndiceCella", "1"}}},
    {"CDAOQuery_Marlux_C_SC",
     make<dbpush::CDAOQuery_Marlux_C_SC>,
     1,
     {{"IndiceSC", "403"}, {"Descrizione", "TC Marlux"}, {"SLAVE_ADDR", "35"}, {"PT_BIT", "6"}}},
    {"CDAOQuery_Marlux_C_DC",
     make<dbpush::CDAOQuery_Marlux_C_DC>,
     1,
     {{"IndiceDC", "1203"}, {"SLAVE_ADDR", "36"}, {"POINT_ADDR", "306"}, {"idTipoScheda", "6"}}},
    {"CDAOQuery_Marlux_C_SE",
     make<dbpush::CDAOQuery_Marlux_C_SE>,
     1,
     {{"IndiceSPC", "1402"}, {"SLAVE_ADDR", "37"}, {"POINT_ADDR", "307"}, {"PostoCarta", "8"}}},
    {"CDAOQuery_Elkan_C_BO",
     make<dbpush::CDAOQuery_Elkan_C_BO>,
     1,
     {{"IndiceBITOUT", "1102"}, {"SLAVE_ADDR", "25"}, {"ID_LINEA", "9"}, {"MinDiLINE_Elkan", "1"}}},
    {"CDaoQuery_LAN_M_DB",
     make<dbpush::CDaoQuery_LAN_M_DB>,
     1,
     {{"Descrizione", "TD LAN"}, {"IP_ADDR", "127.0.0.4"}, {"POINT_ADDR", "504"}}},
    {"CDAOQuery_ZONE",
     make<dbpush::CDAOQuery_ZONE>,
     1,
     {{"Zona", "0"}, {"IndiceSC", "406"}, {"SPI_REM", "33"}, {"DataSet_Id_A", "4"}}},
    {"CDaoQueryTCCall101PSTN",
     make<dbpush::CDaoQueryTCCall101PSTN>,
     1,
     {{"IndiceSC", "601"},
      {"RTU_INDX", "1"},
      {"LINK_ADDR", "7"},
      {"COMM_ADDR", "70"},
      {"LINE_Elkan", "4"}}},
    // Line and link state points of line 15, and its call alarm.
    {"CDAOQueryTSLinkLineStatus",
     make<dbpush::CDAOQueryTSLinkLineStatus>,
     3,
     {{"PostoCarta", "8"}, {"LINE_Elkan", "4"}}},
    {"CDaoQueryTSCallAlarm101PSTN",
     make<dbpush::CDaoQueryTSCallAlarm101PSTN>,
     3,
     {{"PostoCarta", "8"}, {"IndiceCella", "1"}}},
    {"CCompProt101S",
     make<dbpush::CCompProt101S>,
     1,
     {{"LINK_ADDR", "3"}, {"BAUD", "19200"}, {"TYPE", "1"}}},
    {"CCompProt104S",
     make<dbpush::CCompProt104S>,
     1,
     {{"ID", "22"}, {"PORT", "2404"}, {"K", "12"}, {"CENTR_BIND", "2"}}},
    {"CCompProt104GPRS",
     make<dbpush::CCompProt104GPRS>,
     1,
     {{"ID", "23"}, {"PORT", "2405"}, {"LOGIN", "rtu"}}},
    // One row per bound port, by port number.
    {"CDAO_ConfLineElkanBRIX",
     make<dbpush::CDAO_ConfLineElkanBRIX>,
     4,
     {{"ID", "9"}, {"TYPE", "4"}, {"LINE_Elkan", "1"}, {"PostoCarta", "8"}}},
    // Eleven field-device kinds, each with its own slave on line 9.
    {"CDAO_BrixRem", make<dbpush::CDAO_BrixRem>, 11, {{"ID_LINEA", "9"}}},
    {"CDaoQAUTOM_M_ME",
     make<dbpush::CDaoQAUTOM_M_ME>,
     1,
     {{"IndiceMNV", "306"}, {"Descrizione", "TM automazione"}, {"TipoPunto", "10"}}},
    {"CDAOQry_Elkan_C_DC",
     make<dbpush::CDAOQry_Elkan_C_DC>,
     1,
     {{"IndiceDC", "1204"}, {"SLAVE_ADDR", "22"}, {"POINT_ADDR", "410"}, {"BAUD", "9600"}}},
    {"CDAOQry_Elkan_C_RC",
     make<dbpush::CDAOQry_Elkan_C_RC>,
     1,
     {{"IndiceRSC", "1302"}, {"SLAVE_ADDR", "23"}, {"POINT_ADDR", "411"}, {"PostoCarta", "8"}}},
    {"CDAOQry_Elkan_C_SC",
     make<dbpush::CDAOQry_Elkan_C_SC>,
     1,
     {{"IndiceSC", "404"}, {"SLAVE_ADDR", "21"}, {"MinDiLINE_Elkan", "1"}}},
    {"CDAOQry_Elkan_C_SE",
     make<dbpush::CDAOQry_Elkan_C_SE>,
     1,
     {{"IndiceSPC", "1403"}, {"HI_FS", "100"}, {"SLAVE_ADDR", "24"}, {"MinDiLINE_Elkan", "1"}}},
    {"CDAOQry_Elkan_M_BO",
     make<dbpush::CDAOQry_Elkan_M_BO>,
     1,
     {{"IndiceBITS", "1002"}, {"SLAVE_ADDR", "16"}, {"POINT_ADDR", "408"}}},
    {"CDAOQry_Elkan_M_IT",
     make<dbpush::CDAOQry_Elkan_M_IT>,
     1,
     {{"IndiceIT", "903"}, {"SLAVE_ADDR", "14"}, {"MinDiLINE_Elkan", "1"}}},
    {"CDAOQry_Elkan_M_ME",
     make<dbpush::CDAOQry_Elkan_M_ME>,
     1,
     {{"IndiceMNV", "304"}, {"LOW_FS", "4"}, {"HI_FS", "20"}, {"MinDiLINE_Elkan", "1"}}},
    {"CDAOQry_Elkan_M_SP",
     make<dbpush::CDAOQry_Elkan_M_SP>,
     1,
     {{"IndiceSPI", "104"},
      {"Descrizione", "TS Elkan"},
      {"SLAVE_ADDR", "11"},
      {"MinDiLINE_Elkan", "1"}}},
    {"CDaoQry_Elkan_M_ST",
     make<dbpush::CDaoQry_Elkan_M_ST>,
     1,
     {{"IndiceSTPI", "803"}, {"SLAVE_ADDR", "15"}, {"POINT_ADDR", "407"}}},
    {"CDAOQryM_DP_Elkan",
     make<dbpush::CDAOQryM_DP_Elkan>,
     1,
     {{"IndiceDPI", "203"},
      {"POINT_ADDR", "403"},
      {"POINT_ADDR_2", "404"},
      {"MinDiLINE_Elkan", "1"}}},
    {"CDAOQry_ALL_IND_VOLPEN",
     make<dbpush::CDAOQry_ALL_IND_VOLPEN>,
     1,
     {{"IndiceSPI", "106"}, {"VOLPEN_ADDR", "7"}, {"LINE_Elkan", "2"}, {"BAUD", "4800"}}},
    {"CDAOQry_ALL_IND_BRIX",
     make<dbpush::CDAOQry_ALL_IND_BRIX>,
     1,
     {{"IndiceSPI", "107"}, {"ID_LINEA", "9"}, {"SLAVE_ADDR", "11"}, {"PostoCarta", "8"}}},
    {"CDaoQRY_LINES_VOLPEN",
     make<dbpush::CDaoQRY_LINES_VOLPEN>,
     1,
     {{"VOLPEN_ADDR", "7"}, {"LINE_Elkan", "2"}, {"BAUD", "4800"}, {"PostoCarta", "8"}}},
    {"CDAOQry_LAN_M_BO",
     make<dbpush::CDAOQry_LAN_M_BO>,
     1,
     {{"IEC_ADDR", "1003"}, {"IP_ADDR", "127.0.0.9"}, {"POINT_ADDR", "508"}}},
    {"CDaoQry_LAN_M_IT",
     make<dbpush::CDaoQry_LAN_M_IT>,
     1,
     {{"IEC_ADDR", "904"}, {"IP_ADDR", "127.0.0.7"}, {"POINT_ADDR", "506"}}},
    {"CDAOQry_LAN_M_ME",
     make<dbpush::CDAOQry_LAN_M_ME>,
     1,
     {{"IEC_ADDR", "305"}, {"Descrizione", "TM LAN"}, {"IP_ADDR", "127.0.0.6"}}},
    {"CDAOQry_LAN_M_ST",
     make<dbpush::CDAOQry_LAN_M_ST>,
     1,
     {{"IEC_ADDR", "804"}, {"IP_ADDR", "127.0.0.8"}, {"POINT_ADDR", "507"}}},
    {"CDAOQry_M_SP_LAN",
     make<dbpush::CDAOQry_M_SP_LAN>,
     1,
     {{"IEC_ADDR", "105"}, {"IP_ADDR", "127.0.0.5"}, {"POINT_ADDR", "501"}}},
    // The command of zone 1 enables the zone with index 0.
    {"CDAOQry_TC_ABIL_LOC_REM",
     make<dbpush::CDAOQry_TC_ABIL_LOC_REM>,
     1,
     {{"Zona", "1"}, {"IndiceSC", "406"}, {"SPI_REM", "33"}}},
    {"CDAOQryBit32_TSMultiplo",
     make<dbpush::CDAOQryBit32_TSMultiplo>,
     1,
     {{"IndiceBITS", "1001"}, {"Posizione", "23"}, {"TSM_NumBit", "16"}}},
    {"CDAOQryBit32Out_SegnaliUscita",
     make<dbpush::CDAOQryBit32Out_SegnaliUscita>,
     1,
     {{"IndiceBITOUT", "1101"}, {"Posizione", "24"}, {"SU_NumBit", "8"}}},
    {"CDAOQryDC_TCDoppio",
     make<dbpush::CDAOQryDC_TCDoppio>,
     1,
     {{"IndiceDC", "1201"}, {"Posizione", "25"}, {"RangeShort", "3"}}},
    {"CDAOQryDC_TCDoppio2C",
     make<dbpush::CDAOQryDC_TCDoppio2C>,
     1,
     {{"IndiceDC", "1202"}, {"Posizione", "27"}, {"RangeShort", "4"}}},
    {"CDAOQryDPI_TSDoppio",
     make<dbpush::CDAOQryDPI_TSDoppio>,
     1,
     {{"IndiceDPI", "201"},
      {"PosizioneC1", "16"},
      {"PosizioneC2", "17"},
      {"TSD_C1_StatoRiposo", "1"}}},
    {"CDAOQryIT_Teleletura",
     make<dbpush::CDAOQryIT_Teleletura>,
     1,
     {{"IndiceIT", "901"}, {"Posizione", "20"}, {"Numeratore", "3"}}},
    {"CDAOQryMV_TmAnalogica",
     make<dbpush::CDAOQryMV_TmAnalogica>,
     1,
     {{"IndiceMNV", "301"}, {"Posizione", "18"}, {"TMA_DataReduction", "0.5"}}},
    {"CDAOQryMV_TmDigitale",
     make<dbpush::CDAOQryMV_TmDigitale>,
     1,
     {{"IndiceMNV", "302"},
      {"Posizione", "19"},
      {"Id_OccupazioneC1", "9"},
      {"NumCifreOrBit", "12"}}},
    {"CDAOQryRSC_TCStep",
     make<dbpush::CDAOQryRSC_TCStep>,
     1,
     {{"IndiceRSC", "1301"}, {"Posizione", "31"}, {"RangeLong", "9"}}},
    {"CDAOQrySC_TCAttivazioneSequenza",
     make<dbpush::CDAOQrySC_TCAttivazioneSequenza>,
     1,
     {{"IndiceSC", "405"},
      {"IndiceSPI", "101"},
      {"IndiceDPI", "201"},
      {"TipoFeedback", "2"},
      {"SPI_WTT", "-1"}}},
    {"CDAOQrySC_TCS1Contatto",
     make<dbpush::CDAOQrySC_TCS1Contatto>,
     1,
     {{"IndiceSC", "401"}, {"Posizione", "13"}, {"RangeShort", "2"}, {"PostoCarta", "8"}}},
    {"CDAOQrySC_TCS2Contatti",
     make<dbpush::CDAOQrySC_TCS2Contatti>,
     1,
     {{"IndiceSC", "402"}, {"Posizione", "14"}, {"RangeLong", "6"}}},
    {"CDAOQrySPC_SPDigitale",
     make<dbpush::CDAOQrySPC_SPDigitale>,
     1,
     {{"IndiceSPC", "1401"}, {"Posizione", "33"}, {"NumCifreBCD", "4"}}},
    {"CDAOQrySPI_DigCalcolato",
     make<dbpush::CDAOQrySPI_DigCalcolato>,
     1,
     {{"IndiceSPI", "108"},
      {"Descrizione", "TS calcolato"},
      {"OperatoreBool", "2"},
      {"IndiceDigCalc", "1"}}},
    // Only fault kinds from 1000 up.
    {"CDAOQrySPI_DigDiagElkan",
     make<dbpush::CDAOQrySPI_DigDiagElkan>,
     1,
     {{"IndiceSPI", "109"}, {"TipoGuasto", "1001"}, {"PostoCarta", "8"}}},
    {"CDAOQrySPI_TSSemplice",
     make<dbpush::CDAOQrySPI_TSSemplice>,
     1,
     {{"IndiceSPI", "101"}, {"WTT", "-1"}, {"Posizione", "11"}, {"TSS_StatoRiposo", "1"}}},
    {"CDAOQrySTPI_TapCAnalogico",
     make<dbpush::CDAOQrySTPI_TapCAnalogico>,
     1,
     {{"IndiceSTPI", "801"}, {"Posizione", "21"}, {"Max_Count_Range", "19"}}},
    {"CDAOQrySTPI_TapCDigitale",
     make<dbpush::CDAOQrySTPI_TapCDigitale>,
     1,
     {{"IndiceSTPI", "802"}, {"Posizione", "22"}, {"NumCifreOrBit", "5"}}},
    // Two contributors of calculated point 108, the first is point 101 (with time tag).
    {"CDAOQryRiepilogoCalcolati",
     make<dbpush::CDAOQryRiepilogoCalcolati>,
     2,
     {{"IECSPCS", "108"}, {"IECContrib", "101"}, {"TTContrib", "-1"}, {"IndiceCella", "1"}}},
};

TEST(SavedQueryIndex, CoversTheSavedQueryBindings)
{
    EXPECT_EQ(std::size(kQueries), 58u);
}

class SavedQueryBinding : public testing::TestWithParam<QueryCase>
{
protected:
    void SetUp() override
    {
        if (!TestDatabase::templateExists())
            GTEST_SKIP() << "template database not built";
    }
};

TEST_P(SavedQueryBinding, ReadsThePlantRowsWithTheirValues)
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
    platform::ui::MessageBoxHook hook;
    auto rs = c.make(db.conn());
    ASSERT_NO_THROW(rs->Open());
    const auto fields = rs->GetBoundFields();
    int rows = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++rows) {
        if (rows > 0)
            continue;
        for (const Check &check : c.first) {
            SCOPED_TRACE(testing::Message() << check.column << " of row " << rows);
            const dbpush::BoundField *field = nullptr;
            for (const auto &f : fields)
                if (sameName(f.column, check.column))
                    field = &f;
            ASSERT_NE(field, nullptr) << "column not bound";
            EXPECT_EQ(shown(*field), check.value);
        }
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_TRUE(hook.boxes().empty());
}

// The range ends of a set-point command are read as integers; a fractional value goes to the
// nearest integer, halves to the even one.
TEST(SavedQueryRounding, FractionalRangeEndsGoToTheNearestInteger)
{
    if (!TestDatabase::templateExists())
        GTEST_SKIP() << "template database not built";
    TestDatabase db = TestDatabase::fromTemplate();
    for (const Row &row : plantRows())
        insert(db.conn(), row);
    struct Case
    {
        double stored;
        int read;
    };
    const Case cases[] = {{2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {99.9, 100},
                          {-0.4, 0}, {-7.6, -8}, {0.5, 0},   {1.5, 2},   {12, 12}};
    dbpush::CDAOQry_Elkan_C_SE rs(db.conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        db.conn().execute("UPDATE BRIX_C_SE SET LOW_FS = ?, HI_FS = ? WHERE ID_PT = 3",
                          {Value(-c.stored), Value(c.stored)});
        ASSERT_NO_THROW(rs.Open());
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_HI_FS, c.read);
        EXPECT_EQ(rs.m_LOW_FS, -c.read);
        rs.Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Plant, SavedQueryBinding, testing::ValuesIn(kQueries),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
