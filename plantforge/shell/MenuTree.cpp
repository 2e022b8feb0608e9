// The main menu tree: captions, item names and the editor behind each entry.
#include "plantforge/shell/MenuTree.h"

#include <QHash>

namespace plantforge {

namespace {

using F = MenuEntry::Flag;

class Builder
{
public:
    std::vector<MenuEntry> entries;

    void menu(const char *parent, const char *name, const char *caption, int flags = 0)
    {
        entries.push_back({parent, name, caption, F::Submenu | flags, nullptr, {}});
    }
    void action(const char *parent, const char *name, const char *caption, int flags = 0)
    {
        entries.push_back({parent, name, caption, flags, nullptr, {}});
    }
    void separator(const char *parent, const char *name)
    {
        entries.push_back({parent, name, "", F::Separator, nullptr, {}});
    }
    void editor(const char *parent, const char *name, const char *caption, const char *form,
                QVariant argument = {}, int flags = 0)
    {
        entries.push_back({parent, name, caption, F::Editor | flags, form, std::move(argument)});
    }
    // A point kind's submenu with its "With Time Tag" and "Normal" entries.
    void pair(const char *parent, const char *menuName, const char *caption, const char *wttName,
              const char *wttForm, QVariant wttArg, const char *normalName, const char *normalForm,
              QVariant normalArg)
    {
        menu(parent, menuName, caption);
        editor(menuName, wttName, "With Time Tag", wttForm, std::move(wttArg));
        editor(menuName, normalName, "Normal", normalForm, std::move(normalArg));
    }
    void pair(const char *parent, const char *menuName, const char *caption, const char *wttName,
              const char *wttForm, const char *normalName, const char *normalForm)
    {
        pair(parent, menuName, caption, wttName, wttForm, {}, normalName, normalForm, {});
    }
};

void fileAndPlant(Builder &b)
{
    b.menu(nullptr, "File1", "&File");
    b.action("File1", "MnuOpen", "&Open");
    b.action("File1", "MnuNewPlant", "&New");
    b.action("File1", "MnuClose", "&Close");
    b.action("File1", "SaveAs1", "Save As..");
    b.action("File1", "DeletePlant", "&Delete");
    b.separator("File1", "N1");
    b.action("File1", "Exit1", "&Exit");

    b.menu(nullptr, "Plant1", "Plant");
    b.editor("Plant1", "Identification", "&Identification", "Tform_intestazione");
    b.editor("Plant1", "General", "&General", "Tform_cell_parm");
    b.editor("Plant1", "Equipment", "&Equipment", "TFrmEquipPrimo");
    b.editor("Plant1", "Communications1", "&Communications", "TFrmConfProtocols");
    b.editor("Plant1", "PlantZones1", "Plant Zones", "TFrmCnfZone");
    b.editor("Plant1", "IECProcedures1", "IEC Procedures", "Tfrm_conf_proc");
    b.editor("Plant1", "StructAddrFormat", "Struct. Addr. Format", "TFormStructAddr");
    b.editor("Plant1", "Authentication", "Authentication", "TFormAuthetication");
    b.menu("Plant1", "CreateDataSet1", "Create DataSet");
    b.editor("CreateDataSet1", "Buffered1", "Buffered", "TFormBuffered");
    b.editor("CreateDataSet1", "BufferedWithPriority1", "Buffered With Priority",
             "TFormBufferedWPrior");
    b.editor("CreateDataSet1", "Unbuffered1", "Unbuffered", "TFormUnbuffered");
    b.editor("Plant1", "FileTransferParams1", "File Transfer Parameters", "TfrmFileTransf");
    b.editor("Plant1", "BooleanExpressions1", "Boolean Expressions", "TFormBoolExpr");
    b.editor("Plant1", "PROXIERoutingInfo", "PROXIE Routing Info.", "TFormRoutingInfo");
}

void monitorDirection(Builder &b)
{
    b.menu(nullptr, "MonitorDirection1", "Monitor Direction");

    const char *local = "FromLocal1";
    b.menu("MonitorDirection1", local, "From Local");
    b.pair(local, "LocalSP", "Single Point", "LocalSPWtt", "Tform_ts_semplice_wtt", "LocalSPNormal",
           "Tform_ts_semplice");
    b.editor("LocalSP", "LocalSPRCE", "For RCE", "Tfrm_sp_rce");
    b.pair(local, "LocalDP", "Double Point", "LocalDPWtt", "Tform_ts_doppio_wtt", "LocalDPNormal",
           "Tform_ts_doppio");
    b.pair(local, "LocalMEAn", "Analog Telemeasurement", "LocalMEAnWtt", "Tform_telemis_ana_wtt",
           "LocalMEAnNormal", "Tfrm_telemis_ana");
    b.pair(local, "LocalSPDig", "Digital Telemeasurement", "LocalSPDigWtt",
           "Tfrm_telemis_digit_wtt", "LocalSPDigNormal", "Tfrm_telemis_digit");
    b.pair(local, "LocalAnaST", "Analog Step Position", "LocalAnaSTWtt", "Tform_ts_step_ana_wtt",
           "LocalAnaSTNormal", "Tform_ts_step_ana");
    b.pair(local, "LocalDigST", "Digital Step Position", "LocalDigSTWtt", "Tfrm_ts_step_dig_wtt",
           "LocalDigSTNormal", "Tfrm_ts_step_dig");
    b.pair(local, "LocalBO", "Multiple Telesignal", "LocalBOWtt", "Tfrm_ts_bitstr_wtt",
           "LocalBONormal", "Tfrm_ts_bitstr");
    b.pair(local, "LocalIT", "Integrated Totals", "LocalITWtt", "Tform_ts_integr_totals_wtt",
           "LocalITNormal", "Tform_ts_integr_totals");

    const char *serial = "FromSerial1";
    b.menu("MonitorDirection1", serial, "From Serial");
    b.pair(serial, "SPSerial", "Single Point", "SPWithTimeTagSerial", "Tfrm_ser_ts_sp_wtt",
           "SPNormalSerial", "Tfrm_ser_ts_sp");
    b.pair(serial, "DPSerial", "Double Point", "DPWithTimeTagSerial", "Tfrm_ser_ts_dp_wtt",
           "DPNormalSerial", "Tfrm_ser_ts_dp");
    b.pair(serial, "MESerial", "Telemeasurement", "MeWithTimeTagSerial", "Tfrm_serial_me_wtt",
           "MENormalSerial", "Tfrm_serial_me");
    b.editor("MESerial", "FloatwithTimeTag1", "Float with Time Tag", "Tfrm_serial_mef_wtt");
    b.editor("MESerial", "Float1", "Float", "Tfrm_serial_mef");
    b.pair(serial, "STSerial", "Step Position", "STWithTimeTagSerial", "Tfrm_ser_ts_st_wtt",
           "STNormalSerial", "Tfrm_ser_ts_st");
    b.pair(serial, "BOSerial", "Multiple Telesignal", "BOWithTimeTagSerial", "Tfrm_ser_ts_bo_wtt",
           "BONormalSerial", "Tfrm_ser_ts_bo");
    b.pair(serial, "ITSerial", "Integrated Totals", "ITWithTimeTagSerial", "Tfrm_ser_ts_it_wtt",
           "ITNormalSerial", "Tfrm_ser_ts_it");
    const char *marlux = "FromModbusMarlux1";
    b.menu(serial, marlux, "From Modbus Marlux", F::Disabled | F::Hidden);
    b.pair(marlux, "SPMarlux", "Single Point", "SPWithTimeTagATS", "TFormMarluxMSp", 1,
           "SPNormalATS", "TFormMarluxMSp", 0);
    b.pair(marlux, "DPMarlux", "Double Point", "DPWithTimeTagATS", "TFormMarluxMDp", 1,
           "DPNormalATS", "TFormMarluxMDp", 0);
    b.pair(marlux, "MEMarlux", "Telemeasurement", "MEWithTimeTagATS", "TFormMarluxMMe", 1,
           "MENormalATS", "TFormMarluxMMe", 0);
    b.editor(serial, "EnergyCounterIEC11071", "Energy Counter IEC1107", "Tfrm_punti_107");
    b.editor(serial, "AddressAlarm1", "Address Alarm", "Tfrm_addr_alarm");

    const char *lan = "FromLAN1";
    b.menu("MonitorDirection1", lan, "From LAN");
    const char *grid = "TTCnfPointsLan";
    b.pair(lan, "SPLan", "Single Point", "SPWithTimeTagLan", grid, "M_SP_TA", "SPNormalLan", grid,
           "M_SP_NA");
    b.pair(lan, "DPLan", "Double Point", "DPWithTimeTagLan", grid, "M_DP_TA", "DPNormalLan", grid,
           "M_DP_NA");
    b.pair(lan, "MELan", "Telemeasurement", "MEWithTimeTagLan", "Tform_lan_me", 1, "MeNormalLan",
           "Tform_lan_me", 0);
    b.pair(lan, "STLan", "Step Position", "STWithTimeTagLan", grid, "M_ST_TA", "STNormalLan", grid,
           "M_ST_NA");
    b.pair(lan, "BOLan", "Multiple Telesignal", "BOWithTimeTagLan", grid, "M_BO_TA", "BONormalLan",
           grid, "M_BO_NA");
    b.pair(lan, "ITLan", "Integrated Totals", "ITWithTimeTagLan", grid, "M_IT_TA", "ITNormalLan",
           grid, "M_IT_NA");

    const char *autom = "FromAutomation1";
    const char *automs = "TFrmAutoms";
    b.menu("MonitorDirection1", autom, "From Automation");
    b.pair(autom, "SPAutom", "Single Point", "SPWithTimeTagAutom", automs, "M_SP_TA",
           "SPNormalAutom", automs, "M_SP_NA");
    b.pair(autom, "DPAutom", "Double Point", "DPWithTimeTagAutom", automs, "M_DP_TA",
           "DPNormalAutom", automs, "M_DP_NA");
    b.pair(autom, "MEAutom", "Telemeasurement", "MEWithTimeTagAutom", "Tform_autom_me", 1,
           "MENormalAutom", "Tform_autom_me", 0);
    b.pair(autom, "STAutom", "Step Position", "STWithTimeTagAutom", automs, "M_ST_TA",
           "STNormalAutom", automs, "M_ST_NA");
    b.pair(autom, "BOAutom", "Multiple Telesignal", "BOWithTimeTagAutom", automs, "M_BO_TA",
           "BONormalAutom", automs, "M_BO_NA");
    b.pair(autom, "ITAutom", "Integrated Totals", "ITWithTimeTagAutom", automs, "M_IT_TA",
           "ITNormalAutom", automs, "M_IT_NA");

    const char *prot = "FromProtectionEquipment1";
    b.menu("MonitorDirection1", prot, "From Protection Equipment");
    b.editor(prot, "Timetaggedmessage1", "Time-tagged message", "Tfrm_103_time_tagged");
    b.editor(prot, "Timetaggedmessagewithrelativetime1", "Time-tagged message with relative time",
             "Tfrm_epe_103");
    b.editor(prot, "MeasurandsI1", "Measurands I", "Tfrm_me_I_103");
    b.editor(prot, "Timetaggedmeasurandswithrelativetime1",
             "Time-tagged measurands with relative time", "Tfrm_me_nc_103");
    b.editor(prot, "Identificationmessage1", "Identification message", "Tfrm_bo_103");
    b.editor(prot, "MeasurandsII1", "Measurands II", "Tfrm_me_II_103");

    const char *zekb = "ZEKB1";
    b.menu("MonitorDirection1", zekb, "ZEKB");
    b.editor(zekb, "Armamenti1", "Bitstring att. armamenti", "TFormArmamentiNew");
    b.editor(zekb, "LogiceSRR1", "Logiche SRR", "TFormLogicheSrr");
    b.editor(zekb, "LogicheAnd1", "Logiche And", "TFormLogicheAnd");
    b.editor(zekb, "CarichiLogici1", "Carichi Logici", "TFormCaricoLogico");
    b.editor(zekb, "TestCommand1", "Multicast", "TFormTestCommand");
    b.editor(zekb, "AnomaliaRete", "Anomalia Rete", "TFormAnomaliaRete");
    b.pair(zekb, "GooseRptSP1", "Goose/RPT SP", "WithTimeTag16", "Tfrm_61850_ts_sp_wtt", "Normal16",
           "Tfrm_61850_ts_sp");
    b.pair(zekb, "GooseRptDP1", "Goose/RPT DP", "WithTimeTag17", "Tfrm_61850_ts_dp_wtt", "Normal17",
           "Tfrm_61850_ts_dp");
    b.pair(zekb, "GooseRptME1", "Goose/RPT ME", "WithTimeTag18", "Tfrm_61850_ts_me_wtt", "Normal18",
           "Tfrm_61850_ts_me");
    b.pair(zekb, "GooseRptIT1", "Goose/RPT IT", "WithTimeTag19", "Tfrm_61850_ts_it_wtt", "Normal19",
           "Tfrm_61850_ts_it");
    b.editor(zekb, "TCtest1", "TC test", "TFormTCTest");
    b.editor(zekb, "GooseOut1", "Goose Out", "Tfrm_goose_out");
    b.editor(zekb, "AssociazioneCaricoGoose1", "Associazione Carico-Goose", "TFrmCaricoGoose");
}

void controlDirection(Builder &b)
{
    b.menu(nullptr, "ControlDirection1", "Control Direction");

    const char *local = "ToLocal1";
    b.menu("ControlDirection1", local, "To Local");
    b.pair(local, "LocalSC1Cnt", "1 Contact Single Command", "WithTimeTag1",
           "Tfrm_tc_single_1cnt_wtt", "Normal1", "Tfrm_tc_single_1cnt");
    b.pair(local, "LocalSC2Cnt", "2 Contacts Single Command", "WithTimeTag2",
           "Tfrm_tc_single_2cnt_wtt", "Normal2", "Tfrm_tc_single_2cnt");
    b.pair(local, "LocalScCont", "Single Command Continuous", "WithTimeTag3",
           "Tfrm_tc_single_cont_wtt", "Normal3", "Tfrm_tc_single_cont");
    b.pair(local, "LocalDC", "1 Contact Double Command", "WithTimeTag4", "Tfrm_tc_double_wtt",
           "Normal4", "Tfrm_tc_double");
    b.pair(local, "N2ContactsDoubleCommand1", "2 Contacts Double Command", "WithTimeTag5",
           "Tfrm_tc_double2cnt_wtt", "Normal5", "Tfrm_tc_double2cnt");
    b.pair(local, "LocalStepCMD", "Step Command", "WithTimeTag6", "Tfrm_reg_stepcmd_wtt", "Normal6",
           "Tfrm_reg_stepcmd");
    b.editor(local, "LocalUpDwSetPoint", "Up/Down Setpoint", "Tfrm_tc_up_dw");
    b.editor(local, "LocalDigSetPoint", "Digital Setpoint", "Tfrm_dig_setpnt");
    b.editor(local, "LocalAnaSetPoint", "Analog Setpoint", "Tfrm_ana_setpnt");
    b.editor(local, "MultipleAnalogSetpoint1", "Multiple Analog Setpoint",
             "TFormAnalogSetPointMulti");
    b.pair(local, "LocalCBO", "Output Signal", "WithTimeTag13", "Tfrm_tc_bit_str_wtt", "Normal13",
           "Tfrm_tc_bit_str");

    const char *serial = "ToSerial1";
    b.menu("ControlDirection1", serial, "To Serial");
    b.pair(serial, "SingleCommandSerial", "Single Command", "WithTimeTag7", "Tfrm_ser_tc_sc", 1,
           "Normal7", "Tfrm_ser_tc_sc", 0);
    b.pair(serial, "DoubleCommandSerial", "Double Command", "WithTimeTag8", "Tfrm_ser_tc_dc", 1,
           "Normal8", "Tfrm_ser_tc_dc", 0);
    b.pair(serial, "StepCommandSerial", "Step Command", "WithTimeTag9", "Tfrm_ser_tc_rc", 1,
           "Normal9", "Tfrm_ser_tc_rc", 0);
    b.editor(serial, "SetpointSerial", "Setpoint", "Tfrm_ser_tc_se");
    b.pair(serial, "OutputSignalSerial", "Output Signal", "WithTimeTag14", "Tfrm_ser_tc_bo", 1,
           "Normal14", "Tfrm_ser_tc_bo", 0);
    const char *marlux = "ToModbusMarlux1";
    b.menu(serial, marlux, "To Modbus Marlux", F::Disabled | F::Hidden);
    b.editor(marlux, "SingleCommandATS", "Single Command", "TFormMarluxCSc");
    b.editor(marlux, "DoubleCommandATS", "Double Command", "TFormMarluxCDc");
    b.editor(marlux, "SetpointATS", "Setpoint", "TFormMarluxCSe");

    const char *autom = "ToAutomation1";
    const char *automs = "TFrmAutoms";
    b.menu("ControlDirection1", autom, "To Automation");
    b.pair(autom, "SingleCommandAutom", "Single Command", "WithTimeTag10", automs, "C_SC_TA",
           "Normal10", automs, "C_SC_NA");
    b.pair(autom, "DoubleCommandAutom", "Double Command", "WithTimeTag11", automs, "C_DC_TA",
           "Normal11", automs, "C_DC_NA");
    b.pair(autom, "StepCommandAutom", "Step Command", "WithTimeTag12", automs, "C_RC_TA",
           "Normal12", automs, "C_RC_NA");
    b.editor(autom, "SetpointAutom", "Setpoint", "TFrmAutomsSe");
    b.pair(autom, "OutputSignalAutom", "Output Signal", "WithTimeTag15", automs, "C_BO_TA",
           "Normal15", automs, "C_BO_NA");

    b.menu("ControlDirection1", "ToProtectionEquipment1", "To protection Equipment");
    b.editor("ToProtectionEquipment1", "GeneralCommand1", "General Command", "Tfrm_103_gen_cmd");

    b.menu("ControlDirection1", "ZEKB2", "ZEKB", F::Hidden);
    b.editor("ZEKB2", "SingleCommand1", "Single Command", "Tfrm_61850_ts_sc");
    b.editor("ZEKB2", "DoubleCommand1", "Double Command", "Tfrm_61850_ts_sc");
    b.editor("ZEKB2", "SetpointCommand1", "Setpoint Command", "Tfrm_61850_ts_se");
}

void servicesAndHelp(Builder &b)
{
    b.menu(nullptr, "Services1", "Services");
    b.editor("Services1", "Find1", "&Find", "TFrmSearch");
    b.editor("Services1", "PowerConsumption1", "&Power Consumption", "TFrmConsumo");
    b.action("Services1", "ModifyPassword1", "&Modify Password", F::Modal);
    b.action("Services1", "Download1", "&Download Conf.");
    b.action("Services1", "Linkwatch1", "Monitor &RTU");
    b.editor("Services1", "PlantDoc", "P&lant Doc.", "TFormGenPlantDoc", {}, F::Hidden);

    b.menu(nullptr, "Help1", "&Help");
    b.editor("Help1", "About1", "&About", "TFrmAbout", {}, F::Modal);
}

std::vector<MenuEntry> build()
{
    Builder b;
    fileAndPlant(b);
    monitorDirection(b);
    controlDirection(b);
    servicesAndHelp(b);
    return std::move(b.entries);
}

} // namespace

const std::vector<MenuEntry> &mainMenuEntries()
{
    static const std::vector<MenuEntry> entries = build();
    return entries;
}

const MenuEntry *findMenuEntry(const QString &name)
{
    static const QHash<QString, const MenuEntry *> byName = [] {
        QHash<QString, const MenuEntry *> map;
        for (const MenuEntry &e : mainMenuEntries())
            map.insert(QString::fromLatin1(e.name), &e);
        return map;
    }();
    return byName.value(name, nullptr);
}

} // namespace plantforge
