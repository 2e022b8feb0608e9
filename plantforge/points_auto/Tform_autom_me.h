// The measured values the RTU's automation produces, normal or time-tagged by the flag given
// to the constructor: the measure, its delta or cyclic send and its AUTOM_M_ME row.
#pragma once

#include "plantforge/points_auto/TFormBaseMeAutom.h"

class QRadioButton;

namespace plantforge {

class Tform_autom_me : public TFormBaseMeAutom
{
    Q_OBJECT
public:
    Tform_autom_me(platform::db::Connection &db, bool withTimeTag, QWidget *mdiParent = nullptr);

    QString GetCyclicText();
    void SetCyclicText(const QString &text);
    void RadioDeltaClick();

protected:
    QString GetSelectSql() const override;
    void ApplyCyclicSend(bool allowed) override;
    bool LocalTreatmentShowsLine() const override;
    void EnablePointControls(bool enable) override;
    void DeleteRows() override;

    QWidget *PanelCicl = nullptr;
    QRadioButton *RadioDelta = nullptr, *RadioCiclic = nullptr;
};

} // namespace plantforge
