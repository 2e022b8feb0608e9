// The download program's own texts, by their numbers.
#pragma once

#include <QString>

namespace dbpush {

class ShellStrings
{
public:
    // The text of a number; empty when there is none.
    static QString text(int id);
    // The text with %1 and %2 filled in.
    static QString format(int id, const QString &a1 = {}, const QString &a2 = {});
    // The caption of every box of the program.
    static QString appTitle() { return QStringLiteral("Quenlo VRNO/RTU Download:"); }
};

} // namespace dbpush
