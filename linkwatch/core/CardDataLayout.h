// Card data of the I/O cards as reply 260 brings it, and where each point and channel sits on
// the card's two front connectors.
//
// A CardDataRecord is the configured type byte followed by the card data; d[k] is byte k of the
// data. Multi-byte values are least significant byte first; bit i of a run from d[b] is bit
// i mod 8 of d[b + i / 8].
//
// Every type begins with the firmware header:
// OFFSET SIZE FIELD
//  d[0]     9 regime firmware name
//  d[9]     8 regime firmware version
//  d[17]    9 boot firmware name
//  d[26]    8 boot firmware version
//
// Then, by type:
// TYPES       VALUES                                   CONFIGURED MASK          OUTPUT MONITOR
// 3, 4, 10    64 point bits from d[34]                 64 bits from d[42]       none
// 8           64 point bits from d[34]                 64 bits from d[42]       d[50] bit 0
// 15, 21      32 point bits from d[34]                 32 bits from d[38]       none
// 6, 7        channel i (0..31) i16 at d[34 + 2i]      32 bits from d[98]       d[102] bits 0, 1
// 11, 12      channel i (0..7) i16 at d[34 + 2i]       8 bits d[50] (11 only)   d[51] closed, d[52] present
// 17          channel i (0..7) at d[34 + 2i]; 8 point  channels d[98], points   d[105], d[102]
//             bits in d[103]                           d[104]
// 23          32 inputs from d[34]; channel i (0..3)   inputs d[57], channels   d[64], d[56]
//             at d[38 + 2i]; 10 outputs from d[54]     d[61] bits 0..3, outputs d[62]
#pragma once

#include "linkwatch/core/CRtuStatusStore.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace linkwatch {

using CardRecord = CRtuStatusStore::CardDataRecord;

// Byte k of the card data (byte k + 1 of the record).
std::uint8_t CardByte(const CardRecord &record, int k);
// Bit i of the run that starts at d[from].
bool CardBit(const CardRecord &record, int from, int i);

bool IsDigitalPointConfigured(int p, const CardRecord &record);
int DigitalPointValue(int p, const CardRecord &record);
bool IsAnalogChannelConfigured(int i, const CardRecord &record);
int AnalogChannelValue(int i, const CardRecord &record);

// Zamrel (type 23).
bool IsZamrelInputConfigured(int i, const CardRecord &record);
int ZamrelInputValue(int i, const CardRecord &record);
bool IsZamrelChannelConfigured(int i, const CardRecord &record);
int ZamrelChannelValue(int i, const CardRecord &record);
bool IsZamrelOutputConfigured(int i, const CardRecord &record);
int ZamrelOutputValue(int i, const CardRecord &record);

// Text of the firmware header, up to its width or an earlier zero byte.
QString FirmwareText(const CardRecord &record, int from, int width);

// One cell of a connector: pin label, point picture and value text (control ids).
struct ConnectorCell
{
    int label;
    int picture;
    int value;
    const char *pin;
};

// Cells in the standard order: connector A column 1 rows 0..15, A column 2, B column 1,
// B column 2 (64 cells). Cell of connector c (0 = A), column k (0 = first), row r.
const std::array<ConnectorCell, 64> &ConnectorCells();
int CellIndex(int connector, int column, int row);

// Where a type shows its points and channels: cell index per point / channel (-1: none).
struct ConnectorMap
{
    std::vector<int> pointCells;   // by point index
    std::vector<int> channelCells; // by channel index
};
ConnectorMap ConnectorMapOf(std::uint8_t type);

} // namespace linkwatch
