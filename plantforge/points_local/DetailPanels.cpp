#include "plantforge/points_local/DetailPanels.h"

#include "plantforge/framework/NamedControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace plantforge {

QGroupBox *MakePanel(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = makeNamed<QGroupBox>(parent, QLatin1String(name));
    g->setTitle(caption);
    return g;
}

void MakeOpClPair(QGroupBox *box, QGridLayout *grid, QRadioButton *&op, const char *opName,
                  QRadioButton *&cl, const char *clName)
{
    op = makeNamed<QRadioButton>(box, QLatin1String(opName), QStringLiteral("Op"));
    cl = makeNamed<QRadioButton>(box, QLatin1String(clName), QStringLiteral("Cl"));
    op->setChecked(true);
    grid->addWidget(op, 0, 0);
    grid->addWidget(cl, 0, 1);
}

} // namespace plantforge
