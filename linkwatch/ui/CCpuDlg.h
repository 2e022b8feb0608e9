// A CPU window: the RTU's configuration identification, the CPU's alarms and, for the master
// CPU, its time, communication and printer diagnostics.
#pragma once

#include <QDialog>

#include <map>

class QLabel;

namespace linkwatch {

class CLinkwatchDlg;

class CCpuDlg : public QDialog
{
    Q_OBJECT
public:
    CCpuDlg(CLinkwatchDlg *owner, bool master);

    void SetCpuLetter(char letter) { m_letter = letter; }
    char GetCpuLetter() const { return m_letter; }
    void SetMaster(bool master);
    void Refresh(char letter);

    QLabel *Text(int id) const;

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showText(int id, bool visible);

    CLinkwatchDlg *m_owner;
    bool m_masterDialog;
    char m_letter = 'A';
    bool m_firstRefresh = true;
    bool m_removed = false;
    std::map<int, QLabel *> m_texts;
};

} // namespace linkwatch
