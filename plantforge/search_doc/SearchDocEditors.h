// Registers the point search and plant documentation forms with their menu entries.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace plantforge {

class EditorContext;
class EditorRegistry;

// Builds the editor form of a class with an argument (null when no such editor is built), for
// the search's "E&dit".
using FormByClass = std::function<QWidget *(EditorContext &context, const QString &formClass,
                                            const QVariant &argument)>;

void registerSearchDocEditors(EditorRegistry &registry, FormByClass formByClass);

} // namespace plantforge
