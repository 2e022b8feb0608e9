// What the serial-line and Ethernet-port binding frames share: the list of acceptable cards,
// the ports of the selected card drawn as free, taken or chosen, and the choice of ports.
#pragma once

#include <QFrame>
#include <QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class CardPortFrame : public QFrame
{
    Q_OBJECT
public:
    // How a port of the selected card is drawn.
    enum class PortShown { Hidden, NoCard, Free, Taken, Chosen };

    // ID_SCHEDA of the selected card; 0 when none is.
    long long GetSelectedBoardId() const;
    // idTipoScheda of the selected card; 0 when none is.
    int GetSelectedBoardType() const;
    // True when (selected card, port) is chosen for the line.
    bool IsPortChosen(int port) const;
    PortShown portShown(int port) const;

    QComboBox *ComboBoxLinee() const { return m_cards; }
    QCheckBox *CheckBoxBackup() const { return m_backup; }

signals:
    // After the frame's own handling, so a host reads the new state.
    void cardChanged();
    void portClicked(int port);

protected:
    using Pair = std::pair<long long, int>; // (card ID, port)

    // `portNames`: the caption of each port ("COM 1", "ETH 1"); the port panels are named
    // `panelPrefix` + n, the buttons "BtnPort" + n.
    CardPortFrame(platform::db::Connection &db, const QStringList &portNames,
                  const QString &panelPrefix, QWidget *parent);

    // Lists every card whose type is allowed, in table order, and forgets the ports.
    void fillCardList(const std::set<int> &allowedTypes);
    int typeOfCard(long long cardId) const; // 0 for a card that is not listed
    void selectCard(long long cardId);
    // Draws the caption and every port from the state: taken ports green, chosen ports down.
    void paintPorts(const QString &caption, int shownPorts);
    // The selected card before a save: with no card or no chosen port, says so and aborts.
    long long CardToSave();
    // The port click of the design: what happens is the frame's.
    virtual void portClick(int port) = 0;
    virtual void ShowPorts() = 0;

    platform::db::Connection &m_db;
    std::vector<long long> m_cardIds;
    std::vector<int> m_cardTypes;
    std::map<long long, int> m_typeOfCard;
    std::set<Pair> m_busyPorts;
    std::set<Pair> m_chosenPorts;
    bool m_loading = false;
    QLabel *m_caption = nullptr;

private:
    void cardListChange();

    QComboBox *m_cards = nullptr;
    QCheckBox *m_backup = nullptr;
    std::vector<QFrame *> m_panels;
    std::vector<QLabel *> m_portLabels;
    std::vector<QPushButton *> m_buttons;
};

} // namespace plantforge
