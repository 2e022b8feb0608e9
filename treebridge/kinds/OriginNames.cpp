#include "treebridge/kinds/OriginNames.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"

#include <string>

namespace treebridge {
namespace {

using enum image::FieldSet;

// A card-wired element's Pin (with its Conn) is the channel field, its CardID the card's slot.
// clang-format off
constexpr OriginAttribute kAttributes[] = {
    {0,  Lan,             "Remote",                "RemoteIPAddress",  "IP_ADDR"},
    {0,  Lan,             "Remote",                "RemotePointID",    "POINT_ADDR"},
    {0,  Line,            "Serial",                "CardID",           "CardPosition"},
    {0,  Line,            "Serial",                "LineID",           "ID_LINEA"},
    {0,  Line,            "Serial",                "RemoteID",         "SLAVE_ADDR"},
    {0,  Line,            "Serial",                "",                 "LineKind"},

    {1,  LocalSingle,     "Local",                 "Pin",              "Posizione"},
    {1,  LocalSingle,     "Local",                 "CardID",           "CardPosition"},
    {1,  LocalSingle,     "Local",                 "RestState",        "TSS_StatoRiposo"},
    {1,  LocalSingle,     "Local",                 "BumplessFilter",   "TSS_FiltroAntiR"},
    {1,  LocalSingle,     "OscSuppr",              "StableStateDur",   "TSS_DurStStabile"},
    {1,  LocalSingle,     "OscSuppr",              "NumbOfVar",        "TSS_NumVariazioni"},
    {1,  SingleEvents,    "ForRce",                "Pin",              "Posizione"},
    {1,  SingleEvents,    "ForRce",                "CardID",           "CardPosition"},
    {1,  SingleEvents,    "ForRce",                "RestState",        "TSS_StatoRiposo"},
    {1,  SingleEvents,    "ForRce",                "BumplessFilter",   "TSS_FiltroAntiR"},
    {1,  SingleEvents,    "ForRce",                "TransFilter",      "TSS_TransSupp"},
    {1,  Diagnostic,      "Diag",                  "Type",             "FaultCode"},
    {1,  Diagnostic,      "Diag",                  "CardID",           "CardPosition"},
    {1,  Line,            "Diag",                  "CardID",           "CardPosition"},

    {2,  LocalDouble,     "Local",                 "Pin",              "PosizioneC1"},
    {2,  LocalDouble,     "Local",                 "CardID",           "CardPosition"},
    {2,  LocalDouble,     "Local",                 "BumplessFilter",   "TSD_FiltroAntiR"},
    {2,  LocalDouble,     "Local",                 "RestState1",       "TSD_C1_StatoRiposo"},
    {2,  LocalDouble,     "Local",                 "RestState2",       "TSD_C2_StatoRiposo"},
    {2,  LocalDouble,     "Local",                 "TransSupFilt",     "TSD_FiltroSopStInter"},

    {3,  AnalogMeasure,   "Analog",                "Pin",              "Posizione"},
    {3,  AnalogMeasure,   "Analog",                "CardID",           "CardPosition"},
    {3,  AnalogMeasure,   "Analog",                "SogliaHH",         "TMA_AllarmeAltoValore"},
    {3,  AnalogMeasure,   "Analog",                "SogliaH",          "TMA_PreAllarmeAltoValore"},
    {3,  AnalogMeasure,   "Analog",                "SogliaL",          "TMA_PreAllarmeBassoValore"},
    {3,  AnalogMeasure,   "Analog",                "SogliaLL",         "TMA_AllarmeBassoValore"},
    {3,  AnalogMeasure,   "Analog",                "GruppoSogliaH",    "TMA_PreAllarmeAltoGrp"},
    {3,  AnalogMeasure,   "Analog",                "GruppoSogliaL",    "TMA_PreAllarmeBassoGrp"},
    {3,  AnalogMeasure,   "Analog",                "GruppoDataRed",    "TMA_DataReductionGrp"},
    {3,  AnalogMeasure,   "Analog",                "AlarmFilter",      "TMA_FiltroAll"},
    {3,  AnalogMeasure,   "Analog",                "DataRed",          "TMA_DataReduction"},
    {3,  AnalogMeasure,   "Analog",                "SupZeroVal",       "TMA_Supervis0"},
    {3,  AnalogMeasure,   "Analog",                "Isteresi",         "TMA_Isteresi"},
    {3,  AnalogMeasure,   "Analog",                "FondoScala",       "Range"},
    {3,  DigitalMeasure,  "Digital",               "Pin",              "Posizione"},
    {3,  DigitalMeasure,  "Digital",               "CardID",           "CardPosition"},
    {3,  DigitalMeasure,  "Digital",               "SogliaHH",         "TMD_AllarmeAltoValore"},
    {3,  DigitalMeasure,  "Digital",               "SogliaH",          "TMD_PreAllarmeAltoValore"},
    {3,  DigitalMeasure,  "Digital",               "SogliaL",          "TMD_PreAllarmeBassoValore"},
    {3,  DigitalMeasure,  "Digital",               "SogliaLL",         "TMD_AllarmeBassoValore"},
    {3,  DigitalMeasure,  "Digital",               "GruppoSogliaH",    "TMD_PreAllarmeAltoGrp"},
    {3,  DigitalMeasure,  "Digital",               "GruppoSogliaL",    "TMD_PreAllarmeBassoGrp"},
    {3,  DigitalMeasure,  "Digital",               "GruppoDataRed",    "TMD_DataReductionGrp"},
    {3,  DigitalMeasure,  "Digital",               "AlarmFilter",      "TMD_FiltroAll"},
    {3,  DigitalMeasure,  "Digital",               "DataRed",          "TMD_DataReduction"},
    {3,  DigitalMeasure,  "Digital",               "Isteresi",         "TMD_Isteresi"},
    {3,  DigitalMeasure,  "Digital",               "OneInputState",    "TMD_StatoIngressi"},
    {3,  DigitalMeasure,  "Digital",               "BumplessFilter",   "TMD_FiltroAntiR"},
    {3,  DigitalMeasure,  "BCD",                   "",                 "TMD_Tipo"},
    {3,  DigitalMeasure,  "BCD",                   "NumDigits",        "NumCifreOrBit"},
    {3,  DigitalMeasure,  "Gray",                  "",                 "TMD_Tipo"},
    {3,  DigitalMeasure,  "Gray",                  "NumBits",          "NumCifreOrBit"},
    {3,  DigitalMeasure,  "Binary",                "",                 "TMD_Tipo"},
    {3,  DigitalMeasure,  "Binary",                "NumBits",          "NumCifreOrBit"},
    {3,  DigitalMeasure,  "State",                 "",                 "Acquisition"},
    {3,  DigitalMeasure,  "Pulse",                 "",                 "Acquisition"},
    {3,  DigitalMeasure,  "Pulse",                 "MinPulseDuration", "AcquisitionTime"},
    {3,  DigitalMeasure,  "TimeOut",               "IdleTime",         "AcquisitionTime"},

    {4,  AnalogStep,      "Analog",                "Pin",              "Posizione"},
    {4,  AnalogStep,      "Analog",                "CardID",           "CardPosition"},
    {4,  AnalogStep,      "Analog",                "FondoScala",       "FullScale"},
    {4,  AnalogStep,      "Analog",                "SupZeroVal",       "Supervision"},
    {4,  AnalogStep,      "Analog",                "MaxCountRange",    "Max_Count_Range"},
    {4,  DigitalStep,     "Digital",               "Pin",              "Posizione"},
    {4,  DigitalStep,     "Digital",               "CardID",           "CardPosition"},
    {4,  DigitalStep,     "Digital",               "OneInputState",    "StatoIngressi"},
    {4,  DigitalStep,     "Digital",               "BumplessFilter",   "FiltroAntiR"},
    {4,  DigitalStep,     "BCD",                   "",                 "TCD_Tipo"},
    {4,  DigitalStep,     "BCD",                   "NumDigits",        "NumCifreOrBit"},
    {4,  DigitalStep,     "OneOfN",                "",                 "TCD_Tipo"},
    {4,  DigitalStep,     "OneOfN",                "NumBits",          "NumCifreOrBit"},
    {4,  DigitalStep,     "Binary",                "",                 "TCD_Tipo"},
    {4,  DigitalStep,     "Binary",                "NumBits",          "NumCifreOrBit"},
    {4,  DigitalStep,     "MovingDeviceCriterion", "",                 "FormatoCriterio"},
    {4,  DigitalStep,     "State",                 "",                 "Criterio"},
    {4,  DigitalStep,     "Pulse",                 "",                 "Criterio"},
    {4,  DigitalStep,     "Pulse",                 "MinPulseDuration", "CriterioTempo"},
    {4,  DigitalStep,     "TimeOut",               "IdleTime",         "CriterioTempo"},

    {5,  LocalBitString,  "Local",                 "Pin",              "Posizione"},
    {5,  LocalBitString,  "Local",                 "CardID",           "CardPosition"},
    {5,  LocalBitString,  "Local",                 "NumBits",          "TSM_NumBit"},
    {5,  LocalBitString,  "Local",                 "OneInputState",    "TSM_StatoIngressi"},
    {5,  LocalBitString,  "Local",                 "BumplessFilter",   "TSM_FiltroAntiR"},
    {5,  LocalBitString,  "Edge",                  "",                 "Trigger"},
    {5,  LocalBitString,  "Pulse",                 "",                 "Trigger"},
    {5,  LocalBitString,  "Pulse",                 "MinPulseDuration", "TriggerTime"},
    {5,  LocalBitString,  "TimeOut",               "IdleTime",         "TriggerTime"},

    {6,  LocalCounter,    "Local",                 "Pin",              "Posizione"},
    {6,  LocalCounter,    "Local",                 "CardID",           "CardPosition"},
    {6,  LocalCounter,    "Local",                 "BumplessFilter",   "FiltroAntiR"},
    {6,  LocalCounter,    "IntegrPer",             "",                 "CounterFlags"},
    {6,  LocalCounter,    "IntegrPer",             "Period",           "Period"},
    {6,  LocalCounter,    "AutomFreeze",           "",                 "CounterFlags"},
    {6,  LocalCounter,    "AutomFreeze",           "Period",           "Period"},
    {6,  LocalCounter,    "AutomFreeze",           "ResetPer",         "Multiplier"},
    {6,  LocalCounter,    "ExtFreezeCmd",          "",                 "CounterFlags"},
    {6,  LocalCounter,    "ExtFreezeCmd",          "MinPulseDur",      "DurMinImpulso"},

    {13, Contacts,        "Local",                 "Pin",              "Posizione"},
    {13, Contacts,        "Local",                 "CardID",           "CardPosition"},
    {13, Contacts,        "Local",                 "Contacts",         "Contacts"},
    {13, Contacts,        "Local",                 "ShortPulseDur",    "ShortPulse"},
    {13, Contacts,        "Local",                 "LongPulseDur",     "LongPulse"},
    {13, Continuous,      "Continous",             "Pin",              "Posizione"},
    {13, Continuous,      "Continous",             "CardID",           "CardPosition"},
    {13, Continuous,      "Continous",             "MirrorIndex",      "FeedbackPoint"},
    {13, Continuous,      "Continous",             "MirrorWtt",        "FeedbackWtt"},
    {14, Contacts,        "Local",                 "Pin",              "Posizione"},
    {14, Contacts,        "Local",                 "CardID",           "CardPosition"},
    {14, Contacts,        "Local",                 "ShortPulseDur",    "ShortPulse"},
    {14, Contacts,        "Local",                 "LongPulseDur",     "LongPulse"},
    {15, Contacts,        "Local",                 "Pin",              "Posizione"},
    {15, Contacts,        "Local",                 "CardID",           "CardPosition"},
    {15, Contacts,        "Local",                 "ShortPulseDur",    "ShortPulse"},
    {15, Contacts,        "Local",                 "LongPulseDur",     "LongPulse"},

    {16, UpDownSetPoint,  "UpDown",                "Pin",              "Posizione"},
    {16, UpDownSetPoint,  "UpDown",                "CardID",           "CardPosition"},
    {16, UpDownSetPoint,  "UpDown",                "PulseDur",         "DurataMaxSetPoint"},
    {16, UpDownSetPoint,  "UpDown",                "AllarmIndex",      "IDSPAL"},
    {16, UpDownSetPoint,  "UpDown",                "ExecutionIndex",   "IDSPES"},
    {16, UpDownSetPoint,  "UpDown",                "AllarmWtt",        "WTT"},
    {16, UpDownSetPoint,  "UpDown",                "ExecutionWtt",     "WTT"},
    {16, DigitalSetPoint, "Digital",               "Pin",              "Posizione"},
    {16, DigitalSetPoint, "Digital",               "CardID",           "CardPosition"},
    {16, DigitalSetPoint, "Digital",               "OneState",         "SPD_StatoUscite"},
    {16, DigitalSetPoint, "BCD",                   "",                 "SPD_Tipo"},
    {16, DigitalSetPoint, "BCD",                   "NumDigits",        "Digits"},
    {16, DigitalSetPoint, "Binary",                "",                 "SPD_Tipo"},
    {16, DigitalSetPoint, "Binary",                "NumBits",          "Digits"},
    {16, DigitalSetPoint, "ValidationCriterion",   "",                 "SPD_CriterioConvalida"},
    {16, DigitalSetPoint, "AlarmCriterion",        "",                 "SPD_CriterioConvalida"},
    {16, DigitalSetPoint, "AlarmCriterion",        "DataTxFailureTmo", "SPD_TimeoutAggLinea"},
    {16, DigitalSetPoint, "AlarmCriterion",        "MaxVarPerc",       "SPD_VarMaxAcc"},
    {16, DigitalSetPoint, "State",                 "",                 "Flags"},
    {16, DigitalSetPoint, "Pulse",                 "",                 "Flags"},
    {16, DigitalSetPoint, "Pulse",                 "PulseDur",         "SPD_DurMinImpulsoDato"},
    {16, AnalogSetPoint,  "Analog",                "Pin",              "Posizione"},
    {16, AnalogSetPoint,  "Analog",                "CardID",           "CardPosition"},
    {16, AnalogSetPoint,  "Analog",                "Range",            "Range"},
    {16, AnalogSetPoint,  "ValidationCriterion",   "",                 "SPA_CriterioConvalida"},
    {16, AnalogSetPoint,  "AlarmCriterion",        "",                 "SPA_CriterioConvalida"},
    {16, AnalogSetPoint,  "AlarmCriterion",        "DataTxFailureTmo", "SPA_TimeoutAggLinea"},
    {16, AnalogSetPoint,  "AlarmCriterion",        "MaxVarPerc",       "SPA_VarMaxAcc"},
    {16, AnalogSetPoint,  "State",                 "",                 "Flags"},
    {16, AnalogSetPoint,  "Pulse",                 "",                 "Flags"},
    {16, AnalogSetPoint,  "Pulse",                 "PulseDur",         "SPA_DurMinImpulsoDato"},

    {17, BitStringOutput, "Local",                 "Pin",              "Posizione"},
    {17, BitStringOutput, "Local",                 "CardID",           "CardPosition"},
    {17, BitStringOutput, "Local",                 "NumBits",          "SU_NumBit"},
    {17, BitStringOutput, "Local",                 "OneState",         "SU_StatoUscite"},
    {17, BitStringOutput, "State",                 "",                 "Flags"},
    {17, BitStringOutput, "Pulse",                 "",                 "Flags"},
    {17, BitStringOutput, "Pulse",                 "PulseDur",         "SU_DurMinImpulsoDato"},
};
// clang-format on

} // namespace

std::span<const OriginAttribute> OriginAttributes()
{
    return kAttributes;
}

const image::OriginField &OriginFieldOfAttribute(int kind, image::FieldSet set,
                                                  std::string_view element,
                                                  std::string_view attribute)
{
    for (const OriginAttribute &a : kAttributes)
        if ((a.kind == kind || a.kind == 0) && a.set == set && element == a.element &&
            attribute == a.attribute)
            return image::OriginFieldOf(kind, set, a.field);
    throw platform::Error("no origin field for " + std::string(element) + " " +
                          std::string(attribute) + " of kind " + std::to_string(kind));
}

NamedOriginSet::NamedOriginSet(int kind, image::FieldSet set)
    : m_kind(kind), m_set(set), m_fields(&image::OriginFieldsOf(kind, set))
{}

int KindOfOlderTable(std::uint8_t code)
{
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::OlderTable &o : k.older)
            if (o.code != 0 && o.code == code)
                return k.code;
    return 0;
}

} // namespace treebridge
