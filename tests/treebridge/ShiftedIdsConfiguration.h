// A configuration written by hand whose point IDs are not the point indexes the conversion
// gives (each is 1000 past its place in the document, and the tables are read in another order
// than the document's), with every kind of reference between points that the XML conversion
// reads, and what the plant rebuilt from its image must hold for each reference.
#pragma once

#include <string>
#include <vector>

namespace treebridge_test {

inline std::string ShiftedIdsConfiguration()
{
    const std::string local = "<Local CardID=\"1102\" Conn=\"A\" Pin=\"";
    const std::string on101 = "<Serial CardID=\"1105\" LineID=\"1011\" LinkAddress=\"3\" CommAddr=\"7\" ";
    const std::string on103 = "<Serial CardID=\"1104\" LineID=\"1021\" LinkAddress=\"5\" CommAddr=\"9\" ";
    const auto point = [](const char *type, const char *wtt, int id, const char *descr,
                          const std::string &inside, int autom = 0) {
        return std::string("<Point xsi:type=\"") + type + "\" Wtt=\"" + wtt + "\" ID=\"" +
               std::to_string(id) + "\" Descr=\"" + descr + "\"" +
               (autom ? " AutomIndex=\"" + std::to_string(autom) + "\"" : std::string()) + ">" +
               "<Treatment Center=\"A\" IECIndex=\"" + std::to_string(id) +
               "\" CommonAddress=\"1\"/>" + inside + "</Point>";
    };
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\">"
                       "<Ident Plant=\"Spostati\" Serial=\"SN-1000\"/>"
                       "<FileTransfer><FTParms Center=\"A\" TranspIndex=\"1011\" "
                       "ComTradeIndex=\"1012\"/></FileTransfer>"
                       "<Card xsi:type=\"CardElkan_1107\" CardID=\"1101\" Subrack=\"0\" Slot=\"1\">"
                       "<skElkan:LineConfiguration>"
                       "<skElkan:Protocol LineID=\"1031\" xsi:type=\"skElkan:IEC_1107\" "
                       "Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" Port=\"A\" ComInterface=\"RS232\">"
                       "<skElkan:Remotes><skElkan:Remote LinkAddress=\"42\"/></skElkan:Remotes>"
                       "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
                       "<Card xsi:type=\"CardHaspel\" CardID=\"1102\" Subrack=\"0\" Slot=\"2\"/>"
                       "<Card xsi:type=\"CardVelmar1Pole\" CardID=\"1103\" Subrack=\"0\" Slot=\"3\"/>"
                       "<Card xsi:type=\"CardElkan_103\" CardID=\"1104\" Subrack=\"0\" Slot=\"4\">"
                       "<skElkan:LineConfiguration>"
                       "<skElkan:Protocol LineID=\"1021\" xsi:type=\"skElkan:IEC870_5_103_MASTER\" "
                       "Baud=\"19200\" Parity=\"Odd\" StopBits=\"1\" Port=\"B\" ComInterface=\"RS232\">"
                       "<skElkan:Remotes><skElkan:Remote LinkAddress=\"5\" CommAddr=\"9\"/>"
                       "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
                       "<Card xsi:type=\"CardElkan_101_Double\" CardID=\"1105\" Subrack=\"0\" Slot=\"5\">"
                       "<ServiceCommand GeneralInterrogation=\"1021\" SwitchCard=\"1022\"/>"
                       "<skElkan:LineConfiguration>"
                       "<skElkan:Protocol LineID=\"1011\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" "
                       "Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" Port=\"A\" ComInterface=\"RS232\">"
                       "<skElkan:IEC10XParms DataLinkProcedure=\"Balanced\" LinkAddrLen=\"1\" "
                       "CommAddrLen=\"2\" ObjAddrLen=\"3\" CauseLen=\"1\" Switch_Tmo=\"30\"/>"
                       "<skElkan:Remotes><skElkan:Remote LinkAddress=\"3\" CommAddr=\"7\" "
                       "/></skElkan:Remotes></skElkan:Protocol>"
                       "<skElkan:Protocol LineID=\"1012\" "
                       "xsi:type=\"skElkan:IEC870_5_101_MASTER_PSTN\" Baud=\"1200\" "
                       "Parity=\"Odd\" StopBits=\"1\" Port=\"B\" ComInterface=\"RS232\">"
                       "<skElkan:Remotes><skElkan:Remote LinkAddress=\"4\" CommAddr=\"8\" "
                       "TC_Call=\"1023\"/></skElkan:Remotes></skElkan:Protocol>"
                       "</skElkan:LineConfiguration></Card>") +
           // Monitor points.
           point("SinglePoint", "false", 1001, "Specchio", local + "NN\"/>", 21) +
           point("SinglePoint", "true", 1002, "Allarme", local + "LL\"/>", 22) +
           point("SinglePoint", "false", 1003, "Esecuzione", local + "JJ\"/>", 23) +
           point("DoublePoint", "false", 1004, "Sezionatore", local + "DD\"/>", 24) +
           point("SinglePoint", "false", 1005, "Linea", on101 + "PointIndex_1=\"100\"/>") +
           point("SinglePoint", "true", 1006, "AllarmeRemoto",
                 "<Serial xsi:type=\"AddressAlarm\" CardID=\"1105\" LineID=\"1011\" LinkAddress=\"3\"/>") +
           point("SinglePoint", "false", 1007, "MasterA",
                 "<Diag CardID=\"1105\" Type=\"Elkan_MasterSlave_A\"/>") +
           point("SinglePoint", "false", 1008, "DiagnosticaB",
                 "<Diag CardID=\"1105\" Type=\"Elkan_LineDiagnostic_B\"/>") +
           point("SinglePoint", "true", 1009, "Evento103",
                 on103 + "FunctionType=\"160\" InformationNumber=\"90\"/>") +
           point("Bitstring", "false", 1010, "Stringa1", "<Automation/>") +
           point("SinglePoint", "false", 1011, "ProntoFile", "<Automation/>") +
           point("SinglePoint", "false", 1012, "Comtrade", "<Automation/>") +
           point("Bitstring", "false", 1013, "Stringa2", "<Automation/>") +
           point("Bitstring", "false", 1014, "Stringa3", "<Automation/>") +
           point("ProtectionEquipment", "false", 1015, "Protezione",
                 on103 + "FunctionType=\"160\" InformationNumber=\"91\"/>") +
           point("MeasureFloat", "false", 1016, "Misura",
                 on103 + "FunctionType=\"160\" InformationNumber=\"92\"/>") +
           point("SinglePoint", "true", 1024, "Polling1107",
                 "<Diag CardID=\"1101\" Type=\"DigitalPolling\"/>") +
           point("SinglePoint", "true", 1025, "AllarmeContatore",
                 "<Serial xsi:type=\"AddressAlarm\" CardID=\"1101\" LineID=\"1031\" "
                 "LinkAddress=\"42\"/>") +
           point("MeasureValue", "true", 1026, "Energia",
                 "<Serial CardID=\"1101\" LineID=\"1031\" LinkAddress=\"42\"/>") +
           // The message names its bitstrings out of their order.
           "<Point xsi:type=\"IdentificationMessage\" Wtt=\"true\" ID=\"1017\">"
           "<BitString1 BitStringID=\"1014\"/><BitString2 BitStringID=\"1010\"/>"
           "<BitString3 BitStringID=\"1013\"/>" +
           on103 + "FunctionType=\"1\" InformationNumber=\"2\"/></Point>" +
           // Commands.
           point("SingleCommand", "false", 1018, "Continuo",
                 "<Continous CardID=\"1103\" Conn=\"A\" Pin=\"NN\" MirrorIndex=\"1001\"/>"
                 "<TriggerPoint><SinglePoint PointID=\"21\" TriggerLevel=\"On\"/></TriggerPoint>") +
           point("SetPointCommand", "false", 1019, "Regolazione",
                 "<UpDown CardID=\"1103\" Conn=\"A\" Pin=\"LL\" PulseDur=\"1.5\" AllarmIndex=\"1002\" "
                 "AllarmWtt=\"true\" ExecutionIndex=\"1003\"/>") +
           point("DoubleCommand", "false", 1020, "Manovra",
                 "<Local CardID=\"1103\" Conn=\"A\" Pin=\"FF\" ShortPulseDur=\"1\"/>"
                 "<TriggerPointOn><DoublePoint PointID=\"24\" TriggerLevel=\"On\"/></TriggerPointOn>"
                 "<TriggerPointOff><SinglePoint PointID=\"23\" TriggerLevel=\"Off\"/>"
                 "</TriggerPointOff>") +
           point("SingleCommand", "false", 1021, "Interrogazione", "<Automation/>") +
           point("SingleCommand", "false", 1022, "CambioScheda", "<Automation/>") +
           point("SingleCommand", "false", 1023, "Chiamata", "<Automation/>") +
           "<BooleanExpressions><Expression Expression=\"21 := (22 * 24) ;\"/>"
           "</BooleanExpressions></Rtu>\n";
}

// One reference of the configuration as the rebuilt plant holds it: the query names the
// referring row and the point it points at by their descriptions.
struct RebuiltReference
{
    const char *what;
    const char *sql;
    std::vector<std::string> rows;
};

inline const std::vector<RebuiltReference> &ShiftedIdsReferences()
{
    static const std::vector<RebuiltReference> references = {
        {"mirror point of a continuous command",
         "SELECT C.Descrizione, P.Descrizione FROM TELECOMANDOSINGOLOCONTINUO T JOIN SINGLECOMMAND "
         "C ON C.ID = T.INDICESC JOIN SINGLEPOINTINFORMATION P ON P.ID = T.INDICESP",
         {"Continuo Specchio"}},
        {"alarm and execution points of an up/down set point",
         "SELECT C.DESCRIZIONE, A.Descrizione, E.Descrizione FROM SETPOINTAUMENTADIMINUISCI U "
         "JOIN SETPOINTCOMMAND C ON C.ID = U.INDICESPC JOIN SINGLEPOINTINFORMATION A ON A.ID = "
         "U.IdSpAlarm JOIN SINGLEPOINTINFORMATION E ON E.ID = U.IdSpEs",
         {"Regolazione Allarme Esecuzione"}},
        {"bitstrings of an IEC 103 identification message",
         "SELECT B1.Descrizione, B2.Descrizione, B3.Descrizione FROM BO_103 X JOIN BITSTRING32BIT "
         "B1 ON B1.INDICEBITS = X.ID_PT_1 JOIN BITSTRING32BIT B2 ON B2.INDICEBITS = X.ID_PT_2 JOIN "
         "BITSTRING32BIT B3 ON B3.INDICEBITS = X.ID_PT_3",
         {"Stringa3 Stringa1 Stringa2"}},
        {"service telecommands of a card",
         "SELECT E.PostoCarta, S.Descrizione, W.Descrizione FROM ParametriScheda_GruppoElkanC G "
         "JOIN SINGLECOMMAND S ON S.ID = G.ID_TC_SCAN JOIN SINGLECOMMAND W ON W.ID = G.ID_TC_SW "
         "JOIN Equipaggiamento E ON E.Id_scheda = G.ID_SCHEDA",
         {"5 Interrogazione CambioScheda"}},
        {"call telecommand of a dial-up remote",
         "SELECT F.LINK_ADDR, C.Descrizione FROM FRONTEND_101_PSTN F JOIN SINGLECOMMAND C ON "
         "C.INDICESC = F.ID_TC_CALL",
         {"4 Chiamata"}},
        {"address-alarm points of a remote and of a meter",
         "SELECT A.SLAVE_ADDR, P.Descrizione FROM TABELLA_ALLIND_BRIX A JOIN "
         "SINGLEPOINTINFORMATION P ON P.ID = A.ID_PT ORDER BY P.Descrizione",
         {"42 AllarmeContatore", "3 AllarmeRemoto"}},
        {"diagnostic points of the serial cards",
         "SELECT E.PostoCarta, D.TIPOGUASTO, P.Descrizione FROM DIGITALEDIAGNOSTICA D JOIN "
         "SINGLEPOINTINFORMATION P ON P.ID = D.INDICESPI JOIN Equipaggiamento E ON E.Id_scheda = "
         "D.ID_SCHEDA WHERE D.TIPOGUASTO >= 1000 ORDER BY D.TIPOGUASTO",
         {"5 1000 MasterA", "6 1001 DiagnosticaB", "1 1004 Polling1107"}},
        {"transparent and COMTRADE file points of centre A",
         "SELECT R.Descrizione, C.Descrizione FROM FileTransfer_PARMS F JOIN "
         "SINGLEPOINTINFORMATION R ON R.ID = F.ID_PT_FileReady JOIN SINGLEPOINTINFORMATION C ON "
         "C.ID = F.ID_PT_ComTrade WHERE F.CENTER = 0",
         {"ProntoFile Comtrade"}},
        {"points of the IEC 103 line",
         "SELECT E.PostoCarta, X.INFO_NUMBER, P.Descrizione FROM TI_1_103 X JOIN "
         "SINGLEPOINTINFORMATION P ON P.ID = X.ID_PT JOIN PARMS_BIND_Elkan B ON B.ID_PROT = "
         "X.ID_LINEA JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK "
         "UNION ALL SELECT E.PostoCarta, X.INFO_NUMBER, P.Descrizione FROM EPE_103 X JOIN "
         "EventofProtectionEquip P ON P.IndiceEPE = X.ID_PT JOIN PARMS_BIND_Elkan B ON B.ID_PROT "
         "= X.ID_LINEA JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK "
         "UNION ALL SELECT E.PostoCarta, X.INFO_NUMBER, P.Descrizione FROM ME_NC_103 X JOIN "
         "MeasuredFloatingValue P ON P.IndiceMFV = X.ID_PT JOIN PARMS_BIND_Elkan B ON B.ID_PROT = "
         "X.ID_LINEA JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK",
         {"4 90 Evento103", "4 91 Protezione", "4 92 Misura"}},
        {"points of the IEC 101 line and of the meter",
         "SELECT E.PostoCarta, X.SLAVE_ADDR, P.Descrizione FROM BRIX_M_SP X JOIN "
         "SINGLEPOINTINFORMATION P ON P.ID = X.ID_PT JOIN PARMS_BIND_Elkan B ON B.ID_PROT = "
         "X.ID_LINEA JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK "
         "UNION ALL SELECT E.PostoCarta, X.SLAVE_ADDR, P.Descrizione FROM BRIX_M_ME X JOIN "
         "MEASUREDNORMALIZEDVALUE P ON P.ID = X.ID_PT JOIN PARMS_BIND_Elkan B ON B.ID_PROT = "
         "X.ID_LINEA JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK",
         {"5 3 Linea", "1 42 Energia"}},
        {"points and outputs on their cards",
         "SELECT P.Descrizione, E.PostoCarta, O.POSIZIONE FROM SINGLEPOINTINFORMATION P JOIN "
         "TS_SEMPLICE D ON D.INDICESPI = P.ID JOIN OCCUPAZIONEPOSIZIONEPUNTI O ON "
         "O.ID_OCCUPAZIONE = D.ID_OCCUPAZIONE JOIN Equipaggiamento E ON E.Id_scheda = O.ID_SCHEDA "
         "UNION ALL SELECT C.Descrizione, E.PostoCarta, O.POSIZIONE FROM SINGLECOMMAND C JOIN "
         "TELECOMANDOSINGOLOCONTINUO T ON T.INDICESC = C.ID JOIN OCCUPAZIONEPOSIZIONEPUNTI O ON "
         "O.ID_OCCUPAZIONE = T.Id_Occupazione JOIN Equipaggiamento E ON E.Id_scheda = O.ID_SCHEDA",
         {"Specchio 2 0", "Esecuzione 2 2", "Allarme 2 1", "Continuo 3 0"}},
        {"points that end commands, by automation index",
         "SELECT Descrizione, AutomationIndex FROM SINGLECOMMAND WHERE AutomationIndex <> 0 "
         "UNION ALL SELECT Descrizione, AutomationIndexOn || ' ' || AutomationIndexOff FROM "
         "DOUBLECOMMAND",
         {"Continuo 21", "Manovra 24 23"}},
        {"operands of a boolean expression, by automation index",
         "SELECT EXPR_STR FROM BOOLEAN_EXPRESSIONS", {"21 := (22 * 24) ;"}},
    };
    return references;
}

} // namespace treebridge_test
