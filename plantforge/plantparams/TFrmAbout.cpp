// About box of plantforge.
#include "plantforge/plantparams/TFrmAbout.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramVersion.h"
#include "vrno/Version.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace plantforge {

TFrmAbout::TFrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(ApplicationTitle());
    auto *grid = new QGridLayout(this);
    auto addLabel = [this, grid](const char *name, const QString &text, int row, int col) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, col);
    };
    addLabel("LabelProduct", QStringLiteral("VRNO RTU"), 0, 0);
    addLabel("LabelDescription", QStringLiteral("Plant configuration software."), 1, 0);
    addLabel("LabelVersionCaption", QStringLiteral("Version"), 2, 0);
    const QString version = GetVersionNumber();
    addLabel("LabelVersion", version.isEmpty() ? QStringLiteral("non nota.") : version, 2, 1);
    addLabel("LabelProductCodeCaption", QStringLiteral("Product Code"), 3, 0);
    addLabel("LabelProductCode", QString::fromLatin1(vrno::kProductCode), 3, 1);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    grid->addWidget(ok, 4, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace plantforge
