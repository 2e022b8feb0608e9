// A rack window: the front of one rack, one picture per position coloured by its state.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace linkwatch {

class CLinkwatchDlg;

class CRackDlg : public QDialog
{
    Q_OBJECT
public:
    CRackDlg(CLinkwatchDlg *owner, bool baseRack);

    void SetRack(int rack);
    int GetRack() const { return m_rack; }
    void FillCardLabels();
    void Refresh();
    void OnPositionClicked(int p);
    void OnCpuClicked(char letter);

    // The picture a button shows now (0: none since it was hidden or never painted).
    int ShownPicture(int control) const;
    QPushButton *Control(int id) const;

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OnInitDialog();
    void paint(QPushButton *button, int picture);
    QLabel *label(int id) const;

    CLinkwatchDlg *m_owner;
    bool m_base;
    int m_rack = 0;
    std::uint16_t m_firstCard = 0;
    std::array<std::int16_t, 24> m_paintedStates{};
    std::array<QPushButton *, 14> m_positions{};
    bool m_force = false;
    bool m_removed = false;
};

} // namespace linkwatch
