// The text of the power consumption report of a plant.
#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

namespace plantforge {

// Lines joined by '\n', as the report form shows them.
QString PowerReportText(platform::db::Connection &db);

} // namespace plantforge
