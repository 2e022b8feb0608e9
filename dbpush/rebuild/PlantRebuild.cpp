// The plant rebuild driver.
#include "dbpush/rebuild/PlantRebuild.h"

#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/CSingleCommandFollowUp.h"
#include "dbpush/points/CSinglePointCalcStd.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/MonitorPointTables.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/LinePointRecords.h"
#include "dbpush/rebuild/PlantTableRestore.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/core/Error.h"
#include "platform/core/Notice.h"
#include "platform/db/Connection.h"
#include "platform/db/KeptStatements.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "plant/PointKinds.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace dbpush {

namespace {

// Cell-record places of the 84 card entries (kind, position) and their 24-byte blocks.
constexpr std::size_t kCardEntries = 10;
constexpr std::size_t kCardBlocks = 178;
constexpr std::size_t kCardCount = 84;
constexpr std::size_t kCardBlockSize = 24;
constexpr int kSubracks = 16;
// The cell flags byte and its CPU redundancy bit; the CPU's kind and its slot in the main rack.
constexpr std::size_t kCellFlags = 4;
constexpr std::uint8_t kCpuRedundancy = 0x20;
constexpr int kCpuKind = 1;
constexpr int kFirstCpuSlot = CellRecord::kLastCardSlot + 1;

// The lines of a notice's text, without their line ends or empty lines.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Thrown at a step that reports failure: the rebuild stops and rolls back. notRestored: what
// of the image the plant would lack, one line each; without any, the step's own warnings (and
// the notices shown on the way) say why it stopped.
struct StepFailed
{
    std::string what;
    std::vector<std::string> notRestored;
    std::vector<std::string> warnings;
};

void require(bool ok, const char *step)
{
    if (!ok)
        throw StepFailed{step};
}

// As require, for a restore that logs what it skipped: the box names it. A restore that stopped
// without skipping anything gives its reason among the warnings it logged from `from` on.
void requireRestored(bool ok, const char *step, const RestoreLog &log, std::size_t from)
{
    if (ok)
        return;
    if (!log.skippedTexts.empty())
        throw StepFailed{step, log.skippedTexts};
    throw StepFailed{step, {}, {log.messages.begin() + std::ptrdiff_t(from), log.messages.end()}};
}

// The parameter table of a kind byte whose card block holds no setting: the card gets a row of
// its key alone, which its form and its diagnostic points expect (the Yorvel card's is the
// Velmar table's). The double Elkan card (18) gives its companion in the next slot one too.
const char *keyRowTable(int kind)
{
    switch (kind) {
    case 1: return "ParametriScheda_GruppoIlvar";
    case 3: return "ParametriScheda_GruppoHaspel";
    case 4: return "ParametriScheda_GruppoFirket";
    case 5:
    case 18: return "ParametriScheda_GruppoElkanC";
    case 7: return "ParametriScheda_GruppoPirsal";
    case 10: return "ParametriScheda_GruppoDunsel";
    case 11: return "ParametriScheda_GruppoSallem";
    case 12: return "ParametriScheda_GruppoQuiben";
    case 14: return "ParametriScheda_GruppoGoltan";
    case 21: return "ParametriScheda_GruppoVelmar";
    default: return nullptr;
    }
}

// Whether every card of the cell records has its slot in the small rack, the RTU's only rack,
// whose card slots end at slot 2 (the CPU sits in slot 3). An image that is no small RTU's may
// put cards up to slot 6 and in subracks (an XML configuration does): its plant gets the racks
// that have their slots.
bool cardsFitTheSmallRack(const ImageReadBack &image)
{
    for (const std::vector<std::uint8_t> &record : image.cells) {
        if (record.size() < kCardEntries + 2 * kCardCount)
            continue;
        for (std::size_t i = 0; i < kCardCount; ++i) {
            const int kind = record[kCardEntries + 2 * i];
            const int position = record[kCardEntries + 2 * i + 1];
            if (kind == 0)
                continue;
            if (SubrackOfPosition(position) != 0)
                return false;
            int last = SlotOfPosition(0, position);
            for (const RestoredCardKind &r : RestoredCardKinds())
                if (r.kindByte == kind && r.nextSlotType != 0)
                    ++last; // its second half in the next slot
            if (last > CellRecord::kLastSmallRtuCardSlot)
                return false;
        }
    }
    return true;
}

void StoreKeyRow(platform::db::Connection &db, const char *table, int card)
{
    if (card == 0)
        return;
    db.execute(std::string("INSERT INTO [") + table + "] (Id_scheda) SELECT ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM [" + table + "] WHERE Id_scheda = ?)",
               {card, card});
}

// The parameter rows of the cards of one cell, from their card blocks.
void StoreCellCardParameters(platform::db::Connection &db, const RestoreCards &cards, int cell,
                             std::span<const std::uint8_t> record)
{
    // The CPUs of the main rack take no entry, but their diagnostic points keep their flags in
    // the CPU's row: the first CPU's, and the second's where the cell has CPU redundancy.
    StoreKeyRow(db, keyRowTable(kCpuKind), cards.cardAt(cell, SlotPosition(0, kFirstCpuSlot)));
    if (record[kCellFlags] & kCpuRedundancy)
        StoreKeyRow(db, keyRowTable(kCpuKind),
                    cards.cardAt(cell, SlotPosition(0, kFirstCpuSlot + 1)));
    for (std::size_t i = 0; i < kCardCount; ++i) {
        const int kind = record[kCardEntries + 2 * i];
        const int position = record[kCardEntries + 2 * i + 1];
        if (kind == 0)
            continue;
        if (const char *table = keyRowTable(kind)) {
            StoreKeyRow(db, table, cards.cardAt(cell, position));
            if (kind == 18)
                StoreKeyRow(db, table, cards.cardAfter(cell, position));
        }
        StoreEthernetCardRows(db, kind, cards.cardAt(cell, position),
                              cards.cardAfter(cell, position));
        if (!BlockHoldsCardParameters(kind))
            continue;
        const int card = cards.cardAt(cell, position);
        require(card != 0, "card parameters: a card of the cell record is not in Equipaggiamento");
        const auto block = record.subspan(kCardBlocks + kCardBlockSize * i, kCardBlockSize);
        require(StoreCardParameters(db, kind, card, block), "card parameters");
    }
}

} // namespace

// What the steps of one rebuild share.
struct RebuildRun
{
    platform::db::Connection &db;
    const ImageReadBack &image;
    const std::string &csvName;
    PointIndexRegistry &registry;
    RestoreLog &log;
    RebuildMaps maps;
    PlantTableRestore tables{db, image, maps};
    AutomationKeys keys;
    BoardRestoreContext boards{db};
    std::optional<RestoreCards> cards;
    bool smallRack = false;
};

namespace {

void RestoreAddressTable(RebuildRun &run)
{
    run.tables.RestoreIecAddressList();
}

void RestoreDatasetTable(RebuildRun &run)
{
    run.tables.RestoreDatasetList();
}

void RestoreMonitorAndCommandTables(RebuildRun &run)
{
    std::map<std::uint32_t, std::uint32_t> treatments;
    MonitorRestoreLinks monitor{&run.keys, &run.maps.diagnosticCodes, &treatments};
    std::size_t from = run.log.messages.size();
    requireRestored(
        RestoreMonitorPointTables(run.db, run.image.pointTables, run.registry, run.log, monitor),
        "monitor point tables", run.log, from);
    for (const auto &[number, word] : treatments)
        run.boards.measuredValueTreatments[static_cast<int>(number)] =
            static_cast<std::uint8_t>(word & 0xFF);

    CommandRestoreLinks commands;
    commands.automation = &run.keys;
    for (const auto &[zone, entry] : run.maps.zones)
        if (zone >= 0 && zone < static_cast<int>(commands.zoneSinglePoints.size()))
            commands.zoneSinglePoints[static_cast<std::size_t>(zone)] = entry.singlePoint;
    if (!run.image.cells.empty())
        commands.cellRecord = run.image.cells.front();
    // The follow-ups of the sequence activations sit among the automation tables.
    const PointTable *followUps = nullptr;
    for (const PointTable &table : run.image.automationTables)
        if (table.typeCode == CSingleCommandFollowUp::kCode)
            followUps = &table;
    from = run.log.messages.size();
    requireRestored(RestoreCommandPointTables(run.db, run.image.pointTables, run.registry, run.log,
                                              commands, followUps),
                    "command point tables", run.log, from);
}

void RestoreCalculatedPoints(RebuildRun &run)
{
    for (const PointTable &table : run.image.automationTables) {
        if (table.typeCode != CSinglePointCalcStd::kTableCode)
            continue;
        CSinglePointCalcStd calculated(run.db);
        const std::size_t from = run.log.messages.size();
        requireRestored(calculated.ReadTable(table, run.log) &&
                            calculated.RestoreToDb(run.log, &run.keys),
                        "calculated points", run.log, from);
    }
}

void RestoreBoardBlobs(RebuildRun &run)
{
    run.boards.linePointRecords = ReadLinePointRecords(run.image.pointTables);
    run.tables.RestoreBoards(run.boards);
    for (const std::string &m : run.boards.messages)
        run.log.warn(m);
    // A plant without a board, a line or an alarm the image holds is not the image's plant.
    if (!run.boards.unrestored.empty())
        throw StepFailed{"board blobs", run.boards.unrestored};
}

void RestoreEquationProgram(RebuildRun &run)
{
    require(run.tables.RestoreBooleanExpressions(), "boolean expressions");
}

void RestoreFrontEndTable(RebuildRun &run)
{
    run.tables.RestoreSoeFileParameters();
}

void RestoreLogicBlock(RebuildRun &run)
{
    if (run.image.logicRecords) // an older image carries no logic block
        run.tables.RestoreAutomationLogics(*run.image.logicRecords);
}

void RestoreIec61850Section(RebuildRun &run)
{
    run.tables.RestoreIec61850(run.image.iec61850Records);
}

constexpr SectionRestore kSectionRestores[] = {
    {"point tables", RestoreStep::Points, &RestoreMonitorAndCommandTables},
    {"automation tables", RestoreStep::Points, &RestoreCalculatedPoints},
    {"board blobs", RestoreStep::Boards, &RestoreBoardBlobs},
    {"automation logic block", RestoreStep::Logics, &RestoreLogicBlock},
    {"IEC 61850 section", RestoreStep::Logics, &RestoreIec61850Section},
    {"IEC address table", RestoreStep::Lookups, &RestoreAddressTable},
    {"dataset table", RestoreStep::Lookups, &RestoreDatasetTable},
    {"equation program", RestoreStep::Expressions, &RestoreEquationProgram},
    // Compiled from the centres' routes, which come back with the general block.
    {"routing table", std::nullopt, nullptr},
    // The SOE file parameters of the front ends.
    {"front-end table", RestoreStep::Expressions, &RestoreFrontEndTable},
    // Read with the board blobs, whose fault recorders they describe.
    {"oscillography descriptions", std::nullopt, nullptr},
};

// The image's sections of one step, in image order. A section without a row would be lost on
// the way back: that is a failure, not a silent skip.
void RestoreSections(RebuildRun &run, RestoreStep step)
{
    for (const std::string &name : run.image.sections) {
        const SectionRestore *row = FindSectionRestore(name);
        require(row != nullptr, "a section of the image has no restore");
        if (row->step == step)
            row->restore(run);
    }
}

// The plant-wide tables the general block holds, and the zones (after the address list).
void RestoreGeneralBlock(RebuildRun &run)
{
    const std::span<const std::uint8_t> block = run.image.general.bytes();
    platform::db::Connection &db = run.db;
    PlantTableRestore &tables = run.tables;
    tables.RestoreZones();

    CParametriIdentificazione identification(db);
    require(StoreFromImage(identification, block), "identification");
    CParametriGenerali general(db);
    require(StoreFromImage(general, block), "general parameters");
    run.smallRack = general.m_smallRtuImage && cardsFitTheSmallRack(run.image);
    if (general.m_smallRtuImage && !run.smallRack)
        db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_type = 1");
    tables.RestoreFileTransfer();
    tables.RestoreSntpParameters();
    tables.RestorePtpParameters();

    const GeneralBlockFields g = run.image.general.fields();
    db.execute("UPDATE PARAMETRI_GENERALI SET INITSPONT = ?",
               {g.flag(GeneralBlock::kInitSpontBit)});
    db.execute("UPDATE PARAMETRI_GENERALI SET TIPO_IDENTIFICAZIONE = ?",
               {g.flag(GeneralBlock::kIdentificationTwoBit)   ? 2
                : g.flag(GeneralBlock::kIdentificationOneBit) ? 1
                                                              : 0});
    if (!run.csvName.empty())
        db.execute("UPDATE PARAMETRI_GENERALI SET CSV_Name = ?", {run.csvName});
    db.execute("UPDATE PARAMETRI_GENERALI SET Sync_lose_int = ?",
               {int(g.syncLose)});

    tables.RestoreUserAccounts();
    tables.RestoreAddressStructure();
    tables.RestoreIec101Lines();
    tables.RestoreIec104Lines();
    tables.RestoreProcedureOptions();
    tables.RestoreCentreRouting();
    tables.RestoreCauseLength();
    CComunications comunications(db);
    require(StoreFromImage(comunications, block), "communications");
    tables.RestoreEthernetRoutes();
}

// The cells, their cards and the cards' parameter blocks.
void RestoreCellRecords(RebuildRun &run)
{
    platform::db::Connection &db = run.db;
    const ImageReadBack &image = run.image;
    CConfigHWCella cells;
    for (std::size_t i = 0; i < image.cells.size(); ++i)
        require(StoreFromImage(db, cells, image.cells[i], static_cast<int>(i) + 1, kSubracks),
                "cells");
    for (std::size_t i = 0; i < image.cells.size(); ++i) {
        const std::span<const std::uint8_t> record = image.cells[i];
        std::vector<std::string> unplaced;
        const bool stored = StoreCellCards(db, static_cast<int>(i) + 1,
                                           record.subspan(kCardEntries, 2 * kCardCount),
                                           record.subspan(kCardBlocks, kCardBlockSize * kCardCount),
                                           &unplaced);
        if (!unplaced.empty())
            throw StepFailed{"cards", unplaced};
        require(stored, "cards");
    }
    // A card the image puts in no slot cannot come back without taking another card's.
    const std::vector<std::string> unnamed =
        BoardRestore::UnnamedBlobs(image.cells, image.boardBlobs);
    if (!unnamed.empty())
        throw StepFailed{"board blobs", unnamed};
    run.cards.emplace(db);
    const RestoreCards &cards = *run.cards;
    run.boards.cardAt = [&cards](int cell, int position) { return cards.cardAt(cell, position); };
    for (std::size_t i = 0; i < image.cells.size(); ++i)
        StoreCellCardParameters(db, cards, static_cast<int>(i) + 1, image.cells[i]);
}

// What needs every point back: the file-transfer points and the smaller rack's CPU slot.
void RestoreAfterPoints(RebuildRun &run)
{
    run.tables.RestoreFileTransferPointIds("ID_PT_FileReady", PlantTableRestore::kFileReadyCodes);
    run.tables.RestoreFileTransferPointIds("ID_PT_ComTrade", PlantTableRestore::kComtradeCodes);
    // The smaller rack holds its CPU in slot 3. The card is found by its type and its slot, not
    // by a row number the rebuild happened to give it.
    if (run.smallRack)
        run.db.execute("UPDATE Equipaggiamento SET Postocarta = 3 WHERE idTipoScheda = 1 AND "
                       "IndiceSubtelaio = 0 AND PostoCarta = ?",
                       {kFirstCpuSlot});
}

// The columns of a line table that name a point: by its index (the IEC 103 objects of
// measures, bitstrings, events and floating measures) or, in every other line table, by its ID.
struct PointColumns
{
    const char *prefix;
    int slots; // 0: one column named prefix
    bool byIndex;
};

PointColumns pointColumnsOf(std::string_view table)
{
    if (table == "ME_I_103")
        return {"ID_PT_", 6, true};
    if (table == "ME_II_103")
        return {"ID_PT_", 9, true};
    if (table == "BO_103")
        return {"ID_PT_", 3, true};
    if (table == "EPE_103" || table == "ME_NC_103")
        return {"ID_PT", 0, true};
    if (table == "DIGITALEDIAGNOSTICA")
        return {"INDICESPI", 0, false};
    return {"ID_PT", 0, false};
}

bool namedByLineTable(platform::db::Connection &db, const char *table, long long id,
                      long long index)
{
    const PointColumns c = pointColumnsOf(table);
    std::string where;
    for (int slot = c.slots == 0 ? 0 : 1; slot <= c.slots; ++slot) {
        if (!where.empty())
            where += " OR ";
        where += std::string("[") + c.prefix + (c.slots == 0 ? "" : std::to_string(slot)) +
                 "] = ?1";
    }
    return !db.scalar(std::string("SELECT 1 FROM [") + table + "] WHERE " + where + " LIMIT 1",
                      {c.byIndex ? index : id})
                .isNull();
}

// The setting columns that name a point by its ID: the Volpen line's alarm, and the scan and
// switch commands of the Elkan and Frenn cards' lines.
constexpr std::pair<const char *, const char *> kSettingPointColumns[] = {
    {"PARMS_VOLPEN", "ID_PT"},
    {"ParametriScheda_GruppoElkanC", "ID_TC_SCAN"},
    {"ParametriScheda_GruppoElkanC", "ID_TC_SW"},
    {"ParametriScheda_GruppoFrennETH", "ID_TC_SCAN"},
    {"ParametriScheda_GruppoFrennETH", "ID_TC_SW"},
};

// The points on a line that no line row of the rebuilt plant names: the card's blob did not
// list them (the XML library lists no such point on its card, a Pexolt card none of its set
// points), and the compile would leave them out or name them.
std::vector<UnplacedPoint> pointsOnNoLine(platform::db::Connection &db,
                                          const std::vector<ImageLinePoint> &points)
{
    std::vector<UnplacedPoint> lost;
    for (const ImageLinePoint &p : points) {
        const plant::PointKind *kind = plant::FindPointKind(p.kind);
        if (!kind)
            continue;
        const auto lose = [&](std::string why) {
            lost.push_back({p.number, p.description, kind->table, std::move(why)});
        };
        // The protection events and floating measures have no ID: their rows name the index.
        const bool noId = kind->code == plant::code::ProtectionEvent ||
                          kind->code == plant::code::MeasuredFloat;
        const platform::db::Value id =
            db.scalar(std::string("SELECT [") + (noId ? kind->keyColumn : "ID") + "] FROM [" +
                          kind->table + "] WHERE [" + kind->keyColumn + "] = ?",
                      {static_cast<long long>(p.number)});
        if (id.isNull()) {
            lose("its row is not in the plant");
            continue;
        }
        bool named = false;
        for (plant::Source source : {plant::Source::Serial, plant::Source::Iec103,
                                     plant::Source::AddressAlarm, plant::Source::Marlux})
            for (const char *table : kind->detailTablesOf(source))
                named = named || namedByLineTable(db, table, id.toInt(), p.number);
        // A diagnostic point of a communication card is the card's, on none of its lines.
        if (kind->code == plant::code::SinglePoint)
            named = named || namedByLineTable(db, "DIGITALEDIAGNOSTICA", id.toInt(), p.number);
        // The rows of a line's or card's own settings that name a point.
        for (const auto &[table, column] : kSettingPointColumns)
            named = named || !db.scalar(std::string("SELECT 1 FROM [") + table + "] WHERE [" +
                                            column + "] = ? LIMIT 1",
                                        {id.toInt()})
                                  .isNull();
        if (!named)
            lose("on a line of a communication card, but the image lists it on none of the "
                 "card's lines");
    }
    return lost;
}

// The line points of a current image on the cards whose blobs list every point of their lines,
// the Pexolt and QRNS cards (a Pexolt card lists no set point, so an image may hold one that no
// row gives back). The points of other cards' lines may also sit in the settings of a line, a
// remote or the card, which are not all looked at here.
std::vector<ImageLinePoint> pointsOnListingCards(RebuildRun &run,
                                                 std::span<const ImageTableEntry> pointTables)
{
    constexpr int kListingCards[] = {37, 40};
    std::vector<ImageLinePoint> out;
    // The card's type as its blob's restore left it (the cell record names a kind that several
    // card types share), read once per card.
    std::map<int, int> types;
    for (ImageLinePoint &p : ReadLinePoints(pointTables)) {
        const int card = run.cards ? run.cards->cardAt(p.cell, p.cardPosition) : 0;
        if (card == 0)
            continue;
        auto [type, fresh] = types.emplace(card, 0);
        if (fresh)
            type->second = static_cast<int>(
                run.db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = ?",
                              {card})
                    .toInt());
        const int kind = type->second;
        if (std::find(std::begin(kListingCards), std::end(kListingCards), kind) !=
            std::end(kListingCards))
            out.push_back(std::move(p));
    }
    return out;
}

// The lookups the point restores read first, then the general block and the cells, then each
// later step's sections in image order.
void Rebuild(platform::db::Connection &db, const ImageReadBack &image, const std::string &csvName,
             PointIndexRegistry &registry, RestoreLog &log, const PointName &pointName)
{
    RebuildRun run{db, image, csvName, registry, log};
    run.tables.ReadZoneTable();
    RestoreSections(run, RestoreStep::Lookups);
    RestoreGeneralBlock(run);
    RestoreCellRecords(run);
    for (RestoreStep step : {RestoreStep::Points, RestoreStep::Boards, RestoreStep::Expressions,
                             RestoreStep::Logics})
        RestoreSections(run, step);
    RestoreAfterPoints(run);
    // Every point of the image is back with its source rows, or the plant is not the image's.
    std::vector<UnplacedPoint> points = image.unplaced;
    const std::vector<ImageLinePoint> onLines =
        image.olderVariant ? image.onLines : pointsOnListingCards(run, image.pointTables);
    for (UnplacedPoint &p : pointsOnNoLine(db, onLines))
        points.push_back(std::move(p));
    // The build leaves out a point of a card that is not there, without a word.
    if (!run.cards || run.cards->cardAt(1, 0) == 0)
        points.insert(points.end(), image.onNoCard.begin(), image.onNoCard.end());
    std::vector<std::string> lost;
    for (const UnplacedPoint &p : points) {
        const std::string name = pointName ? pointName(p.number) : std::string();
        lost.push_back(p.text(name.empty() ? "point " + std::to_string(p.number) : name));
    }
    if (!lost.empty())
        throw StepFailed{"point tables", std::move(lost)};
}

} // namespace

std::span<const SectionRestore> SectionRestores()
{
    return kSectionRestores;
}

const SectionRestore *FindSectionRestore(std::string_view section)
{
    for (const SectionRestore &row : kSectionRestores)
        if (section == row.section)
            return &row;
    return nullptr;
}

int RebuildPlantFromImage(platform::db::Connection &db, const std::string &imagePath,
                          const std::string &csvName,
                          const std::function<void(const std::string &)> &log,
                          std::vector<std::string> *notRestored, const PointName &pointName)
{
    const auto tell = [&log](const std::string &line) {
        if (log)
            log(line);
    };
    // Every 169 names its reason where the user sees it: the staged plant's log goes with the
    // staged plant.
    const auto failed = [&](std::vector<std::string> reasons) {
        if (notRestored)
            *notRestored = std::move(reasons);
        return 169;
    };
    PointIndexRegistry registry;
    const ImageReadResult read = ReadImageFile(imagePath, PointKinds(), registry);
    if (!read) {
        tell(read.failure.detail);
        if (read.failure.message == 169)
            return failed({read.failure.detail});
        return read.failure.message;
    }
    for (const std::string &note : read.image->notes)
        tell(note);
    RestoreLog restoreLog;
    // A store that refuses its row says why in a notice of its own and returns false; the
    // notice is still shown, and its text is kept for the 169.
    std::vector<std::string> shown;
    const platform::NoticeEdge *listener = nullptr;
    const platform::NoticeEdge listen([&shown, &listener](const platform::Notice &notice) {
        for (const std::string &line : linesOf(notice.text))
            shown.push_back(line);
        return listener->passOn(notice);
    });
    listener = &listen;
    try {
        // The restores run the same statements for every point and card.
        const platform::db::KeptStatements kept(db);
        platform::db::Transaction transaction(db);
        Rebuild(db, *read.image, csvName, registry, restoreLog, pointName);
        transaction.commit();
    } catch (const StepFailed &e) {
        for (const std::string &m : restoreLog.messages)
            tell(m);
        const std::string stopped = "The rebuild stopped at: " + e.what;
        tell(stopped);
        if (!e.notRestored.empty())
            return failed(e.notRestored);
        std::vector<std::string> reasons = e.warnings;
        reasons.insert(reasons.end(), shown.begin(), shown.end());
        reasons.push_back(stopped);
        return failed(std::move(reasons));
    } catch (const platform::Error &e) {
        for (const std::string &m : restoreLog.messages)
            tell(m);
        const std::string stopped = std::string("The rebuild stopped: ") + e.what();
        tell(stopped);
        std::vector<std::string> reasons = shown;
        reasons.push_back(stopped);
        return failed(std::move(reasons));
    }
    for (const std::string &m : restoreLog.messages)
        tell(m);
    return 0;
}

} // namespace dbpush
