// The card-kind table: one row per kind of communication card.
//
// Adding a card kind: its blob file in boards/ (<Name>Blob.h/.cpp with its layout table, its
// Build and its Restore side by side), then its row here with the builder and the restore.
// The board compile, the cell record (kind byte, blob reference block) and the rebuild all
// read this table.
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


namespace dbpush {
namespace {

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
void modbusPBRestore(BoardRestoreContext &ctx, Body body, std::size_t at, int card)
{
    ModbusPBBlob::Restore(ctx, body, at, card);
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
// Sized by its rows, so a new kind is its row alone.
const CardKind kKinds[] = {
//  type cell  tag     partner builder                restore                       rebuilt
    { 5,   5, "BRIX",  0, &brix,                 &brixRestore,                 false}, // BRIX
    {18,   5, "I101",  0, &iec101<false, false>, &iec101Restore<false, false>, false},
    {31,  18, "101M", 32, &iec101<false, true>,  &iec101Restore<false, true>,  false},
    {19,   5, "VOLP",  0, &volpen,               &volpenRestore,               false}, // Volpen
    {20,   5, "MODB",  0, &modbusPB<false>,      &modbusPBRestore,             false}, // Modbus P/B
    {21,  18, "MODP", 22, &modbusPB<true>,       &modbusPBRestore,             false},
    {23,   5, "MDBS",  0, &modbus<false, false>, &modbusRestore<false, false>, false}, // Modbus serial
    {24,  18, "MDBD", 22, &modbus<false, true>,  &modbusRestore<false, true>,  false},
    {37,   5, "MPXL",  0, &pexolt<false>,        &PexoltBlob::Restore,         false},
    {40,   5, "QRNS",  0, &pexolt<true>,         &PexoltBlob::Restore,         false},
    {25,  18, "ATSD", 22, &marlux,               &marluxRestore,               false}, // Marlux
    {27,  22, "FRNE",  0, &iec101<true, false>,  &iec101Restore<true, false>,  false},
    {29,  24, "FRNM", 30, &iec101<true, true>,   &iec101Restore<true, true>,   false},
    {44,  22, "METH",  0, &modbus<true, false>,  &modbusRestore<true, false>,  false}, // Modbus over Ethernet
    {45,  24, "METD",  0, &modbus<true, true>,   &modbusRestore<true, true>,   false},
    {33,   5, "I103",  0, &iec103<false>,        &iec103Restore<false>,        false},
    {35,  18, "103M", 36, &iec103<true>,         &iec103Restore<true>,         false},
    {34,   5, "1107",  0, &iec1107,              &Iec1107Blob::Restore,        false}, // IEC 1107
    {38,  19, nullptr, 0, &faultRecorder,        nullptr,                      false}, // fault recorders
    {39,  20, nullptr, 0, &faultRecorder,        nullptr,                      false},
};
// clang-format on

} // namespace

std::span<const CardKind> CardKinds()
{
    return kKinds;
}

const CardKind *CardKindOfTag(const std::string &tag)
{
    for (const CardKind &kind : kKinds)
        if (kind.blobTag && tag == kind.blobTag)
            return &kind;
    return nullptr;
}

} // namespace dbpush
