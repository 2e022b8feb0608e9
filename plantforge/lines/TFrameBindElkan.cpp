// Serial-line binding frame. The rules of which ports a line may take:
// - a line on any port of a card of type 21, 24, 35 or 45 takes the whole card;
// - on a card of type 29 or 45 a line on the Ethernet port takes every serial port;
// - a line with backup takes a port pair starting at port 0 or 2.
#include "plantforge/lines/TFrameBindElkan.h"

#include "plantforge/lines/FormatLineNumber.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

namespace plantforge {

namespace {

constexpr int kIec103Card = 33;

bool takesWholeCard(int type)
{
    return type == 21 || type == 24 || type == 35 || type == 45;
}
bool sharesSerialWithEthernet(int type)
{
    return type == 29 || type == 45;
}
bool showsTwoPorts(int type)
{
    return type == 27 || type == 29 || type == 44 || type == 45;
}

QComboBox *disabledCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setEnabled(false);
    return box;
}

void replaceItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
}

} // namespace

TFrameBindElkan::TFrameBindElkan(platform::db::Connection &db, QWidget *parent)
    : CardPortFrame(db, {QStringLiteral("COM 1"), QStringLiteral("COM 2"), QStringLiteral("COM 3"),
                         QStringLiteral("COM 4")},
                    QStringLiteral("PanelCom"), parent)
{
    setObjectName(QStringLiteral("FrameBindElkan"));
    m_baud = disabledCombo(this, "ComboBoxBaud",
                  {"50", "100", "110", "150", "200", "300", "400", "600", "1200", "2400", "4800",
                   "9600", "19200", "38400"});
    m_parity = disabledCombo(this, "ComboBoxParity", {"NONE", "EVEN", "ODD"});
    m_stop = disabledCombo(this, "ComboBoxStop", {"1", "2"});
    m_data = disabledCombo(this, "ComboBoxData", {"7", "8"});
    m_interface = disabledCombo(this, "ComboBoxTipoInt", {"RS232", "RS485", "RS422"});
    auto *settings = new QGridLayout;
    const std::pair<const char *, QComboBox *> rows[] = {{"Baud", m_baud},
                                                         {"Parity", m_parity},
                                                         {"Stop Bits", m_stop},
                                                         {"Data Bits", m_data},
                                                         {"Interface Type", m_interface}};
    int column = 0;
    for (auto [caption, box] : rows) {
        auto *label = new QLabel(QLatin1String(caption), this);
        label->setObjectName(QStringLiteral("Label") + box->objectName());
        label->setBuddy(box);
        settings->addWidget(label, 0, column);
        settings->addWidget(box, 1, column++);
    }
    settings->setColumnStretch(column, 1);
    layout()->addItem(settings);
    connect(CheckBoxBackup(), &QCheckBox::toggled, this, &TFrameBindElkan::CheckBoxBackupClick);
    ShowPorts();
}

void TFrameBindElkan::CheckBoxBackupClick()
{
    if (m_loading)
        return;
    m_chosenPorts.clear();
    ShowPorts();
}

void TFrameBindElkan::enableSettings(bool on)
{
    for (QComboBox *box : {m_baud, m_parity, m_stop, m_data, m_interface})
        box->setEnabled(on);
}

void TFrameBindElkan::LoadBinding(long long lineId, const std::set<int> &allowedCardTypes,
                                  bool multiPort)
{
    m_multiPort = multiPort;
    m_loading = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_loading};

    if (!allowedCardTypes.contains(kIec103Card)) {
        m_data->setCurrentIndex(1);
        m_stop->setCurrentIndex(0);
    } else {
        replaceItems(m_baud, {QStringLiteral("9600"), QStringLiteral("19200")});
        replaceItems(m_data, {QStringLiteral("8")});
        replaceItems(m_interface, {QStringLiteral("RS485"), QStringLiteral("OpticFiber")});
        m_data->setCurrentIndex(0);
        m_stop->setCurrentIndex(0);
        m_baud->setCurrentIndex(0);
    }
    m_interface->setCurrentIndex(0);

    fillCardList(allowedCardTypes);

    long long lineCard = 0;
    auto decode = [](long long card, int v, std::set<Pair> &into) {
        if ((v & kPortSetBits) == 0) {
            into.insert({card, v});
            return;
        }
        for (int p = 0; p < 4; ++p)
            if (v & portSetBit(p))
                into.insert({card, p});
    };
    platform::db::Statement rows =
        m_db.prepare("SELECT ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, SER_TYPE "
                     "FROM PARMS_BIND_Elkan ORDER BY ID");
    while (rows.step()) {
        const long long card = rows.column(1).toInt();
        const int v = int(rows.column(2).toInt());
        if (rows.column(0).toInt() == lineId) {
            decode(card, v, m_chosenPorts);
            lineCard = card;
            // With several rows the last row read gives the settings.
            m_baud->setCurrentIndex(m_baud->findText(QString::number(rows.column(3).toInt())));
            m_parity->setCurrentIndex(int(rows.column(4).toInt()));
            m_stop->setCurrentIndex(int(rows.column(5).toInt()));
            m_data->setCurrentIndex(int(rows.column(6).toInt()));
            m_interface->setCurrentIndex(int(rows.column(7).toInt()));
        } else if (takesWholeCard(typeOfCard(card))) {
            for (int p = 0; p < 4; ++p)
                m_busyPorts.insert({card, p});
        } else {
            decode(card, v, m_busyPorts);
        }
    }
    platform::db::Statement eth =
        m_db.prepare("SELECT F.ID_SK, E.idTipoScheda FROM PARMS_BIND_Frenn_ETH F "
                     "JOIN Equipaggiamento E ON E.Id_scheda = F.ID_SK");
    while (eth.step()) {
        if (sharesSerialWithEthernet(int(eth.column(1).toInt())))
            for (int p = 0; p < 4; ++p)
                m_busyPorts.insert({eth.column(0).toInt(), p});
    }
    selectCard(lineCard);
    ShowPorts();
    if (!m_multiPort)
        CheckBoxBackup()->setChecked(m_chosenPorts.size() == 2);
}

void TFrameBindElkan::portClick(int port)
{
    const long long card = GetSelectedBoardId();
    if (card == 0 || m_busyPorts.contains({card, port}))
        return;
    const bool backup = CheckBoxBackup()->isChecked();
    if (backup && (port == 1 || port == 3 || m_busyPorts.contains({card, port + 1})))
        return;
    if (m_multiPort) {
        if (!m_chosenPorts.erase({card, port}))
            m_chosenPorts.insert({card, port});
        return;
    }
    m_chosenPorts.clear();
    m_chosenPorts.insert({card, port});
    if (backup)
        m_chosenPorts.insert({card, port + 1});
}

void TFrameBindElkan::ShowPorts()
{
    const int type = GetSelectedBoardType();
    enableSettings(GetSelectedBoardId() != 0);
    const bool two = showsTwoPorts(type);
    paintPorts(two ? QStringLiteral("Frenn+ETH Card") : QStringLiteral("Elkan Card"), two ? 2 : 4);
}

void TFrameBindElkan::SaveBinding(long long lineId)
{
    const long long card = CardToSave();
    m_db.execute("DELETE FROM PARMS_BIND_Elkan WHERE ID_PROT = ?", {lineId});
    // A stored rate the list does not offer loads as no choice and is saved as no value.
    const platform::db::Value baud = m_baud->currentIndex() < 0
                                         ? platform::db::Value()
                                         : platform::db::Value(m_baud->currentText().toLongLong());
    auto insert = [&](int lineElkan) {
        m_db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, "
                     "STOP, DATA, SER_TYPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {lineId, card, lineElkan, baud, m_parity->currentIndex(),
                      m_stop->currentIndex(), m_data->currentIndex(), m_interface->currentIndex()});
    };
    if (m_multiPort) {
        int bits = 0;
        for (const auto &[c, port] : m_chosenPorts)
            bits |= portSetBit(port);
        insert(bits);
        return;
    }
    for (const auto &[c, port] : m_chosenPorts)
        insert(port);
}

} // namespace plantforge
