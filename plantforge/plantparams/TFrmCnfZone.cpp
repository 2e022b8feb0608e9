// Plant zones. [Zone] numbers zones from 0; the command tables' ZONA from 1.
#include "plantforge/plantparams/TFrmCnfZone.h"

#include "plantforge/plantparams/FormControls.h"
#include "plantforge/shell/MessageCatalogue.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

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

} // namespace

TFrmCnfZone::TFrmCnfZone(platform::db::Connection &db, QWidget *parent) : PlainParamForm(db, parent)
{
    setObjectName(QStringLiteral("FrmCnfZone"));
    setWindowTitle(QStringLiteral("Plant Zones"));
    setAskOnClose(false);
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(kRows, 2, this);
    m_grid->setObjectName(QStringLiteral("DrawGridZone"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QString header = QStringLiteral("Zone | Autom Indx TC | Autom Indx TS");
    m_grid->setHorizontalHeaderLabels({header, header});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 0; i < kZones; ++i)
        m_grid->setItem(i % kRows, i / kRows, new QTableWidgetItem);
    layout->addWidget(m_grid);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelData"));
    auto *row = new QHBoxLayout(panel);
    m_zoneLabel = controls::label(panel, QStringLiteral("LabelZona"), QString());
    m_enabled = controls::checkBox(panel, QStringLiteral("CheckBoxAbil"), QString());
    m_remote = controls::checkBox(panel, QStringLiteral("CheckBoxTCRem"), QString());
    m_tc = controls::lineEdit(panel, QStringLiteral("EditAddrTC"), kIndexLength);
    m_ts = controls::lineEdit(panel, QStringLiteral("EditAddrTSRem"), kIndexLength);
    row->addWidget(m_zoneLabel);
    row->addWidget(m_enabled);
    row->addWidget(m_remote);
    row->addWidget(m_tc);
    row->addWidget(m_ts);
    layout->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    QPushButton *ok = addButton(QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    QPushButton *cancel = addButton(QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFrmCnfZone::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &TFrmCnfZone::ButtonCancelClick);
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

    auto rows = this->db().prepare("SELECT ZONA, ID_TC, ID_TS FROM [Zone]");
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
    m_loading = false;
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
    QString text = QString::number(index + 1);
    text += r.enabled ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
    if (r.enabled) {
        text += r.remoteCommand ? QStringLiteral(" [x] ") : QStringLiteral(" [ ] ");
        text += r.tc + QStringLiteral(" | ") + r.ts;
    } else {
        text += QStringLiteral(" [-]");
    }
    m_grid->item(index % kRows, index / kRows)->setText(text);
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

bool TFrmCnfZone::checkIndexes()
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

void TFrmCnfZone::warnUnmatched()
{
    for (int i = 0; i < kZones; ++i) {
        const TRecZona &r = m_records[i];
        const int zone = i + 1;
        if (!r.enabled && r.enabledAtLoad) {
            const auto used =
                db().scalar("SELECT COUNT(*) FROM (SELECT ZONA FROM SINGLECOMMAND WHERE ZONA = ?1 "
                            "UNION SELECT ZONA FROM DOUBLECOMMAND WHERE ZONA = ?1 "
                            "UNION SELECT ZONA FROM RegulatingStepCOMMAND WHERE ZONA = ?1 "
                            "UNION SELECT ZONA FROM SetPointCOMMAND WHERE ZONA = ?1)",
                            {zone});
            if (used.toInt() > 0)
                showErrorTitled(this,
                                QStringLiteral("Zone %1 has some points associated!").arg(zone));
        }
        if (!r.enabled)
            continue;
        if (r.remoteCommand) {
            const auto found =
                db().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST INNER JOIN SINGLECOMMAND "
                            "ON IEC_ADDR_LIST.ID_PT = SINGLECOMMAND.INDICESC "
                            "WHERE IEC_ADDR_LIST.CENTRO = 0 AND SINGLECOMMAND.WTT = False "
                            "AND SINGLECOMMAND.TIPOPUNTO = 10 AND IEC_ADDR_LIST.AUTOM_INDX = ?",
                            {r.tc.toLongLong()});
            if (found.toInt() == 0)
                showErrorTitled(this, formatted(kTcNotFound, r.tc, zone));
        }
        const auto found =
            db().scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST INNER JOIN SINGLEPOINTINFORMATION "
                        "ON IEC_ADDR_LIST.ID_PT = SINGLEPOINTINFORMATION.INDICESPI "
                        "WHERE IEC_ADDR_LIST.CENTRO = 0 AND SINGLEPOINTINFORMATION.WTT = False "
                        "AND IEC_ADDR_LIST.AUTOM_INDX = ?",
                        {r.ts.toLongLong()});
        if (found.toInt() == 0)
            showErrorTitled(this, formatted(kTsNotFound, r.ts, zone));
    }
}

bool TFrmCnfZone::save()
{
    if (!checkIndexes())
        return false;
    try {
        platform::db::Transaction transaction(db());
        warnUnmatched();
        db().execute("DELETE * FROM [Zone]");
        for (int i = 0; i < kZones; ++i) {
            const TRecZona &r = m_records[i];
            if (!r.enabled)
                continue;
            platform::db::Value tc;
            if (r.remoteCommand)
                tc = platform::db::Value(r.tc.toLongLong());
            db().execute("INSERT INTO [Zone] (ZONA, ID_TC, ID_TS) VALUES (?, ?, ?)",
                         {i, tc, r.ts.toLongLong()});
        }
        transaction.commit();
    } catch (const platform::DbError &) {
        showErrorTitled(this, MessageCatalogue::text(kDuplicatedIndex));
        return false;
    }
    return true;
}

void TFrmCnfZone::ButtonOkClick()
{
    if (save())
        closeForm();
}

void TFrmCnfZone::ButtonCancelClick()
{
    closeForm();
}

} // namespace plantforge
