// The shared treatment of a card's diagnostic points or service commands.
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plantforge/cardparams/Tframe_generic_fault.h"
#include "plantforge/core/SessionValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

namespace plantforge {

namespace {

// The file-transfer signals of a card, and everything else: a form saves only its own class.
const char *classCondition(bool fileTransferOnly)
{
    return fileTransferOnly ? " AND D.TIPOGUASTO > 500 AND D.TIPOGUASTO < 1000"
                            : " AND (D.TIPOGUASTO <= 500 OR D.TIPOGUASTO >= 1000)";
}

QCheckBox *check(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

bool bit(int set, int n)
{
    return (set >> n) & 1;
}

void setBit(int &set, int n, bool on)
{
    set = on ? set | (1 << n) : set & ~(1 << n);
}

// Sets a box while the frame fills itself: its click handler is not a change of the engineer.
class Loading
{
public:
    explicit Loading(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~Loading() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

Tframe_dig_diag_treat::Tframe_dig_diag_treat(platform::db::Connection &db, CardFrames &frames,
                                             const char *name, bool forCommands, QWidget *parent)
    : QWidget(parent), m_db(db), m_frames(frames), m_forCommands(forCommands)
{
    setObjectName(QLatin1String(name));
    TabControlTreat = new QTabBar(this);
    TabControlTreat->setObjectName(QStringLiteral("TabControlTreat"));
    TabControlTreat->addTab(QStringLiteral("Center A"));
    for (int c = 1; c < CentreSlotCount(); ++c)
        TabControlTreat->addTab(QString(QChar(u'A' + c)));
    TabControlTreat->setVisible(false);
    BevelSetDset = new QFrame(this);
    BevelSetDset->setObjectName(QStringLiteral("BevelSetDset"));
    BevelSetDset->setFrameShape(QFrame::StyledPanel);
    LabelDset = new QLabel(forCommands ? QStringLiteral("TC") : QStringLiteral("Dataset:"),
                           BevelSetDset);
    LabelDset->setObjectName(QStringLiteral("LabelDset"));
    RBBuff = new QRadioButton(QStringLiteral("Buffered"), BevelSetDset);
    RBBuff->setObjectName(QStringLiteral("RBBuff"));
    RBBuff->setChecked(true);
    RBUnBuff = new QRadioButton(QStringLiteral("Buffered w. Prio."), BevelSetDset);
    RBUnBuff->setObjectName(QStringLiteral("RBUnBuff"));
    LabelDataSet = new QLabel(QStringLiteral("Index"), BevelSetDset);
    LabelDataSet->setObjectName(QStringLiteral("LabelDataSet"));
    CBDataSetIndx = new QComboBox(BevelSetDset);
    CBDataSetIndx->setObjectName(QStringLiteral("CBDataSetIndx"));
    CBCent = check(this, "CBCent", "Cent. st. A");
    CBEvent = check(this, "CBEvent", "Event");
    CBSpont = check(this, "CBSpont", "Spont.");
    CBEvent->setVisible(false);
    CBSpont->setVisible(false);
    CBLocLog = check(this, "CBLocLog", "Local Log.");
    CBLocPrint = check(this, "CBLocPrint", "Local Print");

    auto *dataset = new QHBoxLayout(BevelSetDset);
    dataset->setContentsMargins(4, 2, 4, 2);
    dataset->addWidget(LabelDset);
    dataset->addWidget(RBBuff);
    dataset->addWidget(RBUnBuff);
    dataset->addWidget(LabelDataSet);
    dataset->addWidget(CBDataSetIndx);
    auto *centre = new QHBoxLayout;
    centre->addWidget(CBCent);
    centre->addWidget(CBEvent);
    centre->addWidget(CBSpont);
    centre->addStretch();
    auto *local = new QHBoxLayout;
    local->addWidget(CBLocLog);
    local->addWidget(CBLocPrint);
    local->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(TabControlTreat);
    layout->addLayout(centre);
    layout->addWidget(BevelSetDset);
    layout->addLayout(local);
    // The commands' frame has no dataset choice, and so no event box either.
    if (forCommands) {
        BevelSetDset->setVisible(false);
        LabelDset->setVisible(false);
    }

    connect(TabControlTreat, &QTabBar::currentChanged, this,
            &Tframe_dig_diag_treat::TabControlTreatChange);
    for (QCheckBox *b : {CBCent, CBEvent, CBSpont, CBLocLog, CBLocPrint})
        connect(b, &QCheckBox::toggled, this, &Tframe_dig_diag_treat::CBCentClick);
    connect(RBBuff, &QRadioButton::clicked, this, &Tframe_dig_diag_treat::RBBuffClick);
    connect(RBUnBuff, &QRadioButton::clicked, this, &Tframe_dig_diag_treat::RBBuffClick);
    connect(CBDataSetIndx, &QComboBox::activated, this, &Tframe_dig_diag_treat::changed);
    (forCommands ? frames.treatTc : frames.treat) = this;
    FillDatasetList(true);
}

void Tframe_dig_diag_treat::SetTabsVisible(bool visible)
{
    TabControlTreat->setVisible(visible);
}

void Tframe_dig_diag_treat::changed()
{
    if (!m_loading && OnChange)
        OnChange();
}

void Tframe_dig_diag_treat::readTreatment(long long pointIndex)
{
    auto st = m_db.prepare(
        "SELECT CENTRO, TREAT, DATASET_ID FROM IEC_ADDR_LIST WHERE ID_PT = ? ORDER BY CENTRO");
    st.bindAll({pointIndex});
    while (st.step()) {
        const int c = static_cast<int>(st.column(0).toInt());
        if (c < 0 || c >= kCentres)
            continue;
        const long long treat = st.column(1).toInt();
        m_datasetIds[c] = QString::number(st.column(2).toInt());
        setBit(m_enabled, c, treat > 0);
        setBit(m_event, c, treat > 1);
        setBit(m_spont, c, treat > 4);
    }
}

void Tframe_dig_diag_treat::LoadCard(long long cardId, bool fileTransferOnly)
{
    Loading loading(m_loading);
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
        CBLocPrint->setChecked(st.column(1).toBool());
        CBLocLog->setChecked(st.column(2).toBool());
    }
    m_enabled = m_event = m_spont = 0;
    const auto first = m_db.scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 ORDER BY rowid");
    m_datasetIds.fill(QString::number(first.isNull() ? 0 : first.toInt()));
    if (representative != 0)
        readTreatment(representative);
    m_shown = 0;
    TabControlTreat->setCurrentIndex(0);
    TabControlTreatChange(0);
    m_modified = false;
}

void Tframe_dig_diag_treat::LoadCommand(long long commandId)
{
    Loading loading(m_loading);
    m_cardId = 0;
    long long index = 0;
    auto st = m_db.prepare(
        "SELECT INDICESC, TrattStampaLocale, TrattLogLocale FROM SINGLECOMMAND WHERE ID = ?");
    st.bindAll({commandId});
    if (st.step()) {
        index = st.column(0).toInt();
        CBLocPrint->setChecked(st.column(1).toBool());
        CBLocLog->setChecked(st.column(2).toBool());
    }
    m_enabled = m_event = m_spont = 0;
    m_datasetIds.fill(QStringLiteral("0"));
    if (index > 0)
        readTreatment(index);
    m_shown = 0;
    TabControlTreat->setCurrentIndex(0);
    TabControlTreatChange(0);
    m_modified = false;
}

int Tframe_dig_diag_treat::treatOf(int centre) const
{
    if (!bit(m_enabled, centre))
        return 0;
    if (m_forCommands)
        return 1;
    if (bit(m_spont, centre) && bit(m_event, centre))
        return 5;
    return bit(m_event, centre) ? 2 : 1;
}

void Tframe_dig_diag_treat::SaveCard()
{
    TabControlTreatChanging();
    const std::string points = std::string("SELECT P.INDICESPI FROM SINGLEPOINTINFORMATION AS P, "
                                           "DIGITALEDIAGNOSTICA AS D WHERE P.ID = D.INDICESPI AND "
                                           "D.ID_SCHEDA = ?") +
                               classCondition(m_fileTransferOnly) + " ORDER BY P.INDICESPI";
    const std::string print =
        std::string("UPDATE SINGLEPOINTINFORMATION SET TrattStampaLocale = ?, TrattLogLocale = ? "
                    "WHERE ID IN (SELECT D.INDICESPI FROM DIGITALEDIAGNOSTICA AS D WHERE "
                    "D.ID_SCHEDA = ?") +
        classCondition(m_fileTransferOnly) + ")";
    m_db.execute(print, {CBLocPrint->isChecked(), CBLocLog->isChecked(), m_cardId});
    std::vector<long long> indexes;
    {
        auto st = m_db.prepare(points);
        st.bindAll({m_cardId});
        while (st.step())
            indexes.push_back(st.column(0).toInt());
    }
    auto update = m_db.prepare(
        "UPDATE IEC_ADDR_LIST SET TREAT = ?, DATASET_ID = ? WHERE ID_PT = ? AND CENTRO = ?");
    for (long long index : indexes) {
        for (int c = 0; c < kCentres; ++c) {
            update.reset();
            update.bindAll({treatOf(c), m_datasetIds[c].toLongLong(), index, c});
            update.step();
        }
    }
    m_modified = false;
}

void Tframe_dig_diag_treat::SaveCommand(long long commandIndex)
{
    TabControlTreatChanging();
    auto update = m_db.prepare(
        "UPDATE IEC_ADDR_LIST SET TREAT = ?, DATASET_ID = ? WHERE ID_PT = ? AND CENTRO = ?");
    for (int c = 0; c < kCentres; ++c) {
        update.reset();
        update.bindAll({treatOf(c), m_datasetIds[c].toLongLong(), commandIndex, c});
        update.step();
    }
    m_db.execute("UPDATE SINGLECOMMAND SET TrattStampaLocale = ?, TrattLogLocale = ? WHERE "
                 "INDICESC = ?",
                 {CBLocPrint->isChecked(), CBLocLog->isChecked(), commandIndex});
    m_modified = false;
}

bool Tframe_dig_diag_treat::IsCentreEnabled(int centre) const
{
    return centre == m_shown ? CBCent->isChecked() : bit(m_enabled, centre);
}

void Tframe_dig_diag_treat::TabControlTreatChanging()
{
    const int c = m_shown;
    setBit(m_enabled, c, CBCent->isChecked());
    setBit(m_event, c, CBCent->isChecked() && CBEvent->isChecked());
    setBit(m_spont, c, CBCent->isChecked() && CBEvent->isChecked() && CBSpont->isChecked());
    {
        Loading loading(m_loading);
        CBCent->setChecked(bit(m_enabled, c));
        CBEvent->setChecked(bit(m_event, c));
        CBSpont->setChecked(bit(m_spont, c));
    }
    if (m_forCommands) {
        for (TFrameServiceTc *s : m_frames.services)
            s->StoreCentre(c);
    } else {
        for (Tframe_generic_fault *f : m_frames.faults)
            f->StoreCentre(c);
    }
    if (!m_forCommands)
        m_datasetIds[c] = SelectedDatasetId();
}

void Tframe_dig_diag_treat::TabControlTreatChange(int index)
{
    if (index < 0)
        return;
    // Leaving a centre stores it first; a load shows the new one without storing.
    if (!m_loading && index != m_shown)
        TabControlTreatChanging();
    Loading loading(m_loading);
    m_shown = index;
    CBCent->setChecked(bit(m_enabled, index));
    CBEvent->setChecked(bit(m_event, index));
    CBSpont->setChecked(bit(m_spont, index));
    updateBoxVisibility();
    showCentreOnFrames();
    ShowDataset(m_datasetIds[index]);
}

void Tframe_dig_diag_treat::showCentreOnFrames()
{
    if (m_forCommands) {
        for (TFrameServiceTc *s : m_frames.services)
            s->ShowCentre(m_shown);
    } else {
        for (Tframe_generic_fault *f : m_frames.faults)
            f->ShowCentre(m_shown);
    }
}

void Tframe_dig_diag_treat::updateBoxVisibility()
{
    const bool datasets = !m_forCommands;
    CBEvent->setVisible(CBCent->isChecked() && datasets);
    CBSpont->setVisible(CBCent->isChecked() && CBEvent->isChecked() && datasets &&
                        bit(SessionValues::centreMask(), m_shown));
}

void Tframe_dig_diag_treat::CBCentClick()
{
    if (!m_loading)
        m_modified = true;
    updateBoxVisibility();
    showCentreOnFrames();
    changed();
}

void Tframe_dig_diag_treat::RBBuffClick()
{
    FillDatasetList(RBBuff->isChecked());
    m_modified = true;
    changed();
}

void Tframe_dig_diag_treat::ShowDataset(const QString &datasetId)
{
    auto st = m_db.prepare("SELECT INDX, TYPE FROM DATASET_LIST WHERE ID = ?");
    st.bindAll({datasetId.toLongLong()});
    const bool found = st.step() && st.column(1).toInt() != 0;
    const int type = found ? static_cast<int>(st.column(1).toInt()) : 1;
    FillDatasetList(type == 1);
    (type == 1 ? RBBuff : RBUnBuff)->setChecked(true);
    if (found)
        CBDataSetIndx->setCurrentIndex(
            CBDataSetIndx->findText(QString::number(st.column(0).toInt())));
}

void Tframe_dig_diag_treat::FillDatasetList(bool buffered)
{
    CBDataSetIndx->clear();
    auto st = m_db.prepare("SELECT INDX, ID FROM DATASET_LIST WHERE TYPE = ? ORDER BY rowid");
    st.bindAll({buffered ? 1 : 2});
    while (st.step())
        CBDataSetIndx->addItem(QString::number(st.column(0).toInt()),
                               QVariant::fromValue(st.column(1).toInt()));
    CBDataSetIndx->setCurrentIndex(CBDataSetIndx->count() > 0 ? 0 : -1);
}

QString Tframe_dig_diag_treat::SelectedDatasetId() const
{
    // No dataset of the chosen kind: none (0) rather than a statement without a number.
    if (CBDataSetIndx->currentIndex() < 0)
        return QStringLiteral("0");
    return QString::number(CBDataSetIndx->currentData().toLongLong());
}

} // namespace plantforge
