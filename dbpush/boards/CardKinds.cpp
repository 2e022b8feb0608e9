// dbpush's columns of the card kinds that carry a board blob: the blob's tag, its builder and
// its restore, keyed by the catalogue's type (plant/CardKinds.h), which gives the kind byte and
// the partner.
//
// Adding a card kind: its row in the catalogue, its blob file in boards/ (<Name>Blob.h/.cpp with
// its layout table, its Build and its Restore side by side), then its row here with the builder
// and the restore. The board compile, the cell record (kind byte, blob reference block) and the
// rebuild all read the joined table.
#include "dbpush/boards/CardKinds.h"

#include "dbpush/boards/BrixBlob.h"
#include "dbpush/boards/FaultRecorderBlob.h"
#include "dbpush/boards/Iec101Blob.h"
#include "dbpush/boards/Iec103Blob.h"
#include "dbpush/boards/Iec1107Blob.h"
#include "dbpush/boards/MarluxBlob.h"
#include "dbpush/boards/ModbusBlob.h"
#include "dbpush/boards/ModbusPBBlob.h"
#include "dbpush/boards/PexoltBlob.h"
#include "dbpush/boards/VolpenBlob.h"
#include "plant/CardKinds.h"
#include "platform/core/Error.h"

#include <string>


namespace dbpush {
namespace {

struct ProgramRow
{
    int type;
    const char *tag; // the 4-character tag of its blob; null: none read back
    BoardBlobBuilder build;
    BoardBlobRestore restore;
};

using Blob = std::optional<std::vector<std::uint8_t>>;
using Body = std::span<const std::uint8_t>;

template <bool Frenn, bool Double> Blob iec101(BoardBuild &b)
{
    return Iec101Blob::Build(b, Frenn, Double);
}
template <bool Frenn, bool Double>
void iec101Restore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    Iec101Blob::Restore(ctx, body, at, card, Frenn, Double);
}
template <bool Double> Blob iec103(BoardBuild &b)
{
    return Iec103Blob::Build(b, Double);
}
template <bool Double>
void iec103Restore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    Iec103Blob::Restore(ctx, body, at, card, Double);
}
Blob brix(BoardBuild &b)
{
    return BrixBlob::Build(b);
}
void brixRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    BrixBlob::Restore(ctx, body, at, card);
}
template <bool P> Blob modbusPB(BoardBuild &b)
{
    return ModbusPBBlob::Build(b, P);
}
template <bool P>
void modbusPBRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    ModbusPBBlob::Restore(ctx, body, at, card, P);
}
Blob marlux(BoardBuild &b)
{
    return MarluxBlob::Build(b);
}
void marluxRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    MarluxBlob::Restore(ctx, body, at, card);
}
Blob volpen(BoardBuild &b)
{
    return VolpenBlob::Build(b);
}
void volpenRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    VolpenBlob::RestoreVolpenBoard(ctx, body, at, card);
}
Blob faultRecorder(BoardBuild &b)
{
    return FaultRecorderBlob::Build(b);
}
template <bool Ethernet, bool Double> Blob modbus(BoardBuild &b)
{
    return ModbusBlob::Build(b, Ethernet, Double);
}
template <bool Ethernet, bool Double>
void modbusRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    ModbusBlob::Restore(ctx, body, at, card, Ethernet, Double);
}
template <bool QrnsTag> Blob pexolt(BoardBuild &b)
{
    return PexoltBlob::Build(b, QrnsTag);
}
Blob iec1107(BoardBuild &b)
{
    return Iec1107Blob::Build(b);
}

// clang-format off
// dbpush's own columns, in the order the board compile compares them.
const ProgramRow kRows[] = {
//  type tag      builder                restore
    { 5, "BRIX",  &brix,                 &brixRestore}, // BRIX
    {18, "I101",  &iec101<false, false>, &iec101Restore<false, false>},
    {31, "101M",  &iec101<false, true>,  &iec101Restore<false, true>},
    {19, "VOLP",  &volpen,               &volpenRestore}, // Volpen
    {20, "MODB",  &modbusPB<false>,      &modbusPBRestore<false>}, // Modbus P/B
    {21, "MODP",  &modbusPB<true>,       &modbusPBRestore<true>},
    {23, "MDBS",  &modbus<false, false>, &modbusRestore<false, false>}, // Modbus serial
    {24, "MDBD",  &modbus<false, true>,  &modbusRestore<false, true>},
    {37, "MPXL",  &pexolt<false>,        &PexoltBlob::Restore},
    {40, "QRNS",  &pexolt<true>,         &PexoltBlob::Restore},
    {25, "ATSD",  &marlux,               &marluxRestore}, // Marlux
    {27, "FRNE",  &iec101<true, false>,  &iec101Restore<true, false>},
    {29, "FRNM",  &iec101<true, true>,   &iec101Restore<true, true>},
    {44, "METH",  &modbus<true, false>,  &modbusRestore<true, false>}, // Modbus over Ethernet
    {45, "METD",  &modbus<true, true>,   &modbusRestore<true, true>},
    {33, "I103",  &iec103<false>,        &iec103Restore<false>},
    {35, "103M",  &iec103<true>,         &iec103Restore<true>},
    {34, "1107",  &iec1107,              &Iec1107Blob::Restore}, // IEC 1107
    {38, nullptr, &faultRecorder,        nullptr}, // fault recorders
    {39, nullptr, &faultRecorder,        nullptr},
};
// clang-format on

// The catalogue's kind byte and partner joined to dbpush's rows. A partner that keeps a place
// of its own in the cell record is no partner to the cell record or the rebuild.
std::vector<CardKind> joined()
{
    std::vector<CardKind> kinds;
    for (const ProgramRow &r : kRows) {
        const plant::CardKind *k = plant::FindCardKind(r.type);
        if (!k)
            throw platform::Error("card type " + std::to_string(r.type) +
                                  " has a board blob but no row in the catalogue");
        kinds.push_back({r.type, k->cellKind, r.tag, k->partnerHasPosition ? 0 : k->partner,
                         r.build, r.restore});
    }
    return kinds;
}

const std::vector<CardKind> &kinds()
{
    static const std::vector<CardKind> table = joined();
    return table;
}

} // namespace

std::span<const CardKind> CardKinds()
{
    return kinds();
}

std::vector<int> CardKindProgramTypes()
{
    std::vector<int> types;
    for (const ProgramRow &r : kRows)
        types.push_back(r.type);
    return types;
}

const CardKind *CardKindOfTag(const std::string &tag)
{
    for (const CardKind &kind : kinds())
        if (kind.blobTag && tag == kind.blobTag)
            return &kind;
    return nullptr;
}

} // namespace dbpush
