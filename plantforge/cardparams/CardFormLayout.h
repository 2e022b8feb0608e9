// Shared layout pieces of the card parameter forms.
#pragma once

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QWidget;

namespace plantforge::cardlayout {

// A page of stacked diagnostic frames, the frames pushed to the top.
QBoxLayout *stackFrames(QWidget *page, std::initializer_list<QWidget *> frames);
// The form's pages (or frames) on the left, the treatment frame on the right.
void besideTreatment(QWidget *area, QWidget *main, QWidget *treatment);

} // namespace plantforge::cardlayout
