#include "plantforge/points_cmd/TFormAnalogSetPointMulti.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Value.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <functional>

namespace plantforge {

namespace {

constexpr int kCellWidth = 60, kCellHeight = 24, kColumns = 4;
constexpr int kSymbolSize = 25;
constexpr const char *kTerminals[TFormAnalogSetPointMulti::kOutputs] = {
    "NN-LL", "JJ-FF", "DD-BB", "Z-X", "V-T", "R-N", "L-J", "F-D"};

QPoint cellOrigin(int output)
{
    return {kCellWidth * (output % kColumns), kCellHeight * (output / kColumns)};
}

} // namespace

// The eight outputs of the card, two rows of four: terminal label, output symbol, and a dot
// for an output used elsewhere (red) or selected here (green).
class TFormAnalogSetPointMulti::CardDrawing : public QWidget
{
public:
    CardDrawing(TFormAnalogSetPointMulti &form, QWidget *parent) : QWidget(parent), m_form(form)
    {
        setObjectName(QStringLiteral("PaintBoxPunti"));
        setFixedSize(228, 49);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        for (int i = 0; i < kOutputs; ++i) {
            const QPoint o = cellOrigin(i);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(o + QPoint(25, 6 + fontMetrics().ascent()), QLatin1String(kTerminals[i]));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(o, QSize(kSymbolSize - 1, kSymbolSize - 1)));
            const QRect dot(o + QPoint(5, 6), QSize(11, 11));
            p.drawEllipse(dot);
            p.setPen(Qt::NoPen);
            if (m_form.m_occupied.count(i)) {
                p.setBrush(Qt::red);
                p.drawEllipse(dot);
            }
            if (m_form.m_mask & (1u << i)) {
                p.setBrush(QColor(0, 255, 0));
                p.drawEllipse(dot);
            }
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (isEnabled() && event->button() == Qt::LeftButton)
            m_form.PaintBoxPuntiMouseDown(event->position().toPoint().x(),
                                          event->position().toPoint().y());
    }

private:
    TFormAnalogSetPointMulti &m_form;
};

TFormAnalogSetPointMulti::TFormAnalogSetPointMulti(platform::db::Connection &db,
                                                   QWidget *mdiParent)
    : Tfrm_ana_setpnt(db, mdiParent)
{
    setObjectName(QStringLiteral("FormAnalogSetPointMulti"));
    setWindowTitle(QStringLiteral("Multiple Analog Setpoint - Setpoint Command"));
    buildDesign();
    const QString detail = QStringLiteral("SETPOINTANALOGICO");
    // In place of the plain set point's bindings of these columns.
    using Form = TFormAnalogSetPointMulti;
    static constexpr Binding kRows[] = {
        {nullptr, u"", withDefault(fixed("Multi", "True"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::StoreMaskBooking, &Form::LoadMaskBooking>("Id_Occupazione"),
                     "0")},
    };
    BindControls(QStringLiteral("SETPOINTANALOGICO"), kRows);
    EnableOwnControls(false);
}

TFormAnalogSetPointMulti::~TFormAnalogSetPointMulti() = default;

void TFormAnalogSetPointMulti::buildDesign()
{
    PanelPosCon = makeNamed<QFrame>(ClientArea(), "PanelPosCon");
    auto *grid = new QGridLayout(PanelPosCon);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(0);
    auto *unit = makeNamed<QLabel>(PanelPosCon, "LabelSchedeSallem", QStringLiteral("Unit"));
    ComboBoxSchedeSallem = makeNamed<QComboBox>(PanelPosCon, "ComboBoxSchedeSallem");
    PaintBoxPunti = new CardDrawing(*this, PanelPosCon);
    auto *rows1 = makeNamed<QLabel>(PanelPosCon, "LabelRow1", QStringLiteral("1..4"));
    auto *rows2 = makeNamed<QLabel>(PanelPosCon, "LabelRow2", QStringLiteral("5..8"));
    grid->addWidget(unit, 0, 0);
    grid->addWidget(ComboBoxSchedeSallem, 0, 1, 1, 2);
    grid->addWidget(rows1, 1, 0, Qt::AlignTop);
    grid->addWidget(rows2, 2, 0, Qt::AlignTop);
    grid->addWidget(PaintBoxPunti, 1, 1, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    // The drawing takes the place of the single position's panel.
    QWidget *single = findChild<QWidget *>(QStringLiteral("PanelPtPos"));
    if (single && ClientArea()->layout()) {
        delete ClientArea()->layout()->replaceWidget(single, PanelPosCon);
        single->hide();
    }
    connect(ComboBoxSchedeSallem, &QComboBox::currentIndexChanged, this,
            &TFormAnalogSetPointMulti::cardChanged);
}

// --- the outputs --------------------------------------------------------------------------------

void TFormAnalogSetPointMulti::readOccupiedOutputs()
{
    m_occupied.clear();
    platform::db::Statement st = Database().prepare(
        "SELECT ID_OCCUPAZIONE, POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = ?");
    st.bindAll({platform::db::Value(GetSelectedBoardId())});
    while (st.step()) {
        if (QString::number(st.column(0).toInt()) == m_booking)
            continue;
        const long long position = st.column(1).toInt();
        if (position & kMaskFlag) {
            for (int i = 0; i < kOutputs; ++i)
                if (position & (1LL << i))
                    m_occupied.insert(i);
        } else {
            m_occupied.insert(int(position));
        }
    }
}

void TFormAnalogSetPointMulti::cardChanged()
{
    m_mask = kMaskFlag;
    readOccupiedOutputs();
    MarkModified();
    PaintBoxPunti->update();
}

void TFormAnalogSetPointMulti::PaintBoxPuntiMouseDown(int x, int y)
{
    const int output = x / kCellWidth + kColumns * (y / kCellHeight);
    if (x < 0 || y < 0 || output >= kOutputs || m_occupied.count(output))
        return;
    m_mask ^= 1u << output;
    PaintBoxPunti->update();
    SetModified();
}

void TFormAnalogSetPointMulti::LoadMaskBooking(const QString &value)
{
    m_booking = value;
    m_mask = kMaskFlag;
    platform::db::Statement st = Database().prepare(
        "SELECT ID_SCHEDA, POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE = ?");
    st.bindAll({platform::db::Value(value.toLongLong())});
    if (st.step()) {
        m_mask = unsigned(st.column(1).toInt());
        const QSignalBlocker quiet(ComboBoxSchedeSallem);
        SelectBoardById(int(st.column(0).toInt()));
    }
    readOccupiedOutputs();
    PaintBoxPunti->update();
}

QString TFormAnalogSetPointMulti::StoreMaskBooking()
{
    return m_pendingBooking;
}

void TFormAnalogSetPointMulti::WriteCardPositions()
{
    const int board = GetSelectedBoardId();
    const bool exists =
        !m_booking.isEmpty() && m_booking != QLatin1String("0") &&
        !Database()
             .scalar("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE = ?",
                     {m_booking.toLongLong()})
             .isNull();
    if (exists) {
        ExecSql(QStringLiteral("UPDATE OCCUPAZIONEPOSIZIONEPUNTI SET POSIZIONE = ?, "
                               "SEZIONEMISTA = 0, ID_SCHEDA = ? WHERE ID_OCCUPAZIONE = ?"),
                {int(m_mask), board, m_booking.toLongLong()});
        m_pendingBooking = m_booking;
    } else {
        m_pendingBooking = InsertAndFetchKey(
            QStringLiteral("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA,SEZIONEMISTA,POSIZIONE) "
                           "VALUES (?,0,?)"),
            {board, int(m_mask)}, QStringLiteral("OCCUPAZIONEPOSIZIONEPUNTI"),
            QStringLiteral("ID_OCCUPAZIONE"));
    }
}

void TFormAnalogSetPointMulti::AfterCommitted()
{
    // A rolled-back save keeps the booking it started from.
    if (!m_pendingBooking.isEmpty())
        m_booking = m_pendingBooking;
    m_pendingBooking.clear();
}

bool TFormAnalogSetPointMulti::ValidatePoint()
{
    if ((m_mask & 0xFF) == 0) {
        ShowErrorMessage(5, this);
        return false;
    }
    // The outputs may have been booked since the card was shown.
    readOccupiedOutputs();
    PaintBoxPunti->update();
    for (int i = 0; i < kOutputs; ++i)
        if ((m_mask & (1u << i)) && m_occupied.count(i)) {
            ShowErrorMessage(6, this);
            return false;
        }
    return true;
}

void TFormAnalogSetPointMulti::EnableOwnControls(bool on)
{
    Tfrm_ana_setpnt::EnableOwnControls(on);
    PanelPosCon->setEnabled(on);
}

QString TFormAnalogSetPointMulti::GetSelectSql() const
{
    return SelectSqlWhere(QStringLiteral("B.MULTI = True"));
}

} // namespace plantforge
