// Parameters of the Wistan relay card: load type and load impedance measurement of its eight
// sections, and its diagnostic points.
#pragma once

#include "plantforge/cardparams/CardParamForm.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace plantforge {

class Tform_par_Wistan : public CardParamForm
{
    Q_OBJECT
public:
    static constexpr int kSections = 8;
    Tform_par_Wistan(platform::db::Connection &db, long long cardId, QWidget *parent = nullptr);

protected:
    bool ValidateBeforeFrames() override;

private:
    struct Section
    {
        QCheckBox *measure;
        QLabel *label, *range;
        QLineEdit *impedance;
    };
    void CBImpMeas1Click();

    std::array<Section, kSections> m_sections;
};

} // namespace plantforge
