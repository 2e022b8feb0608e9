// Parameters of the communication cards with service commands: Tform_par_Frenneth (cards
// without backup) and Tform_par_Frennbck (both halves of a card with backup). Diagnostic
// points, a general interrogation and a switch card command, and their two treatments.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

namespace plantforge {

class CommunicationCardForm : public CardParamForm
{
    Q_OBJECT
public:
    struct Mode
    {
        bool backup;       // Tform_par_Frennbck
        bool hideServices; // the backup half: its commands are kept but not shown
        bool fourLine;     // the four-line card (Elkan); else the two-line card (Frenn+ETH)
    };
    // The mode of a card type; false when no communication form serves it.
    static bool ModeOf(int cardType, Mode &mode);

    CommunicationCardForm(platform::db::Connection &db, long long cardId, int cardType,
                          const Mode &mode, QWidget *parent = nullptr);

    bool IsElkanCard() const { return m_mode.fourLine; }

private:
    Mode m_mode;
};

} // namespace plantforge
