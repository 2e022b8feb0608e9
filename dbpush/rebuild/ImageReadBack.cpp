#include "dbpush/rebuild/ImageReadBack.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/boards/CConfElkan.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "image/OlderImageLayout.h"
#include "dbpush/rebuild/OlderVariantPoints.h"
#include "treebridge/expressions/ExpressionTokens.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace dbpush {
namespace {

constexpr std::size_t kVersionText = image::older::kVersionText;
constexpr std::size_t kVersionWidth = 5;
constexpr std::size_t kOlderBlockSize = image::older::kBlock1Size;

std::string versionAt(std::span<const std::uint8_t> block)
{
    return std::string(reinterpret_cast<const char *>(block.data()) + kVersionText, kVersionWidth);
}

// A section the older variant does not carry: it reads nothing and the image keeps it empty.
class AbsentSection : public ImageSection
{
public:
    bool Compile(CompileContext &) override { return true; }
    void Write(CompileContext &, platform::ByteWriter &) override {}
    void Read(SectionReadContext &, platform::ByteReader &) override {}
};

// The older address table: centres A-C and the automation column, spread into the nine
// columns of the current table (the other centres hold nothing).
class OlderAddressTable : public RawReadSection
{
public:
    bool Compile(CompileContext &) override { return true; }
    void Write(CompileContext &, platform::ByteWriter &) override {}
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override
    {
        const std::size_t rowBytes = ImageReadBack::kAddressRowSize;
        const std::size_t rows = in.checkCount(ctx.block.fields().iecAddrRows,
                                               4 * rowBytes, "IEC address rows");
        const std::size_t columnBytes = rows * rowBytes;
        std::vector<std::uint8_t> table(ImageReadBack::kAddressColumns * columnBytes, 0);
        for (const std::size_t c : {std::size_t(0), std::size_t(1), std::size_t(2),
                                   ImageReadBack::kAutomationColumn}) {
            const std::vector<std::uint8_t> column = in.bytes(columnBytes, "IEC address column");
            std::copy(column.begin(), column.end(),
                      table.begin() + std::ptrdiff_t(c * columnBytes));
        }
        keep(std::move(table));
    }
};

// The older equation program: the converter's boolean expressions in its own 5-byte tokens,
// kept as they lie for the restore. A negative length is a compile
// the converter refused and went on without: the image then holds no program.
class OlderEquationProgram : public RawReadSection
{
public:
    bool Compile(CompileContext &) override { return true; }
    void Write(CompileContext &, platform::ByteWriter &) override {}
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override
    {
        const std::uint32_t length = ctx.block.fields().equationLength;
        const std::uint32_t count = ctx.block.fields().equationCount;
        if (static_cast<std::int32_t>(length) < 0) {
            m_refusedCompile = true;
            return;
        }
        if (count > kMaxEquations)
            throw platform::FormatError(image::older::kExpressionCount, "expression count",
                                        std::to_string(count) + " expressions; an image holds "
                                                                "at most " +
                                            std::to_string(kMaxEquations));
        if (length % treebridge::kTokenBytes != 0)
            throw platform::FormatError(in.offset(), "expression program",
                                        "its " + std::to_string(length) +
                                            " bytes are not whole 5-byte tokens");
        keepRead(in, length, "expression program");
    }
    bool refusedCompile() const { return m_refusedCompile; }

private:
    bool m_refusedCompile = false;
};

template <class Section> SectionMaker maker()
{
    return [] { return std::make_unique<Section>(); };
}

// The older point tables, read into the current kinds' tables and records.
class OlderPointTables : public ImageSection
{
public:
    bool Compile(CompileContext &) override { return true; }
    void Write(CompileContext &, platform::ByteWriter &) override {}
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override
    {
        m_read = ReadOlderPointTables(in, ctx.block.fields().pointTableCount,
                                      ctx.registry, &m_unplaced, &m_onLines, &m_onNoCard);
    }
    const std::vector<ImageTableEntry> &readTables() const { return m_read; }
    const std::vector<UnplacedPoint> &unplaced() const { return m_unplaced; }
    const std::vector<ImageLinePoint> &onLines() const { return m_onLines; }
    const std::vector<UnplacedPoint> &onNoCard() const { return m_onNoCard; }

private:
    std::vector<ImageTableEntry> m_read;
    std::vector<UnplacedPoint> m_unplaced;
    std::vector<ImageLinePoint> m_onLines;
    std::vector<UnplacedPoint> m_onNoCard;
};

// The sections that differ from the program's own for an image of the variant: the point
// tables are read with the caller's point kinds (the older variant's into the current kinds'
// records); the older variant lacks the automation
// tables, the logic block, the IEC 61850 section and everything after the equation program
// (its file-transfer keys and records are not restored), and has its own address table.
SectionFactories variantSections(bool older, std::span<const PointKind> kinds)
{
    SectionFactories s;
    s.pointTables = [kinds] { return std::make_unique<CASDUU>(kinds, PointTableCompilers{}); };
    if (!older)
        return s;
    s.automationTables = s.logicBlock = s.iec61850 = maker<AbsentSection>();
    s.routing = s.frontEnd = s.oscDescriptions = maker<AbsentSection>();
    s.addressTable = maker<OlderAddressTable>();
    s.equations = maker<OlderEquationProgram>();
    s.pointTables = maker<OlderPointTables>();
    return s;
}

// The section of that name when it is of kind Section (an absent one is not).
template <class Section>
const Section *sectionNamed(const std::vector<ReadImageSection> &sections, std::string_view name)
{
    for (const ReadImageSection &s : sections)
        if (name == s.name)
            return dynamic_cast<const Section *>(s.section.get());
    return nullptr;
}

// The bytes of the named section in the file, after its leading size word of frame bytes.
std::vector<std::uint8_t> sectionBytes(std::span<const std::uint8_t> file,
                                       const std::vector<ReadImageSection> &sections,
                                       std::string_view name, std::size_t frame = 0)
{
    for (const ReadImageSection &s : sections)
        if (name == s.name && s.end >= s.begin + frame)
            return {file.begin() + std::ptrdiff_t(s.begin + frame),
                    file.begin() + std::ptrdiff_t(s.end)};
    return {};
}

// The cells, then the section list's read road; the read-back adds only what the variant
// changes and keeps what the sections read in the image's own fields.
void readSections(std::span<const std::uint8_t> file, platform::ByteReader &in,
                  ImageReadBack &image, std::span<const PointKind> kinds,
                  PointIndexRegistry &registry)
{
    const GeneralBlock &g = image.general;
    const GeneralBlockFields fields = g.fields();
    const bool older = image.olderVariant;

    std::size_t cells = 1;
    if (!older && fields.distributed == 1)
        cells = fields.cellCount;
    in.checkCount(cells, CellRecord::kSize, "cell records");
    for (std::size_t c = 0; c < cells; ++c)
        image.cells.push_back(in.bytes(CellRecord::kSize, "cell record"));

    const std::vector<ReadImageSection> sections =
        CRtuConfDb::ReadImageSections(g, in, registry, variantSections(older, kinds));
    for (const ReadImageSection &s : sections)
        image.sections.emplace_back(s.name);

    if (const auto *points = sectionNamed<DirectorySection>(sections, "point tables"))
        image.pointTables = points->readTables();
    if (const auto *points = sectionNamed<OlderPointTables>(sections, "point tables")) {
        image.pointTables = points->readTables();
        image.unplaced = points->unplaced();
        image.onLines = points->onLines();
        image.onNoCard = points->onNoCard();
    }
    if (const auto *automation = sectionNamed<DirectorySection>(sections, "automation tables"))
        image.automationTables = automation->readTables();
    image.boardBlobs = sectionBytes(file, sections, "board blobs", 2);
    if (const auto *logic = sectionNamed<AutomationLogicBlock>(sections, "automation logic block")) {
        image.logicBlock = logic->readBytes();
        image.logicRecords = logic->records();
    }
    image.iec61850 = sectionBytes(file, sections, "IEC 61850 section", 4);
    if (const auto *iec61850 = sectionNamed<Iec61850Compiler>(sections, "IEC 61850 section"))
        image.iec61850Records = iec61850->records();
    image.addressRows = fields.iecAddrRows;
    if (const auto *addresses = sectionNamed<RawReadSection>(sections, "IEC address table"))
        image.addressTable = addresses->readBytes();
    if (const auto *datasets = sectionNamed<RawReadSection>(sections, "dataset table"))
        image.datasets = datasets->readBytes();
    image.equationProgram = sectionBytes(file, sections, "equation program");
    image.equationCount = fields.equationCount;
    if (older) {
        const auto *program = sectionNamed<OlderEquationProgram>(sections, "equation program");
        if (program && program->refusedCompile()) {
            image.equationCount = 0;
            image.notes.push_back("the XML conversion could not compile the boolean "
                                  "expressions; the plant gets none");
        }
        return;
    }
    image.frontEndCount = fields.frontEndCount;
    image.frontEnds = sectionBytes(file, sections, "front-end table");
    image.oscCount = fields.oscDescriptionCount;
    if (const auto *osc = sectionNamed<OscDescriptionSection>(sections, "oscillography descriptions"))
        image.osc = osc->readBack();
}

} // namespace

ImageReadResult ReadImageBytes(std::span<const std::uint8_t> file, std::span<const PointKind> kinds,
                               PointIndexRegistry &registry)
{
    ImageReadResult result;
    if (file.size() < kVersionText + kVersionWidth) {
        result.failure = {153, "the file is " + std::to_string(file.size()) +
                                   " bytes long, shorter than a general block"};
        return result;
    }
    const std::string version = versionAt(file);
    if (version != kImageVersion && version != kOlderImageVersion) {
        result.failure = {169, "the image has the version text \"" + version + "\", not \"" +
                                   kImageVersion + "\""};
        return result;
    }
    ImageReadBack image;
    image.olderVariant = version == kOlderImageVersion;
    try {
        platform::ByteReader in(file);
        if (image.olderVariant)
            image.general = GeneralBlock::FromOlderBlock(in.bytes(kOlderBlockSize, "first block"));
        else
            image.general = GeneralBlock::FromImage(in.bytes(GeneralBlock::kSize, "general block"));
        readSections(file, in, image, kinds, registry);
    } catch (const platform::FormatError &e) {
        registry.ResetTypeSlots();
        result.failure = {153, e.what()};
        return result;
    }
    result.image = std::move(image);
    return result;
}

ImageReadResult ReadImageFile(const std::string &path, std::span<const PointKind> kinds,
                              PointIndexRegistry &registry)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        ImageReadResult result;
        result.failure = {129, "cannot open " + path};
        return result;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    if (f.bad()) {
        ImageReadResult result;
        result.failure = {153, "cannot read " + path};
        return result;
    }
    return ReadImageBytes(bytes, kinds, registry);
}

} // namespace dbpush
