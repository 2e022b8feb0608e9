// The frame's controls: showing and storing one centre of the current point.
#include "plantforge/framework/TFrameDataProc.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <utility>

namespace plantforge {
void TFrameDataProc::buildDesign()
{
    setObjectName(QStringLiteral("FrameDataProc"));
    auto *grid = new QGridLayout(this);
    LabelModality = makeNamed<QLabel>(this, "LabelModality", QStringLiteral("Modality"));
    LabelAutomInd = makeNamed<QLabel>(this, "LabelAutomInd", QStringLiteral("Automation Index"));
    LabelDescr = makeNamed<QLabel>(this, "LabelDescr", QStringLiteral("Description"));
    CBModality = makeNamed<QComboBox>(this, "CBModality");
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});
    EditAutomIndex = makeNamed<QLineEdit>(this, "EditAutomIndex");
    EditDescr = makeNamed<QLineEdit>(this, "EditDescr");
    EditDescr->setMaxLength(32);
    grid->addWidget(LabelModality, 0, 0);
    grid->addWidget(CBModality, 0, 1);
    grid->addWidget(LabelAutomInd, 1, 0);
    grid->addWidget(EditAutomIndex, 1, 1);
    grid->addWidget(LabelDescr, 2, 0);
    grid->addWidget(EditDescr, 2, 1);

    // A protocol's service point may be a signal, a measure or a command: the signal boxes
    // serve all three, a command hiding its datasets (and so its event boxes).
    m_panel = new TCentrePanel(m_db, TCentrePanel::Treatment::Signal, this);
    grid->addWidget(m_panel, 3, 0, 1, 2);
    m_panel->DatasetTypeOf = [this](bool buffered) {
        const TDataprocRec *r = current();
        return PointKindTable::DatasetTypeOf(buffered, r ? r->table : QString());
    };
    m_panel->OnChanged = [this] { changed(); };
    m_panel->OnCentreStored = [this](int) { storePanelIntoRecord(); };

    // Design states: everything of a point is off until a point is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelModality, LabelAutomInd, LabelDescr,
                                                       CBModality, EditAutomIndex, EditDescr})
        w->setEnabled(false);

    // The automation index takes digits only; other keys are dropped without a message.
    EditAutomIndex->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(EditAutomIndex, &QLineEdit::textChanged, this, &TFrameDataProc::changed);
    connect(EditDescr, &QLineEdit::textChanged, this, &TFrameDataProc::changed);
    connect(CBModality, &QComboBox::currentIndexChanged, this, &TFrameDataProc::changed);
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
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDescr, EditDescr, CBModality,
                                                       LabelModality, LabelAutomInd,
                                                       EditAutomIndex})
        w->setEnabled(enabled);
    m_panel->SetEditable(enabled);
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
    m_panel->IecAddrEdit()->SetPointKind(r.iecType);
    FlagScope filling(m_filling);
    ShowCentre();
    return true;
}

void TFrameDataProc::ShowCentre()
{
    TDataprocRec *r = current();
    if (!r)
        return;
    const bool command = PointKindTable::UsesCommandForm(r->table);
    LabelModality->setVisible(command);
    CBModality->setVisible(command);
    m_panel->SetDatasetChoice(command ? TCentrePanel::DatasetChoice::None
                                      : TCentrePanel::DatasetChoice::BufferedOrUnbuffered);
    // Copy first: setting the controls runs their handlers, which must see this point's
    // values only.
    const TDataprocRec shown = *r;
    TCentrePanel::Centres centres;
    for (int c = 0; c < kMaxCentres; ++c) {
        centres[c].iecAddr = shown.iecAddresses[c];
        centres[c].commAddr = shown.commonAddresses[c];
        centres[c].treat = !shown.treated[c] ? 0 : !shown.event[c] ? 1 : !shown.spontaneous[c] ? 2 : 5;
        centres[c].datasetId = shown.datasets[c];
    }
    EditAutomIndex->setText(shown.automIndex);
    m_panel->LocalLog()->setChecked(shown.localLog);
    m_panel->LocalPrint()->setChecked(shown.localPrint);
    EditDescr->setText(shown.description);
    CBModality->setCurrentIndex(shown.modality);
    m_panel->SetCentres(centres);
}

void TFrameDataProc::StoreShownCentre()
{
    if (current())
        m_panel->StoreShownCentre();
}

void TFrameDataProc::StoreCurrentPoint()
{
    StoreShownCentre();
}

void TFrameDataProc::storePanelIntoRecord()
{
    TDataprocRec *r = current();
    if (!r)
        return;
    const TCentrePanel::Centres &centres = m_panel->CentresShown();
    for (int c = 0; c < kMaxCentres; ++c) {
        r->commonAddresses[c] = centres[c].commAddr;
        r->iecAddresses[c] = centres[c].iecAddr;
        r->treated[c] = centres[c].treat > 0;
        r->event[c] = centres[c].treat > 1;
        r->spontaneous[c] = centres[c].treat > 4;
        r->datasets[c] = centres[c].datasetId;
    }
    r->automIndex = EditAutomIndex->text();
    r->localLog = m_panel->LocalLog()->isChecked();
    r->localPrint = m_panel->LocalPrint()->isChecked();
    r->description = EditDescr->text();
    r->modality = CBModality->currentIndex();
}

} // namespace plantforge
