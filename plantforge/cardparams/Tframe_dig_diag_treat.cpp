// The shared treatment of a card's diagnostic points or service commands, on the framework's
// per-centre panel without its address rows (each point frame holds its own addresses).
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plantforge/cardparams/Tframe_generic_fault.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace plantforge {

namespace {

// The file-transfer signals of a card, and everything else: a form saves only its own class.
const char *classCondition(bool fileTransferOnly)
{
    return fileTransferOnly ? " AND D.TIPOGUASTO > 500 AND D.TIPOGUASTO < 1000"
                            : " AND (D.TIPOGUASTO <= 500 OR D.TIPOGUASTO >= 1000)";
}

} // namespace

Tframe_dig_diag_treat::Tframe_dig_diag_treat(platform::db::Connection &db, CardFrames &frames,
                                             const char *name, bool forCommands, QWidget *parent)
    : QWidget(parent), m_db(db), m_frames(frames), m_forCommands(forCommands)
{
    setObjectName(QLatin1String(name));
    m_panel = new TCentrePanel(
        db, forCommands ? TCentrePanel::Treatment::Command : TCentrePanel::Treatment::Signal, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_panel);
    // The addresses belong to the point frames, not to the shared treatment.
    for (const char *address : {"LabelIOA_A", "LabelPointIndexA", "EditStructAddr",
                                "EditStructComm", "EditPointIndex", "EditCommAddr"})
        if (auto *w = m_panel->findChild<QWidget *>(QLatin1String(address)))
            w->setVisible(false);
    m_panel->CentreTreatment()->setText(QStringLiteral("Cent. st. A"));
    if (auto *spont = m_panel->findChild<QCheckBox *>(QStringLiteral("CBSpont")))
        spont->setText(QStringLiteral("Spont."));
    m_panel->SetDatasetChoice(forCommands ? TCentrePanel::DatasetChoice::None
                                          : TCentrePanel::DatasetChoice::BufferedOrPriority);
    // This frame's own caption of the priority choice, unlike the point editors' "W.".
    if (auto *priority = m_panel->findChild<QRadioButton *>(QStringLiteral("RBUnBuff")))
        priority->setText(QStringLiteral("Buffered w. Prio."));
    m_panel->SetEmptyDataset(TCentrePanel::EmptyDataset::FirstBuffered);
    m_panel->SetKindRefillsIndexList(true);
    m_panel->SetEditable(true);
    m_panel->Tabs()->setVisible(false);
    m_panel->OnCentreShown = [this](int c) { showCentreOnFrames(c); };
    m_panel->OnCentreStored = [this](int c) { storeCentreOfFrames(c); };
    // The address edits of the frames follow the shown centre's enable state.
    m_panel->OnTreatmentChanged = [this] { showCentreOnFrames(m_panel->ShownCentre()); };
    m_panel->OnChanged = [this] {
        m_modified = true;
        if (OnChange)
            OnChange();
    };
    (forCommands ? frames.treatTc : frames.treat) = this;
}

int Tframe_dig_diag_treat::ShownCentre() const
{
    return m_panel->ShownCentre();
}

void Tframe_dig_diag_treat::SetTabsVisible(bool visible)
{
    m_panel->Tabs()->setVisible(visible);
}

bool Tframe_dig_diag_treat::IsCentreEnabled(int centre) const
{
    if (centre == m_panel->ShownCentre())
        return m_panel->CentreTreatment()->isChecked();
    return m_panel->CentresShown()[static_cast<std::size_t>(centre)].treat > 0;
}

void Tframe_dig_diag_treat::showCentreOnFrames(int centre)
{
    if (m_forCommands) {
        for (TFrameServiceTc *s : m_frames.services)
            s->ShowCentre(centre);
    } else {
        for (Tframe_generic_fault *f : m_frames.faults)
            f->ShowCentre(centre);
    }
}

void Tframe_dig_diag_treat::storeCentreOfFrames(int centre)
{
    if (m_forCommands) {
        for (TFrameServiceTc *s : m_frames.services)
            s->StoreCentre(centre);
    } else {
        for (Tframe_generic_fault *f : m_frames.faults)
            f->StoreCentre(centre);
    }
}

void Tframe_dig_diag_treat::load(long long pointIndex, bool)
{
    TCentrePanel::Centres centres{};
    if (!m_forCommands) {
        // Every centre starts on the first buffered dataset, not only the one shown first:
        // a new point is saved with it on all six centres.
        const int firstBuffered = static_cast<int>(
            m_db.scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1", {}).toInt());
        for (TCentrePanel::Centre &centre : centres)
            centre.datasetId = firstBuffered;
    }
    if (pointIndex > 0) {
        auto st = m_db.prepare("SELECT CENTRO, TREAT, DATASET_ID FROM IEC_ADDR_LIST WHERE ID_PT = "
                               "? ORDER BY CENTRO");
        st.bindAll({pointIndex});
        while (st.step()) {
            const long long c = st.column(0).toInt();
            if (c < 0 || c >= static_cast<long long>(centres.size()))
                continue;
            const long long treat = st.column(1).toInt();
            // A stored code reads as its boxes: enabled, with event, with spontaneous.
            TCentrePanel::Centre &centre = centres[static_cast<std::size_t>(c)];
            centre.treat = m_forCommands ? (treat > 0 ? 1 : 0)
                                         : (treat > 4   ? 5
                                            : treat > 1 ? 2
                                            : treat > 0 ? 1
                                                        : 0);
            centre.datasetId = static_cast<int>(st.column(2).toInt());
        }
    }
    {
        const QSignalBlocker quiet(m_panel->Tabs());
        m_panel->Tabs()->setCurrentIndex(0);
    }
    m_panel->SetCentres(centres);
    m_modified = false;
}

void Tframe_dig_diag_treat::LoadCard(long long cardId, bool fileTransferOnly)
{
    m_cardId = cardId;
    m_fileTransferOnly = fileTransferOnly;
    const std::string sql = std::string("SELECT P.INDICESPI, P.TrattStampaLocale, "
                                        "P.TrattLogLocale FROM SINGLEPOINTINFORMATION AS P, "
                                        "DIGITALEDIAGNOSTICA AS D WHERE P.ID = D.INDICESPI AND "
                                        "D.ID_SCHEDA = ?") +
                            classCondition(fileTransferOnly) + " ORDER BY P.INDICESPI LIMIT 1";
    auto st = m_db.prepare(sql);
    st.bindAll({cardId});
    long long representative = 0;
    if (st.step()) {
        representative = st.column(0).toInt();
        const QSignalBlocker q0(m_panel->LocalPrint()), q1(m_panel->LocalLog());
        m_panel->LocalPrint()->setChecked(st.column(1).toBool());
        m_panel->LocalLog()->setChecked(st.column(2).toBool());
    }
    load(representative, false);
}

void Tframe_dig_diag_treat::LoadCommand(long long commandId)
{
    m_cardId = 0;
    long long index = 0;
    auto st = m_db.prepare(
        "SELECT INDICESC, TrattStampaLocale, TrattLogLocale FROM SINGLECOMMAND WHERE ID = ?");
    st.bindAll({commandId});
    if (st.step()) {
        index = st.column(0).toInt();
        const QSignalBlocker q0(m_panel->LocalPrint()), q1(m_panel->LocalLog());
        m_panel->LocalPrint()->setChecked(st.column(1).toBool());
        m_panel->LocalLog()->setChecked(st.column(2).toBool());
    }
    load(index, true);
}

void Tframe_dig_diag_treat::writeCentres(long long pointIndex)
{
    const TCentrePanel::Centres &centres = m_panel->StoreShownCentre();
    CentreRows rows;
    for (std::size_t c = 0; c < centres.size(); ++c)
        rows.Update(pointIndex, static_cast<int>(c),
                    {{"TREAT", centres[c].treat},
                     {"DATASET_ID", m_forCommands ? 0 : centres[c].datasetId}});
    rows.Write(m_db);
}

void Tframe_dig_diag_treat::SaveCard()
{
    const std::string points = std::string("SELECT P.INDICESPI FROM SINGLEPOINTINFORMATION AS P, "
                                           "DIGITALEDIAGNOSTICA AS D WHERE P.ID = D.INDICESPI AND "
                                           "D.ID_SCHEDA = ?") +
                               classCondition(m_fileTransferOnly) + " ORDER BY P.INDICESPI";
    const std::string print =
        std::string("UPDATE SINGLEPOINTINFORMATION SET TrattStampaLocale = ?, TrattLogLocale = ? "
                    "WHERE ID IN (SELECT D.INDICESPI FROM DIGITALEDIAGNOSTICA AS D WHERE "
                    "D.ID_SCHEDA = ?") +
        classCondition(m_fileTransferOnly) + ")";
    m_db.execute(print,
                 {m_panel->LocalPrint()->isChecked(), m_panel->LocalLog()->isChecked(), m_cardId});
    std::vector<long long> indexes;
    {
        auto st = m_db.prepare(points);
        st.bindAll({m_cardId});
        while (st.step())
            indexes.push_back(st.column(0).toInt());
    }
    for (long long index : indexes)
        writeCentres(index);
    m_modified = false;
}

void Tframe_dig_diag_treat::SaveCommand(long long commandIndex)
{
    writeCentres(commandIndex);
    m_db.execute(
        "UPDATE SINGLECOMMAND SET TrattStampaLocale = ?, TrattLogLocale = ? WHERE "
        "INDICESC = ?",
        {m_panel->LocalPrint()->isChecked(), m_panel->LocalLog()->isChecked(), commandIndex});
    m_modified = false;
}

} // namespace plantforge
