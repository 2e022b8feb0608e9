// Which form the communications hub opens for a line of each TYPE.
#include "plantforge/lines/LineForms.h"

#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrmCnfProt104Window.h"

namespace plantforge {

namespace {
constexpr int kIec104Slave = 2;
} // namespace

void registerLineForms(LineFormRegistry &registry)
{
    registry.add(kIec104Slave, [](platform::db::Connection &db, LineFormHost &,
                                  QWidget *owner) -> LineForm * {
        return new TFrmCnfProt104Window(db, owner);
    });
}

} // namespace plantforge
