#include "treebridge/kinds/CommandOriginNames.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"

#include <string>

namespace treebridge {
namespace {

using enum dbpush::FieldSet;

// clang-format off
constexpr OriginAttribute kAttributes[] = {
    {0,  Lan,                 "Remote",              "RemoteIPAddress",  "IP_ADDR"},
    {0,  Lan,                 "Remote",              "RemotePointID",    "POINT_ADDR"},
    {0,  Line,                "Serial",              "CardID",           "CardPosition"},
    {0,  Line,                "Serial",              "LineID",           "ID_LINEA"},
    {0,  Line,                "Serial",              "RemoteID",         "SLAVE_ADDR"},
    {0,  Line,                "Serial",              "",                 "LineKind"},

    {13, Contacts,            "Local",               "Contacts",         "Contacts"},
    {13, Contacts,            "Local",               "ShortPulseDur",    "ShortPulse"},
    {13, Contacts,            "Local",               "LongPulseDur",     "LongPulse"},
    {13, Continuous,          "Continous",           "MirrorIndex",      "FeedbackPoint"},
    {13, Continuous,          "Continous",           "MirrorWtt",        "FeedbackWtt"},
    {14, Contacts,            "Local",               "ShortPulseDur",    "ShortPulse"},
    {14, Contacts,            "Local",               "LongPulseDur",     "LongPulse"},
    {15, Contacts,            "Local",               "ShortPulseDur",    "ShortPulse"},
    {15, Contacts,            "Local",               "LongPulseDur",     "LongPulse"},

    {16, UpDownSetPoint,      "UpDown",              "PulseDur",         "DurataMaxSetPoint"},
    {16, UpDownSetPoint,      "UpDown",              "AllarmIndex",      "IDSPAL"},
    {16, UpDownSetPoint,      "UpDown",              "ExecutionIndex",   "IDSPES"},
    {16, UpDownSetPoint,      "UpDown",              "AllarmWtt",        "WTT"},
    {16, UpDownSetPoint,      "UpDown",              "ExecutionWtt",     "WTT"},
    {16, DigitalSetPoint,     "Digital",             "OneState",         "SPD_StatoUscite"},
    {16, DigitalSetPoint,     "BCD",                 "",                 "SPD_Tipo"},
    {16, DigitalSetPoint,     "BCD",                 "NumDigits",        "Digits"},
    {16, DigitalSetPoint,     "Binary",              "",                 "SPD_Tipo"},
    {16, DigitalSetPoint,     "Binary",              "NumBits",          "Digits"},
    {16, DigitalSetPoint,     "ValidationCriterion", "",                 "SPD_CriterioConvalida"},
    {16, DigitalSetPoint,     "AlarmCriterion",      "",                 "SPD_CriterioConvalida"},
    {16, DigitalSetPoint,     "AlarmCriterion",      "DataTxFailureTmo", "SPD_TimeoutAggLinea"},
    {16, DigitalSetPoint,     "AlarmCriterion",      "MaxVarPerc",       "SPD_VarMaxAcc"},
    {16, DigitalSetPoint,     "State",               "",                 "Flags"},
    {16, DigitalSetPoint,     "Pulse",               "",                 "Flags"},
    {16, DigitalSetPoint,     "Pulse",               "PulseDur",         "SPD_DurMinImpulsoDato"},
    {16, AnalogSetPoint,      "Analog",              "Range",            "Range"},
    {16, AnalogSetPoint,      "ValidationCriterion", "",                 "SPA_CriterioConvalida"},
    {16, AnalogSetPoint,      "AlarmCriterion",      "",                 "SPA_CriterioConvalida"},
    {16, AnalogSetPoint,      "AlarmCriterion",      "DataTxFailureTmo", "SPA_TimeoutAggLinea"},
    {16, AnalogSetPoint,      "AlarmCriterion",      "MaxVarPerc",       "SPA_VarMaxAcc"},
    {16, AnalogSetPoint,      "State",               "",                 "Flags"},
    {16, AnalogSetPoint,      "Pulse",               "",                 "Flags"},
    {16, AnalogSetPoint,      "Pulse",               "PulseDur",         "SPA_DurMinImpulsoDato"},

    {17, BitStringOutput,     "Local",               "NumBits",          "SU_NumBit"},
    {17, BitStringOutput,     "Local",               "OneState",         "SU_StatoUscite"},
    {17, BitStringOutput,     "State",               "",                 "Flags"},
    {17, BitStringOutput,     "Pulse",               "",                 "Flags"},
    {17, BitStringOutput,     "Pulse",               "PulseDur",         "SU_DurMinImpulsoDato"},
};
// clang-format on

} // namespace

std::span<const OriginAttribute> CommandOriginAttributes()
{
    return kAttributes;
}

const dbpush::OriginField &OriginFieldOfAttribute(int kind, dbpush::FieldSet set,
                                                  std::string_view element,
                                                  std::string_view attribute)
{
    for (const OriginAttribute &a : kAttributes)
        if ((a.kind == kind || a.kind == 0) && a.set == set && element == a.element &&
            attribute == a.attribute)
            return dbpush::OriginFieldOf(kind, set, a.field);
    throw platform::Error("no origin field for " + std::string(element) + " " +
                          std::string(attribute) + " of kind " + std::to_string(kind));
}

int KindOfOlderTable(std::uint8_t code)
{
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::OlderTable &o : k.older)
            if (o.code != 0 && o.code == code)
                return k.code;
    return 0;
}

} // namespace treebridge
