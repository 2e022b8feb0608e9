// Message helpers every editor calls with a catalogue number.
#pragma once

class QWidget;
class QString;

namespace plantforge {

// Error box (error icon, OK) with catalogue text `number`, captioned with the
// program's file name; returns when the box is closed.
void ShowErrorMessage(int number, QWidget *parent = nullptr);

// Yes/No question with catalogue text `number` in TFormQuestion (caption text 601);
// true exactly when the answer is Yes (closing the dialog counts as No).
bool AskQuestion(int number, QWidget *parent = nullptr);

// The program file's name without its folder: the caption of error boxes.
QString ProgramFileName();

// The main window's title without the plant: the application's display name.
QString ApplicationTitle();

} // namespace plantforge
