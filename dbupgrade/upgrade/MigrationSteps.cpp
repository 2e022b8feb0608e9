// Rows of the migration steps from 260 to 267.
#include "dbupgrade/upgrade/MigrationSteps.h"

#include "platform/db/Connection.h"

#include <map>

namespace dbupgrade {

namespace {

using enum RowKind;

const std::vector<StepRow> kUpgrade260 = {
    {Add, "ARMAMENTI", "OBJ_NUM_SP_TESTFRAME"}, {Add, "ARMAMENTI", "OBJ_NUM_SP_MULTICAST"},
    {Add, "ARMAMENTI", "OBJ_NUM_SP_CMD_OP"},    {Add, "ARMAMENTI", "OBJ_NUM_SP_CMD_SB"},
    {Add, "ARMAMENTI", "OBJ_NUM_SC_SBLOCCO"},
};

const std::vector<StepRow> kUpgrade261 = {
    {Add, "EXP_FCDA", "POS_IN_EXP_FCDA"},
    {Add, "FRONTEND_61850", "PSEL"},
    {Add, "FRONTEND_61850", "TSEL"},
    {Add, "FRONTEND_61850", "SSEL"},
    {Add, "FRONTEND_61850", "ICD_FILE_NAME"},
    {Add, "FRONTEND_61850", "ICD_FILE_SZ"},
    {Add, "FRONTEND_61850", "ICD_ID"},
    {Add, "FRONTEND_61850", "ICD_TOOL_ID"},
    {Add, "FRONTEND_61850", "ICD_VER"},
    {Add, "FRONTEND_61850", "ICD_REV"},
    {Add, "RCB_LIST", "BUFFERED"},
    {Add, "RCB_LIST", "ENABLED_INDEX"},
    {Add, "RCB_LIST", "INTEGRITY_PERIOD"},
    {Add, "RCB_LIST", "TRIGGER_OPTIONS"},
    {Add, "EXP_FCDA", "SBO"},
    {Add, "IEC61850_M_ME", "DATA_RED"},
    {Add, "IEC61850_M_ME", "SOGLIA_HH_POS"},
    {Add, "IEC61850_M_ME", "SOGLIA_H_POS"},
    {Add, "IEC61850_M_ME", "SOGLIA_L_POS"},
    {Add, "IEC61850_M_ME", "SOGLIA_LL_POS"},
    {Add, "IEC61850_M_ME", "SOGLIA_HH_NEG"},
    {Add, "IEC61850_M_ME", "SOGLIA_H_NEG"},
    {Add, "IEC61850_M_ME", "SOGLIA_L_NEG"},
    {Add, "IEC61850_M_ME", "SOGLIA_LL_NEG"},
};

const std::vector<StepRow> kUpgrade262 = {
    {Add, "PARAMETRI_GENERALI", "UNICAST_IP_LISTENER"},
    {Add, "PARAMETRI_GENERALI", "UNICAST_IP_LISTENER_ETH2"},
    {Add, "PARAMETRI_GENERALI", "ENAB_RX_UNICAST"},
    {Add, "PARAMETRI_GENERALI", "MULTICAST_PORTNUM"},
    {Add, "PARAMETRI_GENERALI", "MULTICAST_PORTNUM_ETH2"},
    {Add, "PARAMETRI_GENERALI", "UNICAST_PORTNUM"},
    {Add, "PARAMETRI_GENERALI", "UNICAST_PORTNUM_ETH2"},
    {Sql, "",
     "UPDATE PARAMETRI_GENERALI SET MULTICAST_PORTNUM = 2405, MULTICAST_PORTNUM_ETH2 = 2405, "
     "UNICAST_PORTNUM= 2405, UNICAST_PORTNUM_ETH2= 2405"},
};

const std::vector<StepRow> kUpgrade263 = {
    {Retype, "LN_STRUCT", "LNTYPE_NAME"},
    {Retype, "LN_TYPE", "LN_NAME"},
    {Retype, "LN_TYPE", "LN_TYPE"},
};

// Rows 8 to 13 of the step from 264, which the step from 265 repeats.
const std::vector<StepRow> kFcdaRcbRetypes = {
    {Retype, "EXP_FCDA", "VAR_NAME"}, {Retype, "EXP_FCDA", "EXP_FCDA"},
    {Retype, "EXP_FCDA", "DATASET"},  {Retype, "RCB_LIST", "RCB_NAME"},
    {Retype, "RCB_LIST", "DATASET"},  {RetypeIndexed, "RCB_LIST", "RCB_ID"},
};

std::vector<StepRow> upgrade264()
{
    std::vector<StepRow> rows = {
        {Sql, "", "UPDATE TS_SEMPLICE SET TSS_FiltroAntiR = 10 WHERE TSS_FiltroAntiR Is NULL"},
        {Add, "ARMAMENTI", "GOOSE_ID"},
        {Retype, "ARMAMENTI", "OBJ_NUM_CARICO"},
        {Add, "Parametri_Generali", "ENAB_GOOSE_OUT"},
        {Add, "Parametri_Generali", "IED_NAME"},
        {Add, "Parametri_Generali", "AP_NAME"},
        {CreateTable, "GOOSE_OUT_61850", ""},
    };
    rows.insert(rows.end(), kFcdaRcbRetypes.begin(), kFcdaRcbRetypes.end());
    return rows;
}

const std::vector<StepRow> kUpgrade266 = {
    {Add, "Comunications", "IP_ADDR_PORT_C1_ETH0"},
    {Add, "Comunications", "MASK_PORT_C1_ETH0"},
    {Add, "Comunications", "IP_ADDR_PORT_C2_ETH0"},
    {Add, "Comunications", "MASK_PORT_C2_ETH0"},
    {Sql, "",
     "UPDATE Comunications SET MASK_PORT_C1_ETH0 = '255.255.255.0', MASK_PORT_C2_ETH0 = "
     "'255.255.255.0'"},
};

std::vector<StepRow> upgrade267Schema()
{
    std::vector<StepRow> rows = {
        {Sql, "", "DELETE * FROM GOOSE_OUT_61850"},
        {Sql, "", "UPDATE ARMAMENTI SET GOOSE_ID = 0"},
        {Add, "ARMAMENTI", "ABIL_GOOSE"},
        {Add, "ARMAMENTI", "GOOSE_CONTROL_BLOCK"},
        {Add, "GOOSE_OUT_61850", "GOOSECONTROLBLOCK"},
    };
    for (const char *field : {"PTPV2_TMORX", "PTPV2_MAXPPS", "PTPV2_POLLTMO", "GPS_TYPE",
                              "PTPV2_ETH1", "PTPV2_VLAN1", "PTPV2_ETH2", "PTPV2_VLAN2",
                              "AUT_CMD_TEST_61850", "TMO_TPP_61850", "AUT_TS_PROVA_ESE_61850"})
        rows.push_back({Add, "Parametri_Generali", field});
    rows.push_back({Sql, "",
                    "UPDATE Parametri_Generali SET PTPV2_TMORX = 10, PTPV2_MAXPPS = 20000, "
                    "PTPV2_POLLTMO = 30, PTPV2_VLAN1 = 0, PTPV2_VLAN2 = 0, TMO_TPP_61850 = 1000"});
    rows.push_back({Add, "FRONTEND_61850", "AUT_TS_43SD"});
    rows.push_back({Add, "FRONTEND_61850", "AUT_TS_PROVA_RTU_EFF"});
    for (const char *field :
         {"REM_IP_ADDR_7", "REM_IP_ADDR_8", "REM_IP_ADDR_9", "REM_IP_ADDR_10", "TMO_TCF"})
        rows.push_back({Add, "PARMS_104", field});
    rows.push_back({Sql, "", "UPDATE PARMS_104 SET TMO_TCF = 30"});
    rows.push_back({Retype, "Parametri_Generali", "Scada_locale"});
    rows.push_back({Retype, "Parametri_Generali", "TREND_SCADA"});
    rows.push_back(
        {Sql, "", "UPDATE Parametri_Generali SET Scada_locale = 6 WHERE Scada_locale = 3"});
    rows.push_back(
        {Sql, "", "UPDATE Parametri_Generali SET TREND_SCADA = 6 WHERE TREND_SCADA = 3"});
    for (const char *field : {"TREAT", "DATASET_ID", "INVERT"})
        rows.push_back({Add, "IEC_ADDR_LIST", field});
    rows.push_back({Add, "TS_RCE", "CentroOpen"});
    rows.push_back({Add, "TS_RCE", "EventoOpen"});
    // Sequence-of-events ranges of every letter first, then the transparent-file ranges.
    static const char *const kRanges[2][5][3] = {
        {{"SOE_IOA_START_D", "SOE_IOA_END_D", "SOE_COMM_ADDR_D"},
         {"SOE_IOA_START_E", "SOE_IOA_END_E", "SOE_COMM_ADDR_E"},
         {"SOE_IOA_START_F", "SOE_IOA_END_F", "SOE_COMM_ADDR_F"},
         {"SOE_IOA_START_G", "SOE_IOA_END_G", "SOE_COMM_ADDR_G"},
         {"SOE_IOA_START_H", "SOE_IOA_END_H", "SOE_COMM_ADDR_H"}},
        {{"TRANSP_IOA_START_D", "TRANSP_IOA_END_D", "TRANSP_COMM_ADDR_D"},
         {"TRANSP_IOA_START_E", "TRANSP_IOA_END_E", "TRANSP_COMM_ADDR_E"},
         {"TRANSP_IOA_START_F", "TRANSP_IOA_END_F", "TRANSP_COMM_ADDR_F"},
         {"TRANSP_IOA_START_G", "TRANSP_IOA_END_G", "TRANSP_COMM_ADDR_G"},
         {"TRANSP_IOA_START_H", "TRANSP_IOA_END_H", "TRANSP_COMM_ADDR_H"}},
    };
    for (const auto &kind : kRanges)
        for (const auto &letter : kind)
            for (const char *field : letter)
                rows.push_back({Add, "FILE_TS_FROM_Elkan_PARMS", field});
    return rows;
}

} // namespace

const std::vector<StepRow> &StepRows(int fromVersion)
{
    static const std::vector<StepRow> kUpgrade264 = upgrade264();
    static const std::vector<StepRow> kUpgrade267 = upgrade267Schema();
    static const std::map<int, const std::vector<StepRow> *> kSteps = {
        {260, &kUpgrade260}, {261, &kUpgrade261},     {262, &kUpgrade262}, {263, &kUpgrade263},
        {264, &kUpgrade264}, {265, &kFcdaRcbRetypes}, {266, &kUpgrade266}, {267, &kUpgrade267},
    };
    static const std::vector<StepRow> kNone;
    const auto it = kSteps.find(fromVersion);
    return it == kSteps.end() ? kNone : *it->second;
}

void RunStepRows(Databases &db, const std::vector<StepRow> &rows)
{
    for (const StepRow &row : rows) {
        switch (row.kind) {
        case RowKind::Add:
            AddTemplateField(db, row.table, row.text);
            break;
        case RowKind::Retype:
            RetypeTemplateField(db, row.table, row.text);
            break;
        case RowKind::RetypeIndexed:
            RetypeIndexedTemplateField(db, row.table, row.text);
            break;
        case RowKind::CreateTable:
            CopyTemplateTable(db, row.table);
            break;
        case RowKind::Sql:
            db.plant.execute(row.text);
            break;
        }
    }
}

} // namespace dbupgrade
