#include "dbpush/rebuild/ImageReadBack.h"

#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/EquationProgramSection.h"
#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/compiler/RoutingFrontEndTables.h"
#include "dbpush/rebuild/OlderVariantPoints.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace dbpush {
namespace {

constexpr std::size_t kVersionText = 212;
constexpr std::size_t kVersionWidth = 5;
constexpr std::size_t kOlderBlockSize = 3015;

// Where the fields of the older first block live in the current general block.
struct MovedField
{
    std::size_t from, to, size;
};

constexpr MovedField kOlderFields[] = {
    {0, 0, 229},        // identification, names, product and version texts, framing, SCADA kind
    {485, GeneralBlock::kIpAddresses, 32},     // CPU port addresses
    {1915, GeneralBlock::kPrinterFlags, 1},    // printer flags
    {1925, GeneralBlock::kMainsFrequency, 4},    // mains frequency, time sync, time zone
    {1929, GeneralBlock::kCommonAddress, 6},    // IEC 104 common address of centres A-C
    {1935, GeneralBlock::kComunicationsWords, 4},    // LocalScada, Automazione ports
    {1939, GeneralBlock::kSerialLines, 42},   // serial records of the lines of centres A-C
    {1981, GeneralBlock::kSerialLines + 8 * GeneralBlock::kSerialLineSize, 14}, // GPS port
    {1995, GeneralBlock::kSerialLines + 9 * GeneralBlock::kSerialLineSize, 14}, // printer port
    {2009, GeneralBlock::kCyclicMeasurands, 5},    // cyclic measurands
    {2560, GeneralBlock::kUsers, 57},   // user records
    {2617, GeneralBlock::kSyncLose, 2},    // synchronisation loss interval
    {2627, GeneralBlock::kDeselect, 2},    // deselect time-out
    {2629, GeneralBlock::kIecAddrRows, 4},    // IEC address rows
    {2633, GeneralBlock::kStructAddr, 28},   // structured address lengths
    {2673, GeneralBlock::kAckE5, 1},    // ACK E5 flags
    {2674, GeneralBlock::kReportDelay, 12},   // buffered report delay of centres A-C
    {2686, GeneralBlock::kDatasetBytes, 4},    // dataset table bytes
    {2690, GeneralBlock::kCommandValidity, 12},   // time-tagged command validity of centres A-C
    {2702, GeneralBlock::kFileTransfer, 135},  // file-transfer records of centres A-C
    {2837, GeneralBlock::kFileTransferGeneral, 13},   // general file-transfer parameters
    {2850, GeneralBlock::kFileReady, 6},    // file-ready points of centres A-C
    {2856, GeneralBlock::kComtrade, 6},    // COMTRADE points of centres A-C
    {2862, GeneralBlock::kEquationLength, 8},    // equation program length and count
    {2870, GeneralBlock::kStamp, 7},    // configuration stamp
};

constexpr std::size_t kOlderCentres = 517, kOlderCentreSize = 464, kCentres = GeneralBlock::kCentreRecords,
                      kCentreSize = GeneralBlock::kCentreRecordSize;
constexpr std::size_t kOlderPorts = 2016, kOlderPortsPerCpu = 4, kPorts = GeneralBlock::kPortRecords,
                      kPortsPerCpu = 6, kPortSize = GeneralBlock::kPortRecordSize;
constexpr std::size_t kOlderAssigned = 2619, kAssigned = GeneralBlock::kAssigned;
constexpr std::size_t kOlderRemoteIps = 2943, kRemoteIps = GeneralBlock::kRemoteAddresses;

std::string versionAt(std::span<const std::uint8_t> block)
{
    return std::string(reinterpret_cast<const char *>(block.data()) + kVersionText, kVersionWidth);
}

// The older first block moved to the current places.
GeneralBlock moveOlderBlock(std::span<const std::uint8_t> older)
{
    std::vector<std::uint8_t> block(GeneralBlock::kSize, 0);
    for (const MovedField &f : kOlderFields)
        std::memcpy(block.data() + f.to, older.data() + f.from, f.size);
    for (std::size_t c = 0; c < 3; ++c) {
        std::uint8_t *to = block.data() + kCentres + kCentreSize * c;
        std::memcpy(to, older.data() + kOlderCentres + kOlderCentreSize * c, kOlderCentreSize);
        // Older protocol byte: 0 IEC 101, 1 IEC 104 (GPRS when byte 26 is set), 2 no line.
        if (to[0] == 1)
            to[0] = to[26] ? 1 : 2;
        else if (to[0] != 0)
            to[0] = 0xFF;
    }
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t p = 0; p < kOlderPortsPerCpu; ++p) {
            std::memcpy(block.data() + kPorts + (kPortsPerCpu * cpu + p) * kPortSize,
                        older.data() + kOlderPorts + (kOlderPortsPerCpu * cpu + p) * kPortSize,
                        kPortSize);
            block[kAssigned + kPortsPerCpu * cpu + p] =
                older[kOlderAssigned + kOlderPortsPerCpu * cpu + p];
        }
    for (std::size_t c = 0; c < 3; ++c)
        std::memcpy(block.data() + kRemoteIps + 28 * c, older.data() + kOlderRemoteIps + 12 * c,
                    12);
    // Now in the current layout: one cell, the current version text.
    std::memcpy(block.data() + kVersionText, kImageVersion, kVersionWidth);
    block[GeneralBlock::kDistributed] = 0;
    block[GeneralBlock::kCellCount] = 0;
    GeneralBlock general;
    platform::ByteWriter w;
    w.bytes(block);
    general.put(0, w, GeneralBlock::kSize);
    general.putBe32(GeneralBlock::kCellAreaSize, 7168 + 2194);
    return general;
}

GeneralBlock blockOf(std::span<const std::uint8_t> bytes)
{
    GeneralBlock general;
    platform::ByteWriter w;
    w.bytes(bytes);
    general.put(0, w, GeneralBlock::kSize);
    return general;
}

// The bytes a section's read half took, from its start to where the reader now stands.
std::vector<std::uint8_t> bytesRead(std::span<const std::uint8_t> file, std::size_t from,
                                    const platform::ByteReader &in)
{
    return {file.begin() + std::ptrdiff_t(from), file.begin() + std::ptrdiff_t(in.offset())};
}

// Each section's framing is its section's own read half; the read-back only adds the limits of
// the restore and the older layout.
void readSections(std::span<const std::uint8_t> file, platform::ByteReader &in,
                  ImageReadBack &image, std::span<const PointKind> kinds,
                  PointIndexRegistry &registry)
{
    const GeneralBlock &g = image.general;
    const bool older = image.olderVariant;

    // Cells.
    std::size_t cells = 1;
    if (!older && g.u8(GeneralBlock::kDistributed) == 1)
        cells = g.u8(GeneralBlock::kCellCount);
    in.checkCount(cells, ImageReadBack::kCellRecordSize, "cell records");
    for (std::size_t c = 0; c < cells; ++c)
        image.cells.push_back(in.bytes(ImageReadBack::kCellRecordSize, "cell record"));

    // Point tables: the total must fit the registry before anything is registered.
    const std::size_t pointEntries = g.be16(GeneralBlock::kPointTableCount);
    image.pointTables = older ? ReadOlderPointTables(in, pointEntries, registry, &image.notes)
                              : CASDUU::ReadTables(in, pointEntries, registry, kinds);
    std::size_t total = 0;
    for (const ImageTableEntry &t : image.pointTables)
        total += t.count;
    if (total > PointIndexRegistry::kCapacity) {
        registry.ResetTypeSlots();
        throw platform::FormatError(in.offset(), "point tables",
                                    "they hold " + std::to_string(total) +
                                        " points; the read-back registers at most " +
                                        std::to_string(PointIndexRegistry::kCapacity));
    }
    if (!older)
        image.automationTables =
            CAutomation::ReadTables(in, g.be16(GeneralBlock::kAutomationTableCount));

    // The blob area is taken whole: the board restore reads the blobs in it, and an area the
    // board compile's own read would refuse still gives the rest of the plant back.
    const std::uint16_t blobBytes = in.u16be("board blob area size");
    image.boardBlobs = in.bytes(blobBytes, "board blob area");

    SectionReadContext ctx{g, registry};
    if (!older) {
        AutomationLogicBlock logic;
        logic.Read(ctx, in);
        image.logicBlock = logic.readBytes();
        // Taken by its length alone: an empty section (length 0) restores nothing, where the
        // compile's own read wants the part counts that every compiled section carries.
        const std::uint32_t length = in.u32be("IEC 61850 section length");
        image.iec61850 = in.bytes(in.checkCount(length, 1, "IEC 61850 section"),
                                  "IEC 61850 section");
    }

    image.addressRows = g.be32(GeneralBlock::kIecAddrRows);
    if (older) {
        // Centres A-C and the automation column; the other centres hold nothing.
        const std::size_t rowBytes = ImageReadBack::kAddressRowSize;
        const std::size_t columnBytes =
            in.checkCount(image.addressRows, 4 * rowBytes, "IEC address rows") * rowBytes;
        image.addressTable.assign(ImageReadBack::kAddressColumns * columnBytes, 0);
        for (std::size_t c : {0u, 1u, 2u, 8u}) {
            const std::vector<std::uint8_t> column = in.bytes(columnBytes, "IEC address column");
            std::copy(column.begin(), column.end(),
                      image.addressTable.begin() + std::ptrdiff_t(c * columnBytes));
        }
    } else {
        IecAddressTables addresses;
        addresses.Read(ctx, in);
        image.addressTable = addresses.readBytes();
    }

    DatasetTable datasets;
    datasets.Read(ctx, in);
    image.datasets = datasets.readBytes();

    const std::int32_t programBytes = static_cast<std::int32_t>(g.be32(GeneralBlock::kEquationLength));
    image.equationCount = g.be32(GeneralBlock::kEquationCount);
    if (programBytes < 0)
        throw platform::FormatError(GeneralBlock::kEquationLength, "equation program length",
                                    "the equations of this image failed to compile");
    if (image.equationCount > ImageReadBack::kMaxEquations)
        throw platform::FormatError(GeneralBlock::kEquationCount, "equation count",
                                    std::to_string(image.equationCount) +
                                        " equations; an image holds at most 200");
    const std::size_t programAt = in.offset();
    EquationProgramSection program;
    program.Read(ctx, in);
    image.equationProgram = bytesRead(file, programAt, in);
    if (older)
        return; // the file-transfer keys and records that follow are not restored

    RoutingTableSection routing;
    routing.Read(ctx, in);
    image.frontEndCount = g.be16(GeneralBlock::kFrontEndCount);
    const std::size_t frontEndsAt = in.offset();
    FrontEndTableSection frontEnds;
    frontEnds.Read(ctx, in);
    image.frontEnds = bytesRead(file, frontEndsAt, in);

    image.oscCount = g.be32(GeneralBlock::kOscDescriptionCount);
    OscDescriptions::Read(in, image.oscCount, image.osc);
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
            image.general = moveOlderBlock(in.bytes(kOlderBlockSize, "first block"));
        else
            image.general = blockOf(in.bytes(GeneralBlock::kSize, "general block"));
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
