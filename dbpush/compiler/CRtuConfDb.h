// The one compile object of dbpush: opens a plant database, refuses one of another product,
// derives the file names, compiles the plant into the image sections and writes them in order.
#pragma once

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CCrc16.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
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
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CComunications;
class CConfigHWCella;
class CEquipaggiamento;
class CParametriGenerali;
class CParametriIdentificazione;

class CRtuConfDb
{
public:
    // programFolder is the folder of the running program (its fixed sibling folders are
    // resolved against it); sections are the compilers of the later image sections.
    explicit CRtuConfDb(std::filesystem::path programFolder, SectionFactories sections = {});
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

    // Compile log beside the plant database, open while the database is open.
    void writeLog(const std::string &text);

    dbpush::CompileMessageList &CompileMessageList() { return m_messages; }
    const GeneralBlock &generalBlock() const { return m_block; }
    const std::vector<std::vector<std::uint8_t>> &cellRecords() const { return m_cells; }
    const CompileMaps &maps() const { return m_maps; }
    const AutomationKeys &automationKeys() const { return m_automationKeys; }
    CCrc16 &crc() { return m_crc; }
    const CsvStamp &csvStamp() const { return m_csv; }

    // The yes/no question of a compile step; by default a question notice (the program's edge
    // shows it: a question box in the window).
    void setQuestion(std::function<bool(const std::string &)> ask) { m_ask = std::move(ask); }
    // The OK-only message of a compile step; by default a plain notice.
    void setNotice(std::function<void(const std::string &)> tell) { m_tell = std::move(tell); }

private:
    CompileContext context();
    // The sections after the cell records, in image order (ImageSectionList.cpp).
    std::vector<ImageSectionEntry> ImageSectionList();
    // Runs the compiles of one step and fills their counts; false when one stopped.
    bool RunCompileStep(CompileStep step, CompileContext &ctx);
    bool BuildCellRecord(int cell);
    // Opens the cell's ConfigHW_Cella and Equipaggiamento rows as the held table objects.
    bool OpenCellTables(int cell);
    void DeriveFileNames();
    void DeriveFixedFolders();
    // Names every card without a cell, and every point booked on one.
    void ReportUnplacedCards();

    std::filesystem::path m_programFolder;
    SectionFactories m_factories;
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
    CCrc16 m_crc;
    CsvStamp m_csv;
    std::string m_plantName;
    std::function<bool(const std::string &)> m_ask;
    std::function<void(const std::string &)> m_tell;

    // The table objects of the load: the whole parameter tables and the current cell's rows.
    std::unique_ptr<CParametriGenerali> m_parametriGenerali;
    std::unique_ptr<CParametriIdentificazione> m_identificazione;
    std::unique_ptr<CComunications> m_comunications;
    std::unique_ptr<CConfigHWCella> m_configHwCella;
    std::unique_ptr<CEquipaggiamento> m_equipaggiamento;

    std::unique_ptr<BoardCompiler> m_boards;
    std::unique_ptr<PointTableDirectory> m_pointTables;
    std::unique_ptr<AutomationDirectory> m_automation;
    std::unique_ptr<EquationProgram> m_equations;
    std::unique_ptr<LogicBlock> m_logic;
    std::unique_ptr<Iec61850Section> m_iec61850;
    std::unique_ptr<AddressTables> m_addressTables;
    std::unique_ptr<RoutingTables> m_routing;
    std::vector<ImageSectionEntry> m_sections;
};

} // namespace dbpush
