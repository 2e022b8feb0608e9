// linkwatch's string table: number to text, exactly as the program shows them.
#pragma once

#include <QString>

namespace linkwatch {

QString LoadString(int id);

} // namespace linkwatch
