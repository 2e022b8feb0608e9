// The analog channel picker of the fault-recorder card: the eight inputs of connector "MA",
// four voltage and four current inputs (interface A) or eight voltage inputs (interface B).
#pragma once

#include "plantforge/cardparams/ChannelPicker.h"

class QFrame;

namespace plantforge {

class TFormPuntiKelpin : public ChannelPicker
{
    Q_OBJECT
public:
    explicit TFormPuntiKelpin(QWidget *parent = nullptr);

    // The labels of interface B, shown over those of interface A by the caller.
    QFrame *PanelLumbra;

private:
    QFrame *PanelKelpin;
};

// The program's one analog picker, reused by every fault-recorder form.
TFormPuntiKelpin &FormPuntiKelpin();

} // namespace plantforge
