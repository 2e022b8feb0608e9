// Declared types, CREATE statements and look-ups over the schema definition.
#include "schema/Definition.h"

#include "platform/db/JetSql.h"

#include <algorithm>
#include <cctype>

namespace schema {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

const std::vector<IndexDef> &indexes()
{
    // The zone editor reports a duplicated automation index when one of these refuses a row.
    static const std::vector<IndexDef> kIndexes = {
        {"ZONE_ID_TS", "ZONE", {"ID_TS"}, true},
        {"ZONE_ID_TC", "ZONE", {"ID_TC"}, true},
        // One name per card type, so that joins on the type code give one row per card.
        {"TIPOSCHEDE_IdTipoScheda", "TIPOSCHEDE", {"IdTipoScheda"}, true},
        // One row per centre and per diagnostic type: the upgrade's inserts fail on a repeat.
        {"CONF_PROC_Centro", "CONF_PROC", {"Centro"}, true},
        {"TIPODIGITALIDIAGNOSTICA_TIPODIAGNOSTICA",
         "TIPODIGITALIDIAGNOSTICA",
         {"TIPODIAGNOSTICA"},
         true},
        // A point's centre rows and a point by its index: the compile reads every point table
        // by its index column and the editors read a point's six centre rows, so without these
        // each look-up is a scan of the table. Not unique, as older plants may repeat a key.
        {"IEC_ADDR_LIST_ID_PT", "IEC_ADDR_LIST", {"ID_PT", "CENTRO"}, false},
        {"SINGLEPOINTINFORMATION_INDICESPI", "SINGLEPOINTINFORMATION", {"INDICESPI"}, false},
        {"DOUBLEPOINTINFORMATION_INDICEDPI", "DOUBLEPOINTINFORMATION", {"INDICEDPI"}, false},
        {"MEASUREDNORMALIZEDVALUE_INDICEMNV", "MEASUREDNORMALIZEDVALUE", {"INDICEMNV"}, false},
        {"STEPPOSITIONINFORMATION_INDICESTPI", "STEPPOSITIONINFORMATION", {"INDICESTPI"}, false},
        {"BITSTRING32BIT_INDICEBITS", "BITSTRING32BIT", {"INDICEBITS"}, false},
        {"INTEGRATEDTOTALS_INDICEIT", "INTEGRATEDTOTALS", {"INDICEIT"}, false},
        {"EventofProtectionEquip_IndiceEPE", "EventofProtectionEquip", {"IndiceEPE"}, false},
        {"MEASUREDFLOATINGVALUE_INDICEMFV", "MEASUREDFLOATINGVALUE", {"INDICEMFV"}, false},
        {"SINGLECOMMAND_IndiceSC", "SINGLECOMMAND", {"IndiceSC"}, false},
        {"DOUBLECOMMAND_IndiceDC", "DOUBLECOMMAND", {"IndiceDC"}, false},
        {"REGULATINGSTEPCOMMAND_INDICERSC", "REGULATINGSTEPCOMMAND", {"INDICERSC"}, false},
        {"SETPOINTCOMMAND_IndiceSPC", "SETPOINTCOMMAND", {"IndiceSPC"}, false},
        {"BITSTRING32BIT_OUTPUT_IndiceBITOUT", "BITSTRING32BIT_OUTPUT", {"IndiceBITOUT"}, false},
        // A card point's detail row by its point: the saved queries' insert triggers set its
        // card position there, once per point, and the rebuild writes every point through them.
        {"TS_SEMPLICE_INDICESPI", "TS_SEMPLICE", {"INDICESPI"}, false},
        {"TS_DOPPIO_INDICEDPI", "TS_DOPPIO", {"INDICEDPI"}, false},
        {"TS_RCE_INDICESPI", "TS_RCE", {"INDICESPI"}, false},
        {"TELEMISURAANALOGICA_INDICEMNV", "TELEMISURAANALOGICA", {"INDICEMNV"}, false},
        {"TELEMISURADIGITALE_INDICEMNV", "TELEMISURADIGITALE", {"INDICEMNV"}, false},
        {"TELESEGNALEMULTIPLO_INDICEBITS", "TELESEGNALEMULTIPLO", {"INDICEBITS"}, false},
        {"TAPCHANGERANALOGICO_INDICESTPI", "TAPCHANGERANALOGICO", {"INDICESTPI"}, false},
        {"TAPCHANGERDIGITALE_INDICESTPI", "TAPCHANGERDIGITALE", {"INDICESTPI"}, false},
        {"TELELETTURA_INDICEIT", "TELELETTURA", {"INDICEIT"}, false},
        {"TELECOMANDOSINGOLO1CONTATTO_INDICESC", "TELECOMANDOSINGOLO1CONTATTO", {"INDICESC"}, false},
        {"TELECOMANDOSINGOLO2CONTATTI_IndiceSC", "TELECOMANDOSINGOLO2CONTATTI", {"IndiceSC"}, false},
        {"TELECOMANDODOPPIO_INDICEDC", "TELECOMANDODOPPIO", {"INDICEDC"}, false},
        {"TELECOMANDODOPPIO2C_IndiceDC", "TELECOMANDODOPPIO2C", {"IndiceDC"}, false},
        {"TELECOMANDOSTEP_INDICERSC", "TELECOMANDOSTEP", {"INDICERSC"}, false},
        {"SETPOINTANALOGICO_INDICESPC", "SETPOINTANALOGICO", {"INDICESPC"}, false},
        {"SETPOINTDIGITALE_IndiceSPC", "SETPOINTDIGITALE", {"IndiceSPC"}, false},
        {"SEGNALIUSCITA_INDICEBITOUT", "SEGNALIUSCITA", {"INDICEBITOUT"}, false},
    };
    return kIndexes;
}

std::string sqlType(JetType type)
{
    switch (type) {
    case JetType::Text:
        return "TEXT";
    case JetType::Long:
    case JetType::Integer:
    case JetType::Byte:
        return "INTEGER";
    case JetType::YesNo:
        return std::string(platform::db::kYesNoType);
    case JetType::Single:
    case JetType::Double:
        return "REAL";
    case JetType::AutoNumber:
        return "INTEGER";
    }
    return "INTEGER";
}

std::string createTableSql(const TableDef &table)
{
    std::string sql = "CREATE TABLE " + platform::db::quoteName(table.name) + " (";
    bool first = true;
    for (const ColumnDef &c : table.columns) {
        if (!first)
            sql += ", ";
        first = false;
        sql += platform::db::quoteName(c.name) + " " + sqlType(c.type);
        if (c.type == JetType::AutoNumber)
            sql += " PRIMARY KEY AUTOINCREMENT";
        else if (c.defaultValue)
            sql += std::string(" DEFAULT ") + c.defaultValue;
        else if (c.type == JetType::YesNo)
            sql += " DEFAULT 0";
    }
    sql += ")";
    return sql;
}

const TableDef *findTable(std::string_view name)
{
    for (const TableDef &t : tables())
        if (sameName(t.name, name))
            return &t;
    return nullptr;
}

const ViewDef *findView(std::string_view name)
{
    for (const ViewDef &v : views())
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

} // namespace schema
