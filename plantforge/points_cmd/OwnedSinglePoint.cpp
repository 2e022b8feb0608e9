#include "plantforge/points_cmd/OwnedSinglePoint.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/Tfrm_tcbase.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <limits>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr long long kHighestIecAddress = 16777215;
constexpr long long kHighestCommonAddress = 65534;
constexpr long long kHighestAutomationIndex = 16777215;
constexpr int kReservedFirst = 200001, kReservedLast = 200064;

constexpr long long kLowest = std::numeric_limits<long long>::min();
constexpr long long kHighest = std::numeric_limits<long long>::max();

// The edits take digits only, so anything else reads as "no number".
long long numberOr(const QString &text, long long none)
{
    return WholeNumber::parse(text, kLowest, kHighest).value_or(none);
}

} // namespace

OwnedSinglePoint::OwnedSinglePoint(Tfrm_tcbase &form, QWidget *parent, const Names &names,
                                   int indexOffset, const OwnedSinglePoint *previous)
    : QObject(&form), m_form(form), m_indexOffset(indexOffset), m_previous(previous)
{
    build(parent, names);
    m_addr->SetPointKind(1);
    m_common->SetPointKind(27);
    // Its rows go in before the owner's detail row that holds its ID.
    form.AddLinkedRowsWriter([this] { writeRows(); });
}

void OwnedSinglePoint::build(QWidget *parent, const Names &n)
{
    m_box = makeNamed<QGroupBox>(parent, QLatin1String(n.box));
    auto *grid = new QGridLayout(m_box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    m_title = makeNamed<QLabel>(m_box, QLatin1String(n.title), QLatin1String(n.titleText));
    m_centre = makeNamed<QLabel>(m_box, QLatin1String(n.centre), QStringLiteral("CENTER"));
    m_timeTag = makeNamed<QCheckBox>(m_box, QLatin1String(n.timeTag), QStringLiteral("With Time Tag"));
    m_commLabel = makeNamed<QLabel>(m_box, QLatin1String(n.commLabel), QStringLiteral("Common Address"));
    m_structComm = makeNamed<QLineEdit>(m_box, QLatin1String(n.structComm));
    m_comm = makeNamed<QLineEdit>(m_box, QLatin1String(n.comm));
    m_iecLabel = makeNamed<QLabel>(m_box, QLatin1String(n.iecLabel), QStringLiteral("IEC Index "));
    m_structIec = makeNamed<QLineEdit>(m_box, QLatin1String(n.structIec));
    m_iec = makeNamed<QLineEdit>(m_box, QLatin1String(n.iec));
    m_automLabel = makeNamed<QLabel>(m_box, QLatin1String(n.automLabel), QStringLiteral("Automation Index"));
    m_autom = makeNamed<QLineEdit>(m_box, QLatin1String(n.autom));
    QWidget *datasetParent = m_box;
    if (n.datasetPanel) {
        m_datasetLabel = makeNamed<QWidget>(m_box, QLatin1String(n.datasetLabel));
        datasetParent = m_datasetLabel;
    } else {
        m_datasetLabel = makeNamed<QLabel>(m_box, QLatin1String(n.datasetLabel), QStringLiteral("Dataset:"));
    }
    m_buffered = makeNamed<QRadioButton>(datasetParent, QLatin1String(n.buffered), QStringLiteral("Buffered"));
    m_unbuffered =
        makeNamed<QRadioButton>(datasetParent, QLatin1String(n.unbuffered), QStringLiteral("Unbuffered"));
    auto *kinds = new QButtonGroup(m_box);
    kinds->addButton(m_buffered);
    kinds->addButton(m_unbuffered);
    m_buffered->setChecked(true);
    m_indexLabel = makeNamed<QLabel>(datasetParent, QLatin1String(n.indexLabel), QStringLiteral("Index"));
    m_indexCombo = makeNamed<QComboBox>(datasetParent, QLatin1String(n.indexCombo));

    if (n.datasetPanel) {
        // Three rows, so two points and the owner's own choices fit above each other.
        auto *row = new QHBoxLayout(m_datasetLabel);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_buffered);
        row->addWidget(m_unbuffered);
        row->addWidget(m_indexLabel);
        row->addWidget(m_indexCombo, 1);
        m_autom->setMaximumWidth(m_autom->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
        grid->addWidget(m_title, 0, 0);
        grid->addWidget(m_centre, 0, 1);
        grid->addWidget(m_timeTag, 0, 3);
        grid->addWidget(m_iecLabel, 1, 0);
        grid->addWidget(m_structIec, 1, 1);
        grid->addWidget(m_iec, 1, 1);
        grid->addWidget(m_commLabel, 1, 2);
        grid->addWidget(m_structComm, 1, 3);
        grid->addWidget(m_comm, 1, 3);
        grid->addWidget(m_automLabel, 2, 0);
        grid->addWidget(m_autom, 2, 1);
        grid->addWidget(m_datasetLabel, 2, 2, 1, 2);
    } else {
        grid->addWidget(m_title, 0, 0);
        grid->addWidget(m_centre, 0, 1);
        grid->addWidget(m_timeTag, 0, 2);
        grid->addWidget(m_iecLabel, 1, 0);
        grid->addWidget(m_structIec, 1, 1);
        grid->addWidget(m_iec, 1, 2);
        grid->addWidget(m_commLabel, 2, 0);
        grid->addWidget(m_structComm, 2, 1);
        grid->addWidget(m_comm, 2, 2);
        grid->addWidget(m_automLabel, 3, 0);
        grid->addWidget(m_autom, 3, 1);
        grid->addWidget(m_datasetLabel, 4, 0);
        grid->addWidget(m_buffered, 4, 1);
        grid->addWidget(m_unbuffered, 4, 2);
        grid->addWidget(m_indexLabel, 5, 0);
        grid->addWidget(m_indexCombo, 5, 1);
    }

    m_iec->setMaxLength(8);
    m_comm->setMaxLength(8);
    m_iec->hide();
    m_comm->hide();
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_box);
    for (QLineEdit *e : {m_iec, m_comm, m_autom})
        e->setValidator(digits);
    m_addr = new TStructAddrEdit(m_form.Database(), m_box, m_iec, m_structIec);
    m_common = new TStructAddrEdit(m_form.Database(), m_box, m_comm, m_structComm);

    connect(m_iec, &QLineEdit::textChanged, this, [this] {
        m_addr->Refresh();
        m_structIec->setToolTip(m_iec->text());
        m_form.ChangedByUser();
    });
    connect(m_comm, &QLineEdit::textChanged, this, [this] {
        m_common->Refresh();
        m_structComm->setToolTip(m_comm->text());
        m_form.ChangedByUser();
    });
    // An automation index typed alone is a change to save like any other.
    connect(m_autom, &QLineEdit::textChanged, this, [this] { m_form.ChangedByUser(); });
    connect(m_indexCombo, &QComboBox::currentIndexChanged, this, [this] { m_form.ChangedByUser(); });
    for (QRadioButton *b : {m_buffered, m_unbuffered})
        connect(b, &QRadioButton::clicked, this, [this] {
            m_form.FillDatasetCombo(m_indexCombo, m_buffered->isChecked());
            m_form.ChangedByUser();
        });
    connect(m_timeTag, &QCheckBox::clicked, this, &OwnedSinglePoint::timeTagClicked);
}

bool OwnedSinglePoint::TimeTagged() const
{
    return m_timeTag->isChecked();
}

long long OwnedSinglePoint::AutomationIndex() const
{
    return numberOr(m_autom->text(), 0);
}

// --- showing ----------------------------------------------------------------------------------

void OwnedSinglePoint::Show(const QString &id)
{
    m_stagedValid = false;
    const Value index = m_form.Database().scalar(
        "SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE ID = ?", {numberOr(id, -1)});
    // A new owner takes the next index itself, its points the ones after it.
    m_index = index.isNull() ? m_form.NextPointIndex() + m_indexOffset : int(index.toInt());
    for (int c = 0; c < kCentres; ++c) {
        m_stored.iecAddr[c].clear();
        m_stored.commAddr[c].clear();
        m_iecAddr[c].clear();
        m_commAddr[c].clear();
    }
    load(false);
    m_rememberedAutom = m_autom->text();
    CentreShown(m_form.CentrePanel->ShownCentre());
}

void OwnedSinglePoint::load(bool reload)
{
    m_autom->setText(QStringLiteral("0"));
    m_iec->clear();
    if (!reload) {
        const Value wtt = m_form.Database().scalar(
            "SELECT WTT FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {m_index});
        {
            const QSignalBlocker quiet(m_timeTag);
            m_timeTag->setChecked(!wtt.isNull() && wtt.toInt() != 0);
        }
        const auto rows = m_form.ReadCentreRows(m_index);
        if (rows[0].automIndex > 0)
            m_autom->setText(QString::number(rows[0].automIndex));
        for (int c = 0; c < kCentres; ++c) {
            if (rows[c].datasetId > 0)
                m_dataset[c] = QString::number(rows[c].datasetId);
            m_stored.iecAddr[c] =
                rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
            m_stored.commAddr[c] =
                rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
            m_iecAddr[c] = m_stored.iecAddr[c];
            m_commAddr[c] = m_stored.commAddr[c];
        }
        m_stored.automIndex = m_autom->text();
    }
    m_rememberedAutom = m_autom->text();
    for (int c = 0; c < kCentres; ++c) {
        if (m_iecAddr[c].isEmpty()) {
            m_iecAddr[c] = QString::number(nextAddress(c));
            m_dataset[c] = !m_lastDataset[c].isEmpty() ? m_lastDataset[c]
                                                       : QString::number(firstBufferedDataset());
        }
        if (m_commAddr[c].isEmpty())
            m_commAddr[c] = QString::number(m_form.DefaultCommonAddress(c, m_index));
    }
    // The shown centre's index is typed anew for the other time tag.
    if (reload)
        m_iecAddr[m_form.CentrePanel->ShownCentre()].clear();
    m_addr->SetPointKind(m_timeTag->isChecked() ? 2 : 1);
}

int OwnedSinglePoint::firstBufferedDataset()
{
    const Value v =
        m_form.Database().scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 ORDER BY ID");
    return v.isNull() ? 0 : int(v.toInt());
}

int OwnedSinglePoint::nextAddress(int centre)
{
    const bool version2 = m_form.GetProtVers() == 2;
    long long next = 0;
    if (m_previous && numberOr(m_previous->IecAddress(centre), 0) > 0) {
        // Never the address the point before it is proposed.
        next = numberOr(m_previous->IecAddress(centre), 0) + 1;
    } else if (version2) {
        // One after the owner's own proposal.
        next = m_form.NextFreeIecAddress(centre) + 1;
    } else {
        const bool wtt = m_timeTag->isChecked();
        std::string sql =
            "SELECT MAX(B.IEC_ADDR) FROM SINGLEPOINTINFORMATION AS A, IEC_ADDR_LIST AS B "
            "WHERE B.ID_PT = (SELECT MAX(INDICESPI) FROM SINGLEPOINTINFORMATION "
            "WHERE WTT = ?) AND A.INDICESPI = B.ID_PT AND A.WTT = ? AND B.CENTRO = ?";
        if (wtt)
            sql += " AND (B.IEC_ADDR < 200001 OR B.IEC_ADDR > 200064)";
        const Value v = m_form.Database().scalar(sql, {wtt, wtt, centre});
        return v.isNull() ? 1 : int(v.toInt() + 1);
    }
    if (version2 && next >= kReservedFirst && next <= kReservedLast)
        next = kReservedLast + 1;
    return int(next);
}

void OwnedSinglePoint::timeTagClicked()
{
    m_form.ChangedByUser();
    m_addr->SetPointKind(m_timeTag->isChecked() ? 2 : 1);
    const bool exists = !m_stored.iecAddr[0].isEmpty();
    if (m_form.GetProtVers() == 1) {
        load(true);
        CentreShown(m_form.CentrePanel->ShownCentre());
    }
    if (exists)
        m_rememberedAutom = m_autom->text();
}

// --- writing (inside the owner's save, after its per-centre rows) ---------------------------------------------------------

QString OwnedSinglePoint::Write()
{
    return m_writtenId;
}

void OwnedSinglePoint::writeRows()
{
    platform::db::Connection &db = m_form.Database();
    const int wtt = m_timeTag->isChecked() ? 1 : 0;
    const int kind = m_form.GetProtVers() == 1 ? (wtt ? 2 : 1) : 0;
    const int autom = int(AutomationIndex());
    // The point row goes in once, before its centres, whenever it is new.
    const bool known =
        !db.scalar("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {m_index}).isNull();
    if (!known)
        m_form.ExecSql(
            QStringLiteral("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI,WTT) VALUES (?,?)"),
            {m_index, wtt});
    else
        m_form.ExecSql(
            QStringLiteral("UPDATE SINGLEPOINTINFORMATION SET WTT = ? WHERE INDICESPI = ?"),
            {wtt, m_index});
    Stored staged = m_stored;
    CentreRows rows;
    for (int c = 0; c < kCentres; ++c) {
        const bool stored = !m_stored.iecAddr[c].isEmpty();
        const bool current = !m_iecAddr[c].isEmpty();
        const int treat = m_form.CentreTreatment(c) ? 2 : 0;
        if (current) {
            long long iec = numberOr(m_iecAddr[c], 0);
            long long comm = numberOr(m_commAddr[c], 0);
            if (m_form.IdentificationType() == 2 && m_form.CentreTreatment(c) == 0)
                iec = comm = 0;
            const int dataset = int(numberOr(m_dataset[c], 0));
            if (stored)
                m_form.UpdateIecRowWithDataset(rows, c, m_index, int(comm), int(iec), autom, treat,
                                               kind, dataset);
            else
                m_form.InsertIecRowWithDataset(rows, c, m_index, int(comm), int(iec), autom, treat,
                                               kind, dataset);
        } else if (stored) {
            rows.Remove(m_index, c);
        }
        staged.iecAddr[c] = m_iecAddr[c];
        staged.commAddr[c] = m_commAddr[c];
    }
    staged.automIndex = m_autom->text();
    // Taken over only once the save has committed, so a rolled-back save is written whole again.
    m_staged = staged;
    m_stagedDataset = m_dataset;
    m_stagedValid = true;
    rows.Write(db);
    const Value id =
        db.scalar("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {m_index});
    m_writtenId = id.isNull() ? QString() : QString::number(id.toInt());
}

void OwnedSinglePoint::RecordShown()
{
    m_rememberedAutom = m_autom->text();
}

void OwnedSinglePoint::Committed()
{
    if (m_stagedValid) {
        m_stored = m_staged;
        m_lastDataset = m_stagedDataset;
    }
    m_stagedValid = false;
    m_rememberedAutom = m_autom->text();
}

void OwnedSinglePoint::DeleteRows()
{
    CentreRows rows;
    rows.RemovePoint(m_index);
    rows.Write(m_form.Database());
    m_form.ExecSql(QStringLiteral("DELETE FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?"),
                   {m_index});
}

void OwnedSinglePoint::DeleteCentreRows()
{
    CentreRows rows;
    for (int c = 0; c < kCentres; ++c)
        rows.Remove(m_index, c);
    rows.Write(m_form.Database());
}

// --- centres ----------------------------------------------------------------------------------

void OwnedSinglePoint::setAddressControls(bool iec, bool common)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_iecLabel, m_iec, m_structIec})
        w->setEnabled(iec);
    for (QWidget *w : std::initializer_list<QWidget *>{m_commLabel, m_comm, m_structComm})
        w->setEnabled(common);
}

void OwnedSinglePoint::CentreShown(int centre)
{
    const bool editable = m_form.EditAutomIndex->isEnabled();
    {
        const QSignalBlocker quiet(m_indexCombo);
        const Value id(numberOr(m_dataset[centre], -1));
        const Value type =
            m_form.Database().scalar("SELECT TYPE FROM DATASET_LIST WHERE ID = ?", {id});
        const Value indx =
            m_form.Database().scalar("SELECT INDX FROM DATASET_LIST WHERE ID = ?", {id});
        const bool buffered = type.isNull() || type.toInt() == 0 || type.toInt() == 1;
        (buffered ? m_buffered : m_unbuffered)->setChecked(true);
        m_form.FillDatasetCombo(m_indexCombo, buffered);
        if (!type.isNull() && type.toInt() != 0)
            m_indexCombo->setCurrentIndex(
                m_indexCombo->findText(QString::fromStdString(indx.toText())));
    }
    m_centre->setText(m_form.CentrePanel->TabText(centre));
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_buffered, m_unbuffered, m_indexLabel, m_indexCombo})
        w->setEnabled(editable);
    m_iec->setText(m_iecAddr[centre]);
    m_comm->setText(m_commAddr[centre]);
    switch (m_form.IdentificationType()) {
    case 0:
        setAddressControls(editable && centre == 0, false);
        break;
    case 1:
        setAddressControls(editable && centre == 0, editable && centre == 0);
        break;
    default:
        setAddressControls(editable, editable);
        TreatmentChanged();
        break;
    }
}

void OwnedSinglePoint::CentreStored(int centre)
{
    m_dataset[centre] = m_form.LookupDatasetId(m_indexCombo, m_buffered);
    m_iecAddr[centre] = m_iec->text();
    m_commAddr[centre] = m_comm->text();
    if (centre != 0)
        return;
    for (int c = 1; c < kCentres; ++c) {
        if (m_form.IdentificationType() == 1)
            m_commAddr[c] = m_commAddr[0];
        if (m_form.IdentificationType() == 0 || m_form.IdentificationType() == 1)
            m_iecAddr[c] = m_iecAddr[0];
    }
}

void OwnedSinglePoint::TreatmentChanged()
{
    if (m_form.IdentificationType() != 2)
        return;
    const QCheckBox *treated = m_form.CentrePanel->CentreTreatment();
    const bool on =
        treated->isChecked() && treated->isEnabled() && m_form.EditAutomIndex->isEnabled();
    setAddressControls(on, on);
}

void OwnedSinglePoint::Enable(bool on, bool withIecIndex)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_title, m_timeTag, m_automLabel, m_autom})
        w->setEnabled(on);
    if (withIecIndex)
        for (QWidget *w : std::initializer_list<QWidget *>{m_iecLabel, m_iec, m_structIec})
            w->setEnabled(on);
}

// --- checks -----------------------------------------------------------------------------------

void OwnedSinglePoint::refuse(int message)
{
    platform::ui::messageBox(&m_form, QStringLiteral("ERROR"), LoadMessage(message),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    throw platform::SilentAbort();
}

bool OwnedSinglePoint::Validate(const std::vector<const OwnedSinglePoint *> &others)
{
    const int ident = m_form.IdentificationType();
    const bool version2 = CurrentProtocolVersion() == 2;
    const TCentrePanel::Centres &owner = m_form.CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        if (ident == 2 && m_form.CentreTreatment(c) < 1)
            continue;
        const long long iec = numberOr(m_iecAddr[c], -1);
        if (iec < 1 || iec > kHighestIecAddress) {
            ShowErrorMessage(1009, &m_form);
            return false;
        }
        const long long comm = numberOr(m_commAddr[c], -1);
        if (comm < 0 || comm > kHighestCommonAddress ||
            (comm == 0 && (ident == 2 || (ident == 1 && c == 0)))) {
            ShowErrorMessage(1060, &m_form);
            return false;
        }
        // The owner's other points are not written yet: their pairs are compared here.
        for (const OwnedSinglePoint *o : others)
            if ((version2 || o->TimeTagged() == TimeTagged()) &&
                numberOr(o->IecAddress(c), -1) == iec && numberOr(o->CommonAddress(c), -1) == comm)
                refuse(1006);
        if (version2) {
            // Nor are the owner's own rows.
            if (numberOr(owner[c].iecAddr, -1) == iec && numberOr(owner[c].commAddr, -1) == comm)
                refuse(1006);
            if (m_iecAddr[c] == m_stored.iecAddr[c] && m_commAddr[c] == m_stored.commAddr[c])
                continue;
            const Value clash = m_form.Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? AND "
                "COMM_ADDR = ? AND ID_PT <> ?",
                {c, iec, comm, m_index});
            if (clash.toInt() > 0)
                refuse(1006);
        } else if (m_iecAddr[c] != m_stored.iecAddr[c] || m_commAddr[c] != m_stored.commAddr[c]) {
            if (!m_form.CheckIecAddressUnique(QStringLiteral("SINGLEPOINTINFORMATION"),
                                              QStringLiteral("INDICESPI"), iec, comm,
                                              m_timeTag->isChecked(), c))
                return false;
        }
    }
    if (m_autom->text().trimmed().isEmpty())
        m_autom->setText(QStringLiteral("0"));
    // The edit takes any number of digits: one past every range is no "none".
    if (!WholeNumber::parse(m_autom->text(), kLowest, kHighest)) {
        m_autom->setFocus();
        throw platform::CheckFailed(WholeNumber::notANumber(m_autom->text()).toStdString());
    }
    const long long autom = AutomationIndex();
    if (autom != 0) {
        if (autom != numberOr(m_rememberedAutom, 0)) {
            if (autom < 1 || autom > kHighestAutomationIndex)
                refuse(61);
            const Value used = m_form.Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ? AND ID_PT <> ?",
                {autom, m_index});
            if (used.toInt() > 0)
                refuse(60);
        }
        // Neither the owner's own index nor its other points' are in the table yet.
        if (autom == numberOr(m_form.EditAutomIndex->text(), 0))
            refuse(60);
        for (const OwnedSinglePoint *o : others)
            if (autom == o->AutomationIndex())
                refuse(60);
    }
    return true;
}

} // namespace plantforge
