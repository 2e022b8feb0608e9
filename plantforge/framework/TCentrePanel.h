// The per-centre treatment panel of every point editor: one tab per control centre, the
// centre's IEC index and common address (structured edits over hidden number edits), its
// treatment boxes and its dataset, and the point's local log and print. The panel holds the
// six centres' values while the host form edits a point; the host fills them from its rows,
// takes them back before it validates or saves, and keeps its own per-centre controls in step
// through the shown/stored hooks.
#pragma once

#include "plantforge/framework/TDataprocRec.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TStructAddrEdit;

class TCentrePanel : public QWidget
{
    Q_OBJECT
public:
    // Which boxes make up a centre's treatment code (TREAT of IEC_ADDR_LIST).
    enum class Treatment {
        Signal,  // CBCent, CBEvent, CBSpont: 0, 1, 2, 5
        Measure, // CBCent, CBAlarm, CBNrm, CBSpont: 0..7
        Command, // CBCent: 0, 1
        Object,  // CBCent, CBEvent, CBSpont: 0, 1, 4, 7 (the points of a multi-point object)
        // Measure while the host's line has alarm treatment, else the event box stored as
        // Object (an event is the alarm-and-back-to-normal code): see SetAlarmTreatment. One
        // box, CBEvent, is the alarm ("Alarm") or the event ("Event").
        MeasureOrEvent,
    };
    // Which dataset kinds the two radio buttons offer.
    enum class DatasetChoice {
        None,                 // no dataset controls
        BufferedOrUnbuffered, // "Buffered" / "UnBuffered"
        BufferedOrPriority,   // "Buffered" / "Buffered W. Prio."
        BufferedOnly,         // "Buffered"
    };
    // What the index list shows for a centre without dataset.
    enum class EmptyDataset {
        NoSelection,   // the other kind's list, nothing selected, "Buffered" checked
        FirstBuffered, // the buffered list with its first index selected
    };

    struct Centre
    {
        QString iecAddr;  // as typed; empty = the centre has no address
        QString commAddr; // as typed
        int treat = 0;    // treatment code of the panel's Treatment
        int datasetId = 0; // DATASET_LIST.ID; 0 = none
    };
    using Centres = std::array<Centre, kMaxCentres>;

    TCentrePanel(platform::db::Connection &db, Treatment treatment, QWidget *parent = nullptr);
    ~TCentrePanel() override;

    // --- what the host supplies ---
    // The DATASET_LIST.TYPE listed for the buffered flag; without it 1 or 2.
    std::function<int(bool buffered)> DatasetTypeOf;
    // After every change the engineer makes in the panel, never while it shows a centre.
    std::function<void()> OnChanged;
    // A centre's values went into the controls / the controls went into a centre's values:
    // the host shows or stores its own per-centre controls here.
    std::function<void(int centre)> OnCentreShown;
    std::function<void(int centre)> OnCentreStored;
    // The treatment boxes were refreshed (a box clicked, a centre shown).
    std::function<void()> OnTreatmentChanged;

    // --- set up once by the host ---
    void SetDatasetChoice(DatasetChoice choice);
    void SetEmptyDataset(EmptyDataset shown) { m_emptyDataset = shown; }
    // Whether choosing the other dataset kind refills the index list.
    void SetKindRefillsIndexList(bool refill) { m_kindRefills = refill; }
    // Signal only: the event box is offered without a dataset shown (a host whose kind has
    // events but no dataset); by default an event needs a dataset to be reported in.
    void SetEventsWithoutDataset(bool offered);
    // Measure: "Spontaneous" is offered only with "Alarm" and cleared without it, so a
    // back-to-normal-only code comes back without spontaneous transmission.
    void SetSpontaneousNeedsAlarm(bool needs);
    // The captions of the back-to-normal box and of the spontaneous box beside the alarms.
    void SetAlarmCaptions(const QString &backToNormal, const QString &spontaneous);
    // The object names of the alarm and back-to-normal boxes (a host whose alarm box is its
    // event box by another caption).
    void SetAlarmBoxNames(const QString &alarm, const QString &backToNormal);
    // Command: a stored code above 1 stays while "Center Treatment" stays checked.
    void SetCommandKeepsStoredCode(bool keeps);
    // The shown centre stores the dataset its tab shows whether the dataset controls are
    // visible or not, and the host proposes a centre's dataset as its tab would show it
    // (ProposedDataset); a centre never shown keeps the dataset it was given.
    void SetDatasetAsShown(bool asShown);
    bool DatasetAsShown() const { return m_datasetAsShown; }
    // What showing `datasetId` and storing it back gives with SetDatasetAsShown: the loaded
    // ID when the lists hold it, else what they select for it; `datasetId` itself without.
    int ProposedDataset(int datasetId) const;
    // Tipo_Identificazione of the plant: read by the constructor, settable for a host that
    // reads it itself.
    void SetIdentificationType(int type);
    int IdentificationType() const { return m_identificationType; }
    // Hides the centre's IEC index and common address: a host that shows several points per
    // centre keeps their addresses in controls of its own.
    void HideAddressRows();
    TStructAddrEdit *IecAddrEdit() const { return m_iecBinder; }
    TStructAddrEdit *CommAddrEdit() const { return m_commonBinder; }
    // The hidden number edit of the centre's common address.
    QLineEdit *CommonAddressEdit() const { return EditCommAddr; }
    // MeasureOrEvent only: the alarm boxes or the event box; the shown centre keeps its
    // events (an alarm or a back to normal becomes an event, an event both).
    void SetAlarmTreatment(bool alarms);
    bool AlarmTreatment() const { return m_alarms; }

    // --- editing a point ---
    // Enables the boxes and the dataset and, by the identification rule, the address edits.
    void SetEditable(bool editable);
    bool Editable() const { return m_editable; }
    // Takes the six centres and shows the selected tab's.
    void SetCentres(const Centres &centres);
    // Copies the shown centre's controls into its values (centre A's addresses go to the other
    // centres as the identification type says) and answers all six.
    const Centres &StoreShownCentre();
    const Centres &CentresShown() const { return m_centres; }
    int ShownCentre() const { return m_shownCentre; }
    // Selects centre A without storing the shown one (the form has no point).
    void ShowFirstCentreQuietly();
    // True while a centre's values are put into the controls.
    bool Showing() const { return m_showing; }

    // Treatment code of the boxes and back (Treatment tables above).
    static int TreatCodeOf(Treatment treatment, bool cent, bool event, bool normal, bool spont);

    // The controls a host reads, binds or lays its own controls beside.
    QTabBar *Tabs() const { return TabControlTreat; }
    QCheckBox *LocalLog() const { return CBLocLog; }
    QCheckBox *LocalPrint() const { return CBLocPrint; }
    QCheckBox *CentreTreatment() const { return CBCent; }
    QString TabText(int centre) const;
    // Where a host adds its own per-centre rows, below the panel's.
    QGridLayout *CentreGrid() const { return m_centreGrid; }

private:
    // The box set in use: MeasureOrEvent is Measure or Object by the line.
    Treatment activeTreatment() const;
    int shownTreatCode() const;
    // The event, alarm, back-to-normal and spontaneous boxes the panel has, each once.
    std::vector<QCheckBox *> treatmentBoxes() const;
    void showTreatCode(int t);
    void buildDesign();
    void showCentre(int centre);
    void storeCentre(int centre);
    void refreshTreatmentBoxes();
    void applyIdentification();
    void setAddressControlsEnabled(bool iec, bool common);
    void showDataset(int datasetId);
    void fillIndexList(bool buffered);
    int lookupDatasetId() const;
    int datasetIdOf(int type, const QString &index) const;
    int datasetAsShown(int datasetId) const;
    int datasetType(bool buffered) const;
    bool datasetsShown() const;
    void tabChanged(int index);
    void datasetKindClicked();
    void changed();

    platform::db::Connection &m_db;
    Treatment m_treatment;
    DatasetChoice m_datasetChoice = DatasetChoice::BufferedOrUnbuffered;
    EmptyDataset m_emptyDataset = EmptyDataset::NoSelection;
    bool m_kindRefills = false;
    bool m_eventsWithoutDataset = false;
    bool m_spontaneousNeedsAlarm = false;
    bool m_commandKeepsCode = false;
    bool m_datasetAsShown = false;
    // Command with SetCommandKeepsStoredCode: the shown centre's stored code.
    int m_shownCommandCode = 0;
    QString m_alarmSpontCaption = QStringLiteral("Spont.");
    bool m_alarms = false;
    int m_identificationType = 0;
    bool m_editable = false;
    bool m_showing = false;
    int m_shownCentre = 0;
    Centres m_centres;
    TStructAddrEdit *m_iecBinder = nullptr;
    TStructAddrEdit *m_commonBinder = nullptr;
    QGridLayout *m_centreGrid = nullptr;

    QTabBar *TabControlTreat;
    QFrame *BevelSetDset;
    QLabel *LabelIOA_A, *LabelPointIndexA, *LabelDset, *LabelDataSet;
    QLineEdit *EditStructAddr, *EditPointIndex, *EditStructComm, *EditCommAddr;
    QCheckBox *CBCent, *CBEvent = nullptr, *CBAlarm = nullptr, *CBNrm = nullptr,
                       *CBSpont = nullptr, *CBLocLog, *CBLocPrint;
    QWidget *PanelDatasetKind;
    QRadioButton *RBBuff, *RBUnBuff;
    QComboBox *CBDataSetIndx;
};

} // namespace plantforge
