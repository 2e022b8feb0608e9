// Plant creation choices; each showing starts again from VRNO, PSTN and Amendment 2.
#include "plantforge/shell/TFormCreazione.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

QFrame *panel(const QString &name, QWidget *parent, QRadioButton *a, QRadioButton *b)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(frame);
    a->setParent(frame);
    b->setParent(frame);
    layout->addWidget(a);
    layout->addWidget(b);
    return frame;
}

QRadioButton *radio(const QString &name, const QString &caption)
{
    auto *r = new QRadioButton(caption);
    r->setObjectName(name);
    return r;
}

} // namespace

TFormCreazione::TFormCreazione(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_rbVrno(radio(QStringLiteral("RBVRNO"), QStringLiteral("VRNO"))),
      m_rbVrnoS(radio(QStringLiteral("RBVRNO_S"), QStringLiteral("VRNO/RTU-S"))),
      m_rbLeasedLine(radio(QStringLiteral("RBLeasedLine"), QStringLiteral("LEASED LINE"))),
      m_rbPstn(radio(QStringLiteral("RBPstn"), QStringLiteral("PSTN"))),
      m_rbAmendment1(radio(QStringLiteral("RBAmendment1"), QStringLiteral("Amendment 1"))),
      m_rbAmendment2(radio(QStringLiteral("RBAmendment2"), QStringLiteral("Amendment 2")))
{
    setObjectName(QStringLiteral("FormCreazione"));
    setWindowTitle(QStringLiteral("Rtu Configuration"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel(QStringLiteral("PanelVRNOType"), this, m_rbVrno, m_rbVrnoS));
    QFrame *line = panel(QStringLiteral("PanelLine"), this, m_rbLeasedLine, m_rbPstn);
    // The line type is not offered: every new plant starts as a dial-up (PSTN) plant.
    line->setVisible(false);
    layout->addWidget(line);
    layout->addWidget(panel(QStringLiteral("Panel1"), this, m_rbAmendment1, m_rbAmendment2));
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FormShow();
}

void TFormCreazione::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormCreazione::FormShow()
{
    m_rbVrno->setChecked(true);
    m_rbPstn->setChecked(true);
    m_rbAmendment2->setChecked(true);
}

PlantChoices TFormCreazione::choices() const
{
    return {m_rbVrno->isChecked(), m_rbLeasedLine->isChecked(), m_rbAmendment2->isChecked()};
}

} // namespace plantforge
