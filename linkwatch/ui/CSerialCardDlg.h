// The window of the serial communication cards (types 5 and 22): identification, firmware and
// the card's running log.
#pragma once

#include "linkwatch/ui/CCardDlgBase.h"

#include <cstdint>

class QLineEdit;
class QPlainTextEdit;

namespace linkwatch {

class CSerialCardDlg : public CCardDlgBase
{
    Q_OBJECT
public:
    CSerialCardDlg(CLinkwatchDlg *owner, std::uint8_t type);

    void SetTitle() override {}
    void Layout() override {}
    void OnCardData(int card, int code) override;
    void StatusLine(int, int) override {}
    bool IsExpanded() const { return m_expanded; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::uint8_t m_type;
    bool m_expanded = false;
    QLineEdit *m_kind;
    QLineEdit *m_identification;
    QLineEdit *m_firmware;
    QPlainTextEdit *m_log;
};

} // namespace linkwatch
