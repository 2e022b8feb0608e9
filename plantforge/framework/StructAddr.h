// Structured IEC addresses: the per-kind formats of PARAMETRI_GENERALI and the conversion
// between plain numbers and their dotted texts.
#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace plantforge {

// Point kinds 1-28 that choose an address format; 27 is the common address.
constexpr int kFirstStructAddrKind = 1;
constexpr int kLastStructAddrKind = 28;
constexpr int kCommonAddressKind = 27;

// The PARAMETRI_GENERALI column holding the format of `kind`; empty for other kinds.
QString StructAddrColumnOf(int kind);
// The caption of `kind` in the format dialog; empty for other kinds.
QString StructAddrCaptionOf(int kind);

// The format code stored for `kind`, read anew on every call; 0 for a kind without column.
short StructAddrFormatOf(platform::db::Connection &db, int kind);
// The edit mask of a format code, in the plant's notation ("999.99999;9;0").
QString StructAddrMask(int code);
// The same mask in the form a QLineEdit takes (optional digits, blank shown as a space).
QString StructAddrQtMask(int code);
QString FormatStructAddr(int value, int code);
int ParseStructAddr(const QString &text, int code);

} // namespace plantforge
