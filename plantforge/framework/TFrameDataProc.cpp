// The frame's controls: showing and storing one centre of the current point.
#include "plantforge/framework/TFrameDataProc.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/StructAddr.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace plantforge {
namespace {

template <class W> W *make(QWidget *parent, const char *name, const QString &caption = {})
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QCheckBox> ||
                  std::is_same_v<W, QRadioButton>)
        w->setText(caption);
    return w;
}

class FillingScope
{
public:
    explicit FillingScope(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~FillingScope() { m_flag = m_was; }
    FillingScope(const FillingScope &) = delete;
    FillingScope &operator=(const FillingScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

void TFrameDataProc::buildDesign()
{
    setObjectName(QStringLiteral("FrameDataProc"));
    auto *grid = new QGridLayout(this);
    LabelModality = make<QLabel>(this, "LabelModality", QStringLiteral("Modality"));
    LabelAutomInd = make<QLabel>(this, "LabelAutomInd", QStringLiteral("Automation Index"));
    LabelDescr = make<QLabel>(this, "LabelDescr", QStringLiteral("Description"));
    CBModality = make<QComboBox>(this, "CBModality");
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});
    EditAutomIndex = make<QLineEdit>(this, "EditAutomIndex");
    EditDescr = make<QLineEdit>(this, "EditDescr");
    EditDescr->setMaxLength(32);
    grid->addWidget(LabelModality, 0, 0);
    grid->addWidget(CBModality, 0, 1);
    grid->addWidget(LabelAutomInd, 1, 0);
    grid->addWidget(EditAutomIndex, 1, 1);
    grid->addWidget(LabelDescr, 2, 0);
    grid->addWidget(EditDescr, 2, 1);

    TabControlTreat = make<QTabBar>(this, "TabControlTreat");
    TabControlTreat->setShape(QTabBar::RoundedNorth);
    TabControlTreat->addTab(QStringLiteral("Center A"));
    grid->addWidget(TabControlTreat, 3, 0, 1, 2);
    auto *bevel = make<QFrame>(this, "BevelSetDset");
    bevel->setFrameShape(QFrame::Box);
    grid->addWidget(bevel, 4, 0, 1, 2);
    auto *centre = new QGridLayout(bevel);
    LabelPointIndexA = make<QLabel>(bevel, "LabelPointIndexA", QStringLiteral("Common Address"));
    LabelIOA_A = make<QLabel>(bevel, "LabelIOA_A", QStringLiteral("IEC Index  "));
    LabelDataSet = make<QLabel>(bevel, "LabelDataSet", QStringLiteral("Index"));
    LabelDset = make<QLabel>(bevel, "LabelDset", QStringLiteral("Dataset:"));
    EditStructAddr = make<QLineEdit>(bevel, "EditStructAddr");
    EditStructComm = make<QLineEdit>(bevel, "EditStructComm");
    EditCommAddr = make<QLineEdit>(bevel, "EditCommAddr");
    EditPointIndex = make<QLineEdit>(bevel, "EditPointIndex");
    CBCent = make<QCheckBox>(bevel, "CBCent", QStringLiteral("Center Treatment"));
    CBEvent = make<QCheckBox>(bevel, "CBEvent", QStringLiteral("Event"));
    CBSpont = make<QCheckBox>(bevel, "CBSpont", QStringLiteral("Spontaneous"));
    CBLocLog = make<QCheckBox>(bevel, "CBLocLog", QStringLiteral("Local Log."));
    CBLocPrint = make<QCheckBox>(bevel, "CBLocPrint", QStringLiteral("Local Print"));
    RBBuff = make<QRadioButton>(bevel, "RBBuff", QStringLiteral("Buffered"));
    RBUnBuff = make<QRadioButton>(bevel, "RBUnBuff", QStringLiteral("UnBuffered"));
    CBDataSetIndx = make<QComboBox>(bevel, "CBDataSetIndx");
    centre->addWidget(LabelIOA_A, 0, 0);
    centre->addWidget(EditStructAddr, 0, 1);
    centre->addWidget(EditPointIndex, 0, 2);
    centre->addWidget(LabelPointIndexA, 1, 0);
    centre->addWidget(EditStructComm, 1, 1);
    centre->addWidget(EditCommAddr, 1, 2);
    centre->addWidget(CBCent, 2, 0);
    centre->addWidget(CBEvent, 2, 1);
    centre->addWidget(CBSpont, 2, 2);
    centre->addWidget(CBLocLog, 3, 0);
    centre->addWidget(CBLocPrint, 3, 1);
    centre->addWidget(LabelDset, 4, 0);
    centre->addWidget(RBBuff, 4, 1);
    centre->addWidget(RBUnBuff, 4, 2);
    centre->addWidget(LabelDataSet, 5, 0);
    centre->addWidget(CBDataSetIndx, 5, 1);

    // Design states: everything of a point is off until a point is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelModality, LabelAutomInd, LabelDescr, CBModality, EditAutomIndex, EditDescr,
             LabelPointIndexA, LabelIOA_A, EditStructComm, EditCommAddr, EditPointIndex, CBCent,
             CBEvent, CBSpont, CBLocLog, CBLocPrint})
        w->setEnabled(false);
    EditCommAddr->setMaxLength(8);
    EditPointIndex->setMaxLength(8);
    EditCommAddr->hide();
    EditPointIndex->hide();
    CBEvent->hide();
    CBSpont->hide();
    RBBuff->setChecked(true);

    // The three number edits take digits only; other keys are dropped without a message.
    auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *e : {EditCommAddr, EditPointIndex, EditAutomIndex})
        e->setValidator(digits);

    connect(EditPointIndex, &QLineEdit::textChanged, this, [this] {
        m_iecBinder->Refresh();
        EditStructAddr->setToolTip(EditPointIndex->text());
        changed();
    });
    connect(EditCommAddr, &QLineEdit::textChanged, this, [this] {
        m_commonBinder->Refresh();
        EditStructComm->setToolTip(EditCommAddr->text());
        changed();
    });
    connect(EditAutomIndex, &QLineEdit::textChanged, this, &TFrameDataProc::changed);
    connect(EditDescr, &QLineEdit::textChanged, this, &TFrameDataProc::changed);
    connect(CBModality, &QComboBox::currentIndexChanged, this, &TFrameDataProc::changed);
    for (QCheckBox *box : {CBCent, CBEvent, CBSpont, CBLocLog, CBLocPrint})
        connect(box, &QCheckBox::toggled, this, &TFrameDataProc::CBCentClick);
    connect(TabControlTreat, &QTabBar::currentChanged, this,
            &TFrameDataProc::TabControlTreatChange);
}

void TFrameDataProc::changed()
{
    if (!m_filling && OnPointChanged)
        OnPointChanged(this);
}

TDataprocRec *TFrameDataProc::current()
{
    if (m_currentPoint == 0)
        return nullptr;
    auto &map = const_cast<std::map<int, TDataprocRec> &>(PendingPoints());
    const auto it = map.find(m_currentPoint);
    return it == map.end() ? nullptr : &it->second;
}

void TFrameDataProc::SetControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             CBCent, CBEvent, CBSpont, CBLocLog, CBLocPrint, LabelDescr, EditDescr, CBModality,
             LabelModality, LabelAutomInd, EditAutomIndex})
        w->setEnabled(enabled);
}

bool TFrameDataProc::LoadPoint(int index)
{
    if (!PendingPoints().count(index) && !ReadPoint(index)) {
        m_currentPoint = 0;
        SetControlsEnabled(false);
        return false;
    }
    m_currentPoint = index;
    m_ownPointIds.insert(index);
    TDataprocRec &r = *current();
    m_loadedCommon = r.storedCommonAddresses;
    m_loadedIec = r.storedIecAddresses;
    m_loadedAutomIndex = r.storedAutomIndex;
    SetControlsEnabled(true);
    m_iecBinder->SetPointKind(r.iecType);
    FillingScope filling(m_filling);
    ShowCentre(TabControlTreat->currentIndex());
    return true;
}

void TFrameDataProc::ShowCentre(int c)
{
    TDataprocRec *r = current();
    if (!r)
        return;
    m_shownCentre = c;
    const bool command = PointKindTable::UsesCommandForm(r->table);
    LabelModality->setVisible(command);
    CBModality->setVisible(command);
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelDset, RBBuff, RBUnBuff, LabelDataSet, CBDataSetIndx})
        w->setVisible(!command);
    // Copy first: setting the controls runs their handlers, which may store nothing but
    // must see this centre's values only.
    const TDataprocRec shown = *r;
    EditCommAddr->setText(shown.commonAddresses[c]);
    EditPointIndex->setText(shown.iecAddresses[c]);
    CBCent->setChecked(shown.treated[c]);
    CBEvent->setChecked(shown.event[c]);
    CBSpont->setChecked(shown.spontaneous[c]);
    EditAutomIndex->setText(shown.automIndex);
    CBLocLog->setChecked(shown.localLog);
    CBLocPrint->setChecked(shown.localPrint);
    EditDescr->setText(shown.description);
    CBModality->setCurrentIndex(shown.modality);
    updateTreatmentBoxes();
    ShowDataset(c);
    applyIdentification(c);
}

void TFrameDataProc::setAddressControlsEnabled(bool iec, bool common)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIOA_A, EditPointIndex, EditStructAddr})
        w->setEnabled(iec);
    EditStructAddr->setToolTipDuration(iec ? -1 : 0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelPointIndexA, EditCommAddr, EditStructComm})
        w->setEnabled(common);
    EditStructComm->setToolTipDuration(common ? -1 : 0);
}

void TFrameDataProc::applyIdentification(int c)
{
    const bool loaded = EditAutomIndex->isEnabled();
    switch (m_identificationType) {
    case 0:
        setAddressControlsEnabled(loaded && c == 0, false);
        break;
    case 1:
        setAddressControlsEnabled(loaded && c == 0, loaded && c == 0);
        break;
    case 2:
        setAddressControlsEnabled(loaded, loaded);
        break;
    default:
        break;
    }
}

void TFrameDataProc::CBCentClick()
{
    updateTreatmentBoxes();
    if (m_identificationType == 2) {
        const bool on = CBCent->isChecked() && CBCent->isEnabled();
        setAddressControlsEnabled(on, on);
    }
    changed();
}

void TFrameDataProc::updateTreatmentBoxes()
{
    const bool datasets = !LabelDset->isHidden();
    const int c = TabControlTreat->currentIndex();
    CBEvent->setVisible(CBCent->isChecked() && datasets);
    CBSpont->setVisible(CBEvent->isChecked() && datasets &&
                        (SessionValues::centreMask() >> c & 1u) != 0);
    if (!CBCent->isChecked())
        CBEvent->setChecked(false);
    if (!CBEvent->isChecked())
        CBSpont->setChecked(false);
}

void TFrameDataProc::StoreShownCentre()
{
    StoreCentre(m_shownCentre);
}

void TFrameDataProc::StoreCurrentPoint()
{
    StoreCentre(m_shownCentre);
}

void TFrameDataProc::StoreCentre(int c)
{
    TDataprocRec *r = current();
    if (!r)
        return;
    r->commonAddresses[c] = EditCommAddr->text();
    r->iecAddresses[c] = EditPointIndex->text();
    if (c == 0) {
        for (int other = 1; other < CentreSlotCount() && other < kMaxCentres; ++other) {
            if (m_identificationType == 1)
                r->commonAddresses[other] = r->commonAddresses[0];
            if (m_identificationType == 0 || m_identificationType == 1)
                r->iecAddresses[other] = r->iecAddresses[0];
        }
    }
    r->automIndex = EditAutomIndex->text();
    r->treated[c] = CBCent->isChecked();
    r->event[c] = CBEvent->isChecked();
    r->spontaneous[c] = CBSpont->isChecked();
    r->datasets[c] = LookupDatasetId();
    r->localLog = CBLocLog->isChecked();
    r->localPrint = CBLocPrint->isChecked();
    r->description = EditDescr->text();
    r->modality = CBModality->currentIndex();
}

void TFrameDataProc::TabControlTreatChange(int index)
{
    // The centre shown until now goes back into the record before the new one is shown.
    if (current())
        StoreCentre(m_shownCentre);
    m_shownCentre = index;
    FillingScope filling(m_filling);
    ShowCentre(index);
}

void TFrameDataProc::ShowDataset(int c)
{
    TDataprocRec *r = current();
    QString index;
    int type = 0;
    {
        platform::db::Statement st = m_db.prepare("SELECT * FROM DATASET_LIST WHERE ID = ?");
        st.bind(1, r ? r->datasets[c] : 0);
        if (st.step()) {
            index = QString::fromStdString(st.column("INDX").toText());
            type = static_cast<int>(st.column("TYPE").toInt());
        }
    }
    FillDatasetCombo(type == 1);
    if (type == 1)
        RBBuff->setChecked(true);
    else
        RBUnBuff->setChecked(true);
    const int found = CBDataSetIndx->findText(index);
    CBDataSetIndx->setCurrentIndex(index.isEmpty() ? -1 : found);
    if (index.isEmpty() || found < 0)
        RBBuff->setChecked(true);
}

void TFrameDataProc::FillDatasetCombo(bool buffered)
{
    CBDataSetIndx->clear();
    TDataprocRec *r = current();
    platform::db::Statement st = m_db.prepare("SELECT * FROM DATASET_LIST WHERE TYPE = ?");
    st.bind(1, PointKindTable::DatasetTypeOf(buffered, r ? r->table : QString()));
    while (st.step())
        CBDataSetIndx->addItem(QString::fromStdString(st.column("INDX").toText()));
    CBDataSetIndx->setCurrentIndex(CBDataSetIndx->count() > 0 ? 0 : -1);
}

int TFrameDataProc::LookupDatasetId()
{
    if (CBDataSetIndx->currentIndex() < 0)
        return 0;
    TDataprocRec *r = current();
    platform::db::Statement st =
        m_db.prepare("SELECT * FROM DATASET_LIST WHERE TYPE = ? AND INDX = ?");
    st.bind(1, PointKindTable::DatasetTypeOf(RBBuff->isChecked(), r ? r->table : QString()));
    st.bind(2, CBDataSetIndx->currentText().toLongLong());
    return st.step() ? static_cast<int>(st.column("ID").toInt()) : 0;
}

} // namespace plantforge
