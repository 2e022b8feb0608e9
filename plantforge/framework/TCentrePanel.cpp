// The panel shows one centre at a time: the shown tab's centre lives in the controls, the
// others in m_centres; a tab change stores the shown one first.
#include "plantforge/framework/TCentrePanel.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/StructAddr.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace plantforge {
namespace {

// Wide enough for the longest structured address ("255.255.255.255" and its mask blanks).
constexpr int kAddressEditWidth = 150;

int centreCount()
{
    return std::min(CentreSlotCount(), kMaxCentres);
}

} // namespace

TCentrePanel::TCentrePanel(platform::db::Connection &db, Treatment treatment, QWidget *parent)
    : QWidget(parent), m_db(db), m_treatment(treatment)
{
    buildDesign();
    m_iecBinder = new TStructAddrEdit(m_db, this, EditPointIndex, EditStructAddr);
    m_commonBinder = new TStructAddrEdit(m_db, this, EditCommAddr, EditStructComm);
    m_commonBinder->SetPointKind(kCommonAddressKind);
    {
        const QSignalBlocker quiet(TabControlTreat);
        for (int c = 1; c < centreCount(); ++c)
            TabControlTreat->addTab(QString(QChar('A' + c)));
    }
    platform::db::Statement st = m_db.prepare("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI");
    if (st.step() && !st.column(0).isNull())
        m_identificationType = static_cast<int>(st.column(0).toInt());
}

TCentrePanel::~TCentrePanel() = default;

void TCentrePanel::buildDesign()
{
    setObjectName(QStringLiteral("PanelCentreTreat"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    TabControlTreat = makeNamed<QTabBar>(this, "TabControlTreat");
    TabControlTreat->setShape(QTabBar::RoundedNorth);
    TabControlTreat->setExpanding(false);
    TabControlTreat->addTab(QStringLiteral("Center A"));
    outer->addWidget(TabControlTreat);
    BevelSetDset = makeNamed<QFrame>(this, "BevelSetDset");
    BevelSetDset->setFrameShape(QFrame::Box);
    outer->addWidget(BevelSetDset);

    auto *grid = new QGridLayout(BevelSetDset);
    m_centreGrid = grid;
    LabelIOA_A = makeNamed<QLabel>(BevelSetDset, "LabelIOA_A", QStringLiteral("IEC Index  "));
    LabelPointIndexA =
        makeNamed<QLabel>(BevelSetDset, "LabelPointIndexA", QStringLiteral("Common Address"));
    EditStructAddr = makeNamed<QLineEdit>(BevelSetDset, "EditStructAddr");
    EditStructComm = makeNamed<QLineEdit>(BevelSetDset, "EditStructComm");
    EditPointIndex = makeNamed<QLineEdit>(BevelSetDset, "EditPointIndex");
    EditCommAddr = makeNamed<QLineEdit>(BevelSetDset, "EditCommAddr");
    for (QLineEdit *e : {EditStructAddr, EditStructComm})
        e->setFixedWidth(kAddressEditWidth);
    CBCent = makeNamed<QCheckBox>(BevelSetDset, "CBCent", QStringLiteral("Center Treatment"));
    switch (m_treatment) {
    case Treatment::Signal:
    case Treatment::Object:
        CBEvent = makeNamed<QCheckBox>(BevelSetDset, "CBEvent", QStringLiteral("Event"));
        CBSpont = makeNamed<QCheckBox>(BevelSetDset, "CBSpont", QStringLiteral("Spontaneous"));
        break;
    case Treatment::MeasureOrEvent:
        // One box is the event or the alarm, by the line.
        CBEvent = makeNamed<QCheckBox>(BevelSetDset, "CBEvent", QStringLiteral("Event"));
        CBAlarm = CBEvent;
        CBNrm = makeNamed<QCheckBox>(BevelSetDset, "CBNrm", QStringLiteral("Back to nrm"));
        CBSpont = makeNamed<QCheckBox>(BevelSetDset, "CBSpont", QStringLiteral("Spont."));
        break;
    case Treatment::Measure:
        CBAlarm = makeNamed<QCheckBox>(BevelSetDset, "CBAlarm", QStringLiteral("Alarm"));
        CBNrm = makeNamed<QCheckBox>(BevelSetDset, "CBNrm", QStringLiteral("Back to nrm"));
        CBSpont = makeNamed<QCheckBox>(BevelSetDset, "CBSpont", QStringLiteral("Spont."));
        break;
    case Treatment::Command:
        break;
    }
    CBLocLog = makeNamed<QCheckBox>(BevelSetDset, "CBLocLog", QStringLiteral("Local Log."));
    CBLocPrint = makeNamed<QCheckBox>(BevelSetDset, "CBLocPrint", QStringLiteral("Local Print"));
    LabelDset = makeNamed<QLabel>(BevelSetDset, "LabelDset", QStringLiteral("Dataset:"));
    LabelDataSet = makeNamed<QLabel>(BevelSetDset, "LabelDataSet", QStringLiteral("Index"));
    // The two dataset kinds exclude each other only.
    PanelDatasetKind = makeNamed<QWidget>(BevelSetDset, "PanelDatasetKind");
    auto *kindRow = new QHBoxLayout(PanelDatasetKind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    RBBuff = makeNamed<QRadioButton>(PanelDatasetKind, "RBBuff", QStringLiteral("Buffered"));
    RBUnBuff = makeNamed<QRadioButton>(PanelDatasetKind, "RBUnBuff", QStringLiteral("UnBuffered"));
    kindRow->addWidget(RBBuff);
    kindRow->addWidget(RBUnBuff);
    kindRow->addStretch(1);
    CBDataSetIndx = makeNamed<QComboBox>(BevelSetDset, "CBDataSetIndx");
    CBDataSetIndx->setMinimumWidth(80);

    // Each edit beside its label; the hidden number edits take no room.
    grid->addWidget(LabelIOA_A, 0, 0);
    grid->addWidget(EditStructAddr, 0, 1);
    grid->addWidget(EditPointIndex, 0, 2);
    grid->addWidget(LabelPointIndexA, 1, 0);
    grid->addWidget(EditStructComm, 1, 1);
    grid->addWidget(EditCommAddr, 1, 2);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CBCent);
    for (QCheckBox *b : treatmentBoxes())
        boxes->addWidget(b);
    boxes->addStretch(1);
    grid->addLayout(boxes, 2, 0, 1, 4);
    auto *local = new QHBoxLayout;
    local->addWidget(CBLocLog);
    local->addWidget(CBLocPrint);
    local->addStretch(1);
    grid->addLayout(local, 3, 0, 1, 4);
    grid->addWidget(LabelDset, 4, 0);
    grid->addWidget(PanelDatasetKind, 4, 1, 1, 3);
    grid->addWidget(LabelDataSet, 5, 0);
    grid->addWidget(CBDataSetIndx, 5, 1, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);

    EditCommAddr->setMaxLength(8);
    EditPointIndex->setMaxLength(8);
    EditCommAddr->hide();
    EditPointIndex->hide();
    for (QCheckBox *b : {CBEvent, CBAlarm, CBNrm, CBSpont}) {
        if (b)
            b->hide();
    }
    RBBuff->setChecked(true);
    // Nothing of a point can be edited until the host shows one.
    SetEditable(false);

    // The number edits take digits only; other keys are dropped without a message.
    auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *e : {EditCommAddr, EditPointIndex})
        e->setValidator(digits);

    connect(EditPointIndex, &QLineEdit::textChanged, this, [this] {
        m_iecBinder->Refresh();
        EditStructAddr->setToolTip(EditPointIndex->isEnabled() ? EditPointIndex->text()
                                                               : QString());
        changed();
    });
    connect(EditCommAddr, &QLineEdit::textChanged, this, [this] {
        m_commonBinder->Refresh();
        EditStructComm->setToolTip(EditCommAddr->isEnabled() ? EditCommAddr->text() : QString());
        changed();
    });
    std::vector<QCheckBox *> treatment = treatmentBoxes();
    treatment.insert(treatment.begin(), CBCent);
    for (QCheckBox *b : treatment)
        connect(b, &QCheckBox::toggled, this, [this] {
            refreshTreatmentBoxes();
            changed();
        });
    for (QCheckBox *b : {CBLocLog, CBLocPrint})
        connect(b, &QCheckBox::toggled, this, &TCentrePanel::changed);
    for (QRadioButton *rb : {RBBuff, RBUnBuff})
        connect(rb, &QRadioButton::clicked, this, &TCentrePanel::datasetKindClicked);
    connect(CBDataSetIndx, &QComboBox::currentIndexChanged, this, &TCentrePanel::changed);
    connect(TabControlTreat, &QTabBar::currentChanged, this, &TCentrePanel::tabChanged);
}

void TCentrePanel::changed()
{
    if (!m_showing && OnChanged)
        OnChanged();
}

QString TCentrePanel::TabText(int centre) const
{
    return TabControlTreat->tabText(centre);
}

void TCentrePanel::SetDatasetChoice(DatasetChoice choice)
{
    m_datasetChoice = choice;
    const bool shown = choice != DatasetChoice::None;
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDset, PanelDatasetKind, RBBuff,
                                                       LabelDataSet, CBDataSetIndx})
        w->setVisible(shown);
    RBUnBuff->setVisible(choice == DatasetChoice::BufferedOrUnbuffered ||
                         choice == DatasetChoice::BufferedOrPriority);
    RBUnBuff->setText(choice == DatasetChoice::BufferedOrPriority
                          ? QStringLiteral("Buffered W. Prio.")
                          : QStringLiteral("UnBuffered"));
    FlagScope showing(m_showing);
    refreshTreatmentBoxes();
}

void TCentrePanel::SetEventsWithoutDataset(bool offered)
{
    m_eventsWithoutDataset = offered;
    FlagScope showing(m_showing);
    refreshTreatmentBoxes();
}

void TCentrePanel::SetSpontaneousNeedsAlarm(bool needs)
{
    m_spontaneousNeedsAlarm = needs;
    FlagScope showing(m_showing);
    refreshTreatmentBoxes();
}

void TCentrePanel::SetAlarmCaptions(const QString &backToNormal, const QString &spontaneous)
{
    m_alarmSpontCaption = spontaneous;
    if (CBNrm)
        CBNrm->setText(backToNormal);
    if (m_treatment == Treatment::Measure)
        CBSpont->setText(spontaneous);
    FlagScope showing(m_showing);
    refreshTreatmentBoxes();
}

void TCentrePanel::SetAlarmBoxNames(const QString &alarm, const QString &backToNormal)
{
    if (CBAlarm && CBAlarm != CBEvent)
        CBAlarm->setObjectName(alarm);
    if (CBNrm)
        CBNrm->setObjectName(backToNormal);
}

std::vector<QCheckBox *> TCentrePanel::treatmentBoxes() const
{
    std::vector<QCheckBox *> out;
    for (QCheckBox *b : {CBEvent, CBAlarm, CBNrm, CBSpont}) {
        if (b && std::find(out.begin(), out.end(), b) == out.end())
            out.push_back(b);
    }
    return out;
}

void TCentrePanel::SetCommandKeepsStoredCode(bool keeps)
{
    m_commandKeepsCode = keeps;
}

void TCentrePanel::SetDatasetAsShown(bool asShown)
{
    m_datasetAsShown = asShown;
}

bool TCentrePanel::datasetsShown() const
{
    return m_datasetChoice != DatasetChoice::None;
}

void TCentrePanel::HideAddressRows()
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIOA_A, EditStructAddr, EditPointIndex,
                                                       LabelPointIndexA, EditStructComm,
                                                       EditCommAddr})
        w->hide();
}

void TCentrePanel::SetIdentificationType(int type)
{
    m_identificationType = type;
    applyIdentification();
}

void TCentrePanel::SetEditable(bool editable)
{
    m_editable = editable;
    for (QWidget *w : std::initializer_list<QWidget *>{CBCent, CBEvent, CBAlarm, CBNrm, CBSpont,
                                                       CBLocLog, CBLocPrint, RBBuff, RBUnBuff,
                                                       CBDataSetIndx}) {
        if (w)
            w->setEnabled(editable);
    }
    applyIdentification();
}

void TCentrePanel::setAddressControlsEnabled(bool iec, bool common)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIOA_A, EditPointIndex, EditStructAddr})
        w->setEnabled(iec);
    EditStructAddr->setToolTip(iec ? EditPointIndex->text() : QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelPointIndexA, EditCommAddr, EditStructComm})
        w->setEnabled(common);
    EditStructComm->setToolTip(common ? EditCommAddr->text() : QString());
}

void TCentrePanel::applyIdentification()
{
    const int c = m_shownCentre;
    switch (m_identificationType) {
    case 0:
        setAddressControlsEnabled(m_editable && c == 0, false);
        break;
    case 1:
        setAddressControlsEnabled(m_editable && c == 0, m_editable && c == 0);
        break;
    case 2: {
        // Per centre, and only towards a centre the point is treated for.
        const bool on = m_editable && CBCent->isChecked();
        setAddressControlsEnabled(on, on);
        break;
    }
    default:
        break;
    }
}

TCentrePanel::Treatment TCentrePanel::activeTreatment() const
{
    if (m_treatment != Treatment::MeasureOrEvent)
        return m_treatment;
    return m_alarms ? Treatment::Measure : Treatment::Object;
}

void TCentrePanel::SetAlarmTreatment(bool alarms)
{
    if (m_treatment != Treatment::MeasureOrEvent || alarms == m_alarms)
        return;
    const int shown = shownTreatCode();
    m_alarms = alarms;
    // Every centre keeps its events in the other box set; the event set's codes are also
    // valid alarm codes.
    if (!alarms) {
        for (Centre &c : m_centres) {
            if (c.treat > 1)
                c.treat = c.treat > 4 ? 7 : 4;
        }
    }
    FlagScope showing(m_showing);
    showTreatCode(shown);
    refreshTreatmentBoxes();
}

int TCentrePanel::shownTreatCode() const
{
    const Treatment active = activeTreatment();
    const bool event = active == Treatment::Measure ? CBAlarm && CBAlarm->isChecked()
                                                    : CBEvent && CBEvent->isChecked();
    // The command's hidden boxes keep the code the centre was shown with.
    if (active == Treatment::Command && m_commandKeepsCode && CBCent->isChecked() &&
        m_shownCommandCode > 1)
        return m_shownCommandCode;
    return TreatCodeOf(active, CBCent->isChecked(), event, CBNrm && CBNrm->isChecked(),
                       CBSpont && CBSpont->isChecked());
}

void TCentrePanel::showTreatCode(int t)
{
    const QSignalBlocker q0(CBCent), q1(CBEvent), q2(CBAlarm), q3(CBNrm), q4(CBSpont);
    CBCent->setChecked(t > 0);
    m_shownCommandCode = t;
    // The boxes of the set not in use stay clear.
    for (QCheckBox *b : {CBEvent, CBAlarm, CBNrm}) {
        if (b)
            b->setChecked(false);
    }
    switch (activeTreatment()) {
    case Treatment::Signal:
    case Treatment::Object:
        CBEvent->setChecked(t > 1);
        CBSpont->setChecked(t > 4);
        break;
    case Treatment::Measure:
        CBAlarm->setChecked(t == 2 || t == 4 || t == 5 || t == 7);
        CBNrm->setChecked(t == 3 || t == 4 || t == 6 || t == 7);
        CBSpont->setChecked(t >= 5);
        break;
    case Treatment::Command:
    case Treatment::MeasureOrEvent:
        break;
    }
}

void TCentrePanel::refreshTreatmentBoxes()
{
    const Treatment active = activeTreatment();
    {
        const QSignalBlocker q0(CBEvent), q1(CBAlarm), q2(CBNrm), q3(CBSpont);
        const bool cent = CBCent->isChecked();
        for (QCheckBox *b : {CBEvent, CBAlarm, CBNrm, CBSpont}) {
            if (b && !cent)
                b->setChecked(false);
        }
        if (active != Treatment::Measure && CBEvent && !CBEvent->isChecked())
            CBSpont->setChecked(false);
        if (active == Treatment::Measure && m_spontaneousNeedsAlarm && !CBAlarm->isChecked())
            CBSpont->setChecked(false);
    }
    const bool cent = CBCent->isChecked();
    // Unchecking the centre forgets a command's stored code: checking it again gives 1.
    if (!cent)
        m_shownCommandCode = 0;
    const bool spontaneous = (SessionValues::centreMask() >> m_shownCentre & 1u) != 0;
    if (m_treatment == Treatment::MeasureOrEvent) {
        CBEvent->setVisible(false);
        CBNrm->setVisible(false);
        CBEvent->setText(m_alarms ? QStringLiteral("Alarm") : QStringLiteral("Event"));
        CBSpont->setText(m_alarms ? m_alarmSpontCaption : QStringLiteral("Spontaneous"));
    }
    switch (active) {
    case Treatment::Signal: {
        // An event needs a dataset to be reported in, unless the host says otherwise.
        const bool events = datasetsShown() || m_eventsWithoutDataset;
        CBEvent->setVisible(cent && events);
        CBSpont->setVisible(CBEvent->isChecked() && events && spontaneous);
        break;
    }
    case Treatment::Object:
        CBEvent->setVisible(cent);
        CBSpont->setVisible(CBEvent->isChecked() && spontaneous);
        break;
    case Treatment::Measure:
        CBAlarm->setVisible(cent);
        CBNrm->setVisible(cent);
        CBSpont->setVisible(cent && spontaneous &&
                            (!m_spontaneousNeedsAlarm || CBAlarm->isChecked()));
        break;
    case Treatment::Command:
    case Treatment::MeasureOrEvent:
        break;
    }
    applyIdentification();
    if (OnTreatmentChanged)
        OnTreatmentChanged();
}

int TCentrePanel::TreatCodeOf(Treatment treatment, bool cent, bool event, bool normal, bool spont)
{
    if (!cent)
        return 0;
    switch (treatment) {
    case Treatment::Signal:
        return !event ? 1 : spont ? 5 : 2;
    case Treatment::Measure:
    case Treatment::MeasureOrEvent: {
        // Spontaneous transmission alone has no code of its own.
        if (!event && !normal)
            return 1;
        const int base = event && normal ? 4 : event ? 2 : 3;
        return spont ? base + 3 : base;
    }
    case Treatment::Command:
        return 1;
    case Treatment::Object:
        return !event ? 1 : spont ? 7 : 4;
    }
    return 0;
}

void TCentrePanel::SetCentres(const Centres &centres)
{
    m_centres = centres;
    FlagScope showing(m_showing);
    showCentre(std::max(0, TabControlTreat->currentIndex()));
}

const TCentrePanel::Centres &TCentrePanel::StoreShownCentre()
{
    storeCentre(m_shownCentre);
    return m_centres;
}

void TCentrePanel::ShowFirstCentreQuietly()
{
    {
        const QSignalBlocker quiet(TabControlTreat);
        TabControlTreat->setCurrentIndex(0);
    }
    FlagScope showing(m_showing);
    showCentre(0);
}

void TCentrePanel::tabChanged(int index)
{
    if (index < 0)
        return;
    storeCentre(m_shownCentre);
    FlagScope showing(m_showing);
    showCentre(index);
}

void TCentrePanel::showCentre(int c)
{
    m_shownCentre = c;
    // Copy first: the controls' handlers must see this centre's values only.
    const Centre shown = m_centres[c];
    showTreatCode(shown.treat);
    EditPointIndex->setText(shown.iecAddr);
    EditCommAddr->setText(shown.commAddr);
    showDataset(shown.datasetId);
    refreshTreatmentBoxes();
    if (OnCentreShown)
        OnCentreShown(c);
}

void TCentrePanel::storeCentre(int c)
{
    Centre &r = m_centres[c];
    r.treat = shownTreatCode();
    r.iecAddr = EditPointIndex->text();
    r.commAddr = EditCommAddr->text();
    // A host that reports events without showing a dataset, or whose hidden lists hold the
    // centre's dataset, still writes the one it holds.
    r.datasetId =
        datasetsShown() || m_eventsWithoutDataset || m_datasetAsShown ? lookupDatasetId() : 0;
    if (c == 0) {
        for (int other = 1; other < centreCount(); ++other) {
            if (m_identificationType == 1)
                m_centres[other].commAddr = r.commAddr;
            if (m_identificationType == 0 || m_identificationType == 1)
                m_centres[other].iecAddr = r.iecAddr;
        }
    }
    if (OnCentreStored)
        OnCentreStored(c);
}

// --- datasets -----------------------------------------------------------------------------------

int TCentrePanel::datasetType(bool buffered) const
{
    return DatasetTypeOf ? DatasetTypeOf(buffered) : (buffered ? 1 : 2);
}

void TCentrePanel::showDataset(int datasetId)
{
    QString index;
    int type = 0;
    if (datasetId > 0) {
        platform::db::Statement st =
            m_db.prepare("SELECT INDX, TYPE FROM DATASET_LIST WHERE ID = ?");
        st.bind(1, datasetId);
        if (st.step()) {
            index = QString::fromStdString(st.column(0).toText());
            type = static_cast<int>(st.column(1).toInt());
        }
    }
    const QSignalBlocker quiet(CBDataSetIndx);
    if (index.isEmpty() && m_emptyDataset == EmptyDataset::FirstBuffered) {
        fillIndexList(true);
        RBBuff->setChecked(true);
        return;
    }
    fillIndexList(type == 1);
    (type == 1 ? RBBuff : RBUnBuff)->setChecked(true);
    const int found = CBDataSetIndx->findText(index);
    CBDataSetIndx->setCurrentIndex(index.isEmpty() ? -1 : found);
    if (index.isEmpty() || found < 0)
        RBBuff->setChecked(true);
}

void TCentrePanel::fillIndexList(bool buffered)
{
    CBDataSetIndx->clear();
    platform::db::Statement st = m_db.prepare("SELECT INDX FROM DATASET_LIST WHERE TYPE = ?");
    st.bind(1, datasetType(buffered));
    while (st.step())
        CBDataSetIndx->addItem(QString::fromStdString(st.column(0).toText()));
    CBDataSetIndx->setCurrentIndex(CBDataSetIndx->count() > 0 ? 0 : -1);
}

int TCentrePanel::lookupDatasetId() const
{
    if (CBDataSetIndx->currentIndex() < 0 || CBDataSetIndx->currentText().isEmpty())
        return 0;
    return datasetIdOf(datasetType(RBBuff->isChecked()), CBDataSetIndx->currentText());
}

int TCentrePanel::datasetIdOf(int type, const QString &index) const
{
    platform::db::Statement st =
        m_db.prepare("SELECT ID FROM DATASET_LIST WHERE TYPE = ? AND INDX = ?");
    st.bind(1, type);
    st.bind(2, index.toLongLong());
    return st.step() ? static_cast<int>(st.column(0).toInt()) : 0;
}

// What showing the dataset and storing it back gives, without the controls: the list of the
// row's kind and its index, or (no row) the first buffered index.
int TCentrePanel::datasetAsShown(int datasetId) const
{
    if (datasetId > 0) {
        platform::db::Statement st =
            m_db.prepare("SELECT INDX, TYPE FROM DATASET_LIST WHERE ID = ?");
        st.bind(1, datasetId);
        if (st.step() && !st.column(0).isNull()) {
            const QString index = QString::fromStdString(st.column(0).toText());
            if (!index.isEmpty())
                return datasetIdOf(datasetType(st.column(1).toInt() == 1), index);
        }
    }
    if (m_emptyDataset != EmptyDataset::FirstBuffered)
        return 0;
    platform::db::Statement first =
        m_db.prepare("SELECT INDX FROM DATASET_LIST WHERE TYPE = ?");
    first.bind(1, datasetType(true));
    if (!first.step() || first.column(0).isNull())
        return 0;
    return datasetIdOf(datasetType(true), QString::fromStdString(first.column(0).toText()));
}

int TCentrePanel::ProposedDataset(int datasetId) const
{
    return m_datasetAsShown ? datasetAsShown(datasetId) : datasetId;
}

void TCentrePanel::datasetKindClicked()
{
    if (m_kindRefills) {
        const QSignalBlocker quiet(CBDataSetIndx);
        fillIndexList(RBBuff->isChecked());
    }
    changed();
}

} // namespace plantforge
