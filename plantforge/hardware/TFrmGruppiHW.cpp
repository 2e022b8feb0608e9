// Card selection dialog: one radio button per hardware group, some of them hidden.
#include "plantforge/hardware/TFrmGruppiHW.h"

#include "plantforge/hardware/CardTypeTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

// A double click on a group chooses it and closes the dialog.
class GroupButton : public QRadioButton
{
public:
    GroupButton(const QString &caption, TFrmGruppiHW *dialog, int group)
        : QRadioButton(caption, dialog), m_dialog(dialog), m_group(group)
    {}

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        m_dialog->SelezSchedaClick(m_group);
        m_dialog->BtnOkClick();
    }

private:
    TFrmGruppiHW *m_dialog;
    int m_group;
};

} // namespace

TFrmGruppiHW::TFrmGruppiHW(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmGruppiHW"));
    setWindowTitle(QStringLiteral("Card Selection"));
    auto *title = new QLabel(QStringLiteral("Hardware Groups"), this);
    title->setObjectName(QStringLiteral("Label1"));

    auto *groups = new QGridLayout;
    int shown = 0;
    for (const HardwareGroup &g : HardwareGroups()) {
        m_groupToCardType.insert(g.group, g.cardType);
        auto *button = new GroupButton(QString::fromUtf8(g.caption), this, g.group);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(g.group + 1));
        button->setProperty("Tag", g.group);
        connect(button, &QRadioButton::clicked, this, [this, g] { SelezSchedaClick(g.group); });
        if (g.shown) {
            groups->addWidget(button, shown % 9, shown / 9);
            ++shown;
        } else {
            button->hide();
        }
    }

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(ok, &QPushButton::clicked, this, &TFrmGruppiHW::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

int TFrmGruppiHW::SelectedCardType() const
{
    return m_groupToCardType.value(m_selectedGroup, 0);
}

void TFrmGruppiHW::SelezSchedaClick(int group)
{
    m_selectedGroup = static_cast<short>(group);
}

void TFrmGruppiHW::BtnOkClick()
{
    // Without a chosen group OK does nothing.
    if (m_selectedGroup < 0)
        return;
    accept();
}

} // namespace plantforge
