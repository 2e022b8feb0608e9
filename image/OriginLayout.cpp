#include "image/OriginLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace image {

namespace {

using enum FieldType;
using O = PointOrigin;

constexpr OriginField Card()
{
    return {"CardPosition", 0, U16, FieldSource::CardPosition};
}

constexpr OriginField Col(const char *name, std::uint8_t offset, FieldType type,
                          std::int16_t mul = 1, std::int16_t div = 1)
{
    return {name, offset, type, FieldSource::Column, mul, div};
}

constexpr OriginField Own(const char *name, std::uint8_t offset, FieldType type,
                          const char *column = nullptr, std::int16_t mul = 1,
                          std::int16_t div = 1)
{
    return {name, offset, type, FieldSource::Compiler, mul, div, column};
}

constexpr std::array<std::uint8_t, 4> For(std::initializer_list<PointOrigin> origins)
{
    std::array<std::uint8_t, 4> codes{};
    std::size_t i = 0;
    for (const PointOrigin o : origins)
        codes[i++] = OriginCode(o);
    return codes;
}

// Shared by every kind. OFFSET SIZE FIELD
//   0 2 card position of the communication card, 2 1 line kind, 3 2 ID_LINEA, 5 2 zero,
//   7 2 SLAVE_ADDR (IEC 103 boards and BRIX lines).
constexpr OriginField kLine[] = {Card(), Own("LineKind", 2, U8), Col("ID_LINEA", 3, U16),
                                 Col("SLAVE_ADDR", 7, U16)};
constexpr OriginField kLineNoIds[] = {Card(), Own("LineKind", 2, U8)};
constexpr OriginField kLan[] = {Col("IP_ADDR", 0, Ip4), Col("POINT_ADDR", 4, U32)};

// Single points (1).
constexpr OriginField kLocalSingle[] = {
    Card(),
    Col("Posizione", 2, U16),
    Col("TSS_StatoRiposo", 4, U8),
    Col("TSS_FiltroAntiR", 5, U8, 1, 10),
    // Only with TSS_SoppOsc.
    Own("TSS_DurStStabile", 6, U16, "TSS_DurStStabile", 20),
    Own("TSS_NumVariazioni", 8, U8, "TSS_NumVariazioni"),
};
constexpr OriginField kSingleEvents[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"),
    Own("TSS_StatoRiposo", 4, U8, "TSS_StatoRiposo"),
    Own("TSS_FiltroAntiR", 5, U8, "TSS_FiltroAntiR", 1, 10),
    Own("TSS_TransSupp", 6, U16, "TSS_TransSupp", 1, 10),
};
constexpr OriginField kCalculated[] = {Own("AutomationNumber", 1, U16)};
constexpr OriginField kDiagnostic[] = {Own("CardPosition", 0, U16), Own("FaultCode", 2, U8)};
// The spontaneous-unblock points: a CPU position of their own and fault code 11.
constexpr OriginField kSpontUnblock[] = {Own("CardPosition", 0, U16), Own("FaultCode", 2, U8)};

// Double points (2).
constexpr OriginField kLocalDouble[] = {
    Card(),
    Col("PosizioneC1", 2, U16),
    Col("TSD_C1_StatoRiposo", 4, U8),
    Col("TSD_C2_StatoRiposo", 5, U8),
    Col("TSD_FiltroAntiR", 6, U8, 1, 10),
    Own("TSD_FiltroSopStInter", 7, U16), // twentieths of a real column
};

// Measured values (3): 24 bytes.
constexpr OriginField kAnalogMeasure[] = {
    Card(),
    Col("Posizione", 2, U16),
    Own("Range", 4, U16),
    Own("ThresholdFlags", 6, U8),
    Own("TMA_AllarmeAltoValore", 7, I8),
    Own("TMA_PreAllarmeAltoValore", 8, I8),
    Own("TMA_PreAllarmeBassoValore", 9, I8),
    Own("TMA_AllarmeBassoValore", 10, I8),
    Own("TMA_Isteresi", 11, I8),
    Own("TMA_FiltroAll", 12, U16),
    Own("TMA_Supervis0", 14, U16),
    Own("TMA_DataReduction", 16, U16),
    Col("TMA_PreAllarmeAltoGrp", 21, U8),
    Col("TMA_PreAllarmeBassoGrp", 22, U8),
    Col("TMA_DataReductionGrp", 23, U8),
};
constexpr OriginField kDigitalMeasure[] = {
    Card(),
    Col("Posizione", 2, U16),
    Col("TMD_Tipo", 4, U8),
    Col("NumCifreOrBit", 5, U8),
    Col("TMD_FiltroAntiR", 6, U8, 1, 10),
    Own("Acquisition", 7, U8),
    Own("AcquisitionTime", 8, U8),
    Col("TMD_StatoIngressi", 9, U8),
    Own("ThresholdFlags", 10, U8),
    Own("TMD_AllarmeAltoValore", 11, I8),
    Own("TMD_PreAllarmeAltoValore", 12, I8),
    Own("TMD_PreAllarmeBassoValore", 13, I8),
    Own("TMD_AllarmeBassoValore", 14, I8),
    Own("TMD_Isteresi", 15, I16),
    Own("TMD_FiltroAll", 17, U16),
    Own("TMD_DataReduction", 19, U16),
    Col("TMD_PreAllarmeAltoGrp", 21, U8),
    Col("TMD_PreAllarmeBassoGrp", 22, U8),
    Col("TMD_DataReductionGrp", 23, U8),
};

// Step positions (4).
constexpr OriginField kAnalogStep[] = {
    Card(),
    Col("Posizione", 2, U16),
    Own("FullScale", 4, U16),
    Own("Supervision", 6, U16),
    Col("Max_Count_Range", 8, U16),
};
constexpr OriginField kDigitalStep[] = {
    Card(),
    Col("Posizione", 2, U16),
    Col("TCD_Tipo", 4, U8),
    Col("NumCifreOrBit", 5, U8),
    // Written from the column's low byte.
    Own("FiltroAntiR", 6, U8, "FiltroAntiR", 1, 10),
    Own("FormatoCriterio", 7, U8),
    Own("Criterio", 8, U8),
    Own("CriterioTempo", 9, U8),
    Col("StatoIngressi", 10, U8),
};

// Bitstrings (5).
constexpr OriginField kLocalBitString[] = {
    Card(),
    Col("TSM_NumBit", 2, U8),
    Col("Posizione", 3, U16),
    Col("TSM_FiltroAntiR", 5, U8, 1, 10),
    Own("Trigger", 6, U8),
    Own("TriggerTime", 7, U8),
    Col("TSM_StatoIngressi", 8, U8),
};

// Integrated totals (6): 14 bytes.
constexpr OriginField kLocalCounter[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"), // restored as PosizioneC1
    Own("CounterFlags", 4, U8),
    Own("DurMinImpulso", 5, U8, "DurMinImpulso", 1, 50),
    Own("Period", 6, U8),
    Own("Multiplier", 7, U16),
    Col("Numeratore", 9, U16),
    Col("Denominatore", 11, U16),
    Col("FiltroAntiR", 13, U8, 1, 10),
};

// Single commands (13): 10 bytes.
constexpr OriginField kContacts[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"), // restored as Posizione or PosizioneC1
    Own("Contacts", 4, U8),
    Own("ShortPulse", 5, U16),
    Own("LongPulse", 7, U16),
};
constexpr OriginField kSequence[] = {Own("Kind", 0, U8), Own("AutomationKey", 1, U16)};
constexpr OriginField kZone[] = {Own("Kind", 0, U8), Own("ZonePoint", 1, U32)};
constexpr OriginField kLogicalLoad[] = {Own("Card", 0, U16), Own("Mask", 2, U32),
                                        Own("Pulse", 6, U16), Own("LoadCommand", 8, U8)};
constexpr OriginField kContinuous[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"),
    Own("FeedbackPoint", 5, U32),
    Own("FeedbackWtt", 9, U8),
};

// Double and step commands (14, 15) on an output card: 9 bytes, pulses in tenths.
constexpr OriginField kTwoEndingContacts[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"),
    Own("ShortPulse", 4, U16),
    Own("LongPulse", 6, U16),
};

// Set points (16): 15 bytes. The validation fields follow the position fields.
constexpr OriginField kDigitalSetPoint[] = {
    Card(),
    Col("Posizione", 2, U16),
    Col("SPD_Tipo", 4, U8),
    Own("Digits", 5, U8),
    Col("SPD_StatoUscite", 6, U8),
    Col("SPD_CriterioConvalida", 7, U8),
    Own("SPD_TimeoutAggLinea", 8, U8, "SPD_TimeoutAggLinea"),
    Col("SPD_VarMaxAcc", 9, U8),
    Own("Flags", 10, U8),
    Own("SPD_DurMinImpulsoDato", 11, U8, "SPD_DurMinImpulsoDato", 1, 50),
};
constexpr OriginField kAnalogSetPoint[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"),
    Own("Range", 4, U16),
    Col("SPA_CriterioConvalida", 6, U8),
    Own("SPA_TimeoutAggLinea", 7, U8, "SPA_TimeoutAggLinea"),
    Col("SPA_VarMaxAcc", 8, U8),
    Own("Flags", 9, U8),
    Own("SPA_DurMinImpulsoDato", 10, U8, "SPA_DurMinImpulsoDato", 1, 50),
};
constexpr OriginField kMultiAnalogSetPoint[] = {
    Card(),
    Own("Posizione", 2, U8, "Posizione"),
    Own("Range", 3, U16),
    Col("SPA_CriterioConvalida", 5, U8),
    Own("SPA_TimeoutAggLinea", 6, U8, "SPA_TimeoutAggLinea"),
    Col("SPA_VarMaxAcc", 7, U8),
    Own("Flags", 8, U8),
    Own("SPA_DurMinImpulsoDato", 9, U8, "SPA_DurMinImpulsoDato", 1, 50),
};
constexpr OriginField kUpDownSetPoint[] = {
    Card(),
    Own("Posizione", 2, U16, "Posizione"),
    Own("DurataMaxSetPoint", 4, U16, "DurataMaxSetPoint"),
    Own("IDSPAL", 6, U32),
    Own("IDSPES", 10, U32),
    Own("WTT", 14, U8),
};

// Bitstring outputs (17).
constexpr OriginField kBitStringOutput[] = {
    Card(),
    Col("Posizione", 2, U16),
    Col("SU_NumBit", 4, U8),
    Own("Flags", 5, U8),
    Own("SU_DurMinImpulsoDato", 6, U8, "SU_DurMinImpulsoDato", 1, 50),
    Col("SU_StatoUscite", 7, U8),
};

const OriginFieldSet kTable[] = {
    {0, FieldSet::None, {}, For({O::Automation})},
    {0, FieldSet::Line, kLine, For({O::Line})},
    {0, FieldSet::LineNoIds, kLineNoIds, For({O::Line})}, // read as Line, the row above
    {0, FieldSet::Lan, kLan, For({O::Lan})},

    {1, FieldSet::LocalSingle, kLocalSingle, For({O::LocalSingle, O::LocalSingleWtt})},
    {1, FieldSet::SingleEvents, kSingleEvents, For({O::LocalSingleEvents})},
    {1, FieldSet::Calculated, kCalculated, For({O::Calculated})},
    {1, FieldSet::Diagnostic, kDiagnostic, For({O::Diagnostic})},
    {1, FieldSet::SpontUnblock, kSpontUnblock, For({O::Diagnostic})}, // read as Diagnostic

    {2, FieldSet::LocalDouble, kLocalDouble,
     For({O::LocalDouble, O::LocalDoubleWtt, O::LocalDoubleShared, O::LocalDoubleSharedWtt})},

    {3, FieldSet::AnalogMeasure, kAnalogMeasure,
     For({O::LocalAnalogMeasure, O::LocalAnalogMeasureWtt})},
    {3, FieldSet::DigitalMeasure, kDigitalMeasure,
     For({O::LocalDigitalMeasure, O::LocalDigitalMeasureWtt})},

    {4, FieldSet::AnalogStep, kAnalogStep, For({O::LocalAnalogStep, O::LocalAnalogStepWtt})},
    {4, FieldSet::DigitalStep, kDigitalStep, For({O::LocalDigitalStep, O::LocalDigitalStepWtt})},

    {5, FieldSet::LocalBitString, kLocalBitString,
     For({O::LocalBitString, O::LocalBitStringWtt})},

    {6, FieldSet::LocalCounter, kLocalCounter, For({O::LocalCounter, O::LocalCounterWtt})},

    {13, FieldSet::Contacts, kContacts, For({O::LocalSingleCommand})},
    {13, FieldSet::Sequence, kSequence, For({O::SequenceOrZone})},
    {13, FieldSet::Zone, kZone, For({O::SequenceOrZone})}, // read as Sequence
    {13, FieldSet::LogicalLoad, kLogicalLoad, For({O::LogicalLoad})},
    {13, FieldSet::Continuous, kContinuous, For({O::ContinuousCommand})},
    {14, FieldSet::Contacts, kTwoEndingContacts, For({O::LocalDoubleCommand})},
    {15, FieldSet::Contacts, kTwoEndingContacts, For({O::LocalStepCommand})},

    {16, FieldSet::DigitalSetPoint, kDigitalSetPoint, For({O::LocalDigitalSetPoint})},
    {16, FieldSet::AnalogSetPoint, kAnalogSetPoint, For({O::LocalAnalogSetPoint})},
    {16, FieldSet::MultiAnalogSetPoint, kMultiAnalogSetPoint, For({O::MultiAnalogSetPoint})},
    {16, FieldSet::UpDownSetPoint, kUpDownSetPoint, For({O::LocalUpDownSetPoint})},

    {17, FieldSet::BitStringOutput, kBitStringOutput, For({O::LocalBitStringCommand})},
};

void ExpectWithin(std::size_t size, const OriginField &f)
{
    if (f.offset + FieldWidth(f.type) > size)
        throw platform::Error(std::string("origin field ") + f.name + " past the record's " +
                              std::to_string(size) + " origin bytes");
}

const OriginField &FieldNamed(const OriginFieldSet &set, std::string_view name)
{
    if (const OriginField *f = set.field(name))
        return *f;
    throw platform::Error("kind " + std::to_string(set.kind) + " has no origin field " +
                          std::string(name));
}

} // namespace

std::size_t OriginFieldSet::width() const
{
    std::size_t w = 0;
    for (const OriginField &f : fields)
        w = std::max(w, f.offset + FieldWidth(f.type));
    return w;
}

const OriginField *OriginFieldSet::field(std::string_view name) const
{
    for (const OriginField &f : fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

PointOrigin OriginFieldSet::origin(bool wtt) const
{
    return OriginOf(wtt && readFor[1] != 0 ? readFor[1] : readFor[0]);
}

std::span<const OriginFieldSet> OriginFieldTable()
{
    return kTable;
}

const OriginFieldSet &OriginFieldsOf(int kind, FieldSet set)
{
    for (const OriginFieldSet &s : kTable)
        if (s.set == set && (s.kind == kind || s.kind == 0))
            return s;
    throw platform::Error("kind " + std::to_string(kind) + " has no such origin field set");
}

const OriginFieldSet &ReadSetOf(int kind, PointOrigin origin)
{
    for (const OriginFieldSet &s : kTable)
        if (s.kind == kind || s.kind == 0)
            for (const std::uint8_t code : s.readFor)
                if (code != 0 && code == OriginCode(origin))
                    return s;
    return kTable[0];
}

const OriginField &OriginFieldOf(int kind, FieldSet set, std::string_view name)
{
    return FieldNamed(OriginFieldsOf(kind, set), name);
}

long long GetOriginField(std::span<const std::uint8_t> bytes, const OriginField &f)
{
    ExpectWithin(bytes.size(), f);
    platform::ByteReader in(bytes.subspan(f.offset, FieldWidth(f.type)), f.offset);
    switch (f.type) {
    case FieldType::U8:
        return in.u8(f.name);
    case FieldType::I8:
        return in.i8(f.name);
    case FieldType::U16:
        return in.u16be(f.name);
    case FieldType::I16:
        return in.i16be(f.name);
    case FieldType::U32:
    case FieldType::Ip4:
        return in.u32be(f.name);
    }
    return 0;
}

void PutOriginField(std::span<std::uint8_t> bytes, const OriginField &f, long long v)
{
    ExpectWithin(bytes.size(), f);
    platform::ByteWriter out;
    switch (f.type) {
    case FieldType::U8:
        out.u8(static_cast<std::uint8_t>(v));
        break;
    case FieldType::I8:
        out.i8(static_cast<std::int8_t>(v));
        break;
    case FieldType::U16:
        out.u16be(static_cast<std::uint16_t>(v));
        break;
    case FieldType::I16:
        out.i16be(static_cast<std::int16_t>(v));
        break;
    case FieldType::U32:
    case FieldType::Ip4:
        out.u32be(static_cast<std::uint32_t>(v));
        break;
    }
    std::copy(out.data().begin(), out.data().end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(f.offset));
}

long long GetOriginField(std::span<const std::uint8_t> bytes, const OriginFieldSet &set,
                         std::string_view name)
{
    return GetOriginField(bytes, FieldNamed(set, name));
}

void PutOriginField(std::span<std::uint8_t> bytes, const OriginFieldSet &set,
                    std::string_view name, long long value)
{
    PutOriginField(bytes, FieldNamed(set, name), value);
}

} // namespace image
