// The network-anomaly window.
#include "plantforge/automation/TFormAnomaliaRete.h"

#include "plantforge/automation/TFrameAnomaliaRete.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {

constexpr char kPointsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND S.TIPOPUNTO = 10";

// Every octet of a listener lies in 1..254.
bool validListener(const QString &address)
{
    const QStringList octets = address.split(u'.');
    if (octets.size() != 4)
        return false;
    for (const QString &o : octets) {
        bool ok = false;
        const int v = o.toInt(&ok);
        if (!ok || v < 1 || v > 254)
            return false;
    }
    return true;
}

} // namespace

TFormAnomaliaRete::TFormAnomaliaRete(platform::db::Connection &db, QWidget *mdiParent)
    : QWidget(mdiParent), m_db(db)
{
    setObjectName(QStringLiteral("FormAnomaliaRete"));
    setWindowTitle(QStringLiteral("Anomalia Rete"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *heads = new QHBoxLayout;
    const char *const captions[][2] = {
        {"LabelIp", "IP Address Listener"},       {"LabelCA", "CA"},
        {"LabelSp1", "Autom. ID SP Anom Net 1"},  {"LabelSp2", "Autom. ID SP Anom Net 2"},
        {"LabelPeriod", "Period (s)"},            {"LabelLatenza", "Latency (ms)"}};
    for (const auto &c : captions)
        heads->addWidget(makeNamed<QLabel>(this, QLatin1String(c[0]), QLatin1String(c[1])));
    outer->addLayout(heads);
    QMap<long long, QString> points;
    {
        platform::db::Statement st = db.prepare(kPointsSql);
        while (st.step())
            points.insert(st.column(0).toInt(), st.column(1).isNull()
                                                     ? QString()
                                                     : QString::fromStdString(st.column(1).toText()));
    }
    for (int i = 0; i < kRows; ++i) {
        m_frames[i] = new TFrameAnomaliaRete(i + 1, points, this);
        outer->addWidget(m_frames[i]);
    }
    auto *buttons = new QHBoxLayout;
    auto *ok = makeNamed<QPushButton>(this, "ButtonOk", QStringLiteral("Ok"));
    auto *cancel = makeNamed<QPushButton>(this, "ButtonCanc", QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFormAnomaliaRete::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    LoadRows();
}

void TFormAnomaliaRete::LoadRows()
{
    platform::db::Statement st = m_db.prepare(
        "SELECT IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, PERIODO, LATENZA "
        "FROM ANOMALIA_RETE ORDER BY rowid");
    const auto number = [&st](int i, long long none) {
        return st.column(i).isNull() ? none : st.column(i).toInt();
    };
    int f = 0;
    for (; f < kRows && st.step(); ++f) {
        m_frames[f]->SetRow({st.column(0).isNull() ? QString()
                                                   : QString::fromStdString(st.column(0).toText()),
                             number(1, 0), number(2, 0), number(3, 0), int(number(4, 5)),
                             int(number(5, 10))});
    }
    for (; f < kRows; ++f)
        m_frames[f]->SetRow({});
}

bool TFormAnomaliaRete::Validate()
{
    std::set<long long> met;
    const auto refuse = [this](int message) {
        ShowErrorMessage(message, this);
        return false;
    };
    for (TFrameAnomaliaRete *frame : m_frames) {
        // Every row's numbers are read, a free row's too: a text past the column's range
        // would otherwise be stored as 0.
        if (QLineEdit *unreadable = frame->UnreadableNumber()) {
            platform::ui::errorBox(this, ProgramFileName(),
                                   WholeNumber::notANumber(unreadable->text()));
            unreadable->setFocus();
            return false;
        }
        const TFrameAnomaliaRete::RowValues row = frame->GetRow();
        if (row.address.isEmpty())
            continue;
        if (!validListener(row.address))
            return refuse(1126);
        if (row.ca < 1 || row.ca > 65534)
            return refuse(1124);
        for (long long point : {row.point1, row.point2}) {
            if (point == 0)
                continue;
            if (!frame->Knows(point))
                return refuse(1132);
            if (!met.insert(point).second)
                return refuse(1131);
        }
    }
    return true;
}

void TFormAnomaliaRete::SaveRows()
{
    // One transaction: a failure leaves the rows as they were.
    platform::db::Transaction transaction(m_db);
    m_db.execute("DELETE FROM ANOMALIA_RETE");
    platform::db::Statement insert = m_db.prepare(
        "INSERT INTO ANOMALIA_RETE (IP_LISTENER, CA, AUTID_SP_ANOM_RETE1, AUTID_SP_ANOM_RETE2, "
        "PERIODO, LATENZA) VALUES (?, ?, ?, ?, ?, ?)");
    for (TFrameAnomaliaRete *frame : m_frames) {
        const TFrameAnomaliaRete::RowValues row = frame->GetRow();
        if (row.address.isEmpty())
            continue;
        insert.reset();
        insert.bindAll({row.address.toStdString(), row.ca, row.point1, row.point2, row.period,
                        row.latency});
        insert.step();
    }
    transaction.commit();
}

void TFormAnomaliaRete::ButtonOkClick()
{
    if (!Validate())
        return;
    try {
        SaveRows();
    } catch (const platform::DbError &e) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The rows could not be saved; nothing was written.\n") +
                                   QString::fromStdString(e.message()));
        return;
    }
    close();
}

} // namespace plantforge
