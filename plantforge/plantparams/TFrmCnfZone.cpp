// Plant zones. [Zone] numbers zones from 0; the command tables' ZONA from 1.
#include "plantforge/plantparams/TFrmCnfZone.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/plantparams/FormControls.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace plantforge {

namespace {

constexpr int kBadTc = 1021;
constexpr int kBadTs = 1022;
constexpr int kTsNotFound = 1084;
constexpr int kTcNotFound = 1085;
constexpr int kDuplicatedIndex = 1086;
constexpr int kIndexLength = 8;

// A text that is no index, told whole: a NUL in it would end an exception's C string.
struct NoIndex
{
    QString message;
};

// The index of an edit: nullopt for an empty text or 0; throws for a text that is no integer.
std::optional<long long> indexOf(const QString &text, int zone)
{
    if (text.isEmpty())
        return std::nullopt;
    // All of the text or nothing: the text is what the row stores.
    const std::optional<long long> v = WholeNumber::parse(text);
    if (!v)
        throw NoIndex{
            QStringLiteral("Zone %1: \"%2\" is not a valid automation index").arg(zone).arg(text)};
    if (*v == 0)
        return std::nullopt;
    return v;
}

QString formatted(int number, const QString &index, int zone)
{
    return QString::asprintf(MessageCatalogue::text(number).toUtf8().constData(),
                             index.toUtf8().constData(), zone);
}

// Roles of a grid cell: what the cell shows of its zone.
constexpr int kZoneRole = Qt::UserRole;
constexpr int kEnabledRole = Qt::UserRole + 1;
constexpr int kRemoteRole = Qt::UserRole + 2;
constexpr int kTcRole = Qt::UserRole + 3;
constexpr int kTsRole = Qt::UserRole + 4;

// Draws a zone's cell under the header's three captions: the number, a real check box for
// "enabled" and one for "remote command" (greyed while the zone is off), then the indexes.
class ZoneCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

        const bool enabled = index.data(kEnabledRole).toBool();
        const QRect r = option.rect.adjusted(4, 0, -4, 0);
        const QFontMetrics &fm = option.fontMetrics;
        const int numberWidth = fm.horizontalAdvance(QStringLiteral("Zone"));
        const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
        painter->save();
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(r.left(), r.top(), numberWidth, r.height()),
                          Qt::AlignRight | Qt::AlignVCenter, index.data(kZoneRole).toString());
        auto check = [&](int x, bool on, bool active) {
            QStyleOptionButton b;
            b.rect = QRect(x, r.top() + (r.height() - box) / 2, box, box);
            b.state = (on ? QStyle::State_On : QStyle::State_Off) |
                      (active ? QStyle::State_Enabled : QStyle::State_None);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, painter, widget);
        };
        int x = r.left() + numberWidth + 8;
        check(x, enabled, true);
        x += box + 6;
        check(x, enabled && index.data(kRemoteRole).toBool(), enabled);
        x += box + 8;
        const int rest = (r.right() - x) / 2;
        painter->drawText(QRect(x, r.top(), rest, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(kTcRole).toString());
        painter->drawText(QRect(x + rest, r.top(), rest, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data(kTsRole).toString());
        painter->restore();
    }
};

} // namespace

namespace {

std::vector<long long> zoneIndexes()
{
    std::vector<long long> keys;
    for (int i = 0; i < TFrmCnfZone::kZones; ++i)
        keys.push_back(i);
    return keys;
}

const Binding kStatePoint[] = {{"EditAddrTSRem", u"", text("ID_TS")}};
const QString kRemote = QStringLiteral("remote");

} // namespace

TFrmCnfZone::TFrmCnfZone(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("Zone"), false, false}, parent),
      m_zones(*this, QStringLiteral("Zone"), QStringLiteral("ZONA"), zoneIndexes(),
              RowSetBinding::Write::PresentRows)
{
    setObjectName(QStringLiteral("FrmCnfZone"));
    setWindowTitle(QStringLiteral("Plant Zones"));
    auto *layout = new QVBoxLayout(ClientArea());
    m_grid = new QTableWidget(kRows, 2, ClientArea());
    m_grid->setObjectName(QStringLiteral("DrawGridZone"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new ZoneCellDelegate(m_grid));
    const QString header = QStringLiteral("Zone | Autom Indx TC | Autom Indx TS");
    m_grid->setHorizontalHeaderLabels({header, header});
    m_grid->verticalHeader()->setVisible(false);
    // Each column at least as wide as its (bold) header, so no caption is cut; all 16 rows
    // show at once and the grid is no taller than they are.
    QHeaderView *columns = m_grid->horizontalHeader();
    QFont bold = columns->font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(header) + 32;
    columns->setMinimumSectionSize(width);
    columns->setSectionResizeMode(QHeaderView::Stretch);
    const int rowHeight = m_grid->fontMetrics().height() + 8;
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int height = columns->sizeHint().height() + kRows * rowHeight + 2 * m_grid->frameWidth();
    m_grid->setFixedHeight(height);
    for (int i = 0; i < kZones; ++i)
        m_grid->setItem(i % kRows, i / kRows, new QTableWidgetItem);
    layout->addWidget(m_grid);

    auto *panel = new QFrame(ClientArea());
    panel->setObjectName(QStringLiteral("PanelData"));
    auto *row = new QHBoxLayout(panel);
    m_zoneLabel = controls::label(panel, QStringLiteral("LabelZona"), QString());
    m_enabled = controls::checkBox(panel, QStringLiteral("CheckBoxAbil"), QString());
    m_remote = controls::checkBox(panel, QStringLiteral("CheckBoxTCRem"), QString());
    m_tc = controls::lineEdit(panel, QStringLiteral("EditAddrTC"), kIndexLength);
    m_ts = controls::lineEdit(panel, QStringLiteral("EditAddrTSRem"), kIndexLength);
    // Room for the eight digits of an index, and a caption beside each control.
    for (QLineEdit *edit : {m_tc, m_ts})
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) +
                            12);
    auto caption = [panel, row](const char *name, const QString &text, QWidget *buddy) {
        QLabel *l = controls::label(panel, QLatin1String(name), text);
        l->setBuddy(buddy);
        row->addWidget(l);
        row->addWidget(buddy);
    };
    caption("LabelZone", QStringLiteral("Zone"), m_zoneLabel);
    row->addWidget(m_enabled);
    row->addWidget(m_remote);
    caption("LabelAddrTC", QStringLiteral("Autom Indx TC"), m_tc);
    caption("LabelAddrTS", QStringLiteral("Autom Indx TS"), m_ts);
    row->addStretch();
    layout->addWidget(panel);
    layout->addStretch(1);

    // A NULL or 0 ID_TC is a zone without remote command; the TC box itself is held per zone,
    // so a zone whose box is checked and whose index is still empty is refused on Ok.
    m_zones.bind(BoundAccess{
        QStringLiteral("ID_TC"),
        [this] { return m_remote->isChecked() ? m_tc->text() : QString(); },
        [this](const QString &t) {
            const bool remote = !t.isEmpty() && t.toLongLong() != 0;
            m_remote->setChecked(remote);
            m_tc->setText(remote ? t : QString());
        },
        {}});
    m_zones.bind(kStatePoint);
    m_zones.hold(
        kRemote, [this] { return m_remote->isChecked() ? QStringLiteral("1") : QString(); },
        [this](const QString &t) { m_remote->setChecked(!t.isEmpty()); });

    connect(m_enabled, &QCheckBox::clicked, this, &TFrmCnfZone::enabledClick);
    connect(m_remote, &QCheckBox::clicked, this, &TFrmCnfZone::remoteClick);
    for (QLineEdit *edit : {m_tc, m_ts})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (IsFilling())
                return;
            m_zones.take();
            paintCell(m_zones.current());
        });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { selectCell(r, c); });
    LoadSingleRow();
}

TRecZona TFrmCnfZone::record(int index) const
{
    TRecZona r;
    r.enabled = m_zones.present(index);
    r.enabledAtLoad = m_zones.presentAtLoad(index);
    r.remoteCommand = !m_zones.text(index, kRemote).isEmpty();
    r.tc = m_zones.text(index, QStringLiteral("ID_TC"));
    r.ts = m_zones.text(index, QStringLiteral("ID_TS"));
    return r;
}

void TFrmCnfZone::AfterLoadRecord()
{
    for (int i = 0; i < kZones; ++i)
        paintCell(i);
    m_grid->setCurrentCell(0, 0);
    selectCell(0, 0);
}

void TFrmCnfZone::selectCell(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    const int index = column * kRows + row;
    if (index != m_zones.current())
        m_zones.show(index);
    m_zoneLabel->setText(QString::number(index + 1));
    showFlags();
}

void TFrmCnfZone::showFlags()
{
    const bool enabled = m_zones.present(m_zones.current());
    m_enabled->setChecked(enabled);
    m_ts->setEnabled(enabled);
    m_remote->setEnabled(enabled);
    m_tc->setEnabled(enabled && m_remote->isChecked());
}

void TFrmCnfZone::paintCell(int index)
{
    const TRecZona r = record(index);
    QTableWidgetItem *item = m_grid->item(index % kRows, index / kRows);
    item->setData(kZoneRole, index + 1);
    item->setData(kEnabledRole, r.enabled);
    item->setData(kRemoteRole, r.remoteCommand);
    item->setData(kTcRole, r.enabled ? r.tc : QString());
    item->setData(kTsRole, r.enabled ? r.ts : QString());
}

void TFrmCnfZone::enabledClick(bool on)
{
    const int current = m_zones.current();
    // A zone switched on starts with a remote command whose index is still to be typed.
    if (on && !m_zones.present(current)) {
        m_tc->clear();
        m_remote->setChecked(true);
    }
    if (!on) {
        m_tc->clear();
        m_remote->setChecked(false);
    }
    m_zones.setPresent(current, on);
    m_zones.take();
    showFlags();
    paintCell(current);
}

void TFrmCnfZone::remoteClick(bool on)
{
    if (!on)
        m_tc->clear();
    m_zones.take();
    showFlags();
    paintCell(m_zones.current());
}

bool TFrmCnfZone::Validate()
{
    try {
        for (int i = 0; i < kZones; ++i) {
            const TRecZona r = record(i);
            if (!r.enabled)
                continue;
            if (r.remoteCommand && !indexOf(r.tc, i + 1)) {
                showErrorTitled(this, MessageCatalogue::text(kBadTc) + QString::number(i + 1));
                return false;
            }
            if (!indexOf(r.ts, i + 1)) {
                showErrorTitled(this, MessageCatalogue::text(kBadTs) + QString::number(i + 1));
                return false;
            }
        }
    } catch (const NoIndex &error) {
        showErrorTitled(this, error.message);
        return false;
    }
    // What the rows' save will warn about, found before anything is written.
    m_warnings = unmatchedWarnings();
    return true;
}

QStringList TFrmCnfZone::unmatchedWarnings()
{
    QStringList warnings;
    for (int i = 0; i < kZones; ++i) {
        const TRecZona r = record(i);
        const int zone = i + 1;
        if (!r.enabled && r.enabledAtLoad) {
            const auto used = Database().scalar(
                "SELECT COUNT(*) FROM (SELECT ZONA FROM SINGLECOMMAND WHERE ZONA = ?1 "
                "UNION SELECT ZONA FROM DOUBLECOMMAND WHERE ZONA = ?1 "
                "UNION SELECT ZONA FROM RegulatingStepCOMMAND WHERE ZONA = ?1 "
                "UNION SELECT ZONA FROM SetPointCOMMAND WHERE ZONA = ?1)",
                {zone});
            if (used.toInt() > 0)
                warnings << QStringLiteral("Zone %1 has some points associated!").arg(zone);
        }
        if (!r.enabled)
            continue;
        if (r.remoteCommand) {
            const auto found = Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST INNER JOIN SINGLECOMMAND "
                "ON IEC_ADDR_LIST.ID_PT = SINGLECOMMAND.INDICESC "
                "WHERE IEC_ADDR_LIST.CENTRO = 0 AND SINGLECOMMAND.WTT = False "
                "AND SINGLECOMMAND.TIPOPUNTO = 10 AND IEC_ADDR_LIST.AUTOM_INDX = ?",
                {r.tc.toLongLong()});
            if (found.toInt() == 0)
                warnings << formatted(kTcNotFound, r.tc, zone);
        }
        const auto found = Database().scalar(
            "SELECT COUNT(*) FROM IEC_ADDR_LIST INNER JOIN SINGLEPOINTINFORMATION "
            "ON IEC_ADDR_LIST.ID_PT = SINGLEPOINTINFORMATION.INDICESPI "
            "WHERE IEC_ADDR_LIST.CENTRO = 0 AND SINGLEPOINTINFORMATION.WTT = False "
            "AND IEC_ADDR_LIST.AUTOM_INDX = ?",
            {r.ts.toLongLong()});
        if (found.toInt() == 0)
            warnings << formatted(kTsNotFound, r.ts, zone);
    }
    return warnings;
}

// The boxes of a save wait until its transaction has ended: a box open over a write
// transaction would keep the plant locked for every other program.
void TFrmCnfZone::showWarnings()
{
    const QStringList warnings = std::exchange(m_warnings, {});
    for (const QString &warning : warnings)
        showErrorTitled(this, warning);
}

void TFrmCnfZone::AfterCommit()
{
    showWarnings();
}

void TFrmCnfZone::ReportMainWriteError(const platform::DbError &)
{
    showWarnings();
    showErrorTitled(this, MessageCatalogue::text(kDuplicatedIndex));
}

} // namespace plantforge
