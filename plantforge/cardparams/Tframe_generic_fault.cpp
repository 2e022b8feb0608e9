// A card's diagnostic point: its single point row, the row binding it to the card and fault
// kind, and its six per-centre rows.
#include "plantforge/cardparams/Tframe_generic_fault.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/CardPointRules.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/framework/CentreRows.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kSinglePoint = 1;
constexpr int kSinglePointWithTimeTag = 2;
constexpr int kPointIndexNotUnique = 1006;
constexpr int kIecIndexNotUnique = 24;

} // namespace

Tframe_generic_fault::Tframe_generic_fault(platform::db::Connection &db, CardFrames &frames,
                                           const Fault &fault, QWidget *parent)
    : CardPointFrame(db, frames, kSinglePoint, parent)
{
    setObjectName(QLatin1String(fault.name));
    LabelFaultName = makeNamed<QLabel>(this, "LabelFaultName", QString::fromUtf16(fault.caption));
    LabelFaultName->setMinimumWidth(130);
    RadioButtonNotUsed = makeNamed<QRadioButton>(this, "RadioButtonNotUsed", "Not Used");
    RadioButtonUsed = makeNamed<QRadioButton>(this, "RadioButtonUsed", "Used");
    RadioButtonWtt = makeNamed<QRadioButton>(this, "RadioButtonWtt", "W. Time-Tag");
    RadioButtonNotUsed->setChecked(true);
    RadioButtonUsed->setEnabled(fault.usedAllowed);
    LabelTipoFault = makeNamed<QLabel>(this, "LabelTipoFault", QString::number(fault.kind));
    LabelTipoFault->setVisible(false);
    m_faultType = fault.kind;

    GroupBoxDiag = new QGroupBox(QStringLiteral("Diagnostic Digital Signal"), this);
    GroupBoxDiag->setObjectName(QStringLiteral("GroupBoxDiag"));
    GroupBoxDiag->setVisible(false);
    LabelDescr = makeNamed<QLabel>(GroupBoxDiag, "LabelDescr", QStringLiteral("Description"));
    EditDescr = new QLineEdit(QString::fromUtf16(fault.description), GroupBoxDiag);
    EditDescr->setObjectName(QStringLiteral("EditDescr"));
    EditDescr->setMaxLength(40);
    EditDescr->setMaximumWidth(280);
    LabelGroup = makeNamed<QLabel>(GroupBoxDiag, "LabelGroup", QStringLiteral("Group"));
    EditGroup = new QLineEdit(QStringLiteral("0"), GroupBoxDiag);
    EditGroup->setObjectName(QStringLiteral("EditGroup"));
    EditGroup->setMaxLength(2);
    EditGroup->setFixedWidth(36);
    EditGroup->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditGroup));
    BtnUpGroup = makeSpinButton(GroupBoxDiag, "BtnUpGroup", "+");
    BtnDwGroup = makeSpinButton(GroupBoxDiag, "BtnDwGroup", "-");
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());

    // Three short rows, so that two frames fit side by side on a small screen.
    auto *grid = new QGridLayout(GroupBoxDiag);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(EditDescr, 0, 1, 1, 3);
    auto *group = new QHBoxLayout;
    group->addWidget(EditGroup);
    group->addWidget(BtnUpGroup);
    group->addWidget(BtnDwGroup);
    group->addStretch();
    grid->addWidget(LabelGroup, 1, 0);
    grid->addLayout(group, 1, 1);
    EditStructAddr->setMaximumWidth(110);
    EditStructComm->setMaximumWidth(110);
    EditAutomIndex->setMaximumWidth(110);
    grid->addWidget(LabelIOA_A, 1, 2);
    grid->addWidget(EditStructAddr, 1, 3);
    grid->addWidget(LabelPointIndex, 2, 0);
    grid->addWidget(EditStructComm, 2, 1);
    grid->addWidget(LabelAutomInd, 2, 2);
    grid->addWidget(EditAutomIndex, 2, 3);

    auto *top = new QHBoxLayout;
    top->addWidget(LabelFaultName);
    top->addWidget(RadioButtonNotUsed);
    top->addWidget(RadioButtonUsed);
    top->addWidget(RadioButtonWtt);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(GroupBoxDiag);

    for (QRadioButton *r : {RadioButtonNotUsed, RadioButtonUsed, RadioButtonWtt})
        connect(r, &QRadioButton::clicked, this, &Tframe_generic_fault::RadioButtonNotUsedClick);
    connect(EditDescr, &QLineEdit::textChanged, this, &Tframe_generic_fault::EditIndexChange);
    connect(EditGroup, &QLineEdit::textChanged, this, &Tframe_generic_fault::EditIndexChange);
    frames.faults.push_back(this);
}

void Tframe_generic_fault::SetFaultType(int kind)
{
    m_faultType = kind;
    LabelTipoFault->setText(QString::number(kind));
}

bool Tframe_generic_fault::IsUsed() const
{
    return !RadioButtonNotUsed->isChecked();
}

bool Tframe_generic_fault::IsTimeTagged() const
{
    return RadioButtonWtt->isChecked();
}

Tframe_dig_diag_treat *Tframe_generic_fault::treatment() const
{
    return m_frames.treat;
}

void Tframe_generic_fault::EditIndexChange()
{
    if (m_loading)
        return;
    m_modified = true;
    if (OnChange)
        OnChange();
}

void Tframe_generic_fault::ChooseNotUsed()
{
    RadioButtonNotUsed->setChecked(true);
    RadioButtonNotUsedClick();
}

void Tframe_generic_fault::RadioButtonNotUsedClick()
{
    if (OnChange && !m_loading)
        OnChange();
    if (!IsUsed()) {
        GroupBoxDiag->setVisible(false);
    } else {
        IecAddrEdit->SetPointKind(IsTimeTagged() ? kSinglePointWithTimeTag : kSinglePoint);
        GroupBoxDiag->setVisible(true);
        proposeAddresses();
    }
    if (!m_loading)
        m_modified = true;
    if (Tframe_dig_diag_treat *t = m_frames.treat)
        t->SetTabsVisible(m_frames.anyFaultUsed());
    ShowCentre(shownCentre());
}

long long Tframe_generic_fault::highestStored(int centre)
{
    const bool wtt = IsTimeTagged();
    return cardpoints::HighestStoredAddress(m_db, centre, m_protVers, "SINGLEPOINTINFORMATION",
                                            "INDICESPI", wtt, wtt);
}

void Tframe_generic_fault::LoadPoint(long long cardId, int offset)
{
    m_loading = true;
    beginLoad(cardId, offset);
    auto st = m_db.prepare(
        "SELECT P.ID, P.INDICESPI, P.WTT, P.GRUPPO, P.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS "
        "P, DIGITALEDIAGNOSTICA AS D WHERE P.ID = D.INDICESPI AND D.ID_SCHEDA = ? AND "
        "D.TIPOGUASTO = ? ORDER BY P.INDICESPI");
    st.bindAll({cardId, m_faultType});
    if (st.step()) {
        m_held.pointIndex = QString::number(st.column(1).toInt());
        m_held.pointId = st.column(0).toInt();
        readCentreRows();
        (st.column(2).toBool() ? RadioButtonWtt : RadioButtonUsed)->setChecked(true);
        RadioButtonNotUsedClick();
        EditDescr->setText(QString::fromStdString(st.column(4).toText()));
        GroupRange->SetValue(static_cast<int>(st.column(3).toInt()));
    }
    m_held.storedAutom = EditAutomIndex->text();
    ShowCentre(shownCentre());
    m_modified = false;
    m_loading = false;
}

bool Tframe_generic_fault::Validate()
{
    if (!IsUsed())
        return true;
    return validateAddresses();
}

bool Tframe_generic_fault::checkIecAddressUnique(long long address, long long common, int centre)
{
    if (m_protVers == 2) {
        if (m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? "
                        "AND COMM_ADDR = ?",
                        {centre, address, common})
                .toInt() > 0) {
            ShowErrorMessage(kPointIndexNotUnique, this);
            return false;
        }
    } else if (m_db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION AS P, IEC_ADDR_LIST AS L "
                           "WHERE P.INDICESPI = L.ID_PT AND L.IEC_ADDR = ? AND L.COMM_ADDR = ? "
                           "AND L.CENTRO = ? AND P.WTT = ?",
                           {address, common, centre, IsTimeTagged()})
                   .toInt() > 0) {
        ShowErrorMessage(kPointIndexNotUnique, this);
        return false;
    }
    for (const Tframe_generic_fault *other : m_frames.faults) {
        if (other != this && other->IecAddressOf(centre) == IecAddressOf(centre)) {
            ShowErrorMessage(kIecIndexNotUnique, this);
            return false;
        }
    }
    return true;
}

int Tframe_generic_fault::pointIecType() const
{
    // The point kind of the address: a plain single point or one with a time tag.
    if (m_protVers == 2)
        return 0;
    return IsTimeTagged() ? kSinglePointWithTimeTag : kSinglePoint;
}

void Tframe_generic_fault::Save()
{
    const long long index = GetPointIndex();
    CentreRows rows;
    if (IsUsed()) {
        for (int c = 0; c < kCentres; ++c) {
            const bool had = !m_held.origIec[c].isEmpty(), has = !m_held.iec[c].isEmpty();
            if (!had && has)
                rows.Insert(index, c,
                            {{"IEC_ADDR", iecNumber(c)},
                             {"COMM_ADDR", commNumber(c)},
                             {"TIPO_PT", pointIecType()},
                             {"AUTOM_INDX", automNumber()}});
            else if (had && has)
                rows.Update(index, c,
                            {{"IEC_ADDR", iecNumber(c)},
                             {"COMM_ADDR", commNumber(c)},
                             {"AUTOM_INDX", automNumber()}});
            else if (had && !has)
                rows.Remove(index, c);
        }
        rows.Write(m_db);
    }
    for (int c = 0; c < kCentres; ++c) {
        m_held.origIec[c] = m_held.iec[c];
        m_held.origComm[c] = m_held.comm[c];
    }
    m_held.storedAutom = EditAutomIndex->text();
    const platform::db::Value group =
        GroupRange->GetValue(false) == 0 ? platform::db::Value() : GroupRange->GetValue(false);
    const std::string description = EditDescr->text().toStdString();
    if (m_held.pointId != 0 && !IsUsed()) {
        m_db.execute("DELETE FROM SINGLEPOINTINFORMATION WHERE ID = ?", {m_held.pointId});
        rows.RemovePoint(index);
        rows.Write(m_db);
        // The binding row goes with its point: left behind it would name a point that is gone.
        m_db.execute("DELETE FROM DIGITALEDIAGNOSTICA WHERE INDICESPI = ?", {m_held.pointId});
        m_held.pointId = 0;
        // A point chosen again later is a new point with fresh addresses.
        for (int c = 0; c < kCentres; ++c)
            m_held.iec[c].clear(), m_held.origIec[c].clear();
    } else if (m_held.pointId != 0) {
        m_db.execute("UPDATE SINGLEPOINTINFORMATION SET INDICESPI = ?, WTT = ?, GRUPPO = ?, "
                     "DESCRIZIONE = ? WHERE ID = ?",
                     {index, IsTimeTagged(), group, description, m_held.pointId});
    } else if (IsUsed()) {
        m_db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, GRUPPO, DESCRIZIONE, "
                     "TIPOPUNTO) VALUES (?, ?, ?, ?, 1)",
                     {index, IsTimeTagged(), group, description});
        m_held.pointId = m_db.lastInsertId();
        m_db.execute(
            "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES (?, ?, ?)",
            {m_held.pointId, m_cardId, m_faultType});
    }
    m_modified = false;
}

} // namespace plantforge
