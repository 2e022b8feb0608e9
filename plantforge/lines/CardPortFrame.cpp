// Card list and port display of the binding frames.
#include "plantforge/lines/CardPortFrame.h"

#include "plantforge/core/MessageCatalogue.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {
const char *const kPortProperty = "portShown";
constexpr int kSelectCard = 1016;
constexpr int kSelectPort = 1017;
} // namespace

CardPortFrame::CardPortFrame(platform::db::Connection &db, const QStringList &portNames,
                             const QString &panelPrefix, QWidget *parent)
    : QFrame(parent), m_db(db)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_cards = new QComboBox(this);
    m_cards->setObjectName(QStringLiteral("ComboBoxLinee"));
    m_cards->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cards->setMinimumContentsLength(16);
    m_backup = new QCheckBox(QStringLiteral("With Backup"), this);
    m_backup->setObjectName(QStringLiteral("CheckBoxBackup"));
    top->addWidget(m_cards);
    top->addWidget(m_backup);
    top->addStretch();
    layout->addLayout(top);
    m_caption = new QLabel(QStringLiteral("Card "), this);
    m_caption->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(m_caption);
    auto *ports = new QHBoxLayout;
    for (int i = 0; i < portNames.size(); ++i) {
        auto *panel = new QFrame(this);
        panel->setObjectName(panelPrefix + QString::number(i + 1));
        panel->setFrameShape(QFrame::Box);
        panel->setAutoFillBackground(true);
        auto *pl = new QVBoxLayout(panel);
        auto *label = new QLabel(portNames[i], panel);
        label->setObjectName(QStringLiteral("LabelPort") + QString::number(i + 1));
        label->setAlignment(Qt::AlignCenter);
        auto *button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("BtnPort") + QString::number(i + 1));
        button->setCheckable(true);
        button->setFixedSize(40, 28);
        pl->addWidget(label);
        pl->addWidget(button, 0, Qt::AlignCenter);
        ports->addWidget(panel);
        m_panels.push_back(panel);
        m_portLabels.push_back(label);
        m_buttons.push_back(button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            portClick(i);
            ShowPorts(); // a refused click leaves the button as the state says
            emit portClicked(i);
        });
    }
    ports->addStretch();
    layout->addLayout(ports);
    connect(m_cards, &QComboBox::currentIndexChanged, this, &CardPortFrame::cardListChange);
}

void CardPortFrame::cardListChange()
{
    // The chosen ports belong to the card shown: a port of another card is never saved.
    if (!m_loading)
        m_chosenPorts.clear();
    ShowPorts();
    if (!m_loading)
        emit cardChanged();
}

void CardPortFrame::fillCardList(const std::set<int> &allowedTypes)
{
    m_cardIds.clear();
    m_cardTypes.clear();
    m_typeOfCard.clear();
    m_busyPorts.clear();
    m_chosenPorts.clear();
    m_cards->clear();
    platform::db::Statement st =
        m_db.prepare("SELECT Id_scheda, idTipoScheda, IndiceSubtelaio, PostoCarta "
                     "FROM Equipaggiamento ORDER BY Id_scheda");
    while (st.step()) {
        const int type = int(st.column(1).toInt());
        if (!allowedTypes.contains(type))
            continue;
        const long long id = st.column(0).toInt();
        m_cardIds.push_back(id);
        m_cardTypes.push_back(type);
        m_typeOfCard[id] = type;
        m_cards->addItem(QStringLiteral("SUB: %1; P.C.: %2")
                             .arg(st.column(2).toInt())
                             .arg(st.column(3).toInt() + 1));
    }
    m_cards->setCurrentIndex(-1);
}

int CardPortFrame::typeOfCard(long long cardId) const
{
    const auto it = m_typeOfCard.find(cardId);
    return it == m_typeOfCard.end() ? 0 : it->second;
}

void CardPortFrame::selectCard(long long cardId)
{
    const auto it = std::find(m_cardIds.begin(), m_cardIds.end(), cardId);
    m_cards->setCurrentIndex(it == m_cardIds.end() ? -1 : int(it - m_cardIds.begin()));
}

long long CardPortFrame::GetSelectedBoardId() const
{
    const int i = m_cards->currentIndex();
    return i >= 0 && i < int(m_cardIds.size()) ? m_cardIds[i] : 0;
}

int CardPortFrame::GetSelectedBoardType() const
{
    const int i = m_cards->currentIndex();
    return i >= 0 && i < int(m_cardTypes.size()) ? m_cardTypes[i] : 0;
}

bool CardPortFrame::IsPortChosen(int port) const
{
    return m_chosenPorts.contains({GetSelectedBoardId(), port});
}

CardPortFrame::PortShown CardPortFrame::portShown(int port) const
{
    if (port < 0 || port >= int(m_panels.size()) || m_panels[port]->isHidden())
        return PortShown::Hidden;
    return static_cast<PortShown>(m_panels[port]->property(kPortProperty).toInt());
}

void CardPortFrame::paintPorts(const QString &caption, int shownPorts)
{
    const long long card = GetSelectedBoardId();
    const bool noCard = card == 0;
    m_caption->setText(caption);
    for (int i = 0; i < int(m_panels.size()); ++i) {
        PortShown shown = PortShown::NoCard;
        if (!noCard) {
            if (m_busyPorts.contains({card, i}))
                shown = PortShown::Taken;
            else if (m_chosenPorts.contains({card, i}))
                shown = PortShown::Chosen;
            else
                shown = PortShown::Free;
        }
        m_panels[i]->setVisible(noCard || i < shownPorts);
        m_panels[i]->setProperty(kPortProperty, int(shown));
        QPalette p = m_panels[i]->palette();
        const bool green = shown == PortShown::NoCard || shown == PortShown::Taken;
        p.setColor(QPalette::Window, green ? QColor(Qt::green) : palette().color(QPalette::Button));
        m_panels[i]->setPalette(p);
        m_buttons[i]->setChecked(shown == PortShown::Chosen);
    }
}

long long CardPortFrame::CardToSave()
{
    const long long card = GetSelectedBoardId();
    if (card == 0) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kSelectCard));
        throw platform::SilentAbort();
    }
    if (m_chosenPorts.empty()) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kSelectPort));
        throw platform::SilentAbort();
    }
    return card;
}

} // namespace plantforge
