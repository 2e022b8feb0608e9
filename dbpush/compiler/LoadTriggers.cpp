// The logic block's parts for the centres' lines and the IEC 61850 network.
//
// Load trigger (22 bytes, one per ARMAMENTI_CFG row of a load, by centre, bitstring, CA, IOA)
//   0 1 centre + 1   1 1 17   2 4 BE32 running number of IDX_BITCMD_CARICO
//   6 4 IPv4 IP_LISTENER (invalid: FF FF FF FF)   10 2 BE16 CA   12 4 BE32 IOA   16 1 TYPE
//  17 5 AUT_ID_ANOMALIA in the automation single points (type, BE32 number)
// Network anomaly (20 bytes, one per ANOMALIA_RETE row)
//   0 4 IPv4 IP_LISTENER (invalid: FF FF FF FF)   4 2 BE16 CA
//   6 5 AUTID_SP_ANOM_RETE1, 11 5 AUTID_SP_ANOM_RETE2 (automation single points)
//  16 2 BE16 PERIODO   18 2 BE16 LATENZA
// Test-command pair (10 bytes): copy equations 7 / single point, 17 / bitstring output;
//   TC_TEST the automation single command, then the automation single point
// GOOSE record (290 bytes): NAME 65, STR_APPID 65, GOOSECONTROLBLOCK 65, MACADDRESS 19,
//   DESCRIZIONE 65 (zero-terminated texts), 279 BE32 CONFREV, 283 BE16 VLANID,
//   285 BE16 VLANPRIO, 287 BE16 APPID, 289 1 VLAN
// IED test signals (6 bytes): BE16 AUT_TS_43SD, BE16 AUT_TS_PROVA_RTU_EFF (exported single
//   points of the IED), BE16 AUT_TS_ALARM (automation single point)
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/LogicBlockPass.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using AutomationPoints = std::map<std::int32_t, LogicBlockPoints::AutomationPoint>;

LogicBlockPoints::AutomationPoint automationPoint(const AutomationPoints &table, std::int32_t key)
{
    const auto it = table.find(key);
    return it == table.end() ? LogicBlockPoints::AutomationPoint{} : it->second;
}

bool inTable(const AutomationPoints &table, std::int32_t key)
{
    return table.count(key) != 0;
}

// A zero-terminated text of a field of width bytes; a text that leaves no room for its zero
// is reported and left out.
void zeroText(LogicPass &pass, std::size_t at, const std::string &text, std::size_t width,
              const char *table, const std::string &row, const char *column)
{
    if (pass.ctx.problems.textFits(table, row, column, text, width - 1))
        pass.bytes.text(at, text, width - 1);
}

} // namespace

void CompileGooseOutput(LogicPass &pass)
{
    using namespace LogicLayout;
    const ParameterRow &p = pass.parameters;
    if (!p.present())
        return;
    zeroText(pass, kGoose, p.text("IED_NAME"), 65, "Parametri_Generali", "first row", "IED_NAME");
    zeroText(pass, kGoose + 65, p.text("AP_NAME"), 65, "Parametri_Generali", "first row",
             "AP_NAME");
    if (!p.flag("ENAB_GOOSE_OUT"))
        return;
    std::size_t count = 0;
    if (pass.ctx.db.hasTable("GOOSE_OUT_61850") && pass.ctx.db.hasTable("ARMAMENTI")) {
        platform::db::Statement s = pass.ctx.db.prepare(
            "SELECT G.* FROM GOOSE_OUT_61850 AS G WHERE G.GOOSECONTROLBLOCK IN (SELECT "
            "A.GOOSE_CONTROL_BLOCK FROM ARMAMENTI AS A WHERE A.ABIL_GOOSE = True) ORDER BY "
            "G.rowid");
        for (std::size_t j = 0; s.step(); ++j) {
            if (!pass.slot(j, kGooseSlots, "GOOSE_OUT_61850", "GOOSE records"))
                continue;
            const std::size_t r = kGooseRecords + kGooseSize * j;
            const std::string row = "ID = " + std::to_string(IntOf(s, "ID"));
            zeroText(pass, r, TextOf(s, "NAME"), 65, "GOOSE_OUT_61850", row, "NAME");
            zeroText(pass, r + 65, TextOf(s, "STR_APPID"), 65, "GOOSE_OUT_61850", row,
                     "STR_APPID");
            zeroText(pass, r + 195, TextOf(s, "MACADDRESS"), 19, "GOOSE_OUT_61850", row,
                     "MACADDRESS");
            zeroText(pass, r + 214, TextOf(s, "DESCRIZIONE"), 65, "GOOSE_OUT_61850", row,
                     "DESCRIZIONE");
            pass.bytes.be32(r + 279, static_cast<std::uint32_t>(IntOf(s, "CONFREV")));
            pass.bytes.be16(r + 283, static_cast<std::uint32_t>(IntOf(s, "VLANID")));
            pass.bytes.be16(r + 285, static_cast<std::uint32_t>(IntOf(s, "VLANPRIO")));
            pass.bytes.be16(r + 287, static_cast<std::uint32_t>(IntOf(s, "APPID")));
            pass.bytes.u8(r + 289, FlagOf(s, "VLAN") ? 1 : 0);
            zeroText(pass, r + 130, TextOf(s, "GOOSECONTROLBLOCK"), 65, "GOOSE_OUT_61850", row,
                     "GOOSECONTROLBLOCK");
            ++count;
        }
    }
    pass.bytes.be16(kGooseCount, static_cast<std::uint32_t>(count));
    if (count == 0)
        pass.ctx.problems.message("Goose out enabled but goose not configured\r\n");
}

void CompileTriggersAndAnomalies(LogicPass &pass)
{
    using namespace LogicLayout;
    const AutomationPoints &sp = pass.points.automationSinglePoints();
    platform::db::Connection &db = pass.ctx.db;
    if (db.hasTable("ARMAMENTI_CFG") && db.hasTable("ARMAMENTI")) {
        platform::db::Statement s = db.prepare(
            "SELECT C.IDX_BITCMD_CARICO, B.CENTR_BIND, C.IP_LISTENER, C.CA, C.IOA, C.TYPE, "
            "C.AUT_ID_ANOMALIA FROM ARMAMENTI_CFG AS C, PARMS_BIND_CENT AS B WHERE B.ID_PROT = "
            "C.CENTRO AND C.IDX_BITCMD_CARICO IN (SELECT I.ID_PT FROM IEC_ADDR_LIST AS I, "
            "ARMAMENTI AS A WHERE I.CENTRO = 0 AND I.AUTOM_INDX = A.OBJ_NUM_BITSTRING) ORDER BY "
            "B.CENTR_BIND, C.IDX_BITCMD_CARICO, C.CA, C.IOA, C.rowid");
        for (std::size_t j = 0; s.step(); ++j) {
            if (!pass.slot(j, kTriggerSlots, "ARMAMENTI_CFG", "load triggers"))
                continue;
            const std::size_t r = kTrigger + kTriggerSize * j;
            const std::int32_t centre = IntOf(s, "CENTR_BIND");
            pass.bytes.u8(r, static_cast<std::uint32_t>(centre + 1));
            pass.bytes.u8(r + 1, 17);
            pass.bytes.be32(r + 2, static_cast<std::uint32_t>(
                                       pass.points.numberOfId(IntOf(s, "IDX_BITCMD_CARICO"))));
            pass.bytes.ipv4(r + 6, TextOf(s, "IP_LISTENER"), false);
            pass.bytes.be16(r + 10, static_cast<std::uint32_t>(IntOf(s, "CA")));
            pass.bytes.be32(r + 12, static_cast<std::uint32_t>(IntOf(s, "IOA")));
            pass.bytes.u8(r + 16, static_cast<std::uint32_t>(IntOf(s, "TYPE")));
            const std::int32_t alarm = IntOf(s, "AUT_ID_ANOMALIA");
            if (alarm > 0 && !inTable(sp, alarm)) {
                pass.ctx.problems.message("Center " + std::to_string(centre) +
                                          ": Alarm for load bad configured.\r\n");
            } else {
                const auto a = automationPoint(sp, alarm);
                pass.bytes.ref(r + 17, a.type, a.number);
            }
        }
    }
    if (db.hasTable("ANOMALIA_RETE")) {
        platform::db::Statement s = db.prepare("SELECT * FROM ANOMALIA_RETE ORDER BY rowid");
        for (std::size_t j = 0; s.step(); ++j) {
            if (!pass.slot(j, kAnomalySlots, "ANOMALIA_RETE", "network anomalies"))
                continue;
            const std::size_t r = kAnomaly + kAnomalySize * j;
            const std::int32_t one = IntOf(s, "AUTID_SP_ANOM_RETE1");
            const std::int32_t two = IntOf(s, "AUTID_SP_ANOM_RETE2");
            if ((one > 0 && !inTable(sp, one)) || (two > 0 && !inTable(sp, two))) {
                pass.ctx.problems.message("Ethernet Anomaly number " + std::to_string(j + 1) +
                                          " bad configured.\r\n");
            } else {
                const auto a = automationPoint(sp, one), b = automationPoint(sp, two);
                pass.bytes.ref(r + 6, a.type, a.number);
                pass.bytes.ref(r + 11, b.type, b.number);
            }
            pass.bytes.ipv4(r, TextOf(s, "IP_LISTENER"), false);
            pass.bytes.be16(r + 4, static_cast<std::uint32_t>(IntOf(s, "CA")));
            pass.bytes.be16(r + 16, static_cast<std::uint32_t>(IntOf(s, "PERIODO")));
            pass.bytes.be16(r + 18, static_cast<std::uint32_t>(IntOf(s, "LATENZA")));
        }
    }
}

void CompileTestCommands(LogicPass &pass)
{
    using namespace LogicLayout;
    std::size_t j = 0;
    for (const auto &[single, output] : pass.copyMap) {
        // A copy equation left out of the block would be an automation the RTU never runs.
        if (j == kCopyPairSlots) {
            pass.ctx.problems.report("BOOLEAN_EXPRESSIONS", "all rows",
                                     "more copy equations than the " +
                                         std::to_string(kCopyPairSlots) +
                                         " test-command pairs of the automation logic block");
            break;
        }
        const std::size_t r = kCopyPair + kPairSize * j++;
        pass.bytes.ref(r, 7, single);
        pass.bytes.ref(r + 5, 17, output);
    }
    const AutomationPoints &sp = pass.points.automationSinglePoints();
    const AutomationPoints &sc = pass.points.automationSingleCommands();
    if (!pass.ctx.db.hasTable("TC_TEST"))
        return;
    platform::db::Statement s = pass.ctx.db.prepare("SELECT * FROM TC_TEST ORDER BY rowid");
    for (std::size_t k = 0; s.step(); ++k) {
        if (!pass.slot(k, kTestPairSlots, "TC_TEST", "test commands"))
            continue;
        const std::size_t r = kTestPair + kPairSize * k;
        const std::int32_t command = IntOf(s, "AUTOM_INDEX_TC");
        const std::int32_t point = IntOf(s, "AUTOM_INDEX_SP");
        if (!inTable(sp, point) && !inTable(sc, command)) {
            pass.ctx.problems.message("Test Command number " + std::to_string(k + 1) +
                                      " bad configured.\r\n");
            continue;
        }
        const auto c = automationPoint(sc, command), p = automationPoint(sp, point);
        pass.bytes.ref(r, c.type, c.number);
        pass.bytes.ref(r + 5, p.type, p.number);
    }
}

void CompileTest61850(LogicPass &pass)
{
    using namespace LogicLayout;
    const ParameterRow &p = pass.parameters;
    const AutomationPoints &sp = pass.points.automationSinglePoints();
    const std::int32_t test = p.integer("AUT_CMD_TEST_61850");
    const std::int32_t t = pass.results.testLoadPoint;
    pass.bytes.be32(kTest61850 + 4, static_cast<std::uint32_t>(p.integer("TMO_TPP_61850")));
    pass.bytes.be16(kTest61850, static_cast<std::uint32_t>(t));
    const std::int32_t executed = p.integer("AUT_TS_PROVA_ESE_61850");
    if (executed > 0 && inTable(sp, executed))
        pass.bytes.be16(kTest61850 + 2, static_cast<std::uint32_t>(sp.at(executed).number));
    if (test > 0 && t == 0)
        pass.ctx.problems.message("Test Command IEC61850 bad configured.\r\n");
    if (!pass.ctx.db.hasTable("FRONTEND_61850") || !pass.ctx.db.hasTable("RCB_LIST"))
        return;
    platform::db::Statement s = pass.ctx.db.prepare(
        "SELECT F.* FROM FRONTEND_61850 AS F WHERE EXISTS (SELECT 1 FROM RCB_LIST AS R WHERE "
        "R.IED_ID = F.ID) ORDER BY F.ID");
    bool complete = false;
    for (std::size_t j = 0; s.step(); ++j) {
        if (!pass.slot(j, kIedSignalSlots, "FRONTEND_61850", "IEDs with test signals"))
            continue;
        const std::size_t r = kIedSignal + kIedSignalSize * j;
        const std::int32_t ied = IntOf(s, "ID");
        const std::int32_t sd = IntOf(s, "AUT_TS_43SD");
        const std::int32_t eff = IntOf(s, "AUT_TS_PROVA_RTU_EFF");
        const std::int32_t alarm = IntOf(s, "AUT_TS_ALARM");
        const std::int32_t a = sd > 0 ? pass.points.exportedSinglePoint(sd, ied) : 0;
        const std::int32_t b = eff > 0 ? pass.points.exportedSinglePoint(eff, ied) : 0;
        pass.bytes.be16(r, static_cast<std::uint32_t>(a));
        pass.bytes.be16(r + 2, static_cast<std::uint32_t>(b));
        if (alarm > 0 && inTable(sp, alarm))
            pass.bytes.be16(r + 4, static_cast<std::uint32_t>(sp.at(alarm).number));
        if ((a > 0) != (b > 0))
            pass.ctx.problems.message("Test Command IEC61850: Telesignals bad configured for IED " +
                                      TextOf(s, "IED_NAME") + ".\r\n");
        if (a > 0 && b > 0)
            complete = true;
    }
    if (t > 0 && !complete)
        pass.ctx.problems.message("Test Command IEC61850: Telesignals bad configured.\r\n");
}

void ReadGooseOutput(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    records.gooseIedName = b.text(kGoose, 65, "GOOSE IED name");
    records.gooseAccessPoint = b.text(kGoose + 65, 65, "GOOSE access point");
    const std::size_t count = SlotCount(b, kGooseCount, 2, kGooseSlots, "GOOSE count");
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t r = kGooseRecords + kGooseSize * g;
        GooseOutputRecord o;
        o.name = b.text(r, 65, "NAME");
        o.strAppId = b.text(r + 65, 65, "STR_APPID");
        o.controlBlock = b.text(r + 130, 65, "GOOSECONTROLBLOCK");
        o.mac = b.text(r + 195, 19, "MACADDRESS");
        o.description = b.text(r + 214, 65, "DESCRIZIONE");
        o.confRev = b.be32(r + 279, "CONFREV");
        o.vlanId = b.be16(r + 283, "VLANID");
        o.vlanPriority = b.be16(r + 285, "VLANPRIO");
        o.appId = b.be16(r + 287, "APPID");
        o.vlan = b.u8(r + 289, "VLAN");
        records.goose.push_back(std::move(o));
    }
}

void ReadTriggersAndAnomalies(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    for (std::size_t t = 0; t < kTriggerSlots; ++t) {
        const std::size_t r = kTrigger + kTriggerSize * t;
        LoadTriggerRecord trigger;
        trigger.centre = b.u8(r, "trigger centre");
        if (trigger.centre == 0)
            continue;
        trigger.bitstring = b.be32(r + 2, "IDX_BITCMD_CARICO");
        trigger.listener = b.ipv4(r + 6, "IP_LISTENER");
        trigger.ca = b.be16(r + 10, "trigger CA");
        trigger.ioa = b.be32(r + 12, "trigger IOA");
        trigger.type = b.u8(r + 16, "trigger TYPE");
        trigger.anomaly = b.ref(r + 17, "AUT_ID_ANOMALIA");
        records.triggers.push_back(std::move(trigger));
    }
    for (std::size_t a = 0; a < kAnomalySlots; ++a) {
        const std::size_t r = kAnomaly + kAnomalySize * a;
        if (b.be32(r, "anomaly IP_LISTENER") == 0)
            continue;
        NetworkAnomalyRecord anomaly;
        anomaly.listener = b.ipv4(r, "anomaly IP_LISTENER");
        anomaly.ca = b.be16(r + 4, "anomaly CA");
        anomaly.first = b.ref(r + 6, "AUTID_SP_ANOM_RETE1");
        anomaly.second = b.ref(r + 11, "AUTID_SP_ANOM_RETE2");
        anomaly.period = b.be16(r + 16, "PERIODO");
        anomaly.latency = b.be16(r + 18, "LATENZA");
        records.anomalies.push_back(std::move(anomaly));
    }
}

void ReadTestCommands(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    for (std::size_t k = 0; k < kCopyPairSlots; ++k) {
        const std::size_t r = kCopyPair + kPairSize * k;
        records.copyPairs[k] = {b.ref(r, "copy pair"), b.ref(r + 5, "copy pair")};
    }
    for (std::size_t k = 0; k < kTestPairSlots; ++k) {
        const std::size_t r = kTestPair + kPairSize * k;
        records.testPairs[k] = {b.ref(r, "test command"), b.ref(r + 5, "test command point")};
    }
}

void ReadTest61850(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    records.test61850Command = b.be16(kTest61850, "IEC 61850 test command");
    records.test61850Executed = b.be16(kTest61850 + 2, "IEC 61850 test executed point");
    records.test61850Timeout = b.be32(kTest61850 + 4, "TMO_TPP_61850");
    for (std::size_t c = 0; c < kIedSignalSlots; ++c) {
        const std::size_t r = kIedSignal + kIedSignalSize * c;
        records.iedSignals[c] = {b.be16(r, "AUT_TS_43SD"), b.be16(r + 2, "AUT_TS_PROVA_RTU_EFF"),
                                 b.be16(r + 4, "AUT_TS_ALARM")};
    }
}

} // namespace dbpush
