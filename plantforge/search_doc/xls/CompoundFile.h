// The compound file (OLE2 structured storage, version 3, 512-byte sectors) that holds an
// Excel 97 workbook: header, sector allocation table (FAT), DIFAT, directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace plantforge::xls {

// Special sector numbers of the FAT and of the header.
constexpr std::uint32_t kFreeSect = 0xFFFFFFFFu;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFatSect = 0xFFFFFFFDu;
constexpr std::uint32_t kDifSect = 0xFFFFFFFCu;
constexpr std::uint32_t kNoStream = 0xFFFFFFFFu;
constexpr int kSectorSize = 512;
// Streams shorter than this would belong in a mini stream, which this writer does not write.
constexpr std::uint32_t kMiniStreamCutoff = 4096;

struct XlsContext;
struct XlsStream;

// Deletes a context whose file was never closed: its unfinished file is removed.
struct XlsContextDeleter
{
    void operator()(XlsContext *context) const;
};
using XlsContextPtr = std::unique_ptr<XlsContext, XlsContextDeleter>;

// Starts a workbook file at `path`: the file is written beside it under a temporary name and
// takes its place only when XlsCloseFile succeeds, so a failed or abandoned write leaves an
// earlier file of that name as it was. Returns null when the file cannot be created.
XlsContextPtr XlsCreateFile(const std::string &path);

// A context that writes nothing and only counts, to learn the size of records before they are
// written for real.
XlsContextPtr XlsCreateCounter();

// A new empty stream; names are 1 to 31 ASCII characters without '/', '\', ':' or '!'.
// Returns null for another name. The context owns the stream.
XlsStream *XlsOpenStream(XlsContext &context, const std::string &name);

// Appends bytes to the stream; -1 when a sector could not be written (the rest is dropped and
// the file is marked failed).
int XlsStreamWrite(XlsStream &stream, const std::uint8_t *bytes, std::size_t count);

// Appends one 512-byte sector, chained after `previous` when that is not -1. Returns the new
// sector's number, or -1 when it could not be written.
int XlsAppendSector(XlsContext &context, const std::uint8_t *sector, int previous);

// Ends a stream. A stream must hold at least kMiniStreamCutoff bytes; a shorter one fails the
// file (-1).
int XlsCloseStream(XlsStream &stream);

// Writes the directory: the root entry and one entry per stream, most recently opened first.
int XlsWriteDirectory(XlsContext &context);

// Writes the FAT (and DIFAT sectors when the header's 109 entries do not suffice), completes
// the header and puts the file in place. 0 when the whole file was written, -1 otherwise (the
// temporary file is then removed). The context is finished either way.
int XlsCloseFile(XlsContext &context);

// Widens `count` 8-bit characters to 16-bit code units by sign extension.
void XlsAsciiToUtf16(std::uint16_t *destination, const char *text, std::size_t count);

// For tests and the records: bytes written to the stream so far.
std::uint32_t XlsStreamSize(const XlsStream &stream);
// Whether every write of the file has succeeded so far.
bool XlsContextOk(const XlsContext &context);

} // namespace plantforge::xls
