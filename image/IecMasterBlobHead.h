// What the IEC 101/Frenn and IEC 103 blobs have alike before their own parts: the header of the
// image variant, the tag, the board block (IecBoardBlockLayout), the 266-byte line records and
// the 144-byte remote records (front-ends or relays). Iec101BlobLayout and Iec103BlobLayout
// write and read it here.
#pragma once

#include "image/BoardBlob.h"
#include "image/IecBoardBlockLayout.h"
#include "image/IecLineRecordLayout.h"
#include "image/IecRemoteRecordLayout.h"

#include <string_view>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image::iec_master {

// The block goes with its line and remote counts taken from the vectors; its other counts are
// the caller's.
void WriteHead(platform::ByteWriter &out, const BoardBlobVariant &variant, std::string_view tag,
               IecBoardBlockFields block, const std::vector<IecLineRecordFields> &lines,
               const std::vector<IecRemoteRecordFields> &remotes);

// From the block on (the bytes after the tag): each count is checked against what remains
// before its records are read; remote names the remote records in the messages.
void ReadHead(platform::ByteReader &in, IecBoardBlockFields &block,
              std::vector<IecLineRecordFields> &lines, std::vector<IecRemoteRecordFields> &remotes,
              const std::string &remote);

} // namespace image::iec_master
