#include "plantforge/iec61850/TFrameAssociazioneCaricoGoose.h"

#include "plantforge/framework/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace plantforge {

TFrameAssociazioneCaricoGoose::TFrameAssociazioneCaricoGoose(const QString &name, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelData = makeNamed<QFrame>(this, QStringLiteral("PanelData"));
    PanelData->setAutoFillBackground(true);
    outer->addWidget(PanelData);
    auto *grid = new QGridLayout(PanelData);
    CheckBoxAbil = makeNamed<QCheckBox>(PanelData, QStringLiteral("CheckBoxAbil"), QStringLiteral("Abilita"));
    ComboBoxGCB = makeNamed<QComboBox>(PanelData, QStringLiteral("ComboBoxGCB"));
    const auto edit = [this](const char *editName) {
        auto *e = makeNamed<QLineEdit>(PanelData, QLatin1String(editName));
        e->setEnabled(false);
        return e;
    };
    EditIdCmd = edit("EditIdCmd");
    EditDescrCmd = edit("EditDescrCmd");
    EditIdTS = edit("EditIdTS");
    EditDescrTS = edit("EditDescrTS");
    // One line a row, each caption before its control: sixteen rows fit a common screen.
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(CheckBoxAbil, 0, 0);
    int column = 1;
    for (auto [caption, w] : {std::pair<const char *, QWidget *>{"Goose Control Block", ComboBoxGCB},
                              {"Autom Ind Carico", EditIdCmd}, {"Descrizione Carico", EditDescrCmd},
                              {"Autom Ind TS", EditIdTS}, {"Descrizione TS", EditDescrTS}}) {
        grid->addWidget(new QLabel(QLatin1String(caption), PanelData), 0, column++);
        grid->addWidget(w, 0, column++);
    }
    connect(CheckBoxAbil, &QCheckBox::clicked, this, &TFrameAssociazioneCaricoGoose::CheckBoxAbilClick);
}

void TFrameAssociazioneCaricoGoose::SetRow(bool enabled, const QString &block, const QString &loadIndex,
                                           const QString &loadDescr, const QString &tsIndex,
                                           const QString &tsDescr, const QStringList &blocks)
{
    CheckBoxAbil->setChecked(enabled);
    ComboBoxGCB->setEnabled(enabled);
    ComboBoxGCB->clear();
    m_block = block;
    if (block == QLatin1String(kNoTestBlock) || loadIndex.isEmpty()) {
        CheckBoxAbil->setChecked(false);
        CheckBoxAbil->setEnabled(false);
        ComboBoxGCB->setEnabled(false);
    } else {
        CheckBoxAbil->setEnabled(true);
        ComboBoxGCB->addItems(blocks);
        ComboBoxGCB->setCurrentIndex(ComboBoxGCB->findText(block));
    }
    EditIdCmd->setText(loadIndex);
    EditDescrCmd->setText(loadDescr);
    EditIdTS->setText(tsIndex);
    EditDescrTS->setText(tsDescr);
    CheckBoxAbilClick();
}

void TFrameAssociazioneCaricoGoose::CheckBoxAbilClick()
{
    QPalette p = PanelData->palette();
    if (CheckBoxAbil->isChecked()) {
        ComboBoxGCB->setEnabled(true);
        if (m_block == QLatin1String(kTestBlock) && ComboBoxGCB->count() > 0)
            ComboBoxGCB->setCurrentIndex(0);
        p.setColor(QPalette::Window, palette().color(QPalette::Dark));
    } else {
        ComboBoxGCB->setCurrentIndex(-1);
        ComboBoxGCB->setEnabled(false);
        p.setColor(QPalette::Window, palette().color(QPalette::Button));
    }
    PanelData->setPalette(p);
}

std::pair<bool, QString> TFrameAssociazioneCaricoGoose::GetRow() const
{
    const bool reserved = m_block == QLatin1String(kTestBlock) || m_block == QLatin1String(kNoTestBlock);
    return {CheckBoxAbil->isChecked(), reserved ? m_block : ComboBoxGCB->currentText()};
}

} // namespace plantforge
