// Ethernet-port binding frame: one port per card; on a card of type 29 or 45 a line on one of
// its serial ports takes the Ethernet port.
#include "plantforge/lines/TFrameBindFrenn_ETH.h"

#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QLabel>

namespace plantforge {

TFrameBindFrenn_ETH::TFrameBindFrenn_ETH(platform::db::Connection &db, QWidget *parent)
    : CardPortFrame(db, {QStringLiteral("ETH 1")}, QStringLiteral("PanelEth"), parent)
{
    setObjectName(QStringLiteral("FrameBindFrenn_ETH"));
    m_caption->setText(QStringLiteral("Frenn+ETH Card "));
    CheckBoxBackup()->hide(); // the design's box has no behaviour here
    ShowPorts();
}

void TFrameBindFrenn_ETH::LoadBinding(long long lineId, const std::set<int> &allowedCardTypes)
{
    m_loading = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_loading};
    fillCardList(allowedCardTypes);
    long long lineCard = 0;
    platform::db::Statement rows =
        m_db.prepare("SELECT ID_PROT, ID_SK, LINE_Frenn FROM PARMS_BIND_Frenn_ETH");
    while (rows.step()) {
        const Pair pair{rows.column(1).toInt(), int(rows.column(2).toInt())};
        if (rows.column(0).toInt() == lineId) {
            m_chosenPorts.insert(pair);
            lineCard = pair.first;
        } else {
            m_busyPorts.insert(pair);
        }
    }
    platform::db::Statement serial =
        m_db.prepare("SELECT B.ID_SK, E.idTipoScheda FROM PARMS_BIND_Elkan B "
                     "JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK");
    while (serial.step()) {
        const int type = int(serial.column(1).toInt());
        if (type == 29 || type == 45)
            m_busyPorts.insert({serial.column(0).toInt(), 0});
    }
    selectCard(lineCard);
    ShowPorts();
}

void TFrameBindFrenn_ETH::portClick(int port)
{
    const long long card = GetSelectedBoardId();
    if (card == 0 || m_busyPorts.contains({card, port}))
        return;
    m_chosenPorts.clear();
    m_chosenPorts.insert({card, port});
}

void TFrameBindFrenn_ETH::ShowPorts()
{
    paintPorts(QStringLiteral("Frenn+ETH Card "), 1);
}

void TFrameBindFrenn_ETH::SaveBinding(long long lineId)
{
    const long long card = CardToSave();
    m_db.execute("DELETE FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = ?", {lineId});
    for (const auto &[c, port] : m_chosenPorts)
        m_db.execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, ?)",
                     {lineId, card, port});
}

} // namespace plantforge
