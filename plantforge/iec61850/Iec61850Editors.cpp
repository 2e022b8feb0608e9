#include "plantforge/iec61850/Iec61850Editors.h"

#include "plantforge/core/EditorContext.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/iec61850/CidFile.h"
#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/iec61850/TFormBaseDataSet.h"
#include "plantforge/iec61850/TFrmCaricoGoose.h"
#include "plantforge/iec61850/Tform_ied_parm.h"
#include "plantforge/iec61850/Tfrm_goose_out.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/shell/Archiver.h"
#include "plantforge/shell/ExportedEntryPoints.h"
#include "plantforge/shell/TFormMain.h"

namespace plantforge {

void registerIec61850Editors(EditorRegistry &registry, LineFormRegistry &lineForms)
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
    registry.add(QStringLiteral("Buffered1"), [](EditorContext &context, const QVariant &) -> QWidget * {
        return new TFormBuffered(context.database());
    });
    registry.add(QStringLiteral("BufferedWithPriority1"), [](EditorContext &context, const QVariant &) -> QWidget * {
        return new TFormBufferedWPrior(context.database());
    });
    registry.add(QStringLiteral("Unbuffered1"), [](EditorContext &context, const QVariant &) -> QWidget * {
        return new TFormUnbuffered(context.database());
    });
    registry.add(QStringLiteral("GooseOut1"), [](EditorContext &context, const QVariant &) -> QWidget * {
        return new Tfrm_goose_out(context.database());
    });
    registry.add(QStringLiteral("AssociazioneCaricoGoose1"), [](EditorContext &context, const QVariant &) -> QWidget * {
        return new TFrmCaricoGoose(context.database());
    });
    // The hosted entries: the IED parameters when asked for, then the file from the stored plant.
    setIedParametersDialog([](TFormMain &main) {
        iec61850::Tform_ied_parm dialog(main.database(), &main);
        return dialog.exec() == QDialog::Accepted;
    });
    setCidGenerator([](TFormMain &main, const QString &cidPath) {
        return iec61850::GenerateCidFile(main.database(), cidPath, &main) == 1;
    });
}

} // namespace plantforge
