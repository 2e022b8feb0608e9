// Proxy routing information. Originator addresses are unique over every binding that uses
// routing; a binding without routing keeps none.
#include "plantforge/lines/TFormRoutingInfo.h"

#include "plantforge/core/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {
constexpr int kDuplicatedOriginator = 83;
// The catalogue has no text for an address above 255.
const char *const kOriginatorRange = "Originator address must be 0 to 255";
} // namespace

TFormRoutingInfo::TFormRoutingInfo(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("PARMS_BIND_CENT"), false}, parent)
{
    setObjectName(QStringLiteral("FormRoutingInfo"));
    setWindowTitle(QStringLiteral("PROXY Routing Information"));
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    auto *top = new QFormLayout;
    m_centre = new QComboBox(area);
    m_centre->setObjectName(QStringLiteral("ComboBoxCenter"));
    auto *centreLabel = new QLabel(QStringLiteral("Center"), area);
    centreLabel->setObjectName(QStringLiteral("LabelCenter"));
    top->addRow(centreLabel, m_centre);
    m_used = new QCheckBox(QStringLiteral("Originator Address Used"), area);
    m_used->setObjectName(QStringLiteral("CheckBoxOrigUsed"));
    top->addRow(m_used);
    layout->addLayout(top);
    auto *grid = new QGridLayout;
    for (int k = 0; k < kAddresses; ++k) {
        m_labels[k] = new QLabel(QStringLiteral("Originator Address %1").arg(k + 1), area);
        m_labels[k]->setObjectName(QStringLiteral("LabelOrigAddr%1").arg(k + 1));
        m_edits[k] = new QLineEdit(area);
        m_edits[k]->setObjectName(QStringLiteral("EditOrigAddr%1").arg(k + 1));
        m_edits[k]->setMaxLength(3);
        m_edits[k]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), m_edits[k]));
        m_edits[k]->setMaximumWidth(m_edits[k]->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        m_labels[k]->setBuddy(m_edits[k]);
        m_edits[k]->setEnabled(false);
        m_labels[k]->setEnabled(false);
        grid->addWidget(m_labels[k], k % 5, (k / 5) * 2);
        grid->addWidget(m_edits[k], k % 5, (k / 5) * 2 + 1);
    }
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch();
    connect(m_used, &QCheckBox::toggled, this, &TFormRoutingInfo::CheckBoxOrigUsedClick);
    connect(m_centre, &QComboBox::activated, this, &TFormRoutingInfo::ComboBoxCenterChange);
    LoadSingleRow();
}

void TFormRoutingInfo::AfterLoadRecord()
{
    m_records.clear();
    m_centreList.clear();
    m_centre->clear();
    platform::db::Statement st = Database().prepare("SELECT * FROM PARMS_BIND_CENT ORDER BY ID");
    while (st.step()) {
        const long long line = st.column("ID_PROT").toInt();
        const long long centre = st.column("CENTR_BIND").toInt();
        if (!st.column("CENTR_BIND").isNull() && centre >= 0 && centre <= 2) {
            m_centreList.push_back(line);
            m_centre->addItem(QStringLiteral("Cent. %1").arg(QChar(u'A' + int(centre))));
        }
        TProxyRoutInfoRec rec;
        rec.ROUTING_USED = st.column("ROUTING_USED").toInt() != 0;
        for (int k = 0; rec.ROUTING_USED && k < kAddresses; ++k) {
            const platform::db::Value v = st.column("ORIG_ADDR_" + std::to_string(k + 1));
            const QString text = v.isNull() ? QString() : QString::fromStdString(v.toText());
            rec.addresses[k] = text == QLatin1String("0") ? QString() : text;
        }
        m_records[line] = rec;
    }
    m_shown = 0;
    if (!m_centreList.empty()) {
        m_centre->setCurrentIndex(0);
        m_shown = m_centreList[0];
        ShowOrigin();
    }
}

void TFormRoutingInfo::ComboBoxCenterChange(int position)
{
    StoreShownOrigin();
    if (position < 0 || position >= int(m_centreList.size()))
        return;
    m_shown = m_centreList[position];
    ShowOrigin();
}

void TFormRoutingInfo::CheckBoxOrigUsedClick()
{
    const bool on = m_used->isChecked();
    for (int k = 0; k < kAddresses; ++k) {
        m_edits[k]->setEnabled(on);
        m_labels[k]->setEnabled(on);
    }
}

void TFormRoutingInfo::ShowOrigin()
{
    const TProxyRoutInfoRec &rec = m_records[m_shown];
    m_used->setChecked(rec.ROUTING_USED);
    CheckBoxOrigUsedClick();
    for (int k = 0; k < kAddresses; ++k)
        m_edits[k]->setText(rec.addresses[k]);
}

void TFormRoutingInfo::StoreShownOrigin()
{
    if (m_shown == 0)
        return;
    TProxyRoutInfoRec &rec = m_records[m_shown];
    if (rec.ROUTING_USED != m_used->isChecked())
        SetModified();
    rec.ROUTING_USED = m_used->isChecked();
    for (int k = 0; k < kAddresses; ++k) {
        if (rec.addresses[k] != m_edits[k]->text())
            SetModified();
        rec.addresses[k] = m_edits[k]->text();
    }
}

bool TFormRoutingInfo::CheckOrigins()
{
    std::set<int> seen;
    for (const auto &[line, rec] : m_records) {
        if (!rec.ROUTING_USED)
            continue;
        for (const QString &a : rec.addresses) {
            if (a.isEmpty())
                continue;
            const int v = a.toInt();
            if (v > 255) {
                platform::ui::errorBox(this, ProgramFileName(), QLatin1String(kOriginatorRange));
                return false;
            }
            if (!seen.insert(v).second) {
                ShowErrorMessage(kDuplicatedOriginator, this);
                return false;
            }
        }
    }
    return true;
}

bool TFormRoutingInfo::Validate()
{
    StoreShownOrigin();
    return CheckOrigins();
}

void TFormRoutingInfo::AfterSave()
{
    std::string sql = "UPDATE PARMS_BIND_CENT SET ROUTING_USED = ?";
    for (int k = 1; k <= kAddresses; ++k)
        sql += ", ORIG_ADDR_" + std::to_string(k) + " = ?";
    sql += " WHERE ID_PROT = ?";
    platform::db::Statement update = Database().prepare(sql);
    std::vector<long long> lines;
    {
        platform::db::Statement st = Database().prepare("SELECT ID_PROT FROM PARMS_BIND_CENT");
        while (st.step())
            lines.push_back(st.column(0).toInt());
    }
    for (long long line : lines) {
        const auto it = m_records.find(line);
        const TProxyRoutInfoRec rec = it == m_records.end() ? TProxyRoutInfoRec{} : it->second;
        update.bind(1, rec.ROUTING_USED);
        for (int k = 0; k < kAddresses; ++k) {
            const QString &a = rec.addresses[k];
            if (rec.ROUTING_USED && !a.isEmpty())
                update.bind(k + 2, a.toLongLong());
            else
                update.bind(k + 2, nullptr);
        }
        update.bind(kAddresses + 2, line);
        update.step();
        update.reset();
    }
}

void TFormRoutingInfo::closeEvent(QCloseEvent *event)
{
    StoreShownOrigin();
    Tfrm_base_db_table::closeEvent(event);
}

} // namespace plantforge
