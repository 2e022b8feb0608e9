// Frames of the link as the simulator reads and writes them.
#include "tools/rtusim/core/SimFrame.h"

#include <QtEndian>

namespace rtusim {

namespace {

std::uint16_t word(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

void putWord(QByteArray &bytes, std::uint16_t value)
{
    char be[2];
    qToBigEndian<quint16>(value, be);
    bytes.append(be, 2);
}

} // namespace

QByteArray encodeFrame(std::uint16_t code, std::uint16_t sequence, const QByteArray &data)
{
    QByteArray out;
    out.reserve(kFrameHeader + data.size());
    putWord(out, code);
    putWord(out, static_cast<std::uint16_t>(data.size()));
    putWord(out, sequence);
    out += data;
    return out;
}

SimFrameReader::Result SimFrameReader::take(SimFrame *frame)
{
    if (m_pending.size() < kFrameHeader)
        return Result::NeedMore;
    const int length = word(m_pending, 2);
    if (length > kFrameMaxData)
        return Result::Oversize;
    if (m_pending.size() < kFrameHeader + length)
        return Result::NeedMore;
    frame->code = word(m_pending, 0);
    frame->sequence = word(m_pending, 4);
    frame->data = m_pending.mid(kFrameHeader, length);
    m_pending.remove(0, kFrameHeader + length);
    return Result::Frame;
}

} // namespace rtusim
