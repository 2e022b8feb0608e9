// A card's service command: one SINGLECOMMAND row and one IEC_ADDR_LIST row per centre; the
// owning form links it to the card.
#include "plantforge/cardparams/TFrameServiceTc.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/CardPointRules.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/framework/CentreRows.h"
#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kSingleCommand = 13;
constexpr int kPointIndexNotUnique = 1006;
constexpr int kIecIndexNotUnique = 24;

} // namespace

TFrameServiceTc::TFrameServiceTc(platform::db::Connection &db, CardFrames &frames, const char *name,
                                 const QString &caption, QWidget *parent)
    : CardPointFrame(db, frames, kSingleCommand, parent)
{
    setObjectName(QLatin1String(name));
    CB_TC = new QCheckBox(caption, this);
    CB_TC->setObjectName(QStringLiteral("CB_TC"));
    GroupBoxDiag = new QGroupBox(this);
    GroupBoxDiag->setObjectName(QStringLiteral("GroupBoxDiag"));
    GroupBoxDiag->setVisible(false);
    LabelDescr = makeNamed<QLabel>(GroupBoxDiag, "LabelDescr", "Description");
    EditDescr = new QLineEdit(GroupBoxDiag);
    EditDescr->setObjectName(QStringLiteral("EditDescr"));
    EditDescr->setMaxLength(40);
    EditDescr->setMaximumWidth(280);
    LabelGroup = makeNamed<QLabel>(GroupBoxDiag, "LabelGroup", "Zone");
    EditGroup = new QLineEdit(QStringLiteral("0"), GroupBoxDiag);
    EditGroup->setObjectName(QStringLiteral("EditGroup"));
    EditGroup->setMaxLength(2);
    EditGroup->setFixedWidth(36);
    BtnUpGroup = makeSpinButton(GroupBoxDiag, "BtnUpGroup", "+");
    BtnDwGroup = makeSpinButton(GroupBoxDiag, "BtnDwGroup", "-");
    GroupRange =
        new TGestRange(EditGroup, BtnUpGroup, BtnDwGroup, 0, 16, 1, 1, 0, QString(), QString());
    LabelModality = makeNamed<QLabel>(GroupBoxDiag, "LabelModality", "Modality");
    CBModality = new QComboBox(GroupBoxDiag);
    CBModality->setObjectName(QStringLiteral("CBModality"));
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});

    auto *grid = new QGridLayout(GroupBoxDiag);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->addWidget(LabelDescr, 0, 0);
    grid->addWidget(EditDescr, 0, 1, 1, 3);
    auto *zone = new QHBoxLayout;
    zone->addWidget(EditGroup);
    zone->addWidget(BtnUpGroup);
    zone->addWidget(BtnDwGroup);
    zone->addStretch();
    grid->addWidget(LabelGroup, 1, 0);
    grid->addLayout(zone, 1, 1);
    grid->addWidget(LabelModality, 1, 2);
    grid->addWidget(CBModality, 1, 3);
    EditStructAddr->setMaximumWidth(110);
    EditStructComm->setMaximumWidth(110);
    EditAutomIndex->setMaximumWidth(90);
    grid->addWidget(LabelIOA_A, 2, 0);
    grid->addWidget(EditStructAddr, 2, 1);
    grid->addWidget(LabelPointIndex, 2, 2);
    grid->addWidget(EditStructComm, 2, 3);
    grid->addWidget(LabelAutomInd, 3, 0);
    grid->addWidget(EditAutomIndex, 3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(CB_TC);
    layout->addWidget(GroupBoxDiag);
    connect(CB_TC, &QCheckBox::clicked, this, &TFrameServiceTc::CB_TCClick);
    frames.services.push_back(this);
}

bool TFrameServiceTc::IsChecked() const
{
    return CB_TC->isChecked();
}

Tframe_dig_diag_treat *TFrameServiceTc::treatment() const
{
    return m_frames.treatTc;
}

void TFrameServiceTc::LoadCommand(long long cardId, int offset, const char *paramTable,
                                  const char *linkColumn)
{
    beginLoad(cardId, offset);
    CB_TC->setChecked(false);
    CBModality->setCurrentIndex(0);
    const std::string sql = std::string("SELECT ID, INDICESC, WTT, ZONA, MODALITA, DESCRIZIONE "
                                        "FROM SINGLECOMMAND WHERE ID = (SELECT ") +
                            linkColumn + " FROM " + paramTable + " WHERE ID_SCHEDA = ?)";
    auto st = m_db.prepare(sql);
    st.bindAll({cardId});
    if (st.step()) {
        m_held.pointIndex = QString::number(st.column(1).toInt());
        m_held.pointId = st.column(0).toInt();
        EditDescr->setText(QString::fromStdString(st.column(5).toText()));
        CBModality->setCurrentIndex(static_cast<int>(st.column(4).toInt()));
        GroupRange->SetValue(static_cast<int>(st.column(3).toInt()));
        readCentreRows();
        CB_TC->setChecked(true);
        CB_TCClick();
    }
    m_held.storedAutom = EditAutomIndex->text();
    ShowCentre(shownCentre());
}

void TFrameServiceTc::CB_TCClick()
{
    const bool on = IsChecked();
    GroupBoxDiag->setVisible(on);
    if (Tframe_dig_diag_treat *t = m_frames.treatTc) {
        bool any = false;
        for (const TFrameServiceTc *s : m_frames.services)
            any = any || s->IsChecked();
        t->SetTabsVisible(any);
    }
    if (on) {
        proposeAddresses();
    } else {
        for (int c = 0; c < kCentres; ++c)
            m_held.iec[c].clear();
    }
    ShowCentre(shownCentre());
}

long long TFrameServiceTc::highestStored(int centre)
{
    return cardpoints::HighestStoredAddress(m_db, centre, m_protVers, "SINGLECOMMAND", "INDICESC",
                                            false, false);
}

bool TFrameServiceTc::Validate()
{
    if (!IsChecked())
        return true;
    return validateAddresses();
}

bool TFrameServiceTc::checkIecAddressUnique(long long address, long long common, int centre)
{
    long long clashes = 0;
    if (m_protVers == 2)
        clashes = m_db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, QUERY_INDICI_IEC AS Q "
                              "WHERE L.ID_PT = Q.INDICE_IEC AND L.CENTRO = ? AND L.COMM_ADDR = ? "
                              "AND L.IEC_ADDR = ?",
                              {centre, common, address})
                      .toInt();
    if (clashes > 0) {
        ShowErrorMessage(kIecIndexNotUnique, this);
        return false;
    }
    if (m_protVers != 2 &&
        m_db.scalar("SELECT COUNT(*) FROM SINGLECOMMAND AS P, IEC_ADDR_LIST AS L WHERE "
                    "P.INDICESC = L.ID_PT AND L.IEC_ADDR = ? AND L.COMM_ADDR = ? AND L.CENTRO = ? "
                    "AND P.WTT = ?",
                    {address, common, centre, false})
                .toInt() > 0) {
        ShowErrorMessage(kPointIndexNotUnique, this);
        return false;
    }
    for (const TFrameServiceTc *other : m_frames.services) {
        if (other != this && other->IecAddressOf(centre) == IecAddressOf(centre)) {
            ShowErrorMessage(kIecIndexNotUnique, this);
            return false;
        }
    }
    return true;
}

int TFrameServiceTc::pointIecType() const
{
    return m_protVers == 1 ? kSingleCommand : 0;
}

void TFrameServiceTc::Save()
{
    const long long index = GetPointIndex();
    const platform::db::Value zone =
        GroupRange->GetValue(false) == 0 ? platform::db::Value() : GroupRange->GetValue(false);
    const std::string description = EditDescr->text().toStdString();
    const int modality = std::max(0, CBModality->currentIndex());
    CentreRows rows;
    if (m_held.pointId != 0 && !IsChecked()) {
        rows.RemovePoint(index);
        rows.Write(m_db);
        m_db.execute("DELETE FROM SINGLECOMMAND WHERE ID = ?", {m_held.pointId});
        m_held.pointId = 0;
    } else if (m_held.pointId != 0) {
        for (int c = 0; c < kCentres; ++c)
            rows.Update(index, c,
                        {{"IEC_ADDR", iecNumber(c)},
                         {"COMM_ADDR", commNumber(c)},
                         {"AUTOM_INDX", automNumber()}});
        rows.Write(m_db);
        m_db.execute("UPDATE SINGLECOMMAND SET INDICESC = ?, WTT = False, Zona = ?, MODALITA = ?, "
                     "DESCRIZIONE = ? WHERE ID = ?",
                     {index, zone, modality, description, m_held.pointId});
    } else if (IsChecked()) {
        // The command's row first, then its per-centre rows.
        m_db.execute("INSERT INTO SINGLECOMMAND (INDICESC, WTT, ZONA, MODALITA, DESCRIZIONE, "
                     "TIPOPUNTO) VALUES (?, False, ?, ?, ?, 1)",
                     {index, zone, modality, description});
        m_held.pointId = m_db.lastInsertId();
        for (int c = 0; c < kCentres; ++c)
            rows.Insert(index, c,
                        {{"IEC_ADDR", iecNumber(c)},
                         {"COMM_ADDR", commNumber(c)},
                         {"TIPO_PT", pointIecType()},
                         {"AUTOM_INDX", automNumber()}});
        rows.Write(m_db);
    }
    for (int c = 0; c < kCentres; ++c) {
        m_held.origIec[c] = m_held.iec[c];
        m_held.origComm[c] = m_held.comm[c];
    }
    m_held.storedAutom = EditAutomIndex->text();
}

} // namespace plantforge
