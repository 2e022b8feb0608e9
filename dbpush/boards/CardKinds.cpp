// The card-kind table: one row per kind of communication card.
//
// Adding a card kind: its blob file in boards/ (<Name>Blob.h/.cpp with its layout table, its
// Build and its Restore side by side), then its row here with the builder and the restore.
// The board compile, the cell record (kind byte, blob reference block) and the rebuild all
// read this table.
#include "dbpush/boards/CardKinds.h"

#include "dbpush/boards/FaultRecorderBlob.h"
#include "dbpush/boards/Iec101Blob.h"
#include "dbpush/boards/Iec103Blob.h"
#include "dbpush/boards/VolpenBlob.h"

#include <array>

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
Blob volpen(BoardBuild &b)
{
    return VolpenBlob::Build(b);
}
Blob faultRecorder(BoardBuild &b)
{
    return FaultRecorderBlob::Build(b);
}

// clang-format off
const std::array<CardKind, 20> kKinds{{
//  type cell  tag     partner builder                restore                       rebuilt
    { 5,   5, "BRIX",  0, nullptr,               nullptr,                      true},  // BRIX
    {18,   5, "I101",  0, &iec101<false, false>, &iec101Restore<false, false>, false},
    {31,  18, "101M", 32, &iec101<false, true>,  &iec101Restore<false, true>,  false},
    {19,   5, "VOLP",  0, &volpen,               nullptr,                      true},  // Volpen
    {20,   5, "MODB",  0, nullptr,               nullptr,                      false}, // Modbus P/B
    {21,  18, "MODP",  0, nullptr,               nullptr,                      false},
    {23,   5, "MDBS",  0, nullptr,               nullptr,                      false}, // Modbus serial
    {24,  18, "MDBD",  0, nullptr,               nullptr,                      false},
    {37,   5, "MPXL",  0, nullptr,               nullptr,                      false},
    {40,   5, "QRNS",  0, nullptr,               nullptr,                      false},
    {25,  18, nullptr, 0, nullptr,               nullptr,                      false}, // Marlux
    {27,  22, "FRNE",  0, &iec101<true, false>,  &iec101Restore<true, false>,  false},
    {29,  24, "FRNM", 30, &iec101<true, true>,   &iec101Restore<true, true>,   false},
    {44,  22, "METH",  0, nullptr,               nullptr,                      false}, // Modbus over Ethernet
    {45,  24, "METD",  0, nullptr,               nullptr,                      false},
    {33,   5, "I103",  0, &iec103<false>,        &iec103Restore<false>,        false},
    {35,  18, "103M", 36, &iec103<true>,         &iec103Restore<true>,         false},
    {34,   5, "1107",  0, nullptr,               nullptr,                      false}, // IEC 1107
    {38,  19, nullptr, 0, &faultRecorder,        nullptr,                      false}, // fault recorders
    {39,  20, nullptr, 0, &faultRecorder,        nullptr,                      false},
}};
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
