// Dialog 150 "Identification Parameters": what CPU A and CPU B report, checked against the plant.
#pragma once

#include "dbpush/link/IdentificationRecord.h"

#include <QDialog>

namespace dbpush {

class CIdentification : public QDialog
{
    Q_OBJECT
public:
    // redundantCpu: the plant's first cell has a redundant CPU; automation: it has automation.
    CIdentification(bool redundantCpu, bool automation, QWidget *parent = nullptr);

    void SetCpuA(const IdentificationRecord &record);
    void SetCpus(const IdentificationRecord &a, const IdentificationRecord &b);
    // Fills the panels of the CPUs present; the shown dialog has done it already.
    void OnInitDialog();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillPanel(const IdentificationRecord &record, bool cpuB);

    bool m_redundantCpu;
    bool m_automation;
    IdentificationRecord m_a, m_b;
    bool m_hasA = false, m_hasB = false;
    bool m_filled = false;
};

} // namespace dbpush
