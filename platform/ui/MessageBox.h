// The one path for user messages: message boxes over QMessageBox, which tests intercept.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
struct Notice;
}

namespace platform::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Shows a modal box and returns the button pressed. Escape answers Cancel where the box has
// it, No on a Yes/No box and Ok on an Ok box. The first button is the default one.
Answer messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                  Buttons buttons);

void errorBox(QWidget *parent, const QString &caption, const QString &text);
void warningBox(QWidget *parent, const QString &caption, const QString &text);
void infoBox(QWidget *parent, const QString &caption, const QString &text);

// The most lines of a list a box shows, and the most characters it shows of each: with its head,
// its icon and its buttons the box stays within a screen 768 pixels high, with room for a title
// bar and a task bar, even where the box is 400 pixels wide and each character is as wide as a W.
inline constexpr qsizetype kListedLines = 10;
inline constexpr qsizetype kListedLineLength = 120;

// A box whose text is `head` followed by `lines`, each on a line of its own. A longer list than
// kListedLines shows its first kListedLines and "... and N more"; a line longer than
// kListedLineLength, or holding a line break, shows its start and "...", and so does a line of
// the head longer than kListedLineLength. When anything is left out, the box's details hold the
// whole list (after the whole head, when that was cut); a list shown whole has no details.
Answer listBox(QWidget *parent, const QString &caption, const QString &head,
               const QStringList &lines, Icon icon, Buttons buttons = Buttons::Ok);

// A Yes/No question; true for Yes.
bool askYesNo(QWidget *parent, const QString &caption, const QString &text,
              Icon icon = Icon::Question);

// The GUI edge of the libraries' notices: a plain one is an OK box without icon, a warning a
// warning box, a question a Yes/No box; an empty caption is the application's display name.
bool showNotice(const platform::Notice &notice);

} // namespace platform::ui
