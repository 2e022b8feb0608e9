#include "dbpush/assembler/CRtuConfDb.h"

#include "dbpush/boards/CConfElkan.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlockWriter.h"
#include "dbpush/compiler/ImageHeader.h"
#include "dbpush/compiler/LineRecords.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PlantReader.h"

#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/core/Notice.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "vrno/Version.h"

namespace dbpush {
namespace {

const char kCaption[] = "dbpush";

std::string withSlash(const std::filesystem::path &folder)
{
    std::string s = folder.string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

} // namespace

CRtuConfDb::CRtuConfDb(std::filesystem::path programFolder, SectionFactories standIns)
    : m_programFolder(std::move(programFolder)),
      m_cardKinds(standIns.cardKinds ? *standIns.cardKinds : CardKinds())
{
    m_sections = ImageSectionList(standIns, m_equationSet, [this] { return boards(); });
    m_made.resize(m_sections.size());
    DeriveFixedFolders();
    m_ask = [](const std::string &text) {
        return platform::notify({platform::NoticeKind::Question, kCaption, text});
    };
    m_tell = [](const std::string &text) {
        platform::notify({platform::NoticeKind::Plain, kCaption, text});
    };
}

CRtuConfDb::~CRtuConfDb()
{
    CloseDatabase();
}

void CRtuConfDb::SetDatabasePath(const std::string &path)
{
    m_databasePath = path;
    DeriveFileNames();
}

void CRtuConfDb::DeriveFileNames()
{
    const std::filesystem::path p(m_databasePath);
    const std::string folder = p.has_parent_path() ? withSlash(p.parent_path()) : std::string();
    const std::string base = p.stem().string();
    m_logPath = folder + base + ".log";
    m_imageFolder = folder;
    m_imageFileName = base + ".bin";
    m_imagePath = folder + m_imageFileName;
    m_packageFolder = folder;
    m_packageFileName = base + ".tgz";
    m_packagePath = folder + m_packageFileName;
    m_headerFileName = base + ".iod";
    m_headerImagePath = folder + m_headerFileName;
}

void CRtuConfDb::DeriveFixedFolders()
{
    // The fixed folders beside the program's own folder, known before any plant is open (the
    // first "&Open Db..." starts in the plants folder).
    const std::filesystem::path stage = m_programFolder.parent_path();
    m_plantsFolder = (stage / "ImpiantiRTU").string();
    m_templatePath = (stage / "Template" / "rtu.mdb").string();
    m_folder61850 = withSlash(stage / "ImpiantiRTU" / "conf61850");
    m_transferPackagePath = m_folder61850 + "compressed.tgz";
}

bool CRtuConfDb::OpenDatabase()
{
    if (m_databaseOpen)
        CloseDatabase();
    m_databaseOpen = true;
    try {
        m_db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(m_databasePath));
    } catch (const platform::DbError &e) {
        platform::notify({platform::NoticeKind::Warning, kCaption, e.message()});
        return false;
    }
    m_log.open(m_logPath, std::ios::out | std::ios::trunc);
    return true;
}

bool CRtuConfDb::isOpen() const
{
    return m_db && m_db->isOpen();
}

std::uint8_t CRtuConfDb::LoadPlant()
{
    m_block.clear();
    m_loaded = false;
    m_compiled = false;
    if (!isOpen())
        return 0;
    PlantReader reader(*m_db);
    try {
        const auto code = reader.productCode();
        if (!code || *code != vrno::kProductCode)
            return 0;
        // Each table object must open and hold a row; the bindings show their own errors.
        m_parametriGenerali = std::make_unique<CParametriGenerali>(*m_db);
        if (!m_parametriGenerali->OpenByKey(-1, 0))
            return 0;
        m_identificazione = std::make_unique<CParametriIdentificazione>(*m_db);
        if (!m_identificazione->OpenByKey(-1, 0))
            return 0;
        // The compile reads Comunications by itself; the load only needs its row there.
        if (!CComunications(*m_db).OpenByKey(-1, 0))
            return 0;
        m_numCelle = m_parametriGenerali->m_NumCelle;
        ReportUnplacedCards();
        ReportPointsOfGoneLines();
        if (!OpenCellTables(m_cellIndex))
            return 0;
    } catch (const platform::DbError &) {
        // A plant without these tables or columns is not a plant of this product.
        return 0;
    }
    m_loaded = true;
    return 1;
}

void CRtuConfDb::ReportUnplacedCards()
{
    // A card without a cell, or in a cell the plant does not have, is in no cell record, and
    // its points in no compiled table. A plant of fewer than two cells is one cell.
    const int cells = m_numCelle < 2 ? 1 : m_numCelle;
    platform::db::Statement cards = m_db->prepare(
        "SELECT Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta FROM Equipaggiamento"
        " WHERE IndiceCella IS NULL OR IndiceCella < 1 OR IndiceCella > ?1 ORDER BY Id_scheda");
    cards.bind(1, cells);
    auto cellText = [](const platform::db::Value &v) {
        return v.isNull() ? std::string("NULL") : std::to_string(v.toInt());
    };
    while (cards.step()) {
        m_problems.report("Equipaggiamento",
                          "card Id_scheda = " + std::to_string(cards.column(0).toInt()) +
                              " (subrack " + std::to_string(cards.column(2).toInt()) + ", slot " +
                              std::to_string(cards.column(3).toInt()) + ")",
                          "IndiceCella " + cellText(cards.column(1)) +
                              " is not a cell of the plant");
    }
    platform::db::Statement points = m_db->prepare(
        "SELECT O.ID_SCHEDA, O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, Equipaggiamento"
        " AS E WHERE E.Id_scheda = O.ID_SCHEDA AND (E.IndiceCella IS NULL OR E.IndiceCella < 1"
        " OR E.IndiceCella > ?1) ORDER BY O.ID_SCHEDA, O.POSIZIONE");
    points.bind(1, cells);
    while (points.step()) {
        m_problems.report("OCCUPAZIONEPOSIZIONEPUNTI",
                          "card Id_scheda = " + std::to_string(points.column(0).toInt()) +
                              ", position " + std::to_string(points.column(1).toInt()),
                          "the point is on a card that is in no cell of the plant");
    }
}

void CRtuConfDb::ReportPointsOfGoneLines()
{
    // A device row whose line went with its card (in a plant that kept it): its point would
    // reach the image as a point of a device the RTU no longer has.
    static const char *const kDeviceTables[] = {
        "BRIX_M_SP",   "BRIX_M_DP",   "BRIX_M_ME",   "BRIX_M_IT",   "BRIX_M_ST",   "BRIX_M_BO",
        "BRIX_C_SC",   "BRIX_C_DC",   "BRIX_C_RC",   "BRIX_C_SE",   "BRIX_C_BO",   "MARLUX_M_SP",
        "MARLUX_M_DP", "MARLUX_M_ME", "MARLUX_M_IT", "MARLUX_C_SC", "MARLUX_C_DC", "MARLUX_C_SE",
    };
    for (const char *table : kDeviceTables) {
        platform::db::Statement rows = m_db->prepare(
            std::string("SELECT ID_PT, ID_LINEA FROM ") + table +
            " AS X WHERE NOT EXISTS (SELECT 1 FROM PROTOCOLS P WHERE P.ID = X.ID_LINEA) ORDER BY "
            "ID_PT");
        while (rows.step()) {
            const platform::db::Value line = rows.column(1);
            m_problems.report(table, "ID_PT " + std::to_string(rows.column(0).toInt()),
                              "ID_LINEA " + (line.isNull() ? std::string("NULL")
                                                           : std::to_string(line.toInt())) +
                                  " is no line of the plant");
        }
    }
}

bool CRtuConfDb::OpenCellTables(int cell)
{
    m_equipaggiamento.clear();
    m_configHwCella = std::make_unique<CConfigHWCella>();
    if (!m_configHwCella->OpenByKey(*m_db, cell))
        return false;
    return CEquipaggiamento::OpenByKey(*m_db, cell, m_equipaggiamento);
}

void CRtuConfDb::ReleaseTables()
{
    m_parametriGenerali.reset();
    m_identificazione.reset();
    m_configHwCella.reset();
    m_equipaggiamento.clear();
    m_loaded = false;
    m_compiled = false;
    m_cells.clear();
    for (auto &section : m_made)
        section.reset();
}

void CRtuConfDb::CloseDatabase()
{
    if (m_db) {
        m_db.reset();
        m_databaseOpen = false;
    }
    ReleaseTables();
    if (m_log.is_open())
        m_log.close();
}

std::pair<std::string, std::string> CRtuConfDb::GetBinFileName() const
{
    return {m_imageFolder, m_imageFileName};
}

std::pair<std::string, std::string> CRtuConfDb::GetTgzFileName() const
{
    return {m_packageFolder, m_packageFileName};
}

std::pair<std::string, std::string> CRtuConfDb::GetPackageFileName() const
{
    return {m_folder61850, "compressed.tgz"};
}

void CRtuConfDb::writeLog(const std::string &text)
{
    appendLog(text);
    flushLog();
}

void CRtuConfDb::appendLog(std::string_view text)
{
    if (m_log.is_open())
        m_log << text;
}

void CRtuConfDb::flushLog()
{
    if (m_log.is_open())
        m_log.flush();
}

CompileContext CRtuConfDb::context()
{
    return CompileContext{*m_db,
                          m_maps,
                          m_block,
                          m_problems,
                          m_registry,
                          m_cellIndex,
                          boards() ? &boards()->BoardPositionMap() : nullptr,
                          m_ask,
                          m_tell,
                          &m_automationKeys};
}

bool CRtuConfDb::Compile()
{
    if (!m_loaded || !isOpen() || !m_parametriGenerali || !m_identificazione)
        return false;
    PlantReader reader(*m_db);
    m_automationKeys.clear();

    // The address list's problems are listed after the board compile's, where a run has
    // always shown them.
    dbpush::CompileMessageList mapMessages;
    PlantProblems mapProblems(mapMessages);
    m_maps.LoadIecAddrMap(reader.iecAddrRows(), mapProblems, reader.marluxPointIds());
    m_maps.LoadDatasetMap(reader.datasetRows());
    // The logic block of this compile fills them again; a plant without one has no loads.
    m_maps.logicalLoads = {};
    CompileCardPositionSections();
    for (const std::string &line : mapMessages.lines())
        m_problems.message(line);

    CompileContext ctx = context();
    RunCompileStep(CompileStep::BeforeGeneralBlock, ctx);

    // The general-block steps, in their fixed order, on the block's fields (with the counts
    // the step before wrote).
    GeneralBlockFields fields = m_block.fields();
    GeneralBlockWriter writer(fields, m_problems);
    GeneralBlockInput in = reader.generalBlockInput(m_maps, m_problems);
    in.identification =
        PlantReader::identification(*m_identificazione, m_parametriGenerali->m_Rtu_type);
    m_csv = writer.FillConfigurationStamp(in.stamp);
    writer.FillIdentification(in.identification, m_imageFileName);
    m_plantName = in.identification.impianto;
    writer.PresetLineKinds();
    WriteCentreProtocolRecords(fields, m_problems, reader.lineRecords());
    writer.FillGeneralParameters(in, m_maps.CommandValidityMap);
    writer.FillFaultRecorderRange(reader.faultRecorderRange());
    writer.FillComunicationsWords(in.comunications);
    m_block.assign(fields);

    // Cells: every cell of a distributed RTU, else the chosen one.
    m_cells.clear();
    if (fields.distributed == 1) {
        const int cells = fields.cellCount;
        if (m_cellIndex < 1 || m_cellIndex > cells) {
            m_problems.report("Parametri_Generali", "NumCelle " + std::to_string(cells),
                              "cell index " + std::to_string(m_cellIndex) +
                                  " is not a cell of the plant");
            return false;
        }
        for (int cell = 1; cell <= cells; ++cell)
            if (!BuildCellRecord(cell))
                return false;
    } else {
        if (m_cellIndex != 1) {
            m_problems.report("Parametri_Generali", "NumCelle 1",
                              "cell index " + std::to_string(m_cellIndex) +
                                  " is not a cell of the plant");
            return false;
        }
        if (!BuildCellRecord(m_cellIndex))
            return false;
    }
    StoreCellAreaSize();

    RunCompileStep(CompileStep::Routes, ctx);
    RunCompileStep(CompileStep::Plant, ctx);

    m_compiled = CompilePointTables(m_cellIndex);
    return m_compiled;
}

void CRtuConfDb::CompileCardPositionSections()
{
    // Once per compile, with the point numbers of this compile's maps; the cell records take
    // the positions and the image writes these very blobs. Their counts go in last
    // (RunCompileStep), and a board problem is a message of the run, never a stop.
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].step == CompileStep::CardPositions) {
            m_made[i] = m_sections[i].make();
            CompileContext ctx = context();
            m_made[i]->Compile(ctx);
        }
}

bool CRtuConfDb::BuildCellRecord(int cell)
{
    // A distributed RTU replaces the held cell tables by those of each cell in turn.
    if (!m_configHwCella || m_equipaggiamento.empty() || m_configHwCella->m_IndiceCella != cell) {
        if (!OpenCellTables(cell)) {
            m_problems.report("ConfigHW_Cella / Equipaggiamento", "cell " + std::to_string(cell),
                              "the cell has no rows");
            return false;
        }
    }
    static const std::map<int, int> kNoBoards;
    const auto &positions = boards() ? boards()->BoardPositionMap() : kNoBoards;
    PlantReader reader(*m_db);
    std::vector<std::uint8_t> record;
    CellRecordInput input = reader.cellRecordInput(*m_configHwCella, m_equipaggiamento, positions);
    input.cardKinds = m_cardKinds;
    if (!CellRecord::Build(input, m_problems, record))
        return false;
    m_cells.push_back(std::move(record));
    return true;
}

void CRtuConfDb::StoreCellAreaSize()
{
    m_block.update([](GeneralBlockFields &f) {
        const std::uint32_t n = f.distributed == 1 ? f.cellCount : 1u;
        f.cellAreaSize = static_cast<std::uint32_t>(7168 + CellRecord::kSize * n);
    });
}

bool CRtuConfDb::RunCompileStep(CompileStep step, CompileContext &ctx)
{
    auto putCount = [this](const SectionCount &count, std::uint32_t value) {
        m_block.setCount(count.offset, count.width, value);
    };
    // A section that compiles in this step has no count until it compiled.
    for (const ImageSectionEntry &entry : m_sections)
        if (entry.step == step)
            for (const SectionCount &count : entry.counts)
                putCount(count, 0);
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const ImageSectionEntry &entry = m_sections[i];
        if (entry.step != step)
            continue;
        m_made[i] = entry.make();
        if (!m_made[i]->Compile(ctx))
            return false;
        for (const SectionCount &count : entry.counts)
            putCount(count, m_made[i]->Count(count.offset));
    }
    // The sections compiled first count last, into the finished block.
    if (step == CompileStep::PointTables)
        for (std::size_t i = 0; i < m_sections.size(); ++i)
            if (m_sections[i].step == CompileStep::CardPositions)
                for (const SectionCount &count : m_sections[i].counts)
                    putCount(count, m_made[i] ? m_made[i]->Count(count.offset) : 0u);
    return true;
}

const CConfElkan *CRtuConfDb::boards() const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].step == CompileStep::CardPositions)
            if (const auto *b = dynamic_cast<const CConfElkan *>(m_made[i].get()))
                return b;
    return nullptr;
}

bool CRtuConfDb::CompilePointTables(int cell)
{
    CompileContext ctx = context();
    ctx.cellIndex = cell;
    return RunCompileStep(CompileStep::PointTables, ctx);
}

std::vector<std::uint8_t> CRtuConfDb::WriteImage(bool withHeader)
{
    m_registry.ResetTypeSlots();
    if (!m_compiled)
        return {};
    platform::ByteWriter out;
    if (withHeader) {
        std::vector<std::uint8_t> header;
        if (!ImageHeader::Build(m_csv, m_plantName, m_problems, header))
            throw platform::CheckFailed(m_messages.lines().back());
        out.bytes(header);
    }
    out.bytes(m_block.bytes());
    for (const auto &cell : m_cells)
        out.bytes(cell);
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (!m_made[i])
            throw platform::Error(std::string("the ") + m_sections[i].section +
                                  " was not compiled for this image");
        CompileContext ctx = context();
        m_made[i]->Write(ctx, out);
    }
    m_compiled = false;
    return out.take();
}

namespace {

// The one walk over the sections of an image: each entry's section made afresh and its read
// half run where the previous one ended.
std::vector<ReadImageSection> readInImageOrder(const std::vector<ImageSectionEntry> &entries,
                                               const GeneralBlock &block, platform::ByteReader &in,
                                               PointIndexRegistry &registry)
{
    std::vector<ReadImageSection> sections;
    SectionReadContext ctx{block, registry};
    for (const ImageSectionEntry &entry : entries) {
        ReadImageSection read{entry.section, entry.make(), in.offset(), 0};
        read.section->Read(ctx, in);
        read.end = in.offset();
        sections.push_back(std::move(read));
    }
    return sections;
}

} // namespace

std::vector<std::unique_ptr<ImageSection>>
CRtuConfDb::ReadSections(const GeneralBlock &block, platform::ByteReader &in,
                         PointIndexRegistry &registry)
{
    std::vector<std::unique_ptr<ImageSection>> sections;
    for (ReadImageSection &read : readInImageOrder(m_sections, block, in, registry))
        sections.push_back(std::move(read.section));
    return sections;
}

std::vector<ReadImageSection> CRtuConfDb::ReadImageSections(const GeneralBlock &block,
                                                            platform::ByteReader &in,
                                                            PointIndexRegistry &registry,
                                                            const SectionFactories &standIns)
{
    return readInImageOrder(ImageSectionList(standIns, std::make_shared<EquationSet>(), {}), block,
                            in, registry);
}

std::vector<std::string> CRtuConfDb::SectionNames() const
{
    std::vector<std::string> names;
    for (const ImageSectionEntry &entry : m_sections)
        names.emplace_back(entry.section);
    return names;
}

} // namespace dbpush
