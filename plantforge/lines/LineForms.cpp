// One add per line form.
#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/MasterLineDialog.h"
#include "plantforge/lines/Prot104MstLineForm.h"
#include "plantforge/lines/TFrmCnfProt101.h"
#include "plantforge/lines/TFrmCnfProt104Window.h"
#include "plantforge/lines/TFrmCnfProt104_GPRS_Pass.h"
#include "plantforge/lines/TFrmCnfProtBrax.h"
#include "plantforge/lines/TFrmCnfProtBrix.h"
#include "plantforge/lines/TFrmCnfProtVolpen.h"

namespace plantforge {

namespace {
template <class Form> LineFormFactory dialogOf()
{
    return [](platform::db::Connection &db, LineFormHost &, QWidget *owner) -> LineForm * {
        return new LineFormDialog(new Form(db), owner);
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

    // The serial master lines share one form: 101 leased, 101 dial-up and 103.
    const auto master = [](platform::db::Connection &db, LineFormHost &,
                           QWidget *owner) -> LineForm * {
        return new MasterLineDialog(db, owner);
    };
    registry.add(3, master);
    registry.add(14, master);
    registry.add(17, master);
    constexpr int kIec104Slave = 2;
    registry.add(kIec104Slave, [](platform::db::Connection &db, LineFormHost &,
                                  QWidget *owner) -> LineForm * {
        return new TFrmCnfProt104Window(db, owner);
    });
    registry.add(15, [](platform::db::Connection &db, LineFormHost &, QWidget *owner)
                         -> LineForm * { return new Prot104MstLineForm(db, owner); });
}

} // namespace plantforge
