// The one compile object of dbpush: opens a plant database, refuses one of another product,
// derives the file names, compiles the plant into the image sections and writes them in order.
// The sections after the general block and the cell records are one list of entries in image
// order (ImageSectionList.cpp); each entry's maker gives the section that compiles, writes and
// reads its bytes.
#pragma once

#include "dbpush/compiler/AutomationKeys.h"
#include "image/CCrc16.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockData.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class ByteReader;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

class CConfElkan;
class CConfigHWCella;
class CEquipaggiamento;
class CParametriGenerali;
class CParametriIdentificazione;

class CRtuConfDb
{
public:
    // programFolder is the folder of the running program (its fixed sibling folders are
    // resolved against it); standIns replace the sections of single entries (tests).
    explicit CRtuConfDb(std::filesystem::path programFolder, SectionFactories standIns = {});
    ~CRtuConfDb();
    CRtuConfDb(const CRtuConfDb &) = delete;
    CRtuConfDb &operator=(const CRtuConfDb &) = delete;

    // Session.
    void SetDatabasePath(const std::string &path);
    void PrepareOpenA() {}
    void PrepareOpenB() {}
    void PrepareOpenC() {}
    bool OpenDatabase();
    // 1 when the plant was loaded, 0 when it was refused.
    std::uint8_t LoadPlant();
    void ReleaseTables();
    void CloseDatabase();
    bool isOpen() const;
    // The open plant database (null when none is): the shell works on the same connection, so
    // an opening reads the plant's schema once.
    platform::db::Connection *connection() { return isOpen() ? m_db.get() : nullptr; }

    // Derived names: (folder, file name).
    std::pair<std::string, std::string> GetBinFileName() const;
    std::pair<std::string, std::string> GetTgzFileName() const;
    std::pair<std::string, std::string> GetPackageFileName() const;
    const std::string &databasePath() const { return m_databasePath; }
    const std::string &logPath() const { return m_logPath; }
    const std::string &imagePath() const { return m_imagePath; }
    const std::string &headerImagePath() const { return m_headerImagePath; }
    const std::string &packagePath() const { return m_packagePath; }
    const std::string &plantsFolder() const { return m_plantsFolder; }
    const std::string &templatePath() const { return m_templatePath; }
    const std::string &folder61850() const { return m_folder61850; }
    const std::string &transferPackagePath() const { return m_transferPackagePath; }

    void SetCommandState(int state) { m_commandState = state; }
    int GetCommandState() const { return m_commandState; }
    int cellIndex() const { return m_cellIndex; }
    void setCellIndex(int cell) { m_cellIndex = cell; }
    // NumCelle of the loaded plant (the shell asks for the cell when it is above 1).
    int GetNumCelle() const { return m_numCelle; }

    // Compile (needs a successful LoadPlant): false when it stopped before its end. Problems
    // in the plant data land in CompileMessageList(); a run is good only when it stays empty.
    bool Compile();
    bool CompilePointTables(int cell);
    void StoreCellAreaSize();

    // The image, sections 0-13, in memory: without the CRC trailer. Empty when nothing was
    // compiled. Consumes the compile (a second image needs a new compile).
    std::vector<std::uint8_t> WriteImage(bool withHeader);

    // The read half: makes every entry's section afresh and reads its bytes of an image, in
    // image order, from in (positioned after the cell records), checked against block, the
    // image's general block. A section that does not fit throws platform::FormatError.
    // Returns the sections, in list order, holding what they read.
    std::vector<std::unique_ptr<ImageSection>> ReadSections(const GeneralBlock &block,
                                                            platform::ByteReader &in,
                                                            PointIndexRegistry &registry);
    // The same road for a reader that compiles nothing (the plant rebuild): the program's own
    // sections, or standIns in place of some; each read section with where its bytes lie.
    static std::vector<ReadImageSection> ReadImageSections(const GeneralBlock &block,
                                                           platform::ByteReader &in,
                                                           PointIndexRegistry &registry,
                                                           const SectionFactories &standIns = {});
    // The names of the entries, in image order.
    std::vector<std::string> SectionNames() const;

    // Compile log beside the plant database, open while the database is open. writeLog writes
    // the text through at once; appendLog may hold it back until the next writeLog or flushLog.
    void writeLog(const std::string &text);
    void appendLog(std::string_view text);
    void flushLog();

    dbpush::CompileMessageList &CompileMessageList() { return m_messages; }
    const GeneralBlock &generalBlock() const { return m_block; }
    const std::vector<std::vector<std::uint8_t>> &cellRecords() const { return m_cells; }
    const CompileMaps &maps() const { return m_maps; }
    const AutomationKeys &automationKeys() const { return m_automationKeys; }
    image::CCrc16 &crc() { return m_crc; }
    const CsvStamp &csvStamp() const { return m_csv; }

    // The yes/no question of a compile step; by default a question notice (the program's edge
    // shows it: a question box in the window).
    void setQuestion(std::function<bool(const std::string &)> ask) { m_ask = std::move(ask); }
    // The OK-only message of a compile step; by default a plain notice.
    void setNotice(std::function<void(const std::string &)> tell) { m_tell = std::move(tell); }

private:
    CompileContext context();
    // The sections after the cell records, in image order, with the stand-ins in place
    // (ImageSectionList.cpp). equations: the compile's equation set; boards: the board compile
    // whose oscillography descriptions the image carries (null when there is none).
    static std::vector<ImageSectionEntry>
    ImageSectionList(const SectionFactories &standIns, std::shared_ptr<EquationSet> equations,
                     std::function<const CConfElkan *()> boards);
    // The board compile of the last compile; null before the first.
    const CConfElkan *boards() const;
    // The sections whose positions the cell records take (the board blobs), first in each
    // compile, after the maps are read.
    void CompileCardPositionSections();
    // Runs the compiles of one step and fills their counts; false when one stopped.
    bool RunCompileStep(CompileStep step, CompileContext &ctx);
    bool BuildCellRecord(int cell);
    // Reads the cell's ConfigHW_Cella row and Equipaggiamento rows into the held table objects;
    // false when either has no row.
    bool OpenCellTables(int cell);
    void DeriveFileNames();
    void DeriveFixedFolders();
    // Names every card without a cell, and every point booked on one.
    void ReportUnplacedCards();
    // Names every point of a serial or Marlux device whose line the plant no longer has.
    void ReportPointsOfGoneLines();

    std::filesystem::path m_programFolder;
    std::span<const CardKind> m_cardKinds;
    std::unique_ptr<platform::db::Connection> m_db;
    bool m_databaseOpen = false;

    std::string m_databasePath, m_logPath, m_imageFolder, m_imageFileName, m_imagePath;
    std::string m_packageFolder, m_packageFileName, m_packagePath;
    std::string m_headerFileName, m_headerImagePath;
    std::string m_plantsFolder, m_folder61850, m_transferPackagePath, m_templatePath;
    std::ofstream m_log;

    int m_commandState = 0;
    int m_cellIndex = 1;
    int m_numCelle = 1;
    bool m_loaded = false;
    bool m_compiled = false;

    GeneralBlock m_block;
    std::vector<std::vector<std::uint8_t>> m_cells;
    CompileMaps m_maps;
    PointIndexRegistry m_registry;
    AutomationKeys m_automationKeys;
    dbpush::CompileMessageList m_messages;
    PlantProblems m_problems{m_messages};
    image::CCrc16 m_crc;
    CsvStamp m_csv;
    std::string m_plantName;
    std::function<bool(const std::string &)> m_ask;
    std::function<void(const std::string &)> m_tell;

    // The table objects of the load: the general parameters, the identification and the current
    // cell's rows.
    std::unique_ptr<CParametriGenerali> m_parametriGenerali;
    std::unique_ptr<CParametriIdentificazione> m_identificazione;
    std::unique_ptr<CConfigHWCella> m_configHwCella;
    std::vector<CEquipaggiamento> m_equipaggiamento;

    // The equation set of each compile, read by the point tables and the logic block.
    std::shared_ptr<EquationSet> m_equationSet = std::make_shared<EquationSet>();
    std::vector<ImageSectionEntry> m_sections;
    // The section each entry made in this compile, by entry.
    std::vector<std::unique_ptr<ImageSection>> m_made;
};

} // namespace dbpush
