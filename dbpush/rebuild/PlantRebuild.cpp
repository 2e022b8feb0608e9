// The plant rebuild driver.
#include "dbpush/rebuild/PlantRebuild.h"

#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/compiler/AutomationKeys.h"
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
#include "dbpush/rebuild/PlantTableRestore.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <span>

namespace dbpush {

namespace {

// Cell-record places of the 84 card entries (kind, position) and their 24-byte blocks.
constexpr std::size_t kCardEntries = 10;
constexpr std::size_t kCardBlocks = 178;
constexpr std::size_t kCardCount = 84;
constexpr std::size_t kCardBlockSize = 24;
constexpr int kSubracks = 16;

// Thrown at a step that reports failure: the rebuild stops and rolls back.
struct StepFailed
{
    std::string what;
};

void require(bool ok, const char *step)
{
    if (!ok)
        throw StepFailed{step};
}

// The parameter rows of the I/O cards of one cell, from their card blocks.
void StoreCardParameters(platform::db::Connection &db, const RestoreCards &cards, int cell,
                         std::span<const std::uint8_t> record)
{
    for (std::size_t i = 0; i < kCardCount; ++i) {
        const int kind = record[kCardEntries + 2 * i];
        if (kind != 6 && kind != 8 && kind != 9)
            continue;
        const int position = record[kCardEntries + 2 * i + 1];
        const int card = cards.cardAt(cell, position);
        require(card != 0, "card parameters: a card of the cell record is not in Equipaggiamento");
        const auto block = record.subspan(kCardBlocks + kCardBlockSize * i, kCardBlockSize);
        bool stored = false;
        if (kind == 6) {
            CDAOParametriScheda_GruppoRostig table;
            stored = StoreFromImage(db, table, card, block);
        } else if (kind == 8) {
            CDAOParametriScheda_GruppoVelmar table;
            stored = StoreFromImage(db, table, card, block);
        } else {
            CDAOParametriScheda_GruppoWistan table;
            stored = StoreFromImage(db, table, card, block);
        }
        require(stored, "card parameters");
    }
}

void RestorePointTables(platform::db::Connection &db, const ImageReadBack &image,
                        const RebuildMaps &maps, PointIndexRegistry &registry, AutomationKeys &keys,
                        BoardRestoreContext &boards, RestoreLog &log)
{
    std::map<std::uint32_t, std::uint32_t> treatments;
    MonitorRestoreLinks monitor{&keys, &maps.diagnosticCodes, &treatments};
    require(RestoreMonitorPointTables(db, image.pointTables, registry, log, monitor),
            "monitor point tables");
    for (const auto &[number, word] : treatments)
        boards.measuredValueTreatments[static_cast<int>(number)] =
            static_cast<std::uint8_t>(word & 0xFF);

    CommandRestoreLinks commands;
    commands.automation = &keys;
    for (const auto &[zone, entry] : maps.zones)
        if (zone >= 0 && zone < static_cast<int>(commands.zoneSinglePoints.size()))
            commands.zoneSinglePoints[static_cast<std::size_t>(zone)] = entry.singlePoint;
    if (!image.cells.empty())
        commands.cellRecord = image.cells.front();
    // The follow-ups of the sequence activations sit among the automation tables.
    const PointTable *followUps = nullptr;
    for (const PointTable &table : image.automationTables)
        if (table.typeCode == CSingleCommandFollowUp::kCode)
            followUps = &table;
    require(RestoreCommandPointTables(db, image.pointTables, registry, log, commands, followUps),
            "command point tables");

    for (const PointTable &table : image.automationTables) {
        if (table.typeCode != CSinglePointCalcStd::kTableCode)
            continue;
        CSinglePointCalcStd calculated(db);
        require(calculated.ReadTable(table, log) && calculated.RestoreToDb(log, &keys),
                "calculated points");
    }
}

void Rebuild(platform::db::Connection &db, const ImageReadBack &image, const std::string &csvName,
             PointIndexRegistry &registry, RestoreLog &log)
{
    const std::span<const std::uint8_t> block = image.general.bytes();
    RebuildMaps maps;
    PlantTableRestore tables(db, image, maps);
    tables.ReadZoneTable();
    tables.RestoreIecAddressList();
    tables.RestoreDatasetList();
    tables.RestoreZones();

    CParametriIdentificazione identification(db);
    require(StoreFromImage(identification, block), "identification");
    CParametriGenerali general(db);
    require(StoreFromImage(general, block), "general parameters");
    tables.RestoreFileTransfer();
    tables.RestoreSntpParameters();
    tables.RestorePtpParameters();

    const GeneralBlock &g = image.general;
    db.execute("UPDATE PARAMETRI_GENERALI SET INITSPONT = ?",
               {g.flag(GeneralBlock::kInitSpontBit)});
    db.execute("UPDATE PARAMETRI_GENERALI SET TIPO_IDENTIFICAZIONE = ?",
               {g.flag(GeneralBlock::kIdentificationTwoBit)   ? 2
                : g.flag(GeneralBlock::kIdentificationOneBit) ? 1
                                                              : 0});
    if (!csvName.empty())
        db.execute("UPDATE PARAMETRI_GENERALI SET CSV_Name = ?", {csvName});
    db.execute("UPDATE PARAMETRI_GENERALI SET Sync_lose_int = ?",
               {g.be16(GeneralBlock::kSyncLose)});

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

    CConfigHWCella cells;
    for (std::size_t i = 0; i < image.cells.size(); ++i)
        require(StoreFromImage(db, cells, image.cells[i], static_cast<int>(i) + 1, kSubracks),
                "cells");
    for (std::size_t i = 0; i < image.cells.size(); ++i) {
        const std::span<const std::uint8_t> record = image.cells[i];
        require(StoreCellCards(db, static_cast<int>(i) + 1,
                               record.subspan(kCardEntries, 2 * kCardCount),
                               record.subspan(kCardBlocks, kCardBlockSize * kCardCount)),
                "cards");
    }
    BoardRestoreContext boards{db};
    boards.osc = image.osc;
    tables.StoreCpuSlotCards(boards, general.m_smallRtuImage);
    const RestoreCards cards(db);
    for (std::size_t i = 0; i < image.cells.size(); ++i)
        StoreCardParameters(db, cards, static_cast<int>(i) + 1, image.cells[i]);

    AutomationKeys keys;
    RestorePointTables(db, image, maps, registry, keys, boards, log);
    tables.RestoreBoards(boards);
    for (const std::string &m : boards.messages)
        log.warn(m);
    require(tables.RestoreBooleanExpressions(), "boolean expressions");
    tables.RestoreSoeFileParameters();
    if (image.logicRecords) // an older image carries no logic block
        tables.RestoreAutomationLogics(*image.logicRecords);
    tables.RestoreIec61850(image.iec61850Records);
    tables.RestoreFileTransferPointIds("ID_PT_FileReady", PlantTableRestore::kFileReadyCodes);
    tables.RestoreFileTransferPointIds("ID_PT_ComTrade", PlantTableRestore::kComtradeCodes);

    // The smaller rack holds its CPU in slot 3. The card is found by its type, not by a row
    // number the rebuild happened to give it.
    if (general.m_smallRtuImage)
        db.execute("UPDATE Equipaggiamento SET Postocarta = 3 WHERE idTipoScheda = 1");
}

} // namespace

int RebuildPlantFromImage(platform::db::Connection &db, const std::string &imagePath,
                          const std::string &csvName,
                          const std::function<void(const std::string &)> &log)
{
    const auto tell = [&log](const std::string &line) {
        if (log)
            log(line);
    };
    PointIndexRegistry registry;
    const ImageReadResult read = ReadImageFile(imagePath, PointKinds(), registry);
    if (!read) {
        tell(read.failure.detail);
        return read.failure.message;
    }
    for (const std::string &note : read.image->notes)
        tell(note);
    RestoreLog restoreLog;
    try {
        platform::db::Transaction transaction(db);
        Rebuild(db, *read.image, csvName, registry, restoreLog);
        transaction.commit();
    } catch (const StepFailed &e) {
        for (const std::string &m : restoreLog.messages)
            tell(m);
        tell("The rebuild stopped at: " + e.what);
        return 169;
    } catch (const platform::Error &e) {
        for (const std::string &m : restoreLog.messages)
            tell(m);
        tell(std::string("The rebuild stopped: ") + e.what());
        return 169;
    }
    for (const std::string &m : restoreLog.messages)
        tell(m);
    return 0;
}

} // namespace dbpush
