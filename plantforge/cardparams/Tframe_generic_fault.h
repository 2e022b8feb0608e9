// One diagnostic point of a card: a fault kind reported to the control centres as a single
// point ("Not Used", "Used", "W. Time-Tag"), with its description, group and addresses.
#pragma once

#include "plantforge/cardparams/CardPointFrame.h"

#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace plantforge {

class TGestRange;

class Tframe_generic_fault : public CardPointFrame
{
    Q_OBJECT
public:
    struct Fault
    {
        const char *name;        // object name of the frame
        const char16_t *caption; // LabelFaultName
        int kind;                // TIPOGUASTO
        const char16_t *description;
        bool usedAllowed = true; // false: only "Not Used" or "W. Time-Tag"
    };
    Tframe_generic_fault(platform::db::Connection &db, CardFrames &frames, const Fault &fault,
                         QWidget *parent);

    void SetAddressStep(int step) { m_addressStep = step; }
    void SetFaultType(int kind);
    int FaultType() const { return m_faultType; }

    // Reads the card's point of this fault kind; a new point gets the provisional index
    // `offset` above every stored index.
    void LoadPoint(long long cardId, int offset);
    bool Validate();
    // Writes or deletes the point; runs inside the form's transaction.
    void Save();
    bool IsModified() const { return m_modified; }
    bool IsUsed() const;
    bool IsTimeTagged() const;
    // "Not Used", as the owning form chooses it when the fault's hardware option is off.
    void ChooseNotUsed();

    // Called on every change the engineer makes (the radio buttons, description, group).
    std::function<void()> OnChange;

    void RadioButtonNotUsedClick();

protected:
    bool isActive() const override { return IsUsed(); }
    Tframe_dig_diag_treat *treatment() const override;
    long long highestStored(int centre) override;
    int addressStep() const override { return m_addressStep; }
    bool checkIecAddressUnique(long long address, long long common, int centre) override;

private:
    void EditIndexChange();
    int pointIecType() const;

    int m_faultType = 0;
    int m_addressStep = 1;
    bool m_modified = false;
    bool m_loading = false;

    QLabel *LabelFaultName;
    QRadioButton *RadioButtonNotUsed, *RadioButtonUsed, *RadioButtonWtt;
    QGroupBox *GroupBoxDiag;
    QLabel *LabelDescr;
    QLineEdit *EditDescr;
    QLineEdit *EditGroup;
    QPushButton *BtnUpGroup, *BtnDwGroup;
    QLabel *LabelGroup;
    QLabel *LabelTipoFault;
    TGestRange *GroupRange;
};

} // namespace plantforge
