// The clean-up statements run after a card is removed, as two fixed, ordered lists.
//
// Every "no longer referenced" test is written with NOT EXISTS: a NULL in a referencing column
// would make a NOT IN test true for nothing and delete nothing.
#include "plantforge/framework/OrphanCleanup.h"

#include "plant/PointKinds.h"
#include "platform/db/Connection.h"

#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace plantforge {

namespace {

// clang-format off
// Fragments joined by the compiler into complete statement texts.
#define NO_CARD(col) "NOT EXISTS (SELECT 1 FROM EQUIPAGGIAMENTO E WHERE E.ID_SCHEDA = " col ")"
#define NO_LINE(col) "NOT EXISTS (SELECT 1 FROM PROTOCOLS P WHERE P.ID = " col ")"
// Rows of `table` whose card column no longer names a card.
#define CARD_ROWS(table, col) "DELETE FROM " table " WHERE " NO_CARD(table "." col)
#define NO_REF(table, refCol, value) \
    "NOT EXISTS (SELECT 1 FROM " table " R WHERE R." refCol " = " value ")"

// Statements the two lists share (the second list's numbers refer to these). The serial
// devices' kinds are those the Marlux editors write too, so each also spares the points a
// MARLUX_* row names; and the points a LAN_M_* row names, which plants rebuilt by earlier
// versions hold with the serial kinds.
constexpr const char *kIntegratedTotalsBrix =
    "DELETE FROM INTEGRATEDTOTALS WHERE TIPOPUNTO = 1 AND "
    NO_REF("BRIX_M_IT", "ID_PT", "INTEGRATEDTOTALS.ID") " AND "
    NO_REF("MARLUX_M_IT", "ID_PT", "INTEGRATEDTOTALS.ID") " AND "
    NO_REF("LAN_M_IT", "ID_PT", "INTEGRATEDTOTALS.ID");
constexpr const char *kMeasuredBrix103 =
    "DELETE FROM MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 3 AND "
    NO_REF("BRIX_M_ME", "ID_PT", "MEASUREDNORMALIZEDVALUE.ID") " AND "
    NO_REF("MARLUX_M_ME", "ID_PT", "MEASUREDNORMALIZEDVALUE.ID") " AND "
    NO_REF("LAN_M_ME", "ID_PT", "MEASUREDNORMALIZEDVALUE.ID") " AND NOT EXISTS (SELECT 1 FROM "
    "ME_I_103 R WHERE MEASUREDNORMALIZEDVALUE.INDICEMNV IN (R.ID_PT_1, R.ID_PT_2, R.ID_PT_3, "
    "R.ID_PT_4, R.ID_PT_5, R.ID_PT_6)) AND NOT EXISTS (SELECT 1 FROM ME_II_103 R WHERE "
    "MEASUREDNORMALIZEDVALUE.INDICEMNV IN (R.ID_PT_1, R.ID_PT_2, R.ID_PT_3, R.ID_PT_4, "
    "R.ID_PT_5, R.ID_PT_6, R.ID_PT_7, R.ID_PT_8, R.ID_PT_9))";
constexpr const char *kSinglePointBrix103 =
    "DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 3 AND "
    NO_REF("BRIX_M_SP", "ID_PT", "SINGLEPOINTINFORMATION.ID") " AND "
    NO_REF("TI_1_103", "ID_PT", "SINGLEPOINTINFORMATION.ID") " AND "
    NO_REF("MARLUX_M_SP", "ID_PT", "SINGLEPOINTINFORMATION.ID") " AND "
    NO_REF("LAN_M_SP", "ID_PT", "SINGLEPOINTINFORMATION.ID");
constexpr const char *kDoublePointBrix =
    "DELETE FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 3 AND "
    NO_REF("BRIX_M_DP", "ID_PT", "DOUBLEPOINTINFORMATION.ID") " AND "
    NO_REF("MARLUX_M_DP", "ID_PT", "DOUBLEPOINTINFORMATION.ID") " AND "
    NO_REF("LAN_M_DP", "ID_PT", "DOUBLEPOINTINFORMATION.ID");
constexpr const char *kProtectionEvent103 =
    "DELETE FROM EventofProtectionEquip WHERE TIPOPUNTO = 3 AND "
    NO_REF("EPE_103", "ID_PT", "EventofProtectionEquip.IndiceEPE");
constexpr const char *kFloatingValue103 =
    "DELETE FROM MeasuredFloatingValue WHERE TIPOPUNTO = 3 AND "
    NO_REF("ME_NC_103", "ID_PT", "MeasuredFloatingValue.INDICEMFV");
constexpr const char *kBitstringBrix103 =
    "DELETE FROM BITSTRING32BIT WHERE TIPOPUNTO = 1 AND "
    NO_REF("BRIX_M_BO", "ID_PT", "BITSTRING32BIT.ID") " AND "
    NO_REF("LAN_M_BO", "ID_PT", "BITSTRING32BIT.ID") " AND NOT EXISTS (SELECT 1 FROM BO_103 R "
    "WHERE BITSTRING32BIT.INDICEBITS IN (R.ID_PT_1, R.ID_PT_2, R.ID_PT_3))";
constexpr const char *kAddressAlarms =
    "DELETE FROM TABELLA_ALLIND_BRIX WHERE " NO_LINE("TABELLA_ALLIND_BRIX.ID_LINEA");
constexpr const char *kLineStatusPoints =
    "DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 7 AND "
    NO_REF("TABELLA_ALLIND_BRIX", "ID_PT", "SINGLEPOINTINFORMATION.ID") " AND "
    NO_REF("FRONTEND_101_PSTN", "ID_TS_CALL_ALARM", "SINGLEPOINTINFORMATION.INDICESPI")
    " AND NOT EXISTS (SELECT 1 FROM FRONTEND_101_MST R WHERE SINGLEPOINTINFORMATION.INDICESPI "
    "IN (R.ID_TS_SCAN_STATE, R.ID_TS_TEST)) AND NOT EXISTS (SELECT 1 FROM FRONTEND_104_MST R "
    "WHERE SINGLEPOINTINFORMATION.INDICESPI IN (R.ID_TS_SCAN_STATE, R.ID_TS_TEST))";
constexpr const char *kPstnStatusPoints =
    "DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 14 AND NOT EXISTS (SELECT 1 FROM "
    "[PARMS_101-Elkan] R WHERE R.TS_LINE_STATUS_PSTN = SINGLEPOINTINFORMATION.INDICESPI OR "
    "R.TS_LINK_STATUS_PSTN = SINGLEPOINTINFORMATION.ID)";
constexpr const char *kLineCommands =
    "DELETE FROM SINGLECOMMAND WHERE TIPOPUNTO = 11 AND "
    NO_REF("FRONTEND_101_PSTN", "ID_TC_CALL", "SINGLECOMMAND.INDICESC")
    " AND NOT EXISTS (SELECT 1 FROM FRONTEND_101_MST R WHERE SINGLECOMMAND.INDICESC IN "
    "(R.ID_TC_START_SCAN, R.ID_TC_STOP_SCAN, R.ID_TC_GEN_INT, R.ID_TC_CLOCK_SYNC, R.ID_TC_TEST))"
    " AND NOT EXISTS (SELECT 1 FROM FRONTEND_104_MST R WHERE SINGLECOMMAND.INDICESC IN "
    "(R.ID_TC_START_SCAN, R.ID_TC_STOP_SCAN, R.ID_TC_GEN_INT, R.ID_TC_CLOCK_SYNC, R.ID_TC_TEST))";
constexpr const char *kVolpenPoints =
    "DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 8 AND "
    NO_REF("PARMS_VOLPEN", "ID_PT", "SINGLEPOINTINFORMATION.ID");
constexpr const char *kStepBrix =
    "DELETE FROM STEPPOSITIONINFORMATION WHERE TIPOPUNTO = 2 AND "
    NO_REF("BRIX_M_ST", "ID_PT", "STEPPOSITIONINFORMATION.ID") " AND "
    NO_REF("LAN_M_ST", "ID_PT", "STEPPOSITIONINFORMATION.ID");
constexpr const char *kBitOutputBrix =
    "DELETE FROM BITSTRING32BIT_OUTPUT WHERE TIPOPUNTO = 1 AND "
    NO_REF("BRIX_C_BO", "ID_PT", "BITSTRING32BIT_OUTPUT.ID");
constexpr const char *kSingleCommandBrix =
    "DELETE FROM SINGLECOMMAND WHERE TIPOPUNTO = 4 AND "
    NO_REF("BRIX_C_SC", "ID_PT", "SINGLECOMMAND.ID") " AND "
    NO_REF("MARLUX_C_SC", "ID_PT", "SINGLECOMMAND.ID");
constexpr const char *kDoubleCommandBrix103 =
    "DELETE FROM DOUBLECOMMAND WHERE TIPOPUNTO = 1 AND "
    NO_REF("GC_1_103", "ID_PT", "DOUBLECOMMAND.ID") " AND "
    NO_REF("BRIX_C_DC", "ID_PT", "DOUBLECOMMAND.ID") " AND "
    NO_REF("MARLUX_C_DC", "ID_PT", "DOUBLECOMMAND.ID");
constexpr const char *kStepCommandBrix =
    "DELETE FROM REGULATINGSTEPCOMMAND WHERE TIPOPUNTO = 1 AND "
    NO_REF("BRIX_C_RC", "ID_PT", "REGULATINGSTEPCOMMAND.ID");
constexpr const char *kSetPointBrix =
    "DELETE FROM SETPOINTCOMMAND WHERE TIPOPUNTO = 3 AND "
    NO_REF("BRIX_C_SE", "ID_PT", "SETPOINTCOMMAND.ID") " AND "
    NO_REF("MARLUX_C_SE", "ID_PT", "SETPOINTCOMMAND.ID");
constexpr const char *kContinuousCommandDetail =
    "DELETE FROM TelecomandoSingoloContinuo WHERE "
    NO_REF("OccupazionePosizionePunti", "Id_Occupazione",
           "TelecomandoSingoloContinuo.Id_Occupazione");
constexpr const char *kFourContactDetail =
    "DELETE FROM TELECOMANDODOPPIO2C WHERE "
    NO_REF("OccupazionePosizionePunti", "Id_Occupazione", "TELECOMANDODOPPIO2C.Id_OccupazioneC1");
constexpr const char *kLocalSinglePoints =
    "DELETE FROM SinglePointInformation WHERE TipoPunto IN (0, 3, 8) AND "
    NO_REF("TS_Semplice", "IndiceSPI", "SinglePointInformation.ID") " AND "
    NO_REF("TS_RCE", "IndiceSPI", "SinglePointInformation.ID") " AND "
    NO_REF("DigitaleDiagnostica", "IndiceSPI", "SinglePointInformation.ID") " AND "
    NO_REF("BRIX_M_SP", "ID_PT", "SinglePointInformation.ID") " AND "
    NO_REF("TI_1_103", "ID_PT", "SinglePointInformation.ID") " AND "
    NO_REF("MARLUX_M_SP", "ID_PT", "SinglePointInformation.ID") " AND "
    NO_REF("LAN_M_SP", "ID_PT", "SinglePointInformation.ID") " AND "
    NO_REF("TelecomandoSingoloContinuo", "IndiceSP", "SinglePointInformation.ID") " AND "
    "NOT EXISTS (SELECT 1 FROM SETPOINTAUMENTADIMINUISCI R WHERE SinglePointInformation.ID IN "
    "(R.IdSpAlarm, R.IdSpEs)) AND "
    NO_REF("PARMS_VOLPEN", "ID_PT", "SinglePointInformation.ID") " AND "
    NO_REF("DigitaleCalcolato", "IndiceSPI", "SinglePointInformation.ID");
constexpr const char *kLocalDoublePoints =
    "DELETE FROM DoublePointInformation WHERE TipoPunto IN (0, 3) AND "
    NO_REF("BRIX_M_DP", "ID_PT", "DoublePointInformation.ID") " AND "
    NO_REF("MARLUX_M_DP", "ID_PT", "DoublePointInformation.ID") " AND "
    NO_REF("LAN_M_DP", "ID_PT", "DoublePointInformation.ID") " AND "
    NO_REF("TS_Doppio", "IndiceDPI", "DoublePointInformation.ID");
constexpr const char *kLocalMeasures =
    "DELETE FROM MeasuredNormalizedValue WHERE TipoPunto IN (0, 1, 3) AND "
    NO_REF("TelemisuraDigitale", "IndiceMNV", "MeasuredNormalizedValue.ID") " AND "
    NO_REF("BRIX_M_ME", "ID_PT", "MeasuredNormalizedValue.ID") " AND "
    NO_REF("MARLUX_M_ME", "ID_PT", "MeasuredNormalizedValue.ID") " AND "
    NO_REF("LAN_M_ME", "ID_PT", "MeasuredNormalizedValue.ID") " AND "
    NO_REF("TelemisuraAnalogica", "IndiceMNV", "MeasuredNormalizedValue.ID") " AND "
    "NOT EXISTS (SELECT 1 FROM ME_I_103 R WHERE MeasuredNormalizedValue.INDICEMNV IN (R.ID_PT_1, "
    "R.ID_PT_2, R.ID_PT_3, R.ID_PT_4, R.ID_PT_5, R.ID_PT_6)) AND NOT EXISTS (SELECT 1 FROM "
    "ME_II_103 R WHERE MeasuredNormalizedValue.INDICEMNV IN (R.ID_PT_1, R.ID_PT_2, R.ID_PT_3, "
    "R.ID_PT_4, R.ID_PT_5, R.ID_PT_6, R.ID_PT_7, R.ID_PT_8, R.ID_PT_9))";
constexpr const char *kLocalTotals =
    "DELETE FROM IntegratedTotals WHERE TipoPunto IN (0, 3) AND "
    NO_REF("BRIX_M_IT", "ID_PT", "IntegratedTotals.ID") " AND "
    NO_REF("MARLUX_M_IT", "ID_PT", "IntegratedTotals.ID") " AND "
    NO_REF("LAN_M_IT", "ID_PT", "IntegratedTotals.ID") " AND "
    NO_REF("Telelettura", "IndiceIT", "IntegratedTotals.ID");
constexpr const char *kLocalSteps =
    "DELETE FROM StepPositionInformation WHERE TipoPunto IN (0, 1) AND "
    NO_REF("TapChangerAnalogico", "IndiceSTPI", "StepPositionInformation.ID") " AND "
    NO_REF("BRIX_M_ST", "ID_PT", "StepPositionInformation.ID") " AND "
    NO_REF("LAN_M_ST", "ID_PT", "StepPositionInformation.ID") " AND "
    NO_REF("TapChangerDigitale", "IndiceSTPI", "StepPositionInformation.ID");
constexpr const char *kLocalSingleCommands =
    "DELETE FROM SingleCommand WHERE TipoPunto IN (0, 1, 4) AND "
    NO_REF("TelecomandoSingolo1Contatto", "IndiceSC", "SingleCommand.ID") " AND "
    NO_REF("BRIX_C_SC", "ID_PT", "SingleCommand.ID") " AND "
    NO_REF("MARLUX_C_SC", "ID_PT", "SingleCommand.ID") " AND "
    NO_REF("TelecomandoSingolo2Contatti", "IndiceSC", "SingleCommand.ID") " AND "
    NO_REF("TelecomandoSingoloContinuo", "IndiceSC", "SingleCommand.ID") " AND "
    NO_REF("TelecomandoAttivazioneSeq", "IndiceSC", "SingleCommand.ID") " AND "
    "NOT EXISTS (SELECT 1 FROM ParametriScheda_GruppoFrennETH R WHERE SingleCommand.ID IN "
    "(R.ID_TC_SCAN, R.ID_TC_SW)) AND NOT EXISTS (SELECT 1 FROM ParametriScheda_GruppoElkanC R "
    "WHERE SingleCommand.ID IN (R.ID_TC_SCAN, R.ID_TC_SW)) AND "
    NO_REF("ParametriScheda_GruppoFR", "ID_TC_ACTIVATION", "SingleCommand.ID");
constexpr const char *kLocalStepCommands =
    "DELETE FROM RegulatingStepCommand WHERE TipoPunto IN (0, 1) AND "
    NO_REF("BRIX_C_RC", "ID_PT", "RegulatingStepCommand.ID") " AND "
    NO_REF("TelecomandoStep", "IndiceRSC", "RegulatingStepCommand.ID") " AND "
    NO_REF("TelecomandoSingolo2Contatti", "IndiceSC", "RegulatingStepCommand.ID");
constexpr const char *kFourContactWithoutCommand =
    "DELETE FROM TELECOMANDODOPPIO2C WHERE "
    NO_REF("DoubleCommand", "ID", "TELECOMANDODOPPIO2C.IndiceDC");
constexpr const char *kLocalDoubleCommands =
    "DELETE FROM DoubleCommand WHERE TipoPunto IN (0, 1) AND "
    NO_REF("BRIX_C_DC", "ID_PT", "DoubleCommand.ID") " AND "
    NO_REF("GC_1_103", "ID_PT", "DoubleCommand.ID") " AND "
    NO_REF("MARLUX_C_DC", "ID_PT", "DoubleCommand.ID") " AND "
    NO_REF("TelecomandoDoppio", "IndiceDC", "DoubleCommand.ID") " AND "
    NO_REF("TelecomandoDoppio2C", "IndiceDC", "DoubleCommand.ID");
constexpr const char *kLocalSetPoints =
    "DELETE FROM SetPointCommand WHERE TipoPunto IN (0, 1, 2, 3) AND "
    NO_REF("BRIX_C_SE", "ID_PT", "SetPointCommand.ID") " AND "
    NO_REF("MARLUX_C_SE", "ID_PT", "SetPointCommand.ID") " AND "
    NO_REF("SetPointDigitale", "IndiceSPC", "SetPointCommand.ID") " AND "
    NO_REF("SetPointAnalogico", "IndiceSPC", "SetPointCommand.ID") " AND "
    NO_REF("SetPointAumentaDiminuisci", "IndiceSPC", "SetPointCommand.ID");
constexpr const char *kLocalBitstrings =
    "DELETE FROM BitString32Bit WHERE TipoPunto IN (0, 1, 3) AND "
    NO_REF("BRIX_M_BO", "ID_PT", "BitString32Bit.ID") " AND "
    NO_REF("LAN_M_BO", "ID_PT", "BitString32Bit.ID") " AND "
    NO_REF("TelesegnaleMultiplo", "IndiceBITS", "BitString32Bit.ID") " AND NOT EXISTS (SELECT 1 "
    "FROM BO_103 R WHERE BitString32Bit.INDICEBITS IN (R.ID_PT_1, R.ID_PT_2, R.ID_PT_3))";
constexpr const char *kLocalBitOutputs =
    "DELETE FROM BitString32Bit_Output WHERE TipoPunto IN (0, 1) AND "
    NO_REF("BRIX_C_BO", "ID_PT", "BitString32Bit_Output.ID") " AND "
    NO_REF("SegnaliUscita", "IndiceBITOUT", "BitString32Bit_Output.ID");
const std::array kSerialLines = {
    "DELETE FROM PROTOCOLS WHERE EXISTS (SELECT 1 FROM PARMS_BIND_Elkan B WHERE B.ID_PROT = "
    "PROTOCOLS.ID) AND NOT EXISTS (SELECT 1 FROM PARMS_BIND_Elkan B JOIN EQUIPAGGIAMENTO E ON "
    "E.ID_SCHEDA = B.ID_SK WHERE B.ID_PROT = PROTOCOLS.ID)",
    "DELETE FROM FRONTEND_103_MST WHERE " NO_LINE("FRONTEND_103_MST.LINE_ID"),
    "DELETE FROM TI_1_103 WHERE TYPE_IDENT = 1 AND " NO_LINE("TI_1_103.ID_LINEA"),
    "DELETE FROM ME_I_103 WHERE " NO_LINE("ME_I_103.ID_LINEA"),
    "DELETE FROM ME_II_103 WHERE " NO_LINE("ME_II_103.ID_LINEA"),
    "DELETE FROM ME_NC_103 WHERE " NO_LINE("ME_NC_103.ID_LINEA"),
    "DELETE FROM BO_103 WHERE " NO_LINE("BO_103.ID_LINEA"),
    "DELETE FROM EPE_103 WHERE " NO_LINE("EPE_103.ID_LINEA"),
    "DELETE FROM GC_1_103 WHERE TYPE_IDENT = 20 AND " NO_LINE("GC_1_103.ID_LINEA"),
};

// The serial and Marlux devices' rows of a line that is gone, as the IEC 103 rows above: the
// point statements after them then take their points, which would otherwise stay in the
// editors and reach the image as points of a device the plant no longer has.
#define LINE_ROWS(table) "DELETE FROM " table " WHERE " NO_LINE(table ".ID_LINEA")
const std::array kDeviceRows = {
    LINE_ROWS("BRIX_M_SP"),   LINE_ROWS("BRIX_M_DP"),   LINE_ROWS("BRIX_M_ME"),
    LINE_ROWS("BRIX_M_IT"),   LINE_ROWS("BRIX_M_ST"),   LINE_ROWS("BRIX_M_BO"),
    LINE_ROWS("BRIX_C_SC"),   LINE_ROWS("BRIX_C_DC"),   LINE_ROWS("BRIX_C_RC"),
    LINE_ROWS("BRIX_C_SE"),   LINE_ROWS("BRIX_C_BO"),   LINE_ROWS("MARLUX_M_SP"),
    LINE_ROWS("MARLUX_M_DP"), LINE_ROWS("MARLUX_M_ME"), LINE_ROWS("MARLUX_M_IT"),
    LINE_ROWS("MARLUX_C_SC"), LINE_ROWS("MARLUX_C_DC"), LINE_ROWS("MARLUX_C_SE"),
};

const std::array kSerial = {
    kIntegratedTotalsBrix,
    kMeasuredBrix103,
    kSinglePointBrix103,
    kDoublePointBrix,
    kProtectionEvent103,
    kFloatingValue103,
    kBitstringBrix103,
    kAddressAlarms,
    kLineStatusPoints,
    kPstnStatusPoints,
    kLineCommands,
    kVolpenPoints,
    kStepBrix,
    kBitOutputBrix,
    kSingleCommandBrix,
    kDoubleCommandBrix103,
    kStepCommandBrix,
    kSetPointBrix,
    // A removed card's diagnostic rows and parameter rows go before the point statements below,
    // so that its diagnostic points (second list) and service commands go in the same run.
    "DELETE FROM DIGITALEDIAGNOSTICA WHERE " NO_CARD("DIGITALEDIAGNOSTICA.ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoDunsel", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoElkanC", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoFirket", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoFR", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoFrennETH", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoGoltan", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoHaspel", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoIlvar", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoMODEM", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoPirsal", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoQuiben", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoRostig", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoSallem", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoTumbek", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoVelmar", "ID_SCHEDA"),
    CARD_ROWS("ParametriScheda_GruppoWistan", "ID_SCHEDA"),
};

// After the detail rows of local points whose positions went with their card (built from the
// catalogue below); the point statements that follow then remove the points themselves.
const std::array kSerialAfterPositions = {
    kContinuousCommandDetail,
    kFourContactDetail,
    kLocalSinglePoints,
    kLocalDoublePoints,
    kLocalMeasures,
    kLocalTotals,
    kLocalSteps,
    kLocalSingleCommands,
    kLocalStepCommands,
    kFourContactWithoutCommand,
    kLocalDoubleCommands,
    kLocalSetPoints,
    kLocalBitstrings,
    kLocalBitOutputs,
    "DELETE FROM OccupazionePosizionePunti WHERE " NO_CARD("OccupazionePosizionePunti.ID_scheda"),
};

// After the address rows nothing refers to (built from the catalogue below).
const std::array kSerialAfterAddressRows = {
    CARD_ROWS("ParametriScheda_GruppoFR", "ID_SCHEDA"),
    "DELETE FROM ANALOG_FR WHERE " NO_CARD("ANALOG_FR.ID_SK"),
    "DELETE FROM DIGITAL_FR WHERE " NO_CARD("DIGITAL_FR.ID_SK"),
};

#define NO_FCDA(value, kinds)                                                              \
    "NOT EXISTS (SELECT 1 FROM EXP_FCDA F WHERE F.ID_TS = " value " AND F.TIPO_PT " kinds ")"

const std::array kLanLines = {
    "DELETE FROM PROTOCOLS WHERE EXISTS (SELECT 1 FROM PARMS_BIND_Frenn_ETH B WHERE B.ID_PROT = "
    "PROTOCOLS.ID) AND NOT EXISTS (SELECT 1 FROM PARMS_BIND_Frenn_ETH B JOIN EQUIPAGGIAMENTO E "
    "ON E.ID_SCHEDA = B.ID_SK WHERE B.ID_PROT = PROTOCOLS.ID)",
    "DELETE FROM ParametriScheda_GruppoFrennETH WHERE "
    NO_CARD("ParametriScheda_GruppoFrennETH.ID_SCHEDA"),
    "DELETE FROM SinglePointInformation WHERE TipoPunto = 1 AND "
    NO_REF("DigitaleDiagnostica", "IndiceSPI", "SinglePointInformation.ID"),
    "DELETE FROM PARMS_BIND_Frenn_ETH WHERE " NO_CARD("PARMS_BIND_Frenn_ETH.ID_SK"),
    "DELETE FROM PARMS_104_MST WHERE "
    NO_REF("PARMS_BIND_Frenn_ETH", "ID_PROT", "PARMS_104_MST.ID_PROT"),
    "DELETE FROM FRONTEND_104_MST WHERE "
    NO_REF("PARMS_104_MST", "ID_PROT", "FRONTEND_104_MST.LINE_ID"),
    "DELETE FROM EXP_FCDA WHERE " NO_REF("FRONTEND_61850", "ID", "EXP_FCDA.IED_ID"),
    "DELETE FROM RCB_LIST WHERE " NO_REF("FRONTEND_61850", "ID", "RCB_LIST.IED_ID"),
    "DELETE FROM LN_TYPE WHERE " NO_REF("FRONTEND_61850", "ID", "LN_TYPE.IED_ID"),
    "DELETE FROM LN_STRUCT WHERE " NO_REF("FRONTEND_61850", "ID", "LN_STRUCT.IED_ID"),
    "DELETE FROM PROTOCOLS WHERE TYPE = 15 AND "
    NO_REF("PARMS_104_MST", "ID_PROT", "PROTOCOLS.ID"),
};

// After the devices' rows of a line that is gone, as in the serial list.
const std::array kLan = {
    kIntegratedTotalsBrix,
    kMeasuredBrix103,
    kProtectionEvent103,
    kFloatingValue103,
    kSinglePointBrix103,
    kDoublePointBrix,
    kBitstringBrix103,
    kAddressAlarms,
    kLineStatusPoints,
    kPstnStatusPoints,
    kVolpenPoints,
    kLineCommands,
    kStepBrix,
    kBitOutputBrix,
    kSingleCommandBrix,
    kDoubleCommandBrix103,
    kStepCommandBrix,
    kSetPointBrix,
    kContinuousCommandDetail,
    kFourContactDetail,
    kLocalSinglePoints,
    kLocalDoublePoints,
    kLocalMeasures,
    kLocalTotals,
    kLocalSteps,
    kLocalSingleCommands,
    kLocalStepCommands,
    kFourContactWithoutCommand,
    kLocalDoubleCommands,
    kLocalSetPoints,
    kLocalBitstrings,
    kLocalBitOutputs,
    "DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("SINGLEPOINTINFORMATION.INDICESPI", "= 1") " AND "
    NO_REF("LOGICHE_AND", "ID_PT", "SINGLEPOINTINFORMATION.ID") " AND "
    NO_REF("LOGICHE_SRR", "ID_PT", "SINGLEPOINTINFORMATION.ID"),
    "DELETE FROM DOUBLEPOINTINFORMATION WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("DOUBLEPOINTINFORMATION.INDICEDPI", "= 2"),
    "DELETE FROM MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("MEASUREDNORMALIZEDVALUE.INDICEMNV", "IN (3, 4)"),
    "DELETE FROM INTEGRATEDTOTALS WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("INTEGRATEDTOTALS.INDICEIT", "= 5"),
    "DELETE FROM SINGLECOMMAND WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("SINGLECOMMAND.INDICESC", "= 6"),
    "DELETE FROM SETPOINTCOMMAND WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("SETPOINTCOMMAND.INDICESPC", "= 9"),
    "DELETE FROM DOUBLECOMMAND WHERE TIPOPUNTO = 20 AND "
    NO_FCDA("DOUBLECOMMAND.INDICEDC", "= 7"),
    "DELETE FROM LOGICHE_AND WHERE " NO_REF("SINGLEPOINTINFORMATION", "ID", "LOGICHE_AND.ID_PT"),
    "DELETE FROM LOGICHE_SRR WHERE " NO_REF("SINGLEPOINTINFORMATION", "ID", "LOGICHE_SRR.ID_PT"),
};

// clang-format on
#undef NO_FCDA
#undef CARD_ROWS
#undef LINE_ROWS
#undef NO_REF
#undef NO_LINE
#undef NO_CARD

// clang-format off
// The position columns of each detail table of local points, keyed by the catalogue's local
// detail tables (the card clean-up's order).
const PositionColumns kPositionColumns[] = {
    {"TS_SEMPLICE",                 {"ID_OCCUPAZIONE"}},
    {"TS_RCE",                      {"ID_OCCUPAZIONE"}},
    {"TS_DOPPIO",                   {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELESEGNALEMULTIPLO",         {"ID_OCCUPAZIONEC1"}},
    {"TELELETTURA",                 {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TAPCHANGERANALOGICO",         {"ID_OCCUPAZIONE"}},
    {"TAPCHANGERDIGITALE",          {"ID_OCCUPAZIONEC1"}},
    {"TELEMISURAANALOGICA",         {"ID_OCCUPAZIONE"}},
    {"TELEMISURADIGITALE",          {"ID_OCCUPAZIONEC1"}},
    {"TELECOMANDOSINGOLO1CONTATTO", {"ID_OCCUPAZIONE"}},
    {"TELECOMANDOSINGOLO2CONTATTI", {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELECOMANDOSINGOLOCONTINUO",  {"ID_OCCUPAZIONE"}},
    {"TELECOMANDODOPPIO",           {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"TELECOMANDODOPPIO2C",         {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2", "ID_OCCUPAZIONEC3",
                                     "ID_OCCUPAZIONEC4"}},
    {"TELECOMANDOSTEP",             {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"SETPOINTANALOGICO",           {"ID_OCCUPAZIONE"}},
    {"SETPOINTDIGITALE",            {"ID_OCCUPAZIONEC1"}},
    {"SETPOINTAUMENTADIMINUISCI",   {"ID_OCCUPAZIONEC1", "ID_OCCUPAZIONEC2"}},
    {"SEGNALIUSCITA",               {"ID_OCCUPAZIONEC1"}},
};
// clang-format on

// The statements built from the catalogue's tables (names from the tables above and the
// catalogue, never from the plant).
struct BuiltLists
{
    std::vector<std::string> texts;
    std::vector<const char *> serial, lan;
};

// A position that is gone: no occupation row, or one on a card that no longer exists. Zero and
// NULL mean the column is not used by the point.
std::string positionGone(const std::string &column)
{
    return "(" + column +
           " <> 0 AND NOT EXISTS (SELECT 1 FROM OCCUPAZIONEPOSIZIONEPUNTI O JOIN "
           "EQUIPAGGIAMENTO E ON E.ID_SCHEDA = O.ID_SCHEDA WHERE O.ID_OCCUPAZIONE = " +
           column + "))";
}

std::string noRef(const std::string &table, const std::string &column, const char *value)
{
    return "NOT EXISTS (SELECT 1 FROM " + table + " R WHERE R." + column + " = " + value + ")";
}

const BuiltLists &builtLists()
{
    static const BuiltLists lists = [] {
        BuiltLists l;
        l.texts.reserve(std::size(kPositionColumns) + 2);
        // Detail rows of local points whose positions went with their card.
        for (const PositionColumns &p : kPositionColumns) {
            std::string where;
            for (const char *column : p.columns)
                where += (where.empty() ? "" : " OR ") +
                         positionGone(std::string(p.table) + "." + column);
            l.texts.push_back("DELETE FROM " + std::string(p.table) + " WHERE " + where);
        }
        // Address rows of no point of any kind (the step commands' detail rows count too).
        std::string refs;
        for (const plant::PointKind &k : plant::kPointKinds)
            refs +=
                (refs.empty() ? "" : " AND ") + noRef(k.table, k.keyColumn, "IEC_ADDR_LIST.ID_PT");
        refs += " AND " + noRef("TelecomandoStep", "indicersc", "IEC_ADDR_LIST.ID_PT");
        l.texts.push_back("DELETE FROM IEC_ADDR_LIST WHERE " + refs);
        // Positions no detail row takes.
        std::string unused;
        for (const PositionColumns &p : kPositionColumns)
            for (const char *column : p.columns)
                unused += (unused.empty() ? "" : " AND ") +
                          noRef(p.table, column, "OCCUPAZIONEPOSIZIONEPUNTI.ID_OCCUPAZIONE");
        l.texts.push_back("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE " + unused);

        const std::size_t positions = std::size(kPositionColumns);
        const char *addressRows = l.texts[positions].c_str();
        l.serial.assign(kSerialLines.begin(), kSerialLines.end());
        l.serial.insert(l.serial.end(), kDeviceRows.begin(), kDeviceRows.end());
        l.serial.insert(l.serial.end(), kSerial.begin(), kSerial.end());
        for (std::size_t i = 0; i < positions; ++i)
            l.serial.push_back(l.texts[i].c_str());
        l.serial.insert(l.serial.end(), kSerialAfterPositions.begin(), kSerialAfterPositions.end());
        l.serial.push_back(addressRows);
        l.serial.insert(l.serial.end(), kSerialAfterAddressRows.begin(),
                        kSerialAfterAddressRows.end());
        l.serial.push_back(l.texts[positions + 1].c_str());
        l.lan.assign(kLanLines.begin(), kLanLines.end());
        l.lan.insert(l.lan.end(), kDeviceRows.begin(), kDeviceRows.end());
        l.lan.insert(l.lan.end(), kLan.begin(), kLan.end());
        l.lan.push_back(addressRows);
        return l;
    }();
    return lists;
}

} // namespace

std::span<const PositionColumns> LocalPositionColumns()
{
    return kPositionColumns;
}

std::span<const char *const> OrphanCleanupSerialSql()
{
    return builtLists().serial;
}

std::span<const char *const> OrphanCleanupLanSql()
{
    return builtLists().lan;
}

void RunCleanupList(platform::db::Connection &db, std::span<const char *const> statements)
{
    for (const char *sql : statements)
        db.execute(sql);
}

void RunCleanupList(platform::db::Connection &db, std::span<const std::string> statements,
                    const std::vector<platform::db::Value> &params)
{
    for (const std::string &sql : statements)
        db.execute(sql, params);
}

void CleanupOrphanRows(platform::db::Connection &db)
{
    RunCleanupList(db, OrphanCleanupSerialSql());
    RunCleanupList(db, OrphanCleanupLanSql());
}

} // namespace plantforge
