#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/Prot104MstLineForm.h"

namespace plantforge {

void registerLineForms(LineFormRegistry &registry)
{
    registry.add(15, [](platform::db::Connection &db, LineFormHost &, QWidget *owner)
                         -> LineForm * { return new Prot104MstLineForm(db, owner); });
}

} // namespace plantforge
