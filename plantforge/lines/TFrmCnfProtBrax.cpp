// The BRAX slave line form: the binding frame and nothing else.
#include "plantforge/lines/TFrmCnfProtBrax.h"

#include "plantforge/lines/TFrameBindElkan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace plantforge {

TFrmCnfProtBrax::TFrmCnfProtBrax(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProtBrax", QStringLiteral("Protocol Brax Parameters"), QString(),
                  parent)
{
    auto *outer = new QVBoxLayout(ClientArea());
    FrameBindElkan = new TFrameBindElkan(Database(), ClientArea());
    outer->addWidget(FrameBindElkan);
    outer->addStretch();
}

void TFrmCnfProtBrax::BeforeLoadLine(bool)
{
    FrameBindElkan->CheckBoxBackup()->setVisible(false);
    QComboBox *baud = FrameBindElkan->ComboBoxBaud();
    baud->setCurrentIndex(baud->findText(QStringLiteral("9600")));
    QComboBox *parity = FrameBindElkan->ComboBoxParity();
    parity->setCurrentIndex(parity->findText(QStringLiteral("EVEN")));
    FrameBindElkan->LoadBinding(LineId(), {5}, false);
}

void TFrmCnfProtBrax::AfterSave()
{
    FrameBindElkan->SaveBinding(LineId());
}

} // namespace plantforge
