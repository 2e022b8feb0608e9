// The framing of the RTU link, shared by the download link and the monitor.
//
// OFFSET SIZE FIELD
//      0    2 code      message code, big-endian
//      2    2 length    number of data bytes that follow, big-endian, at most 1024
//      4    2 sequence  sequence number, big-endian
//      6    n data
#pragma once

#include "dbpush/frame/RtuFrame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

// Turns frames into bytes and gathers frames out of a TCP byte stream. TCP may deliver several
// frames in one read, or one frame in many: surplus bytes stay as the start of the next frame.
class FrameCodec
{
public:
    static constexpr std::size_t kHeaderSize = 6;
    static constexpr std::size_t kMaxData = 1024;

    // Throws LinkError for data longer than kMaxData.
    static std::vector<std::uint8_t> encode(const RtuFrame &frame);
    // The same bytes into out, which keeps its capacity from one frame to the next.
    static void encode(std::uint16_t code, std::uint16_t sequence,
                       std::span<const std::uint8_t> data, std::vector<std::uint8_t> &out);

    // Appends received bytes.
    void feed(std::span<const std::uint8_t> bytes);
    // The next whole frame, if one is in. A header announcing more than kMaxData bytes throws
    // LinkError as soon as it is seen, before its data is waited for.
    std::optional<RtuFrame> next();
    // Bytes gathered that do not yet make a whole frame.
    std::size_t pending() const { return m_buffer.size() - m_start; }
    void clear();

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0;
};

} // namespace dbpush
