// Layouts that keep card forms within a small screen: frames stacked, treatment beside them.
#include "plantforge/cardparams/CardFormLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace plantforge::cardlayout {

QBoxLayout *stackFrames(QWidget *page, std::initializer_list<QWidget *> frames)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget *f : frames)
        layout->addWidget(f);
    layout->addStretch();
    return layout;
}

void besideTreatment(QWidget *area, QWidget *main, QWidget *treatment)
{
    auto *layout = new QHBoxLayout(area);
    layout->addWidget(main, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(treatment);
    side->addStretch();
    layout->addLayout(side);
}

} // namespace plantforge::cardlayout
