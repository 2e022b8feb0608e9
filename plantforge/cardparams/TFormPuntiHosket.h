// The digital channel picker of the fault-recorder cards: the 32 inputs of connector "MB",
// and the 32 of connector "MC" that only the 64-input card has.
#pragma once

#include "plantforge/cardparams/ChannelPicker.h"

class QFrame;

namespace plantforge {

class TFormPuntiHosket : public ChannelPicker
{
    Q_OBJECT
public:
    explicit TFormPuntiHosket(QWidget *parent = nullptr);

    // Connector "MC" (inputs 32..63), shown by the caller for the 64-input card.
    QFrame *PanelMC;

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *Panel3;
    QFrame *PanelOk;
};

// The program's one digital picker, reused by every fault-recorder form.
TFormPuntiHosket &FormPuntiHosket();

} // namespace plantforge
