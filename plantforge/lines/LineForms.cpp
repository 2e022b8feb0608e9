// One add per line form.
#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrmCnfProt101.h"
#include "plantforge/lines/TFrmCnfProt101Mst.h"
#include "plantforge/lines/TFrmCnfProt104.h"
#include "plantforge/lines/TFrmCnfProt104_GPRS_Pass.h"
#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/TFrmCnfProtBrax.h"
#include "plantforge/lines/TFrmCnfProtBrix.h"
#include "plantforge/lines/TFrmCnfProtVolpen.h"

namespace plantforge {

namespace {
template <class Form> LineFormFactory dialogOf(LineFormDialog::Frame frame = {})
{
    return [frame](platform::db::Connection &db, LineFormHost &, QWidget *owner) -> LineForm * {
        return new LineFormDialog(new Form(db, nullptr), owner, frame);
    };
}
} // namespace

void registerLineForms(LineFormRegistry &registry)
{
    registry.add(TFrmCnfProt101::kLineType, dialogOf<TFrmCnfProt101>());
    registry.add(TFrmCnfProt104_GPRS_Pass::kLineType, dialogOf<TFrmCnfProt104_GPRS_Pass>());
    for (int type : {TFrmCnfProtBrix::kBrixMaster, TFrmCnfProtBrix::kBraxMaster,
                     TFrmCnfProtBrix::kBrixSlave})
        registry.add(type, dialogOf<TFrmCnfProtBrix>());
    registry.add(TFrmCnfProtBrax::kLineType, dialogOf<TFrmCnfProtBrax>());
    registry.add(TFrmCnfProtVolpen::kLineType, dialogOf<TFrmCnfProtVolpen>());

    // The serial master lines share one form: 101 leased, 101 dial-up and 103. Its window
    // has a close button and no others.
    const LineFormFactory master = dialogOf<TFrmCnfProt101Mst>(
        {.titleBar = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint});
    registry.add(3, master);
    registry.add(14, master);
    registry.add(17, master);
    constexpr int kIec104Slave = 2;
    registry.add(kIec104Slave, dialogOf<TFrmCnfProt104>());
    registry.add(15, dialogOf<TFrmCnfProt104_Mst>({.fixedSize = true}));
}

} // namespace plantforge
