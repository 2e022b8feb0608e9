// The plant creation dialog: RTU size, line type and IEC amendment of a new plant.
#pragma once

#include "plantforge/shell/PlantChoices.h"

#include <QDialog>

class QRadioButton;

namespace plantforge {

class TFormCreazione : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCreazione(QWidget *parent = nullptr);

    PlantChoices choices() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QRadioButton *m_rbVrno;
    QRadioButton *m_rbVrnoS;
    QRadioButton *m_rbLeasedLine;
    QRadioButton *m_rbPstn;
    QRadioButton *m_rbAmendment1;
    QRadioButton *m_rbAmendment2;
};

} // namespace plantforge
