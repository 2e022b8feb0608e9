// How a measure is sent: on a change ("Delta") or cyclically ("Cyclic") every 1 to 30 cycles,
// on plants whose general parameters send measures cyclically at all. The serial and the LAN
// measurement editors bind INVIOCICLICO and NUMCICLI through it.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

struct CyclicSending
{
    QRadioButton *delta = nullptr, *cyclic = nullptr;
    QComboBox *cycles = nullptr; // items 1..30
    QLabel *cyclesLabel = nullptr;

    // The controls, named as the editors name them: the two radio buttons made in `radios`,
    // the number of cycles and its caption in `numbers`.
    static CyclicSending Make(QWidget *radios, QWidget *numbers);

    // INVIOCICLICO: "True" or "False"; a stored 1, -1 or True shows "Cyclic".
    QString CyclicText() const;
    void ShowCyclic(const QString &text) const;
    // NUMCICLI: the chosen number; a stored one is clamped to 1..30 (none: 1).
    QString CyclesText() const;
    // Shows a stored number; the number is visible only for a cyclic measure on a plant that
    // sends cyclically, which is returned.
    bool ShowCycles(platform::db::Connection &db, const QString &text) const;
};

} // namespace plantforge
