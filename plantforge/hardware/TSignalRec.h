// One point drawn by the card configuration view.
#pragma once

#include <QString>

#include <cstdint>

namespace plantforge {

struct TSignalRec
{
    int IdPt = 0;        // ID_PT of the point's row
    int Index = 0;       // point index: its IEC_ADDR_LIST rows' ID_PT
    QString TypeCode;    // TIPO_TEL
    int Position = 0;    // first position, from 1
    int16_t Count = 1;   // consecutive positions covered
    int16_t Section = 0; // 0 upper, 1 lower section
    QString IndexText;
};

} // namespace plantforge
