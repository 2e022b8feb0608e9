// Plant zones. [Zone] numbers zones from 0; the command tables' ZONA from 1.
#include "plantforge/plantparams/TFrmCnfZone.h"

#include "plantforge/core/MessageCatalogue.h"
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

// The index of an edit: nullopt for an empty text or 0; throws for a text that is no integer.
std::optional<long long> indexOf(const QString &text, int zone)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok)
        throw platform::CheckFailed(
            QStringLiteral("Zone %1: \"%2\" is not a valid automation index")
                .arg(zone)
                .arg(text)
                .toStdString());
    if (v == 0)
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

TFrmCnfZone::TFrmCnfZone(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("Zone"), false, false}, parent)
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

    connect(m_enabled, &QCheckBox::clicked, this, &TFrmCnfZone::enabledClick);
    connect(m_remote, &QCheckBox::clicked, this, &TFrmCnfZone::remoteClick);
    connect(m_tc, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_records[m_current].tc = text;
        paintCell(m_current);
    });
    connect(m_ts, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_records[m_current].ts = text;
        paintCell(m_current);
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { selectCell(r, c); });
    LoadSingleRow();
}

void TFrmCnfZone::AfterLoadRecord()
{
    auto rows = Database().prepare("SELECT ZONA, ID_TC, ID_TS FROM [Zone]");
    while (rows.step()) {
        const long long zone = rows.column(0).toInt();
        if (zone < 0 || zone >= kZones)
            continue;
        TRecZona &r = m_records[zone];
        r.enabled = r.enabledAtLoad = true;
        const long long tc = rows.column(1).toInt();
        r.remoteCommand = tc != 0;
        if (r.remoteCommand)
            r.tc = QString::number(tc);
        r.ts = rows.column(2).isNull() ? QString() : QString::number(rows.column(2).toInt());
    }
    for (int i = 0; i < kZones; ++i)
        paintCell(i);
    m_grid->setCurrentCell(0, 0);
    selectCell(0, 0);
}

void TFrmCnfZone::selectCell(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    m_current = column * kRows + row;
    showRecord();
}

void TFrmCnfZone::showRecord()
{
    const TRecZona r = m_records[m_current];
    m_zoneLabel->setText(QString::number(m_current + 1));
    m_tc->setText(r.tc);
    m_ts->setText(r.ts);
    m_enabled->setChecked(r.enabled);
    m_remote->setChecked(r.remoteCommand);
    m_ts->setEnabled(r.enabled);
    m_remote->setEnabled(r.enabled);
    m_tc->setEnabled(r.enabled && r.remoteCommand);
}

void TFrmCnfZone::paintCell(int index)
{
    const TRecZona &r = m_records[index];
    QTableWidgetItem *item = m_grid->item(index % kRows, index / kRows);
    item->setData(kZoneRole, index + 1);
    item->setData(kEnabledRole, r.enabled);
    item->setData(kRemoteRole, r.remoteCommand);
    item->setData(kTcRole, r.enabled ? r.tc : QString());
    item->setData(kTsRole, r.enabled ? r.ts : QString());
}

void TFrmCnfZone::enabledClick(bool on)
{
    TRecZona &r = m_records[m_current];
    if (on) {
        m_remote->setEnabled(true);
        if (!r.enabled) {
            m_tc->clear();
            m_remote->setChecked(true);
            r.remoteCommand = true;
            m_tc->setEnabled(true);
        }
        r.enabled = true;
        m_ts->setEnabled(true);
    } else {
        r.enabled = false;
        r.remoteCommand = false;
        m_tc->clear();
        m_tc->setEnabled(false);
        m_remote->setChecked(false);
        m_remote->setEnabled(false);
    }
    paintCell(m_current);
}

void TFrmCnfZone::remoteClick(bool on)
{
    TRecZona &r = m_records[m_current];
    m_tc->setEnabled(on);
    r.remoteCommand = on;
    if (!on)
        m_tc->clear();
    paintCell(m_current);
}

bool TFrmCnfZone::Validate()
{
    try {
        for (int i = 0; i < kZones; ++i) {
            const TRecZona &r = m_records[i];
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
    } catch (const platform::CheckFailed &error) {
        showErrorTitled(this, QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

QStringList TFrmCnfZone::unmatchedWarnings()
{
    QStringList warnings;
    for (int i = 0; i < kZones; ++i) {
        const TRecZona &r = m_records[i];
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

void TFrmCnfZone::AfterSave()
{
    m_warnings = unmatchedWarnings();
    platform::db::Connection &db = Database();
    db.execute("DELETE * FROM [Zone]");
    for (int i = 0; i < kZones; ++i) {
        const TRecZona &r = m_records[i];
        if (!r.enabled)
            continue;
        platform::db::Value tc;
        if (r.remoteCommand)
            tc = platform::db::Value(r.tc.toLongLong());
        db.execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (?, ?, ?)",
                   {i, tc, r.ts.toLongLong()});
    }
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
