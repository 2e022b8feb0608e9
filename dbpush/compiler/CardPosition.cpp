#include "dbpush/compiler/CardPosition.h"

namespace dbpush {

int SlotPosition(int subrack, int slot)
{
    if (subrack == 0) {
        if (slot == 7)
            return 218;
        if (slot == 8)
            return 219;
        return slot;
    }
    return slot + 14 * subrack - 7;
}

int SubrackOfPosition(int position)
{
    if ((position >= 0 && position <= 6) || position == 218 || position == 219)
        return 0;
    return (position + 7) / 14;
}

int SlotOfPosition(int, int position)
{
    if (position == 218)
        return 7;
    if (position == 219)
        return 8;
    if (position <= 6)
        return position % 14;
    return (position - 7) % 14;
}

float ScaleLinear(float a, float b, float c, float d, float x)
{
    return c + (x - a) * (d - c) / (b - a);
}

int UnscaleRounded(float a, float b, float c, float d, float x, float &out)
{
    const float v = a + (b - a) * (x - c) / (d - c);
    const int n = static_cast<int>((v + 0.005f) * 10.0f);
    out = static_cast<float>(n) / 10.0f;
    return n;
}

float MirrorAround(float a, float b)
{
    return 2 * a - b;
}

float MidValue(float a, float b)
{
    return (a + b) / 2;
}

int AckE5UseOfLink(std::uint8_t flags, int link)
{
    if (link == 0)
        return (flags & 0x01) ? 1 : (flags & 0x02) ? 2 : 0;
    if (link == 1)
        return (flags & 0x04) ? 1 : (flags & 0x08) ? 2 : 0;
    return 0;
}

} // namespace dbpush
