// The eight analog inputs of connector "MA" on a 2 x 4 grid, with the labels of both interfaces.
#include "plantforge/cardparams/TFormPuntiKelpin.h"

#include "plantforge/framework/NamedControl.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace plantforge {

namespace {

const ChannelPicker::Grid kGrid{4,
                                2,
                                70,
                                75,
                                40,
                                {QStringLiteral("MM-KK"), QStringLiteral("HH-EE"),
                                 QStringLiteral("CC-AA"), QStringLiteral("Y-W"),
                                 QStringLiteral("U-S"), QStringLiteral("P-M"),
                                 QStringLiteral("K-H"), QStringLiteral("E-C")}};

// A label panel at the left: the caption of each row of cells and its input numbers.
QFrame *labelPanel(QWidget *parent, const char *name, const char *upper, const char *lower,
                   const char *upperRange, const char *lowerRange)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(0, 0, 121, 153);
    panel->setAutoFillBackground(true);
    const struct
    {
        const char *name, *caption;
        QRect at;
    } labels[] = {{"LabelUpper", upper, {8, 8, 70, 60}},
                  {"LabelUpperRange", upperRange, {80, 24, 40, 16}},
                  {"LabelLower", lower, {8, 83, 70, 60}},
                  {"LabelLowerRange", lowerRange, {80, 99, 40, 16}}};
    for (const auto &l : labels)
        makeNamed<QLabel>(panel, QLatin1String(l.name), QLatin1String(l.caption))
            ->setGeometry(l.at);
    return panel;
}

} // namespace

TFormPuntiKelpin::TFormPuntiKelpin(QWidget *parent)
    : ChannelPicker("FormPuntiKelpin", kGrid, parent)
{
    PanelKelpin =
        labelPanel(this, "PanelKelpin", "MA\r\n\r\nVoltage", "MA\r\n\r\nCurrent", "1...4", "1...4");
    PanelLumbra =
        labelPanel(this, "PanelLumbra", "MA\r\n\r\nVoltage", "MA\r\n\r\nVoltage", "1...4", "5...8");
    PanelLumbra->setVisible(false);
    addPaintBox(this, "PaintBox", 0, QSize(276, 149))->move(125, 2);
    ButtonOk->setGeometry(175, 160, 90, 28);
    setFixedSize(405, 196);
}

TFormPuntiKelpin &FormPuntiKelpin()
{
    // Created on first use and kept until the program ends, like the main window's services.
    static TFormPuntiKelpin *instance = [] {
        auto *p = new TFormPuntiKelpin;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p,
                         &QObject::deleteLater);
        return p;
    }();
    return *instance;
}

} // namespace plantforge
