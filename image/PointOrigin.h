// Where a point comes from: the origin byte every point and command record carries after its
// description. One list for every kind, monitor and command, so that a compiler's encode and
// its restore cannot drift apart. Record structs keep the byte as read (an image may carry a
// code this list lacks); compilers turn it into an origin with OriginOf and back with
// OriginCode. A kind uses only its own codes; the shared ones are Line, Lan and Automation.
#pragma once

#include <cstdint>

namespace image {

enum class PointOrigin : std::uint8_t {
    LocalSingle = 1,         // single point on an input card
    LocalDouble = 2,         // double point on an input card, ContribuenteCH 1
    LocalAnalogMeasure = 3,  // measured value on an analog input card
    LocalDigitalMeasure = 4, // measured value on a digital input card
    LocalAnalogStep = 5,     // tap-changer position on an analog input card
    LocalDigitalStep = 6,    // tap-changer position on a digital input card
    LocalBitString = 7,      // 32-bit bitstring on an input card
    LocalCounter = 8,        // integrated total on a counter input
    LocalSingleWtt = 9,      // the time-tagged forms of 1..8
    LocalDoubleWtt = 10,
    LocalAnalogMeasureWtt = 11,
    LocalDigitalMeasureWtt = 12,
    LocalAnalogStepWtt = 13,
    LocalDigitalStepWtt = 14,
    LocalBitStringWtt = 15,
    LocalCounterWtt = 16,
    LocalSingleCommand = 17,   // single command on one or two contacts of an output card
    LocalDoubleCommand = 18,   // double command on an output card (plain or two contacts)
    LocalStepCommand = 19,     // step command on an output card
    LocalUpDownSetPoint = 20,  // up/down set point on two contacts of an output card
    LocalDigitalSetPoint = 21, // digital set point of an output card
    LocalAnalogSetPoint = 22,  // analog set point of an output card
    // The record-set key of a local step position, analog or digital (never a record byte).
    LocalStepKey = 22,
    Line = 23,           // a protocol line of a communication card (BRIX, Marlux, IEC 103, ...)
    Lan = 24,            // an IEC 60870-5-104 LAN device
    Diagnostic = 25,     // diagnostic point of a card or of the RTU
    Calculated = 26,     // calculated single point (automation number in the record)
    SequenceOrZone = 28, // sequence-activation command or command of a plant zone
    LocalBitStringCommand = 29, // 32-bit bitstring command on an output card
    Automation = 30,            // produced by the automation, or fed by an IEC 61850 device
    LocalDoubleShared = 31,     // double point on an input card, ContribuenteCH other than 1
    LocalDoubleSharedWtt = 32,
    LocalSingleEvents = 35,   // single point on an input card with event recording
    ContinuousCommand = 36,   // continuous command with a feedback single point
    MultiAnalogSetPoint = 37, // one output picked on a multi-output analog card
    LogicalLoad = 38,         // open, close or restore command of a logical load
};

constexpr std::uint8_t OriginCode(PointOrigin origin)
{
    return static_cast<std::uint8_t>(origin);
}

constexpr PointOrigin OriginOf(std::uint8_t code)
{
    return static_cast<PointOrigin>(code);
}

} // namespace image
