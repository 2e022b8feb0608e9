#include "plantforge/automation/SaveFailed.h"

#include "plantforge/core/Messages.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QString>

namespace plantforge {

void ShowSaveFailed(QWidget *form, const platform::DbError &error)
{
    platform::ui::errorBox(form, ProgramFileName(),
                           QStringLiteral("The record could not be saved; nothing was written.\n") +
                               QString::fromStdString(error.message()));
}

} // namespace plantforge
