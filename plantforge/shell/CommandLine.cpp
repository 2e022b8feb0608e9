// Command-line switches: -plant and -scdrep, each traced when seen.
#include "plantforge/shell/CommandLine.h"

#include "plantforge/shell/TraceLog.h"

namespace plantforge {

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        // The value is examined in turn as well, so "-plant -plant x" takes "x".
        const QString &value = arguments.at(i + 1);
        if (arguments.at(i) == QLatin1String("-scdrep")) {
            result.scdRepositoryPath = value;
            TraceMessage(TraceLog::War, "TRACE", "-scdrep switch %s", value.toUtf8().constData());
        } else if (arguments.at(i) == QLatin1String("-plant")) {
            result.plantPath = value;
            TraceMessage(TraceLog::War, "TRACE", "-plant switch %s", value.toUtf8().constData());
        }
    }
    return result;
}

} // namespace plantforge
