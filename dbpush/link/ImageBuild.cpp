#include "dbpush/link/ImageBuild.h"

#include "dbpush/link/PlantCompiler.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/ui/MessageBox.h"

namespace dbpush {

ImageBuildResult BuildImageFile(PlantCompiler &db, QWidget *parent, bool withHeader,
                                const std::function<void(const QString &)> &showLine)
{
    ImageBuildResult built = BuildImage(db, withHeader, [parent](std::uint16_t crc) {
        platform::ui::infoBox(parent, ShellStrings::appTitle(),
                              ShellStrings::format(135, QString::number(crc, 16)));
    });
    if (showLine)
        for (const QString &line : built.lines)
            showLine(line);
    if (!built.ok)
        platform::ui::errorBox(parent, ShellStrings::appTitle(), ShellStrings::text(built.refusal));
    return built;
}

} // namespace dbpush
