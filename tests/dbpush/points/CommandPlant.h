// The fixture plant of the command tests: one command of every kind and source the tests
// work through by hand, with the monitor points they end on.
//
// Cards: 10 at slot 3 of the main rack (position 3), 12 at slot 2
// of subrack 1 (position 9). Running numbers (IEC_ADDR_LIST by ID_PT):
//   SPI 100 -> 1 (AUTOM_INDX 500)   DPI 200 -> 2 (600)   DPI 201 -> 3 (601)
//   SC 300 -> 4 one contact         SC 301 -> 5 two contacts, time-tagged
//   SC 302 -> 6 sequence activation SC 303 -> 7 automation   SC 304 -> 8 zone command (700)
//   SC 305 -> 9 continuous          DC 400 -> 10 local       DC 401 -> 11 automation, WTT
//   RSC 500 -> 12 local             SPC 600 -> 13 digital    SPC 601 -> 14 analog, scaled
//   SPC 602 -> 15 multiple analog   BO 700 -> 16 local       BO 701 -> 17 automation, WTT
// Zone 1 (ZONA 0): single point SPI 100, command SC 304. Centre B validity 25, others 10.
#pragma once

#include <string>
#include <vector>

namespace command_test {

// Plant: anything with exec(sql).
template <class Plant> void addCommandPlant(Plant &p)
{
    const std::vector<std::string> rows = {
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (10, 1, 0, 3, 3), (12, 1, 1, 2, 3)",
        "UPDATE CONF_PROC SET TimeTaggedCommValidity = 25 WHERE Centro = 2",
        // The monitor points the commands end on.
        "INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
        "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (100, 0, 'Fine corsa', 0, 10, 1, 0, "
        "20)",
        "INSERT INTO QueryTS_Doppio (IndiceDPI, WTT, Descrizione, TipoPunto, ID_schedaC1, "
        "ID_schedaC2, PosizioneC1, PosizioneC2, TSD_C1_StatoRiposo, TSD_C2_StatoRiposo, "
        "TSD_FiltroAntiR) VALUES (200, 0, 'Interruttore', 0, 10, 10, 20, 21, 1, 0, 20), "
        "(201, 0, 'Sezionatore', 0, 10, 10, 22, 23, 1, 0, 20)",
        // Single commands.
        "INSERT INTO QueryTS_1contatto (IndiceSC, Descrizione, TipoPunto, TrattStampaLocale, "
        "Zona, AsduType, Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, "
        "LongPulse, RangeShort, RangeLong, Posizione, ID_scheda) VALUES (300, 'Apertura', 0, -1, "
        "1, 0, 0, 0, 500, 1, 0, 0.7, 2.0, 0, 0, 4, 10)",
        "INSERT INTO QueryTS_2contatti (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
        "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, "
        "RangeShort, RangeLong, PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2) VALUES (301, "
        "'Chiusura', 1, 0, 2, 0, 1, 600, 0, -1, 0.5, 1.0, 0, 0, 6, 7, 12, 12)",
        "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) "
        "VALUES (302, 'Sequenza', 0, 2, 0, 0)",
        "INSERT INTO TelecomandoAttivazioneSeq (IndiceSC, IndiceCella, IEC_SC, FollowUpTime, "
        "TipoFeedback, ID_SPI, TimeoutAttesaFBeek) SELECT (SELECT ID FROM SINGLECOMMAND WHERE "
        "INDICESC = 302), 1, 77, 2.5, 0, ID, 0.29 FROM SINGLEPOINTINFORMATION WHERE INDICESPI = "
        "100",
        "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona) "
        "VALUES (303, 'Automatico', 10, 1, 0, 0), (304, 'Comando zona', 10, 1, 0, 0)",
        "INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona, "
        "AsduType, AutomationIndex, Trattamento, Trigger) VALUES (305, 'Continuo', 0, 0, 0, 0, "
        "-1, 0, 0, 0)",
        "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES (10, "
        "8, 0)",
        "INSERT INTO TELECOMANDOSINGOLOCONTINUO (INDICESC, Id_Occupazione, INDICESP) VALUES "
        "((SELECT ID FROM SINGLECOMMAND WHERE INDICESC = 305), (SELECT MAX(ID_OCCUPAZIONE) FROM "
        "OCCUPAZIONEPOSIZIONEPUNTI), (SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = "
        "100))",
        // Double commands.
        "INSERT INTO QueryTC_Doppio (IndiceDC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
        "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
        "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, RangeShort, RangeLong, "
        "PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2) VALUES (400, 'Manovra', 0, 1, 2, 0, "
        "0, 601, 2, 0, 1, 601, 1, 0, 0.7, 1.5, 0, 0, 10, 11, 10, 10)",
        "INSERT INTO DOUBLECOMMAND (INDICEDC, Descrizione, TIPOPUNTO, Modalita, WTT, ZONA) "
        "VALUES (401, 'Doppio automatico', 10, 0, -1, 0)",
        // Regulating-step command.
        "INSERT INTO QueryTC_Step (IndiceRSC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
        "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
        "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, RangeShort, RangeLong, "
        "PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2, SezioneMista1, SezioneMista2) "
        "VALUES (500, 'Regolatore', 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, 2, 0, 0.7, 1.5, 0, 0, 12, "
        "13, 10, 10, 0, 0)",
        // Set points: digital normalized, analog scaled, multiple analog normalized.
        "INSERT INTO QuerySP_Digitale (IndiceSPC, Descrizione, TipoPunto, Zona, IEC_Type, "
        "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita, SPD_Tipo, NumCifreBCD, "
        "NumBitBINARIO, SPD_StatoUscite, SPD_CriterioConvalida, SPD_UsaTimeout, "
        "SPD_TimeoutAggLinea, SPD_VarMaxAcc, SPD_CriterioDatoValido, SPD_DurMinImpulsoDato, "
        "Posizione, ID_scheda) VALUES (600, 'Riferimento', 1, 0, 0, 0, 0, 1, 2, 0, 8, 1, 1, -1, "
        "5, 3, 1, 130, 14, 10)",
        "INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
        "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES (601, 'Tensione', 1, "
        "0, 1, 99.9, -50, 0), (602, 'Uscita multipla', 1, 0, 0, 0, 0, 1)",
        "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES (10, "
        "16, 0)",
        "INSERT INTO SETPOINTANALOGICO (INDICESPC, ID_OCCUPAZIONE, Range, SPA_CriterioConvalida, "
        "SPA_UsaTimeout, SPA_TimeoutAggLinea, SPA_VarMaxAcc, SPA_CriterioDatoValido, MULTI) "
        "VALUES ((SELECT ID FROM SETPOINTCOMMAND WHERE INDICESPC = 601), (SELECT "
        "MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), 10, 0, 0, 0, 0, 0, 0)",
        "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES (10, "
        "32771, 0)",
        "INSERT INTO SETPOINTANALOGICO (INDICESPC, ID_OCCUPAZIONE, Range, SPA_CriterioConvalida, "
        "SPA_UsaTimeout, SPA_TimeoutAggLinea, SPA_VarMaxAcc, SPA_CriterioDatoValido, "
        "SPA_DurMinImpulsoDato, MULTI) VALUES ((SELECT ID FROM SETPOINTCOMMAND WHERE INDICESPC = "
        "602), (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), 3, 2, -1, 7, 4, 1, "
        "100, -1)",
        // Bitstring outputs.
        "INSERT INTO QuerySegnaliUscita (IndiceBITOUT, Descrizione, TipoPunto, Modalita, WTT, "
        "SU_NumBit, SU_UsaCriterioDatoValido, SU_CriterioDatoValido, SU_DurMinImpulsoDato, "
        "SU_StatoUscite, Posizione, ID_scheda) VALUES (700, 'Uscite', 0, 1, 0, 16, -1, 1, 170, "
        "2, 18, 10)",
        "INSERT INTO BITSTRING32BIT_OUTPUT (INDICEBITOUT, Descrizione, TIPOPUNTO, Modalita, WTT) "
        "VALUES (701, 'Uscite automatiche', 10, 2, -1)",
        // The zone and every point's row towards centre A.
        "INSERT INTO ZONE (ZONA, ID_TS, ID_TC) VALUES (0, 500, 700)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
        "VALUES (100, 0, 1100, 1, 0, 500), (200, 0, 1200, 1, 0, 600), (201, 0, 1201, 1, 0, "
        "601), (300, 0, 4300, 1, 0, 0), (301, 0, 4301, 1, 0, 0), (302, 0, 4302, 1, 0, 0), (303, "
        "0, 4303, 1, 0, 0), (304, 0, 4304, 1, 0, 700), (305, 0, 4305, 1, 0, 0), (400, 0, 4400, 1, "
        "0, 0), (401, 0, 4401, 1, 0, 0), (500, 0, 4500, 1, 0, 0), (600, 0, 4600, 1, 0, 0), (601, "
        "0, 4601, 1, 0, 0), (602, 0, 4602, 1, 0, 0), (700, 0, 4700, 1, 0, 0), (701, 0, 4701, 1, "
        "0, 0)",
        // The centre flags of the command rows follow their IEC_ADDR_LIST rows, as the editors
        // keep them.
        "UPDATE SINGLECOMMAND SET CentroA = -1",
        "UPDATE DOUBLECOMMAND SET CentroA = -1",
        "UPDATE REGULATINGSTEPCOMMAND SET CentroA = -1",
        "UPDATE SETPOINTCOMMAND SET CentroA = -1",
        "UPDATE BITSTRING32BIT_OUTPUT SET CentroA = -1",
    };
    for (const std::string &row : rows)
        p.exec(row);
}

} // namespace command_test
