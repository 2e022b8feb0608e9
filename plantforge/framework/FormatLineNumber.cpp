// Port field text.
#include "plantforge/framework/FormatLineNumber.h"

namespace plantforge {

QString FormatLineNumber(int lineElkan)
{
    if ((lineElkan & kPortSetBits) == 0)
        return QString::number(lineElkan + 1);
    QString text;
    for (int port = 0; port < 4; ++port) {
        if ((lineElkan & portSetBit(port)) == 0)
            continue;
        if (!text.isEmpty())
            text += u'-';
        text += QString::number(port + 1);
    }
    return text;
}

} // namespace plantforge
