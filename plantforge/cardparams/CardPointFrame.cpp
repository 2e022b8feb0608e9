// Per-centre addresses of a card point: show, store, propose and check.
#include "plantforge/cardparams/CardPointFrame.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/CardPointRules.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <optional>

namespace plantforge {

namespace {

constexpr int kCommonAddressKind = 27;
constexpr int kPointNotWellDefined = 1087;
constexpr int kIecAddressMissing = 1044;
constexpr int kIecAddressRange = 2;
constexpr int kAutomIndexRange = 61;
constexpr int kAutomIndexNotUnique = 60;

QLineEdit *digitsEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    // Only digits: the number edits are read as whole numbers.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

bool emptyOrZero(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("0");
}

// A held number text; false unless all of it is one number (a number followed by a pasted
// NUL is none).
bool toNumber(const QString &t, long long &out)
{
    const std::optional<long long> v = WholeNumber::parse(t);
    out = v.value_or(0);
    return v.has_value();
}

// The number the checks have let through; 0 for an empty text.
long long numberOf(const QString &t)
{
    return WholeNumber::parse(t).value_or(0);
}

} // namespace

CardPointFrame::CardPointFrame(platform::db::Connection &db, CardFrames &frames, int iecPointKind,
                               QWidget *parent)
    : QWidget(parent), m_db(db), m_frames(frames)
{
    LabelIOA_A = label(this, "LabelIOA_A", "IEC Index");
    EditPointIndex = digitsEdit(this, "EditPointIndex", 8);
    EditPointIndex->setVisible(false);
    EditStructAddr = new QLineEdit(this);
    EditStructAddr->setObjectName(QStringLiteral("EditStructAddr"));
    LabelPointIndex = label(this, "LabelPointIndex", "Common Address");
    LabelPointIndex->setEnabled(false);
    EditCommAddr = digitsEdit(this, "EditCommAddr", 8);
    EditCommAddr->setVisible(false);
    EditStructComm = new QLineEdit(this);
    EditStructComm->setObjectName(QStringLiteral("EditStructComm"));
    EditStructComm->setEnabled(false);
    LabelAutomInd = label(this, "LabelAutomInd", "Automation Index");
    EditAutomIndex = digitsEdit(this, "EditAutomIndex", 8);
    IecAddrEdit = new TStructAddrEdit(db, this, EditPointIndex, EditStructAddr);
    CommAddrEdit = new TStructAddrEdit(db, this, EditCommAddr, EditStructComm);
    IecAddrEdit->SetPointKind(iecPointKind);
    CommAddrEdit->SetPointKind(kCommonAddressKind);
    m_identType = cardpoints::PlantIdentificationType(db);
    for (auto [number, structured, binder] :
         {std::tuple{EditPointIndex, EditStructAddr, IecAddrEdit},
          std::tuple{EditCommAddr, EditStructComm, CommAddrEdit}}) {
        connect(number, &QLineEdit::textChanged, this,
                [number = number, structured = structured, binder = binder] {
                    binder->Refresh();
                    structured->setToolTip(number->text());
                });
    }
}

long long CardPointFrame::IecAddressOf(int centre) const
{
    if (!isActive() || m_held.iec[centre].isEmpty())
        return 0;
    return numberOf(m_held.iec[centre]);
}

int CardPointFrame::shownCentre() const
{
    Tframe_dig_diag_treat *t = treatment();
    return t ? t->ShownCentre() : 0;
}

bool CardPointFrame::centreEnabled(int centre) const
{
    Tframe_dig_diag_treat *t = treatment();
    return t && t->IsCentreEnabled(centre);
}

bool CardPointFrame::centreCounts(int centre) const
{
    return m_identType != 2 || centreEnabled(centre);
}

void CardPointFrame::ShowCentre(int centre)
{
    EditPointIndex->setText(m_held.iec[centre]);
    EditCommAddr->setText(m_held.comm[centre]);
    const bool enabled = centreEnabled(centre);
    bool iec = false, common = false;
    switch (m_identType) {
    case 0:
        iec = centre == 0 && enabled;
        break;
    case 1:
        iec = common = centre == 0 && enabled;
        break;
    case 2:
        iec = common = enabled;
        break;
    default:
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(LabelIOA_A), static_cast<QWidget *>(EditPointIndex),
                       static_cast<QWidget *>(EditStructAddr)})
        w->setEnabled(iec);
    for (QWidget *w :
         {static_cast<QWidget *>(LabelPointIndex), static_cast<QWidget *>(EditCommAddr),
          static_cast<QWidget *>(EditStructComm)})
        w->setEnabled(common);
}

void CardPointFrame::StoreCentre(int centre)
{
    m_held.iec[centre] = EditPointIndex->text();
    m_held.comm[centre] = EditCommAddr->text();
    if (centre != 0)
        return;
    // "IOA" and "(CA, IOA)": centre A's address serves every centre.
    for (int c = 1; c < kCentres; ++c) {
        if (m_identType == 1)
            m_held.comm[c] = m_held.comm[0];
        if (m_identType == 0 || m_identType == 1)
            m_held.iec[c] = m_held.iec[0];
    }
}

void CardPointFrame::beginLoad(long long cardId, int offset)
{
    m_protVers = cardpoints::PlantProtocolVersion(m_db);
    m_cardId = cardId;
    m_held = Held{};
    m_held.pointIndex = QString::number(cardpoints::NextPointIndex(m_db) + offset);
}

void CardPointFrame::readCentreRows()
{
    auto st = m_db.prepare(
        "SELECT IEC_ADDR, COMM_ADDR, AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = ?");
    QString autom = QStringLiteral("0");
    for (int c = 0; c < kCentres; ++c) {
        st.reset();
        st.bindAll({GetPointIndex(), c});
        long long iec = 0, comm = 0;
        if (st.step()) {
            iec = st.column(0).toInt();
            comm = st.column(1).toInt();
            if (c == 0)
                autom = QString::number(st.column(2).toInt());
        }
        m_held.iec[c] = m_held.origIec[c] = QString::number(iec);
        m_held.comm[c] = m_held.origComm[c] = QString::number(comm);
    }
    EditAutomIndex->setText(autom);
}

void CardPointFrame::forgetStoredAddresses()
{
    for (int c = 0; c < kCentres; ++c) {
        m_held.origIec[c].clear();
        m_held.origComm[c].clear();
    }
}

void CardPointFrame::proposeAddresses()
{
    for (int c = 0; c < kCentres; ++c) {
        // "IOA" and "(CA, IOA)": one IEC address serves every centre, centre A's.
        if (c > 0 && (m_identType == 0 || m_identType == 1) && emptyOrZero(m_held.iec[c]))
            m_held.iec[c] = m_held.iec[0];
        if (emptyOrZero(m_held.iec[c])) {
            const long long base = std::max(highestStored(c), m_frames.highestHeld(c));
            m_held.iec[c] = QString::number(base + addressStep());
        }
        if (emptyOrZero(m_held.comm[c]))
            m_held.comm[c] =
                QString::number(cardpoints::DefaultCommonAddress(m_db, c, GetPointIndex()));
    }
    if (EditAutomIndex->text().isEmpty())
        EditAutomIndex->setText(QStringLiteral("0"));
}

bool CardPointFrame::validateAddresses()
{
    if (Tframe_dig_diag_treat *t = treatment()) {
        const int shown = t->ShownCentre();
        if (centreEnabled(shown))
            StoreCentre(shown);
        bool anyEnabled = false;
        for (int c = 0; c < kCentres; ++c)
            anyEnabled = anyEnabled || centreEnabled(c);
        if (m_identType == 2 && !anyEnabled && emptyOrZero(EditAutomIndex->text())) {
            ShowErrorMessage(kPointNotWellDefined, this);
            return false;
        }
        for (int c = 0; c < kCentres; ++c) {
            if (!centreCounts(c))
                continue;
            if (m_held.iec[c].isEmpty()) {
                ShowErrorMessage(kIecAddressMissing, this);
                return false;
            }
            long long common = 0;
            if (!toNumber(m_held.comm[c], common)) {
                ShowErrorMessage(kPointNotWellDefined, this);
                return false;
            }
            if (m_held.iec[c] == m_held.origIec[c])
                continue;
            long long address = 0;
            if (!toNumber(m_held.iec[c], address) || address < 1 ||
                address > cardpoints::kMaxIecAddress) {
                ShowErrorMessage(kIecAddressRange, this);
                return false;
            }
            if (!checkIecAddressUnique(address, common, c))
                return false;
        }
    }
    const QString autom = EditAutomIndex->text();
    long long index = 0;
    const bool number = autom.isEmpty() || toNumber(autom, index);
    if (autom != m_held.storedAutom && (!number || index != 0)) {
        if (!number || index < 1 || index > cardpoints::kMaxIecAddress) {
            ShowErrorMessage(kAutomIndexRange, this);
            return false;
        }
        if (m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?", {index})
                .toInt() > 0) {
            ShowErrorMessage(kAutomIndexNotUnique, this);
            return false;
        }
    }
    return true;
}

long long CardPointFrame::iecNumber(int centre) const
{
    return centreCounts(centre) ? numberOf(m_held.iec[centre]) : 0;
}

long long CardPointFrame::commNumber(int centre) const
{
    return centreCounts(centre) ? numberOf(m_held.comm[centre]) : 0;
}

long long CardPointFrame::automNumber() const
{
    return numberOf(EditAutomIndex->text());
}

} // namespace plantforge
