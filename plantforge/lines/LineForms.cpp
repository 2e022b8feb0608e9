#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/MasterLineDialog.h"
#include "plantforge/lines/Prot104MstLineForm.h"

namespace plantforge {

void registerLineForms(LineFormRegistry &registry)
{
    // The serial master lines share one form: 101 leased, 101 dial-up and 103.
    const auto master = [](platform::db::Connection &db, LineFormHost &,
                           QWidget *owner) -> LineForm * {
        return new MasterLineDialog(db, owner);
    };
    registry.add(3, master);
    registry.add(14, master);
    registry.add(17, master);
    registry.add(15, [](platform::db::Connection &db, LineFormHost &, QWidget *owner)
                         -> LineForm * { return new Prot104MstLineForm(db, owner); });
}

} // namespace plantforge
