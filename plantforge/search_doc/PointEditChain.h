// Which editor forms may own a found point, tried in order until one finds it.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace platform::db {
class Connection;
}

namespace plantforge {

// Creates the candidate `formClass` (with its argument, null when it takes none), locates
// `column` = `value` and, when found, shows it modally until it is closed. True when it was
// found and shown.
using OpenCandidate = std::function<bool(const QString &formClass, const QVariant &argument,
                                         const QString &column, int value)>;

// Runs the chain of the row (its type name, "T.Tag" text, "Group" text and point index).
// Returns the number of forms shown.
int OpenPointEditor(platform::db::Connection &db, const QString &typeName, const QString &timeTag,
                    const QString &groupName, int pointIndex, const OpenCandidate &open);

} // namespace plantforge
