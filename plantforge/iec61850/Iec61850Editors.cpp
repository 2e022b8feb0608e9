#include "plantforge/iec61850/Iec61850Editors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/shell/Archiver.h"

namespace plantforge {

void registerIec61850Editors(EditorRegistry &, LineFormRegistry &lineForms)
{
    lineForms.setIedPage([](EditorContext &context, QWidget *parent) -> HubIedPage * {
        Archiver *archiver = context.archiver();
        iec61850::IedListPage::Unpacker unpack;
        if (archiver)
            unpack = [archiver](const QString &archive, std::map<QString, QString> &members) {
                return archiver->ExtractMdbFromTgz(archive, members);
            };
        return new iec61850::IedListPage(context.database(), std::move(unpack), parent);
    });
}

} // namespace plantforge
