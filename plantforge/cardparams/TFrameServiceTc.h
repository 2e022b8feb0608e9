// One service command of a card (general interrogation, switch card, activation): a single
// command with its zone, modality, description and addresses, created while "CB_TC" is ticked.
#pragma once

#include "plantforge/cardparams/CardPointFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace plantforge {

class TGestRange;

class TFrameServiceTc : public CardPointFrame
{
    Q_OBJECT
public:
    TFrameServiceTc(platform::db::Connection &db, CardFrames &frames, const char *name,
                    const QString &caption, QWidget *parent);

    // Reads the command the card's row links through `linkColumn` of `paramTable`; a new
    // command gets the provisional index `offset` above every stored index.
    void LoadCommand(long long cardId, int offset, const char *paramTable, const char *linkColumn);
    bool Validate();
    // Writes, updates or deletes the command and its six centre rows.
    void Save();
    bool IsChecked() const;

    void CB_TCClick();

protected:
    bool isActive() const override { return IsChecked(); }
    Tframe_dig_diag_treat *treatment() const override;
    long long highestStored(int centre) override;
    bool checkIecAddressUnique(long long address, long long common, int centre) override;

private:
    int pointIecType() const;

    QCheckBox *CB_TC;
    QGroupBox *GroupBoxDiag;
    QLabel *LabelDescr, *LabelGroup, *LabelModality;
    QLineEdit *EditDescr, *EditGroup;
    QPushButton *BtnUpGroup, *BtnDwGroup;
    QComboBox *CBModality;
    TGestRange *GroupRange;
};

} // namespace plantforge
