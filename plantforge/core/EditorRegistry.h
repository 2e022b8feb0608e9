// The editors the menu entries open, registered by the libraries that provide them.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;

namespace plantforge {

class EditorContext;

// Builds the editor of a menu entry with the entry's argument. A QWidget is shown as an MDI
// child and frees itself when closed; a QDialog is shown modally and freed afterwards; nullptr
// opens nothing.
using EditorFactory = std::function<QWidget *(EditorContext &context, const QVariant &argument)>;

class EditorRegistry
{
public:
    // `itemName` is the menu item's name ("LocalSPNormal"); a later add replaces an earlier one.
    void add(const QString &itemName, EditorFactory factory);
    bool has(const QString &itemName) const;
    const EditorFactory *find(const QString &itemName) const;
    std::vector<QString> names() const;

private:
    QHash<QString, EditorFactory> m_factories;
};

} // namespace plantforge
