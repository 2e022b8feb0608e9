// The digital inputs of connectors "MB" and "MC" on 4 x 8 grids.
#include "plantforge/cardparams/TFormPuntiHosket.h"

#include "plantforge/framework/NamedControl.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace plantforge {

namespace {

const ChannelPicker::Grid kGrid{
    8, 4, 35, 55, 35, {QStringLiteral("NN"), QStringLiteral("LL"), QStringLiteral("JJ"),
                       QStringLiteral("FF"), QStringLiteral("DD"), QStringLiteral("BB"),
                       QStringLiteral("Z"),  QStringLiteral("X"),  QStringLiteral("V"),
                       QStringLiteral("T"),  QStringLiteral("R"),  QStringLiteral("N"),
                       QStringLiteral("L"),  QStringLiteral("J"),  QStringLiteral("F"),
                       QStringLiteral("D"),  QStringLiteral("MM"), QStringLiteral("KK"),
                       QStringLiteral("HH"), QStringLiteral("EE"), QStringLiteral("CC"),
                       QStringLiteral("AA"), QStringLiteral("Y"),  QStringLiteral("W"),
                       QStringLiteral("U"),  QStringLiteral("S"),  QStringLiteral("P"),
                       QStringLiteral("M"),  QStringLiteral("K"),  QStringLiteral("H"),
                       QStringLiteral("E"),  QStringLiteral("C")}};

constexpr int kPanelHeight = 265;
constexpr int kWidth = 380;

// One connector: its name, the input numbers of each row and the paint box of its inputs.
QFrame *connectorPanel(TFormPuntiHosket *picker, const char *name, const char *connector, int top)
{
    auto *panel = new QFrame(picker);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(0, top, kWidth, kPanelHeight);
    makeNamed<QLabel>(panel, QStringLiteral("LabelConnector"), QLatin1String(connector))
        ->setGeometry(8, 4, 40, 16);
    const char *rows[] = {"1...8", "9...16", "17...24", "25...32"};
    for (int r = 0; r < 4; ++r)
        makeNamed<QLabel>(panel, QStringLiteral("LabelRow%1").arg(r + 1), QLatin1String(rows[r]))
            ->setGeometry(8, 30 + 55 * r, 60, 16);
    return panel;
}

} // namespace

TFormPuntiHosket::TFormPuntiHosket(QWidget *parent)
    : ChannelPicker("FormPuntiHosket", kGrid, parent)
{
    Panel3 = connectorPanel(this, "Panel3", "MB", 0);
    addPaintBox(Panel3, "PaintBox", 0, QSize(298, 245))->move(72, 14);
    PanelMC = connectorPanel(this, "PanelMC", "MC", kPanelHeight);
    addPaintBox(PanelMC, "PaintBoxMC", 32, QSize(298, 245))->move(72, 14);
    PanelMC->setVisible(false);
    PanelOk = new QFrame(this);
    PanelOk->setObjectName(QStringLiteral("PanelOk"));
    ButtonOk->setParent(PanelOk);
    ButtonOk->setGeometry(kWidth / 2 - 45, 6, 90, 28);
    FormShow();
}

void TFormPuntiHosket::FormShow()
{
    // The OK panel follows the last connector shown, and the dialog ends below it.
    const int top = kPanelHeight * (PanelMC->isVisibleTo(this) ? 2 : 1);
    PanelOk->setGeometry(0, top, kWidth, 39);
    setFixedSize(kWidth, PanelOk->y() + PanelOk->height() + 25);
}

void TFormPuntiHosket::showEvent(QShowEvent *event)
{
    FormShow();
    ChannelPicker::showEvent(event);
}

TFormPuntiHosket &FormPuntiHosket()
{
    // Created on first use and kept until the program ends, like the main window's services.
    static TFormPuntiHosket *instance = [] {
        auto *p = new TFormPuntiHosket;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p,
                         &QObject::deleteLater);
        return p;
    }();
    return *instance;
}

} // namespace plantforge
