// Migration step 267.
#include "dbupgrade/upgrade/Upgrade267.h"

#include "dbupgrade/upgrade/MigrationSteps.h"
#include "dbupgrade/upgrade/UpgradeLog.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "schema/CentreDiagnosticTypes.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dbupgrade {

using platform::db::Connection;
using platform::db::Statement;

namespace {

constexpr int kFirstReserved = 200001;
constexpr int kLastReserved = 200064;
constexpr int kOldCentres = 3;
constexpr int kCentres = 6;
constexpr const char *kLetters[kOldCentres] = {"A", "B", "C"};

struct PointTable
{
    const char *table;
    const char *pointColumn;
};

const PointTable kMonitorTables[] = {
    {"SINGLEPOINTINFORMATION", "INDICESPI"},   {"DOUBLEPOINTINFORMATION", "INDICEDPI"},
    {"STEPPOSITIONINFORMATION", "INDICESTPI"}, {"BITSTRING32BIT", "INDICEBITS"},
    {"INTEGRATEDTOTALS", "INDICEIT"},          {"MEASUREDFLOATINGVALUE", "INDICEMFV"},
};

const PointTable kCommandTables[] = {
    {"SINGLECOMMAND", "INDICESC"},
    {"DOUBLECOMMAND", "INDICEDC"},
    {"REGULATINGSTEPCOMMAND", "INDICERSC"},
    {"SETPOINTCOMMAND", "INDICESPC"},
    {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT"},
};

std::string column(const char *prefix, int centre, const char *suffix = "")
{
    return std::string(prefix) + kLetters[centre] + suffix;
}

bool flag(const Statement &row, const std::string &name)
{
    return row.column(name).toBool();
}

int integer(const Statement &row, const std::string &name)
{
    return static_cast<int>(row.column(name).toInt());
}

// A column this schema does not give every point table (INTEGRATEDTOTALS has no data sets,
// MEASUREDNORMALIZEDVALUE no TipoPunto) reads as 0 rather than failing the step.
int optionalInteger(const Statement &row, const std::string &name)
{
    const int index = row.columnIndex(name);
    return index < 0 ? 0 : static_cast<int>(row.column(index).toInt());
}

bool reserved(long long n)
{
    return n >= kFirstReserved && n <= kLastReserved;
}

void transferMonitorPoints(Connection &plant)
{
    Statement update = plant.prepare(
        "UPDATE IEC_ADDR_LIST SET TREAT = ?, DATASET_ID = ? WHERE ID_PT = ? AND CENTRO = ?");
    for (const PointTable &t : kMonitorTables) {
        Statement rows = plant.prepare(std::string("SELECT * FROM ") + t.table);
        while (rows.step()) {
            const int point = integer(rows, t.pointColumn);
            for (int i = 0; i < kOldCentres; ++i) {
                int code = 0;
                if (flag(rows, column("CENTRO", i)))
                    code = !flag(rows, column("EVENTOCENTRO", i)) ? 1
                           : !flag(rows, column("SPONT", i))      ? 2
                                                                  : 5;
                update.reset();
                update.bindAll({code, optionalInteger(rows, column("DATASET_ID_", i)), point, i});
                update.step();
            }
        }
    }
}

// BRIX_M_ME.ID_PT -> bits 0-2 centre flags, bits 3-5 event flags; a later row replaces.
std::map<long long, int> serialMeasureMasks(Connection &plant)
{
    std::map<long long, int> masks;
    Statement rows = plant.prepare("SELECT * FROM BRIX_M_ME");
    while (rows.step()) {
        int mask = 0;
        for (int i = 0; i < kOldCentres; ++i) {
            if (flag(rows, column("CENTRO", i)))
                mask |= 1 << i;
            if (flag(rows, column("EVENTOCENTRO", i)))
                mask |= 1 << (i + 3);
        }
        masks[rows.column("ID_PT").toInt()] = mask;
    }
    return masks;
}

void transferNormalisedMeasures(Connection &plant, UpgradeLog &log)
{
    const std::map<long long, int> masks = serialMeasureMasks(plant);
    Statement update =
        plant.prepare("UPDATE IEC_ADDR_LIST SET TREAT = ?, DATASET_ID = ?, INVERT = ? "
                      "WHERE ID_PT = ? AND CENTRO = ?");
    Statement automation = plant.prepare("SELECT * FROM AUTOM_M_ME WHERE AUTOM_M_ME.ID_PT = ?");
    Statement iec61850 = plant.prepare("SELECT * FROM IEC61850_M_ME WHERE IEC61850_M_ME.ID_PT = ?");
    Statement rows = plant.prepare("SELECT * FROM MEASUREDNORMALIZEDVALUE");
    while (rows.step()) {
        const long long id = rows.column("ID").toInt();
        const int kind = optionalInteger(rows, "TipoPunto");
        std::array<int, kOldCentres> state{};
        std::array<bool, kOldCentres> spont{};
        for (int i = 0; i < kOldCentres; ++i) {
            state[i] = integer(rows, column("StatoCentro", i));
            spont[i] = flag(rows, column("Spont", i));
        }
        if (kind == 10 || kind == 20) {
            Statement &source = kind == 10 ? automation : iec61850;
            source.reset();
            source.bind(1, id);
            const bool found = source.step();
            if (!found) {
                log.write("Measure " + std::to_string(id) + " has no row in " +
                          (kind == 10 ? "AUTOM_M_ME" : "IEC61850_M_ME") +
                          ": no centre receives it.\n");
            }
            for (int i = 0; i < kOldCentres; ++i) {
                state[i] = found && flag(source, column("Centro", i)) ? 1 : 0;
                spont[i] = found && flag(source, column("EventoCentro", i));
            }
        }
        const auto serial = masks.find(id);
        for (int i = 0; i < kOldCentres; ++i) {
            int code = state[i];
            if (serial != masks.end()) {
                code = (serial->second & (1 << i)) ? state[i] + 1 : 0;
                if ((serial->second & (1 << (i + 3))) && code == 1)
                    code = 4;
            }
            if (code >= 1 && spont[i])
                code += 3;
            update.reset();
            update.bindAll({code, optionalInteger(rows, column("DATASET_ID_", i)), 0,
                            integer(rows, "IndiceMNV"), i});
            update.step();
        }
    }
}

void transferCommands(Connection &plant)
{
    Statement update =
        plant.prepare("UPDATE IEC_ADDR_LIST SET TREAT = ? WHERE ID_PT = ? AND CENTRO = ?");
    for (const PointTable &t : kCommandTables) {
        Statement rows = plant.prepare(std::string("SELECT * FROM ") + t.table);
        while (rows.step()) {
            const int point = integer(rows, t.pointColumn);
            for (int i = 0; i < kOldCentres; ++i) {
                update.reset();
                update.bindAll({flag(rows, column("CENTRO", i)) ? 1 : 0, point, i});
                update.step();
            }
        }
    }
}

void transferRceSinglePoints(Connection &plant)
{
    Statement update =
        plant.prepare("UPDATE TS_RCE SET CENTROOPEN = ?, EVENTOOPEN = ? WHERE INDICESPI = ?");
    Statement rows = plant.prepare("SELECT * FROM TS_RCE");
    while (rows.step()) {
        int open = 0;
        int event = 0;
        for (int i = 0; i < kOldCentres; ++i) {
            if (flag(rows, column("CENTRO", i, "OPEN"))) {
                open |= 1 << i;
                if (flag(rows, column("EVENTOCENTRO", i, "OPEN")))
                    event |= 1 << i;
            }
        }
        update.reset();
        update.bindAll({open, event, integer(rows, "INDICESPI")});
        update.step();
    }
}

} // namespace

bool CheckCentrePorts(Connection &plant, UpgradeLog &log)
{
    bool ok = true;
    Statement rows = plant.prepare("SELECT A.PORT, B.CENTR_BIND FROM PARMS_104 AS A, "
                                   "PARMS_BIND_CENT AS B WHERE A.ID_PROT = B.ID_PROT");
    while (rows.step()) {
        if (rows.column(0).toInt() >= 3)
            continue;
        const long long centre = rows.column(1).toInt();
        const char *letter = centre == 1 ? "B" : centre == 2 ? "C" : "A";
        log.write(std::string("Centro ") + letter + " configurato su porta non più supportata.\n");
        ok = false;
    }
    return ok;
}

bool CheckReservedIndexes(Connection &plant, UpgradeLog &log)
{
    bool ok = true;
    std::set<long long> reported;
    const int protocolVersion = ReadProtocolVersion(plant);
    Statement timeTagged =
        plant.prepare("SELECT 1 FROM SINGLEPOINTINFORMATION WHERE WTT = TRUE AND INDICESPI = ?");
    Statement rows = plant.prepare("SELECT IEC_ADDR, AUTOM_INDX, ID_PT, CENTRO FROM IEC_ADDR_LIST "
                                   "ORDER BY IEC_ADDR, CENTRO");
    while (rows.step()) {
        const long long address = rows.column(0).toInt();
        const long long automation = rows.column(1).toInt();
        const long long point = rows.column(2).toInt();
        const long long centre = rows.column(3).toInt();
        if (reserved(automation) && centre == 0) {
            log.write("Indice d'automazione " + std::to_string(automation) +
                      " occupato, aggiornamento impossibile.\n");
            ok = false;
        }
        if (!reserved(address))
            continue;
        bool clashes = protocolVersion == 2;
        if (!clashes) {
            timeTagged.reset();
            timeTagged.bind(1, point);
            clashes = timeTagged.step();
        }
        if (clashes && reported.insert(address).second) {
            log.write("Indice IEC " + std::to_string(address) +
                      " occupato, aggiornamento impossibile.\n");
            ok = false;
        }
    }
    return ok;
}

void TransferCentreTreatments(Connection &plant, UpgradeLog &log)
{
    transferMonitorPoints(plant);
    transferNormalisedMeasures(plant, log);
    transferCommands(plant);
    transferRceSinglePoints(plant);
}

void AddCentresDToF(Connection &plant)
{
    struct CentreARow
    {
        long long point, kind, commonAddress, address, automation, dataset;
    };
    std::vector<CentreARow> centreA; // read whole first: the rows inserted below stay out
    {
        Statement identification =
            plant.prepare("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI ORDER BY rowid");
        if (!identification.step())
            throw platform::DbError("PARAMETRI_GENERALI has no row");
        const long long type = identification.column(0).toInt();
        Statement rows = plant.prepare("SELECT * FROM IEC_ADDR_LIST WHERE CENTRO = 0");
        while (rows.step()) {
            CentreARow r{rows.column("ID_PT").toInt(),      rows.column("TIPO_PT").toInt(),   0, 0,
                         rows.column("AUTOM_INDX").toInt(), rows.column("DATASET_ID").toInt()};
            if (type == 0 || type == 1)
                r.address = rows.column("IEC_ADDR").toInt();
            if (type == 1)
                r.commonAddress = rows.column("COMM_ADDR").toInt();
            centreA.push_back(r);
        }
    }
    Statement insert = plant.prepare(
        "INSERT INTO IEC_ADDR_LIST(ID_PT,CENTRO,TIPO_PT,COMM_ADDR,IEC_ADDR,AUTOM_INDX,DATASET_ID) "
        "VALUES (?,?,?,?,?,?,?)");
    for (const CentreARow &r : centreA) {
        for (int c = kOldCentres; c < kCentres; ++c) {
            insert.reset();
            insert.bindAll(
                {r.point, c, r.kind, r.commonAddress, r.address, r.automation, r.dataset});
            insert.step();
        }
    }

    Statement procedure = plant.prepare(
        "INSERT INTO CONF_PROC (CENTRO,EOI,SELECT_RESP,EXECUTE_RESP,TIME_SYNC_RESP,"
        "TIME_STAMP_CP56,BCKGRND_SCAN,SCAN_TIME,NOT_TAG_EVENT,TimeTaggedCommValidity,"
        "BufferReportDelay,ALLOW_SYNC,ALLOW_RESET) VALUES (?,1,1,2,0,1,0,30,0,10,200,1,1)");
    for (int c = kOldCentres + 1; c <= kCentres; ++c) {
        procedure.reset();
        procedure.bind(1, c);
        procedure.step();
    }

    Statement diagnostic = plant.prepare(
        "INSERT INTO TIPODIGITALIDIAGNOSTICA (TIPODIAGNOSTICA,DESCRIZIONE) VALUES (?,?)");
    for (const schema::CentreDiagnosticType &d : schema::CentreDToFDiagnosticTypes()) {
        diagnostic.reset();
        diagnostic.bindAll({d.code, d.description});
        diagnostic.step();
    }
}

void AddLoadSheddingPoints(Connection &plant)
{
    long long point = plant.scalar("SELECT MAX(ID_PT) AS MAXID FROM IEC_ADDR_LIST").toInt();
    std::array<long long, kCentres> commonAddress{};
    {
        Statement rows =
            plant.prepare("SELECT CENTRO, COMM_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = ?");
        rows.bind(1, point);
        while (rows.step()) {
            const long long centre = rows.column(0).toInt();
            // A row of a centre the plant cannot have gives no reference.
            if (centre >= 0 && centre < kCentres)
                commonAddress[centre] = rows.column(1).toInt();
        }
    }
    Statement address = plant.prepare(
        "INSERT INTO IEC_ADDR_LIST(ID_PT,CENTRO,COMM_ADDR,IEC_ADDR,AUTOM_INDX,DATASET_ID) "
        "VALUES (?,?,?,?,?,4)");
    Statement singlePoint = plant.prepare("INSERT INTO SINGLEPOINTINFORMATION"
                                          "(IndiceSPI,WTT,Descrizione,TipoPunto) "
                                          "VALUES (?,True,?,10)");
    for (int k = kFirstReserved; k <= kLastReserved; ++k) {
        ++point;
        for (int c = 0; c < kCentres; ++c) {
            address.reset();
            address.bindAll({point, c, commonAddress[c], k, k});
            address.step();
        }
        singlePoint.reset();
        singlePoint.bindAll({point, "Distacco carico " + std::to_string(k - kFirstReserved + 1)});
        singlePoint.step();
    }
}

bool Upgrade267(Databases &db, UpgradeLog &log)
{
    if (!CheckCentrePorts(db.plant, log))
        return false;
    if (!CheckReservedIndexes(db.plant, log))
        return false;
    RunStepRows(db, StepRows(267));
    TransferCentreTreatments(db.plant, log);
    AddCentresDToF(db.plant);
    AddLoadSheddingPoints(db.plant);
    return true;
}

} // namespace dbupgrade
