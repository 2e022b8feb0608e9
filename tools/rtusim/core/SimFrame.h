// The simulator's own reading and writing of the link's frames. It shares no code with the
// programs' framing on purpose: a fault in one cannot hide behind the same fault in the other.
//
// OFFSET SIZE FIELD
//      0    2 code      big-endian
//      2    2 length    data bytes that follow, big-endian, at most 1024
//      4    2 sequence  big-endian
//      6    n data
#pragma once

#include <QByteArray>

#include <cstdint>

namespace rtusim {

struct SimFrame
{
    std::uint16_t code = 0;
    std::uint16_t sequence = 0;
    QByteArray data;
};

inline constexpr int kFrameHeader = 6;
inline constexpr int kFrameMaxData = 1024;

// The bytes of one frame; the length field says data.size(), whatever it is (the faults use
// this to send frames the protocol does not allow).
QByteArray encodeFrame(std::uint16_t code, std::uint16_t sequence, const QByteArray &data);

// Gathers frames from a byte stream: bytes past one frame are the start of the next.
class SimFrameReader
{
public:
    enum class Result { NeedMore, Frame, Oversize };

    void append(const QByteArray &bytes) { m_pending += bytes; }
    // Takes the next whole frame into *frame. Oversize: a header announced more than 1024 data
    // bytes; the stream cannot be trusted after that.
    Result take(SimFrame *frame);
    void clear() { m_pending.clear(); }

private:
    QByteArray m_pending;
};

} // namespace rtusim
