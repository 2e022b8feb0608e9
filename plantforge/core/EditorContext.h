// What an editor factory may use of the program that opens it, so editor libraries never
// depend on the main window.
#pragma once

class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

class Archiver;
class ProgramFolders;

class EditorContext
{
public:
    virtual ~EditorContext() = default;

    // The open plant's connection; only asked for while a plant is open.
    virtual platform::db::Connection &database() = 0;
    virtual const ProgramFolders &folders() const = 0;
    // The window editors open over (their parent, or the owner of a modal dialog).
    virtual QWidget *editorParent() = 0;
    // The program's external archiver; null where the program has none.
    virtual Archiver *archiver() { return nullptr; }
};

} // namespace plantforge
