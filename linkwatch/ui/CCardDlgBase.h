// The base of the card windows: the six operations the main window calls on any of them.
#pragma once

#include <QDialog>

namespace linkwatch {

class CLinkwatchDlg;

class CCardDlgBase : public QDialog
{
    Q_OBJECT
public:
    CCardDlgBase(CLinkwatchDlg *owner);

    virtual void SetTitle() = 0;
    virtual void Layout() = 0;
    virtual void SetCardIndex(int card) { m_card = card; }
    virtual int GetCardIndex() const { return m_card; }
    virtual void OnCardData(int card, int code) = 0;
    virtual void StatusLine(int card, int code) = 0;

protected:
    // "OK", "Close", Esc and the close box all free the window's place and its request.
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

    CLinkwatchDlg *m_owner;
    int m_card = 0;

private:
    bool m_removed = false;
};

} // namespace linkwatch
