// The status window of an I/O card: firmware, diagnostic lamps, the points and channels at the
// pins of its two connectors, and its output-monitor contacts.
#pragma once

#include "linkwatch/core/CRtuStatusStore.h"
#include "linkwatch/ui/CCardDlgBase.h"

#include <array>

class QLabel;
class QPushButton;

namespace linkwatch {

class CCardStatusDlg : public CCardDlgBase
{
    Q_OBJECT
public:
    explicit CCardStatusDlg(CLinkwatchDlg *owner);

    void SetTitle() override;
    void Layout() override;
    void OnCardData(int card, int code) override;
    void StatusLine(int card, int code) override;
    void OnFreeze();

    bool IsFrozen() const { return m_frozen; }
    int LastStatusCode() const { return m_lastStatus; }
    QLabel *ControlLabel(int id) const;
    // The picture a point cell, lamp or contact shows (0: none).
    int ShownPicture(int id) const;

private:
    void OnInitDialog();
    QString CaptionBase(int card) const;
    void ShowFirmware(const CRtuStatusStore::CardDataRecord &r);
    void PaintDigitalPoints(const CRtuStatusStore::CardDataRecord &r, int n);
    void PaintAnalogValues(const CRtuStatusStore::CardDataRecord &r, int n);
    void PaintZamrel(const CRtuStatusStore::CardDataRecord &r);
    void PaintDiagnostics(std::uint8_t type);
    void PaintOutputMonitor(const CRtuStatusStore::CardDataRecord &r, std::uint8_t type);
    void setPicture(QLabel *label, int picture);
    void setConnectorHighlight(bool on);

    std::uint8_t m_type = 0;
    std::array<QLabel *, 64> m_points{};
    std::array<QLabel *, 32> m_values{};
    CRtuStatusStore::CardDataRecord m_lastPainted{};
    bool m_force = true;
    bool m_frozen = false;
    int m_lastStatus = 3;
    QPushButton *m_freeze;
};

} // namespace linkwatch
