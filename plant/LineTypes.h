// The protocol line types (PROTOCOLS.TYPE), one row each: the one list of them that every
// program reads. A program that needs a column of its own (a line form) keeps a table keyed by
// the row's `form` or `type` and a test that the two tables cover each other.
#pragma once

#include <cstdint>

namespace plant {

// The editor form of a line type; a type without one is not edited as a line of its own.
enum class LineForm : std::uint8_t {
    None,
    Iec101Slave,
    Iec104Slave,
    SerialMaster, // the 101 leased, 101 dial-up and 103 master lines share one form
    Brix,         // BRIX master, BRAX master and BRIX slave share one form
    Brax,
    Volpen,
    Iec104Gprs,
    Iec104Master,
    Modbus, // the serial lines of the Modbus family and the IEC 1107 meters share one form
    ModbusTcp,
};

// What goes with a remote device removed from a master line: the points of its serial mapping
// tables, or those of its IEC 103 tables.
enum class RemoteCleanup : std::uint8_t { None, SerialSlave, Iec103Slave };

struct LineType
{
    int type;
    const char *name; // as the line list names the type
    LineForm form;
    bool hubMenu; // offered by the communications hub's Add and Filter menus
    RemoteCleanup remoteCleanup;
};

// clang-format off
inline constexpr LineType kLineTypes[] = {
//   TYPE name                            form                    hub    remote clean-up
    { 1, "IEC 870-5-101 Slave",           LineForm::Iec101Slave,  true,  RemoteCleanup::None},
    { 2, "IEC 870-5-104 Slave",           LineForm::Iec104Slave,  true,  RemoteCleanup::None},
    { 3, "IEC 870-5-101 Master",          LineForm::SerialMaster, true,  RemoteCleanup::SerialSlave},
    { 4, "Quenlo BRIX Master",            LineForm::Brix,         false, RemoteCleanup::None},
    { 5, "Quenlo BRAX Slave",             LineForm::Brax,         false, RemoteCleanup::None},
    { 6, "VOLPEN",                        LineForm::Volpen,       false, RemoteCleanup::None},
    { 7, "Quenlo Custom",                 LineForm::None,         false, RemoteCleanup::None},
    { 8, "Quenlo BRAX Master",            LineForm::Brix,         false, RemoteCleanup::None},
    { 9, "Quenlo BRIX Slave",             LineForm::Brix,         false, RemoteCleanup::None},
    {10, "Modbus DCS",                    LineForm::Modbus,       false, RemoteCleanup::None},
    {11, "Modbus Master",                 LineForm::Modbus,       true,  RemoteCleanup::None},
    {12, "Modbus Slave",                  LineForm::Modbus,       true,  RemoteCleanup::None},
    {13, "Modbus MARLUX",                 LineForm::Modbus,       false, RemoteCleanup::None},
    {14, "IEC 870-5-101 Master PSTN",     LineForm::SerialMaster, false, RemoteCleanup::SerialSlave},
    {15, "IEC 870-5-104 Master",          LineForm::Iec104Master, true,  RemoteCleanup::None},
    {16, "IEC 870-5-104 Slave on GPRS",   LineForm::Iec104Gprs,   false, RemoteCleanup::None},
    {17, "IEC 870-5-103 Master",          LineForm::SerialMaster, true,  RemoteCleanup::Iec103Slave},
    {18, "IEC 1107",                      LineForm::Modbus,       false, RemoteCleanup::None},
    {19, "Modbus PEXOLT",                 LineForm::Modbus,       false, RemoteCleanup::None},
    {20, "Modbus QRNS",                   LineForm::Modbus,       false, RemoteCleanup::None},
    {21, "Modbus TCP",                    LineForm::ModbusTcp,    false, RemoteCleanup::None},
};
// clang-format on

// The row of a TYPE; null for a type of none.
constexpr const LineType *FindLineType(int type)
{
    for (const LineType &t : kLineTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}

} // namespace plant
