// The fixture plant of the monitor-point tests: three cards and single and double points of
// each source worked through by hand in the tests.
//
// Running numbers (IEC_ADDR_LIST by ID_PT): SPI 100 -> 1, 101 -> 2, 102 -> 3, 103 -> 4,
// 105 -> 5, 106 -> 6, 107 -> 7, DPI 200 -> 8, 201 -> 9, 202 -> 10, STPI 300 -> 11,
// 301 -> 12, IT 400 -> 13, BITS 500 -> 14, MFV 600 -> 15, EPE 700 -> 16, MNV 800 -> 17,
// 801 -> 18, 802 -> 19, SPI 900 -> 20, 901 -> 21, DPI 902 -> 22, then 1000 -> 23 up to
// 1013 -> 36. SPI 104 has no row.
#pragma once

#include "PointsPlant.h"

namespace points_test {

inline long long lastId(PointsPlant &p, const char *table)
{
    return p.db->scalar(std::string("SELECT MAX(ID) FROM ") + table).toInt();
}

inline void fillMonitorPlant(PointsPlant &p)
{
    // Card 10: main rack slot 3 (position 3); card 11: subrack 1 slot 2, mixed section
    // (position 9); the template's card 1 is the CPU at slot 7 (position 218).
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (10, 1, 0, 3, 6), (11, 1, 1, 2, 28)");
    p.exec("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES "
           "(1, 1, 0, 2, 30)");

    // SPI 100: local input, no time tag, oscillation suppression.
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Gruppo, Descrizione, TipoPunto, "
           "TrattStampaLocale, ID_scheda, Posizione, TSS_StatoRiposo, TSS_FiltroAntiR, "
           "TSS_SoppOsc, TSS_DurStStabile, TSS_NumVariazioni) VALUES (100, 0, 3, "
           "'Interruttore linea 1', 0, -1, 10, 5, 1, 25, -1, 3, 4)");
    // SPI 101: LAN device, time-tagged, group out of range, 40-character description.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Gruppo, Descrizione, TIPOPUNTO) "
           "VALUES (101, -1, 17, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ', 4)");
    p.exec("INSERT INTO LAN_M_SP (ID_PT, IP_ADDR, POINT_ADDR, LAN_WTT) VALUES (?, '10.0.0.7', "
           "16909060, -1)",
           {lastId(p, "SINGLEPOINTINFORMATION")});
    // SPI 102: calculated point.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Gruppo, Descrizione, TIPOPUNTO) "
           "VALUES (102, 0, 2, 'Calcolato', 2)");
    p.exec("INSERT INTO DigitaleCalcolato (IndiceDigCalc, IndiceSPI, OperatoreBool, "
           "IndiceCella) VALUES (1, ?, 3, 1)",
           {lastId(p, "SINGLEPOINTINFORMATION")});
    // Its contributors: SPI 100 and the time-tagged SPI 101.
    p.exec("INSERT INTO Contribuenti_DigitaleCalcolato (IndiceDigCalc, ID_SPI) SELECT 1, ID "
           "FROM SINGLEPOINTINFORMATION WHERE INDICESPI IN (100, 101) ORDER BY INDICESPI");
    // SPI 103: automation point, time-tagged, with a GOOSE arming.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Gruppo, Descrizione, TIPOPUNTO) "
           "VALUES (103, -1, 5, 'Automazione', 10)");
    p.exec("INSERT INTO ARMAMENTI (ABIL_GOOSE) VALUES (-1)");
    // SPI 104: local input without IEC_ADDR_LIST row.
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (104, 0, 'Senza indirizzo', 0, "
           "11, 3, 0, 0)");
    // SPI 105: event recording on the mixed-section card.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(105, 0, 'RCE', 0)");
    const long long rcePoint = lastId(p, "SINGLEPOINTINFORMATION");
    p.exec("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE) VALUES (11, 7)");
    p.exec("INSERT INTO TS_RCE (INDICESPI, Id_Occupazione, TriggerOpen, TriggerClose, Prio, "
           "TSS_TransSupp, TSS_FiltroAntiR, TSS_StatoRiposo, CENTROOPEN, EVENTOOPEN) VALUES "
           "(?, (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), -1, 0, 0, 50, 30, "
           "0, 1, 1)",
           {rcePoint});
    // SPI 106: spontaneous unblock of kind 12.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(106, 0, 'Sblocco', 12)");
    // SPI 107: diagnostic fault type 11 of the CPU.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(107, 0, 'Diagnostica', 1)");
    p.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES (?, 1, 11)",
           {lastId(p, "SINGLEPOINTINFORMATION")});

    // DPI 200: local input, time-tagged, second contributor kind.
    p.exec("INSERT INTO QueryTS_Doppio (IndiceDPI, WTT, Gruppo, Descrizione, TipoPunto, "
           "TrattLogLocale, ID_schedaC1, ID_schedaC2, PosizioneC1, PosizioneC2, "
           "TSD_C1_StatoRiposo, TSD_C2_StatoRiposo, TSD_FiltroAntiR, TSD_FiltroSopStInter, "
           "ContribuenteCH) VALUES (200, -1, 16, 'Sezionatore', 0, -1, 10, 10, 8, 9, 1, 0, 25, "
           "0.26, 2)");
    // DPI 201: LAN device with the broadcast address.
    p.exec("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(201, 0, 'LAN doppio', 2)");
    p.exec("INSERT INTO LAN_M_DP (ID_PT, IP_ADDR, POINT_ADDR, LAN_WTT) VALUES (?, "
           "'255.255.255.255', 7, 0)",
           {lastId(p, "DOUBLEPOINTINFORMATION")});
    // DPI 202: automation.
    p.exec("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(202, 0, 'Automazione doppio', 10)");

    // STPI 300: analog tap changer, current range 3, supervision 50 %.
    p.exec("INSERT INTO Query_TapChangerAnalogico (IndiceSTPI, WTT, Descrizione, TipoPunto, "
           "ID_scheda, Posizione, TipoFondoscala, Fds_Corrente, Supervis0, Max_Count_Range) "
           "VALUES (300, 0, 'Variatore', 0, 10, 1, 1, 3, 50.0, 20)");
    // STPI 301: digital tap changer, time-tagged, moving-device criterion with pulse.
    p.exec("INSERT INTO Query_TapChangerDigitale (IndiceSTPI, WTT, Descrizione, TipoPunto, "
           "ID_scheda, Posizione, TCD_Tipo, NumCifreOrBit, FiltroAntiR, FormatoCriterio, "
           "CriterioOrgMoto, OrgMotoStatoRiposoImpulso, OrgMotoDurMinImpulso, StatoIngressi) "
           "VALUES (301, -1, 'Variatore digitale', 0, 11, 2, 1, 6, 300, 0, 1, 1, 120, 5)");
    // IT 400: counter with automatic freeze and reset period.
    p.exec("INSERT INTO Query_Telelettura (IndiceIT, WTT, Descrizione, TipoPunto, ID_schedaC1, "
           "ID_schedaC2, PosizioneC1, PosizioneC2, StatoRiposo, FreezeConAzzeramento, "
           "DurMinImpulso, TipoPeriodo, ValoreFreezeAutomatico, PeriodoAzzeramento, "
           "Numeratore, Denominatore, FiltroAntiR) VALUES (400, 0, 'Contatore', 0, 10, 10, 10, "
           "11, 1, 1, 100, 0, 15, 60, 3, 2, 20)");

    // BITS 500: 16-bit input with a pulse trigger.
    p.exec("INSERT INTO QueryTS_Multiplo (IndiceBITS, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSM_NumBit, TSM_FiltroAntiR, TSM_CriterioExtTrigger, "
           "TSM_StatoRiposoImpulso, TSM_DurMinImpulso, TSM_StatoIngressi) VALUES (500, 0, "
           "'Stringa', 0, 10, 12, 16, 25, 1, 1, 120, 3)");

    // An IEC 103 line (protocol 7) on the serial card 12 at slot 5 (position 5).
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (12, 1, 0, 5, 16)");
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 0)");
    p.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (7, 12, 2)");
    // MFV 600: floating measurand of device 9.
    p.exec("INSERT INTO MeasuredFloatingValue (IndiceMFV, Descrizione, TIPOPUNTO) VALUES "
           "(600, 'Misura 103', 3)");
    p.exec("INSERT INTO ME_NC_103 (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (600, 7, 9)");
    // EPE 700: protection event of device 4, printed.
    p.exec("INSERT INTO EventofProtectionEquip (IndiceEPE, Descrizione, TipoPunto, "
           "TrattStampaLocale) VALUES (700, 'Evento protezione', 3, -1)");
    p.exec("INSERT INTO EPE_103 (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (700, 7, 4)");

    // MNV 800: analog input, current range 8, scaled normalized 0..100 kV, printed and
    // logged towards the second word.
    p.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "CifreDaStamparePrima, CifreDaStampareDopo, StatoStampaLocale, StatoLogLocale, "
           "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, "
           "TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, "
           "TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, TMA_DataReduction, "
           "TMA_PreAllarmeAltoGrp, TMA_PreAllarmeBassoGrp, TMA_DataReductionGrp, "
           "IEC_Measure_Type, IEC_Normalized_Type) VALUES (800, 0, 'Tensione', 0, 10, 20, "
           "'kV', 100.0, 0.0, 3, 1, 1, 2, 1, 8, 900.0, 100.0, 0.0, -1.0, 5.0, 2.5, 50.0, 50.0, "
           "1, 2, 3, 1, 1)");
    // MNV 801: digital input, time-tagged, normalized, pulse criterion.
    p.exec("INSERT INTO QueryTM_Digitale (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "CifreDaStamparePrima, CifreDaStampareDopo, TMD_Tipo, NumCifreOrBit, "
           "TMD_FiltroAntiR, TMD_CriterioOrgMoto, TMD_StatoRiposoImpulso, TMD_DurMinImpulso, "
           "TMD_StatoIngressi, TMD_AllarmeAltoValore, TMD_PreAllarmeAltoValore, "
           "TMD_PreAllarmeBassoValore, TMD_AllarmeBassoValore, TMD_Isteresi, TMD_FiltroAll, "
           "TMD_DataReduction, TMD_PreAllarmeAltoGrp, TMD_PreAllarmeBassoGrp, "
           "TMD_DataReductionGrp, IEC_Measure_Type, IEC_Normalized_Type) VALUES (801, -1, "
           "'Corrente', 0, 11, 4, 'A', 500.0, 0.0, 4, 0, 2, 12, 25, 1, 0, 120, 1, 90.0, -1.0, "
           "-1.0, -1.0, 0.0, -1.0, 10.0, 0, 0, 0, 0, 1)");
    // MNV 802: automation value, printed by its automation row.
    p.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT, Descrizione, TIPOPUNTO, "
           "DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "CifreDaStamparePrima, CifreDaStampareDopo, IEC_Measure_Type, IEC_Normalized_Type) "
           "VALUES (802, 0, 'Potenza', 10, 'MW', 10.0, -10.0, 2, 2, 0, 0)");
    p.exec("INSERT INTO AUTOM_M_ME (ID_PT, TrattStampaLocale) VALUES (?, -1)",
           {p.db->scalar("SELECT MAX(ID) FROM MEASUREDNORMALIZEDVALUE")});

    // Points of device 3 on line 7 of the serial card: SPI 900 and DPI 902 on a BRIX line,
    // SPI 901 on a Marlux line.
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Gruppo, Descrizione, TIPOPUNTO) "
           "VALUES (900, 0, 4, 'Linea BRIX', 3)");
    p.exec("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
           {lastId(p, "SINGLEPOINTINFORMATION")});
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(901, 0, 'Linea Marlux', 3)");
    p.exec("INSERT INTO MARLUX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
           {lastId(p, "SINGLEPOINTINFORMATION")});
    p.exec("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, Descrizione, TIPOPUNTO) VALUES "
           "(902, 0, 'Linea BRIX doppio', 3)");
    p.exec("INSERT INTO BRIX_M_DP (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
           {lastId(p, "DOUBLEPOINTINFORMATION")});
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
           "(900, 0, 1, 0, 0), (901, 0, 1, 0, 0), (902, 1, 1, 0, 0)");

    // Line, LAN, automation and IEC 61850 sources of the other kinds, all towards centre A.
    const auto point = [&p](const std::string &table, const std::string &key, int index, int kind,
                            int wtt = 0) {
        p.exec("INSERT INTO " + table + " (" + key +
                   ", WTT, Descrizione, TIPOPUNTO) VALUES (?, "
                   "?, ?, ?)",
               {index, wtt, "Punto " + std::to_string(index), kind});
        p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
               "(?, 0, 1, 0, 0)",
               {index});
        return lastId(p, table.c_str());
    };
    const auto link = [&p](const std::string &sql, long long id) { p.exec(sql, {id}); };
    link("INSERT INTO BRIX_M_ST (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
         point("STEPPOSITIONINFORMATION", "INDICESTPI", 1000, 2));
    link("INSERT INTO LAN_M_ST (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, '192.168.1.2', 258)",
         point("STEPPOSITIONINFORMATION", "INDICESTPI", 1001, 3));
    point("STEPPOSITIONINFORMATION", "INDICESTPI", 1002, 10);
    link("INSERT INTO BRIX_M_IT (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
         point("INTEGRATEDTOTALS", "INDICEIT", 1003, 1));
    link("INSERT INTO MARLUX_M_IT (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
         point("INTEGRATEDTOTALS", "INDICEIT", 1004, 1));
    link("INSERT INTO LAN_M_IT (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, '192.168.1.3', 9)",
         point("INTEGRATEDTOTALS", "INDICEIT", 1005, 2));
    point("INTEGRATEDTOTALS", "INDICEIT", 1006, 20);
    link("INSERT INTO BRIX_M_BO (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
         point("BITSTRING32BIT", "INDICEBITS", 1007, 1));
    point("BITSTRING32BIT", "INDICEBITS", 1008, 1);
    p.exec("INSERT INTO BO_103 (ID_PT_1, ID_LINEA, SLAVE_ADDR) VALUES (1008, 7, 6)");
    link("INSERT INTO LAN_M_BO (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, 'x', 11)",
         point("BITSTRING32BIT", "INDICEBITS", 1009, 2));
    link("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, TMSF, TMSF_DATA_RED, "
         "TMA_AllarmeAltoValore) VALUES (?, 7, 3, 1, 2.5, 50.0)",
         point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 1010, 3));
    point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 1011, 3);
    p.exec("UPDATE MEASUREDNORMALIZEDVALUE SET IEC_Measure_Type = 1, IEC_Normalized_Type = 1 "
           "WHERE INDICEMNV = 1011");
    p.exec("INSERT INTO ME_II_103 (ID_PT_1, ID_LINEA, SLAVE_ADDR) VALUES (1011, 7, 5)");
    link("INSERT INTO MARLUX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, 7, 3)",
         point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 1012, 3));
    link("INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR, TRATTLOGLOCALE) VALUES (?, "
         "'10.1.1.1', 5, -1)",
         point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 1013, 4));
    p.exec("UPDATE MEASUREDNORMALIZEDVALUE SET DescrUnitTecno = 'V', FondoScalaSupUnitTecno = "
           "230.0, FondoScalaInfUnitTecno = 0.0, CifreDaStamparePrima = 3, "
           "CifreDaStampareDopo = 0, IEC_Measure_Type = 0, IEC_Normalized_Type = 1 WHERE "
           "INDICEMNV = 1013");

    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX, INVERT) "
           "VALUES (800, 0, 2, 0, 0, -1), (801, 1, 1, 0, 0, 0), (802, 2, 4, 0, 0, 0)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
           "(300, 0, 1, 0, 0), (301, 1, 4, 0, 0), (400, 0, 1, 0, 0), (500, 2, 6, 1, 0), "
           "(600, 0, 3, 1, 0), (700, 1, 1, 0, 0)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
           "(100, 0, 4, 0, 0), (100, 1, 7, 1, 0), (101, 2, 1, 0, 0), (102, 0, 1, 0, 0), "
           "(103, 0, 4, 0, 200001), (105, 0, 2, 0, 0), (106, 0, 1, 0, 0), (107, 1, 1, 0, 0), "
           "(200, 0, 3, 0, 0), (200, 1, 5, 0, 0), (201, 2, 2, 0, 0), (202, 0, 1, 1, 0)");

    // The point rows' own centre columns follow the per-centre rows, as the editor keeps them.
    const auto follow = [&p](const std::string &table, const std::string &key,
                             bool datasets = true) {
        const char *const centres[] = {"A", "B", "C"};
        for (int c = 0; c < 3; ++c) {
            const std::string row = "FROM IEC_ADDR_LIST L WHERE L.ID_PT = " + table + "." + key +
                                    " AND L.CENTRO = " + std::to_string(c);
            const auto when = [&row](const char *treat) {
                return "CASE WHEN EXISTS (SELECT 1 " + row + " AND L.TREAT " + treat +
                       ") THEN -1 ELSE 0 END";
            };
            const std::string x = centres[c];
            p.exec("UPDATE " + table + " SET Centro" + x + " = " + when("> 0") + ", EventoCentro" +
                   x + " = " + when(">= 2") + ", Spont" + x + " = " + when(">= 5") +
                   (datasets
                        ? ", DataSet_Id_" + x + " = COALESCE((SELECT L.DATASET_ID " + row + "), 0)"
                        : std::string()));
        }
    };
    follow("SINGLEPOINTINFORMATION", "INDICESPI");
    follow("DOUBLEPOINTINFORMATION", "INDICEDPI");
    follow("STEPPOSITIONINFORMATION", "INDICESTPI");
    follow("INTEGRATEDTOTALS", "INDICEIT", false);
    follow("BITSTRING32BIT", "INDICEBITS");
    follow("MeasuredFloatingValue", "IndiceMFV");
    follow("EventofProtectionEquip", "IndiceEPE");
    for (const char *x : {"A", "B", "C"})
        p.exec(std::string("UPDATE MEASUREDNORMALIZEDVALUE SET DATASET_ID_") + x +
               " = COALESCE((SELECT L.DATASET_ID FROM IEC_ADDR_LIST L WHERE L.ID_PT = "
               "INDICEMNV AND L.CENTRO = " +
               std::to_string(x[0] - 'A') + "), 0)");
    // The centre states of the local measured values, as the editor keeps them: 1 configured,
    // 4 also spontaneous.
    p.exec("UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = 4, STATOCENTROB = 0, "
           "STATOCENTROC = 0 WHERE INDICEMNV = 800");
    p.exec("UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = 0, STATOCENTROB = 1, "
           "STATOCENTROC = 0, StatoLogLocale = 0, StatoStampaLocale = 0 WHERE INDICEMNV = 801");
    p.exec("UPDATE TS_RCE SET CENTROAOPEN = CASE WHEN CENTROOPEN & 1 THEN -1 ELSE 0 END, "
           "EVENTOCENTROAOPEN = CASE WHEN EVENTOOPEN & 1 THEN -1 ELSE 0 END");
}

} // namespace points_test
