// The byte reader and the Windows-1252 conversion on arbitrary bytes: the input chooses a
// sequence of reads; every read either gives its value or throws FormatError, never reads past
// the end, and the text conversions keep their promises on widths and characters.
#include "FuzzSupport.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <string>
#include <string_view>

namespace {

void readAll(fuzz::Input &ops, platform::ByteReader &r, int depth)
{
    while (!ops.atEnd()) {
        const std::uint8_t op = ops.byte();
        const std::size_t n = ops.byte();
        switch (op % 16) {
        case 0: r.u8("u8"); break;
        case 1: r.u16be("u16be"); break;
        case 2: r.u32be("u32be"); break;
        case 3: r.i8("i8"); break;
        case 4: r.i16be("i16be"); break;
        case 5: r.i32be("i32be"); break;
        case 6: r.f32be("f32be"); break;
        case 7: r.u16le("u16le"); break;
        case 8: r.u32le("u32le"); break;
        case 9: fuzz::require(r.bytes(n, "bytes").size() == n, "bytes gives n bytes"); break;
        case 10: {
            const std::string text = r.fixedText(n, "text");
            fuzz::require(platform::text::cp1252ToUtf8(platform::text::utf8ToCp1252(text)) ==
                              text,
                          "text read back survives a round trip through 1252");
            break;
        }
        case 11: r.skip(n, "skip"); break;
        case 12: r.checkCount(ops.u16(), n + 1, "count"); break;
        case 13:
            if (depth < 4) {
                platform::ByteReader sub = r.sub(n, "sub");
                readAll(ops, sub, depth + 1);
            }
            break;
        case 14: r.expectEnd("end"); break;
        default: return;
        }
        fuzz::require(r.pos() <= r.size(), "the cursor stays inside its bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte splits the input: operations, then the bytes they read.
    fuzz::Input in(data, size);
    const std::size_t opBytes = std::size_t(in.byte()) * 2;
    const auto ops = in.take(opBytes);
    const auto bytes = in.rest();

    fuzz::Input opInput(ops.data(), ops.size());
    platform::ByteReader reader(bytes);
    try {
        readAll(opInput, reader, 0);
    } catch (const platform::FormatError &e) {
        fuzz::require(e.offset() <= bytes.size(), "the error's offset lies inside the input");
    }

    // The text conversions on the raw bytes, as 1252 and as (possibly broken) UTF-8.
    const std::string_view raw(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    const std::string utf8 = platform::text::cp1252ToUtf8(raw);
    fuzz::require(platform::text::utf8ToCp1252(utf8) == raw, "any 1252 bytes survive UTF-8");
    for (std::size_t width : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(30)}) {
        try {
            fuzz::require(platform::text::fitCp1252(raw, width).size() == width,
                          "fitted text has the field's width");
        } catch (const platform::Error &) {
        }
        const std::string cut = platform::text::cutUtf8(utf8, width);
        fuzz::require(cut.size() <= width && utf8.compare(0, cut.size(), cut) == 0,
                      "a cut is a prefix within the limit");
    }
    return 0;
}
