// The report of a database error during a save, for the editors whose design names no message
// of their own: without it the failed save would pass unnoticed.
#pragma once

class QWidget;

namespace platform {
class DbError;
}

namespace plantforge {

// What failed, in plain words, and that nothing was written.
void ShowSaveFailed(QWidget *form, const platform::DbError &error);

} // namespace plantforge
