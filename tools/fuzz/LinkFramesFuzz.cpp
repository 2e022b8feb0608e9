// Link frames as a peer sends them, cut into reads of any size: every frame gathered encodes
// back to exactly the bytes it came from, and a refused header ends the stream.
#include "FuzzSupport.h"

#include "dbpush/frame/FrameCodec.h"
#include "platform/core/Error.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte sets the size of the reads; the rest is the stream.
    fuzz::Input in(data, size);
    const std::size_t piece = std::size_t(in.byte() % 64) + 1;
    const auto stream = in.rest();
    dbpush::FrameCodec codec;
    std::vector<std::uint8_t> framed;
    try {
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            codec.feed(stream.subspan(at, std::min(piece, stream.size() - at)));
            while (auto frame = codec.next()) {
                fuzz::require(frame->data.size() <= dbpush::FrameCodec::kMaxData,
                              "frame within 1024 data bytes");
                const auto bytes = dbpush::FrameCodec::encode(*frame);
                framed.insert(framed.end(), bytes.begin(), bytes.end());
            }
        }
        fuzz::require(framed.size() + codec.pending() == stream.size(),
                      "every byte is in a frame or pending");
    } catch (const platform::LinkError &) {
        // An oversize header: the session ends as failed.
    }
    fuzz::require(std::equal(framed.begin(), framed.end(), stream.begin()),
                  "frames encode back to the bytes they came from");
    return 0;
}
