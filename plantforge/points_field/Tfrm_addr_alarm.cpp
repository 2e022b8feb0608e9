// The address-alarm editor.
#include "plantforge/points_field/Tfrm_addr_alarm.h"

#include "plant/PointKinds.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr char kAlarmDescription[] = "Address Alarm";
constexpr char kNone[] = "-";

QString text(const Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

int integer(const Value &v)
{
    return v.isNull() ? 0 : int(v.toInt());
}

// The TIPOPUNTO of an address alarm, from the catalogue.
int alarmKind()
{
    return plant::FindPointKind(plant::code::SinglePoint)->tipoPuntoOf(plant::Source::AddressAlarm);
}

// A line's port on its card: one port (0-3) or a set of port bits 0x10..0x80.
QString portText(int port)
{
    if (port <= 15)
        return QString::number(port + 1);
    QStringList ports;
    for (int i = 0; i < 4; ++i)
        if (port & (0x10 << i))
            ports << QString::number(i + 1);
    return ports.join(u'-');
}

} // namespace

Tfrm_addr_alarm::Tfrm_addr_alarm(platform::db::Connection &db, QWidget *mdiParent)
    : QWidget(mdiParent), m_db(db)
{
    setObjectName(QStringLiteral("frm_addr_alarm"));
    setWindowTitle(QStringLiteral("Address Alarm"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildDesign();
    FrameAddrAlarm->OnPointChanged = [this](TFrameDataProc *) { FrameChanged(); };
    readLists();
    ClosingByOk = false;
    Modified = false;
    CurrentRecord = 0;
    CurrentRemote = Remotes.begin();
    ShowRemote();
}

Tfrm_addr_alarm::~Tfrm_addr_alarm() = default;

void Tfrm_addr_alarm::buildDesign()
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    const auto row = [&](int r, const char *titleName, const char *title, const char *valueName,
                         QLabel *&value) {
        QLabel *t = makeNamed<QLabel>(this, titleName, QString::fromLatin1(title));
        value = makeNamed<QLabel>(this, valueName);
        grid->addWidget(t, r, 0);
        grid->addWidget(value, r, 1);
        return t;
    };
    row(0, "LabelSubRackTitle", "Sub Rack:", "LabelSubRack", LabelSubRack);
    row(1, "LabelCardTitle", "Card:", "LabelCard", LabelCard);
    row(2, "LabelLineTitle", "Line:", "LabelLine", LabelLine);
    LabelLinkAddrTitle = row(3, "LabelLinkAddrTitle", "Link Address:", "LabelLinkAddr",
                             LabelLinkAddr);
    row(4, "LabelTipoSkTitle", "Card Type:", "LabelTipoSk", LabelTipoSk);

    auto *nav = new QHBoxLayout;
    outer->addLayout(nav);
    ButtonFirst = makeNamed<QPushButton>(this, "ButtonFirst", QStringLiteral("|<"));
    ButtonPrev = makeNamed<QPushButton>(this, "ButtonPrev", QStringLiteral("<<"));
    ButtonNext = makeNamed<QPushButton>(this, "ButtonNext", QStringLiteral(">>"));
    ButtonLast = makeNamed<QPushButton>(this, "ButtonLast", QStringLiteral(">|"));
    for (QPushButton *b : {ButtonFirst, ButtonPrev, ButtonNext, ButtonLast})
        nav->addWidget(b);
    nav->addWidget(makeNamed<QLabel>(this, "LabelRecord", QStringLiteral("Record:")));
    LabelRecNum = makeNamed<QLabel>(this, "LabelRecNum");
    nav->addWidget(LabelRecNum);
    nav->addStretch(1);

    auto *radios = new QHBoxLayout;
    outer->addLayout(radios);
    RadioButtonAddrAlarmNU =
        makeNamed<QRadioButton>(this, "RadioButtonAddrAlarmNU", QStringLiteral("Not Used"));
    RadioButtonAddrAlarm =
        makeNamed<QRadioButton>(this, "RadioButtonAddrAlarm", QStringLiteral("Used"));
    RadioButtonAddrAlarmWtt =
        makeNamed<QRadioButton>(this, "RadioButtonAddrAlarmWtt", QStringLiteral("Wtt"));
    RadioButtonAddrAlarmNU->setChecked(true);
    for (QRadioButton *r : {RadioButtonAddrAlarmNU, RadioButtonAddrAlarm, RadioButtonAddrAlarmWtt})
        radios->addWidget(r);
    radios->addStretch(1);

    FrameAddrAlarm = new TFrameDataProc(m_db, this);
    FrameAddrAlarm->setObjectName(QStringLiteral("FrameAddrAlarm"));
    FrameAddrAlarm->hide();
    outer->addWidget(FrameAddrAlarm);

    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    ButtonOk = makeNamed<QPushButton>(this, "ButtonOk", QStringLiteral("&Ok"));
    ButtonCancel = makeNamed<QPushButton>(this, "ButtonCancel", QStringLiteral("&Cancel"));
    ButtonApply = makeNamed<QPushButton>(this, "ButtonApply", QStringLiteral("&Apply"));
    for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonApply})
        buttons->addWidget(b);

    connect(ButtonFirst, &QPushButton::clicked, this, [this] { ButtonFirstClick(); });
    connect(ButtonPrev, &QPushButton::clicked, this, [this] { ButtonPrevClick(); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { ButtonNextClick(); });
    connect(ButtonLast, &QPushButton::clicked, this, [this] { ButtonLastClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    // Selecting a button, by a click or from code, runs the rule once.
    for (QRadioButton *r : {RadioButtonAddrAlarmNU, RadioButtonAddrAlarm, RadioButtonAddrAlarmWtt})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                guarded([this] { RadioButtonAddrAlarmNUClick(); });
        });
}

void Tfrm_addr_alarm::readLists()
{
    platform::db::Statement types = m_db.prepare("SELECT IdTipoScheda, TIPOSCHEDA FROM TIPOSCHEDE");
    while (types.step())
        CardTypeName[integer(types.column(0))] = text(types.column(1));

    std::map<int, int> indexOfRow;
    platform::db::Statement points = m_db.prepare("SELECT ID, INDICESPI FROM SINGLEPOINTINFORMATION");
    while (points.step())
        indexOfRow[integer(points.column(0))] = integer(points.column(1));

    platform::db::Statement rows =
        m_db.prepare("SELECT ID_LINEA, SLAVE_ADDR, ID_PT FROM TABELLA_ALLIND_BRIX");
    while (rows.step()) {
        const TRemoteId key{integer(rows.column(0)), integer(rows.column(1))};
        const auto point = indexOfRow.find(integer(rows.column(2)));
        AlarmPointIndex[key] = point == indexOfRow.end() ? 0 : point->second;
        AlarmRowStored[key] = true;
    }

    platform::db::Statement remotes104 =
        m_db.prepare("SELECT LINE_ID, SLAVE_INDX, REM_IP_ADDR FROM FRONTEND_104_MST");
    while (remotes104.step())
        RemoteIpAddress[{integer(remotes104.column(0)), integer(remotes104.column(1))}] =
            text(remotes104.column(2));
    platform::db::Statement slaves =
        m_db.prepare("SELECT ID_PROT, NUM_SLV, REM_IP_ADDR FROM SLAVES_MODBUS");
    while (slaves.step())
        if (!text(slaves.column(2)).isEmpty())
            RemoteIpAddress[{integer(slaves.column(0)), integer(slaves.column(1))}] =
                text(slaves.column(2));

    // The Ethernet bindings are read last: a line bound in both tables shows its port there.
    for (const char *sql :
         {"SELECT B.ID_PROT, B.LINE_Elkan, E.INDICESUBTELAIO, E.IDTIPOSCHEDA, E.POSTOCARTA "
          "FROM PARMS_BIND_Elkan AS B, EQUIPAGGIAMENTO AS E WHERE B.ID_SK = E.ID_SCHEDA",
          "SELECT B.ID_PROT, B.LINE_Frenn, E.INDICESUBTELAIO, E.IDTIPOSCHEDA, E.POSTOCARTA "
          "FROM PARMS_BIND_Frenn_ETH AS B, EQUIPAGGIAMENTO AS E WHERE B.ID_SK = E.ID_SCHEDA"}) {
        platform::db::Statement st = m_db.prepare(sql);
        while (st.step()) {
            const int line = integer(st.column(0));
            LineOnCard[line] = integer(st.column(1));
            CardPosition[line] = integer(st.column(2)) * 100 + integer(st.column(4));
            CardTypeOfLine[line] = integer(st.column(3));
        }
    }

    platform::db::Statement polled = m_db.prepare("SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX");
    while (polled.step())
        Remotes.insert({integer(polled.column(0)), integer(polled.column(1))});
}

bool Tfrm_addr_alarm::usedSelected() const
{
    return RadioButtonAddrAlarm->isChecked() || RadioButtonAddrAlarmWtt->isChecked();
}

void Tfrm_addr_alarm::setNavigation(bool enabled)
{
    for (QPushButton *b : {ButtonFirst, ButtonPrev, ButtonNext, ButtonLast})
        b->setEnabled(enabled);
}

void Tfrm_addr_alarm::ShowRemote()
{
    FlagScope showing(m_showing);
    if (Remotes.empty()) {
        for (QLabel *l : {LabelSubRack, LabelCard, LabelLine, LabelLinkAddr, LabelTipoSk,
                          LabelRecNum})
            l->setText(QString::fromLatin1(kNone));
        for (QRadioButton *r :
             {RadioButtonAddrAlarmNU, RadioButtonAddrAlarm, RadioButtonAddrAlarmWtt})
            r->setEnabled(false);
    } else {
        const TRemoteId key = *CurrentRemote;
        const auto of = [](const std::map<int, int> &m, int line) {
            const auto it = m.find(line);
            return it == m.end() ? 0 : it->second;
        };
        const int position = of(CardPosition, key.LineId);
        LabelSubRack->setText(QString::number(position / 100));
        LabelCard->setText(QString::number(position % 100 + 1));
        LabelLine->setText(portText(of(LineOnCard, key.LineId)));
        const auto ip = RemoteIpAddress.find(key);
        if (ip != RemoteIpAddress.end()) {
            LabelLine->setText(QStringLiteral("ETH"));
            LabelLinkAddrTitle->setText(QStringLiteral("Remote IP: "));
            LabelLinkAddr->setText(ip->second);
        } else {
            LabelLinkAddrTitle->setText(QStringLiteral("Link Address: "));
            LabelLinkAddr->setText(QString::number(key.SlaveAddress));
        }
        const auto type = CardTypeName.find(of(CardTypeOfLine, key.LineId));
        LabelTipoSk->setText(type == CardTypeName.end() ? QString() : type->second);
        const auto alarm = AlarmPointIndex.find(key);
        if (alarm != AlarmPointIndex.end() && alarm->second != 0 &&
            FrameAddrAlarm->LoadPoint(alarm->second)) {
            (FrameAddrAlarm->GetTimeTagged() ? RadioButtonAddrAlarmWtt : RadioButtonAddrAlarm)
                ->setChecked(true);
        } else {
            RadioButtonAddrAlarmNU->setChecked(true);
        }
        FrameAddrAlarm->setVisible(usedSelected());
        LabelRecNum->setText(QString::number(CurrentRecord + 1));
    }
    ButtonApply->setEnabled(false);
    // The handlers ignore a step past either end, so every button stays usable.
    setNavigation(true);
}

void Tfrm_addr_alarm::ButtonFirstClick()
{
    if (Remotes.empty())
        return;
    CurrentRemote = Remotes.begin();
    CurrentRecord = 0;
    ShowRemote();
}

void Tfrm_addr_alarm::ButtonPrevClick()
{
    if (CurrentRecord > 0) {
        --CurrentRemote;
        --CurrentRecord;
    }
    ShowRemote();
}

void Tfrm_addr_alarm::ButtonNextClick()
{
    if (CurrentRecord <= int(Remotes.size()) - 2) {
        ++CurrentRemote;
        ++CurrentRecord;
    }
    ShowRemote();
}

void Tfrm_addr_alarm::ButtonLastClick()
{
    if (Remotes.empty())
        return;
    CurrentRemote = std::prev(Remotes.end());
    CurrentRecord = int(Remotes.size()) - 1;
    ShowRemote();
}

void Tfrm_addr_alarm::RadioButtonAddrAlarmNUClick()
{
    if (Remotes.empty())
        return;
    const TRemoteId key = *CurrentRemote;
    const auto it = AlarmPointIndex.find(key);
    const int index = it == AlarmPointIndex.end() ? 0 : it->second;
    FrameAddrAlarm->setVisible(usedSelected());
    if (!usedSelected() && index != 0) {
        FrameAddrAlarm->MarkPointDeleted(index);
        // Kept at 0, so the save removes the remote's row with its point.
        AlarmPointIndex[key] = 0;
    }
    if (usedSelected() && index == 0) {
        const int created = FrameAddrAlarm->NewPoint(
            QStringLiteral("SINGLEPOINTINFORMATION"), RadioButtonAddrAlarmWtt->isChecked(),
            alarmKind(), QString::fromLatin1(kAlarmDescription));
        AlarmPointIndex[key] = created;
        FrameAddrAlarm->LoadPoint(created);
    }
    if (usedSelected())
        FrameAddrAlarm->SetTimeTagged(RadioButtonAddrAlarmWtt->isChecked());
    if (m_showing)
        return;
    ButtonApply->setEnabled(true);
    setNavigation(false);
}

void Tfrm_addr_alarm::FrameChanged()
{
    ButtonApply->setEnabled(true);
    setNavigation(false);
    Modified = true;
}

void Tfrm_addr_alarm::ApplyFrame()
{
    // Only a used alarm has a point in the frame to take.
    if (!usedSelected())
        return;
    FrameAddrAlarm->StoreShownCentre();
    if (!FrameAddrAlarm->ValidateCurrentPoint())
        throw platform::SilentAbort();
    FrameAddrAlarm->StoreCurrentPoint();
}

void Tfrm_addr_alarm::ButtonApplyClick()
{
    guarded([this] {
        ApplyFrame();
        ButtonApply->setEnabled(false);
        setNavigation(true);
    });
}

void Tfrm_addr_alarm::SaveAlarmPoints()
{
    ApplyFrame();
    // The points and the rows that name them in one transaction.
    FrameAddrAlarm->WritePendingPoints([this] {
        std::map<int, int> rowOfIndex;
        platform::db::Statement points =
            m_db.prepare("SELECT INDICESPI, ID FROM SINGLEPOINTINFORMATION");
        while (points.step())
            rowOfIndex[integer(points.column(0))] = integer(points.column(1));
        for (const auto &[key, index] : AlarmPointIndex) {
            const bool stored = AlarmRowStored.count(key) > 0;
            const auto row = rowOfIndex.find(index);
            const int id = row == rowOfIndex.end() ? 0 : row->second;
            if (index == 0 && stored)
                m_db.execute("DELETE FROM TABELLA_ALLIND_BRIX WHERE ID_LINEA = ? AND "
                             "SLAVE_ADDR = ?",
                             {key.LineId, key.SlaveAddress});
            else if (index != 0 && !stored)
                m_db.execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) "
                             "VALUES (?, ?, ?)",
                             {key.LineId, key.SlaveAddress, id});
            else if (index != 0 && stored)
                m_db.execute("UPDATE TABELLA_ALLIND_BRIX SET ID_PT = ? WHERE ID_LINEA = ? AND "
                             "SLAVE_ADDR = ?",
                             {id, key.LineId, key.SlaveAddress});
        }
    });
    // What the database now holds.
    for (auto it = AlarmPointIndex.begin(); it != AlarmPointIndex.end();) {
        if (it->second == 0) {
            AlarmRowStored.erase(it->first);
            it = AlarmPointIndex.erase(it);
        } else {
            AlarmRowStored[it->first] = true;
            ++it;
        }
    }
    Modified = false;
}

void Tfrm_addr_alarm::ButtonOkClick()
{
    guarded([this] {
        if (!Remotes.empty())
            SaveAlarmPoints();
        ClosingByOk = true;
        close();
    });
}

void Tfrm_addr_alarm::ButtonCancelClick()
{
    close();
}

void Tfrm_addr_alarm::closeEvent(QCloseEvent *event)
{
    if (!ClosingByOk && !Remotes.empty())
        Modified = true;
    if (Modified && !AskQuestion(500, this)) {
        event->ignore();
        return;
    }
    event->accept();
}

template <class F> void Tfrm_addr_alarm::guarded(F &&action)
{
    try {
        action();
    } catch (const platform::SilentAbort &) {
        // The refusal has shown its own message.
    } catch (const platform::Error &error) {
        // The database's own error, as the program shows it.
        platform::ui::Application::showError(error);
    }
}

} // namespace plantforge
