// Framing of the RTU link.
#include "dbpush/frame/FrameCodec.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace dbpush {

std::vector<std::uint8_t> FrameCodec::encode(const RtuFrame &frame)
{
    if (frame.data.size() > kMaxData)
        throw platform::LinkError("frame of " + std::to_string(frame.data.size()) +
                                  " data bytes exceeds " + std::to_string(kMaxData));
    platform::ByteWriter w;
    w.u16be(frame.code);
    w.u16be(static_cast<std::uint16_t>(frame.data.size()));
    w.u16be(frame.sequence);
    w.bytes(frame.data);
    return w.take();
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
