// "Card Selection": the hardware groups a new card can be chosen from.
#pragma once

#include <QDialog>
#include <QMap>

namespace plantforge {

class TFrmGruppiHW : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmGruppiHW(QWidget *parent = nullptr);

    // The card type of the chosen group; only after the dialog returned OK.
    int SelectedCardType() const;
    int SelectedGroup() const { return m_selectedGroup; }

    void SelezSchedaClick(int group);
    void BtnOkClick();

private:
    QMap<int, int> m_groupToCardType;
    short m_selectedGroup = -1;
};

} // namespace plantforge
