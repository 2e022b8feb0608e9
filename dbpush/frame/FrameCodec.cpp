// Framing of the RTU link.
#include "dbpush/frame/FrameCodec.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <string>

namespace dbpush {

std::vector<std::uint8_t> FrameCodec::encode(const RtuFrame &frame)
{
    std::vector<std::uint8_t> out;
    encode(frame.code, frame.sequence, frame.data, out);
    return out;
}

void FrameCodec::encode(std::uint16_t code, std::uint16_t sequence,
                        std::span<const std::uint8_t> data, std::vector<std::uint8_t> &out)
{
    if (data.size() > kMaxData)
        throw platform::LinkError("frame of " + std::to_string(data.size()) +
                                  " data bytes exceeds " + std::to_string(kMaxData));
    // Laid out in place: a download sends a thousand of these a second.
    out.resize(kHeaderSize + data.size());
    platform::patchU16be(out, 0, code);
    platform::patchU16be(out, 2, static_cast<std::uint16_t>(data.size()));
    platform::patchU16be(out, 4, sequence);
    std::copy(data.begin(), data.end(), out.begin() + kHeaderSize);
}

void FrameCodec::feed(std::span<const std::uint8_t> bytes)
{
    // Drop consumed bytes now and then so the buffer does not grow over a long transfer.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > 64 * 1024) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<RtuFrame> FrameCodec::next()
{
    const std::size_t have = pending();
    if (have < kHeaderSize)
        return std::nullopt;
    platform::ByteReader r(std::span<const std::uint8_t>(m_buffer).subspan(m_start));
    RtuFrame frame;
    frame.code = r.u16be("code");
    const std::size_t length = r.u16be("length");
    frame.sequence = r.u16be("sequence");
    if (length > kMaxData)
        throw platform::LinkError("received frame announces " + std::to_string(length) +
                                  " data bytes, more than " + std::to_string(kMaxData));
    if (r.remaining() < length)
        return std::nullopt;
    frame.data = r.bytes(length, "data");
    m_start += kHeaderSize + length;
    return frame;
}

void FrameCodec::clear()
{
    m_buffer.clear();
    m_start = 0;
}

} // namespace dbpush
