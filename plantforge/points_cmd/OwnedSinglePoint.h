// A single point that a command or set point owns: it reports on the command, is created,
// rewritten and deleted with it, and has its own time-tag flag, automation index and, per
// centre, IEC index, common address and dataset. The owner's form binds one column to
// Show/Write and forwards its centre and life-cycle hooks; the point's stored state follows
// a save only once it has committed, so a rolled-back save is written whole again.
#pragma once

#include <QObject>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace plantforge {

class Tfrm_tcbase;
class TStructAddrEdit;

class OwnedSinglePoint : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    // The object names of the point's controls and the captions they show.
    struct Names
    {
        const char *box;
        const char *title, *titleText;
        const char *centre;
        const char *timeTag;
        const char *commLabel, *structComm, *comm;
        const char *iecLabel, *structIec, *iec;
        const char *automLabel, *autom;
        const char *datasetLabel; // a "Dataset:" caption, or a panel holding the choice
        bool datasetPanel;
        const char *buffered, *unbuffered, *indexLabel, *indexCombo;
    };

    // `indexOffset`: the point's index after the owner's own next index. `previous`: the
    // owner's point written before this one, whose address this one is proposed after.
    OwnedSinglePoint(Tfrm_tcbase &form, QWidget *parent, const Names &names, int indexOffset,
                     const OwnedSinglePoint *previous = nullptr);

    QGroupBox *Box() const { return m_box; }

    // The owner's column: shows the point of the stored SINGLEPOINTINFORMATION ID (a new
    // point for one that is not there), and gives the ID its rows got in the running save.
    void Show(const QString &id);
    QString Write();

    // Checked like any point, against the plant, its owner and the owner's other points.
    bool Validate(const std::vector<const OwnedSinglePoint *> &others);

    void CentreShown(int centre);
    void CentreStored(int centre);
    void TreatmentChanged();
    void RecordShown();
    void Committed();
    void Enable(bool on, bool withIecIndex);
    // Deletes the point's rows (inside the owner's delete).
    void DeleteRows();
    void DeleteCentreRows();

    int PointIndex() const { return m_index; }
    bool TimeTagged() const;
    QString IecAddress(int centre) const { return m_iecAddr[centre]; }
    QString CommonAddress(int centre) const { return m_commAddr[centre]; }
    long long AutomationIndex() const;

private:
    // The point's row, then its per-centre rows; keeps the row's ID for Write.
    void writeRows();

    struct Stored
    {
        std::array<QString, kCentres> iecAddr, commAddr;
        QString automIndex;
    };

    void build(QWidget *parent, const Names &names);
    void load(bool reload);
    int nextAddress(int centre);
    int firstBufferedDataset();
    void timeTagClicked();
    void setAddressControls(bool iec, bool common);
    [[noreturn]] void refuse(int message);

    Tfrm_tcbase &m_form;
    const int m_indexOffset;
    const OwnedSinglePoint *m_previous;

    int m_index = 0;               // INDICESPI
    Stored m_stored;               // as read, or as the last committed save wrote it
    Stored m_staged;               // as the running save writes it
    bool m_stagedValid = false;
    QString m_writtenId;
    std::array<QString, kCentres> m_iecAddr, m_commAddr; // as being edited
    std::array<QString, kCentres> m_dataset, m_lastDataset, m_stagedDataset;
    QString m_rememberedAutom;

    TStructAddrEdit *m_addr = nullptr, *m_common = nullptr;
    QGroupBox *m_box = nullptr;
    QLabel *m_title = nullptr, *m_centre = nullptr, *m_commLabel = nullptr,
           *m_iecLabel = nullptr, *m_automLabel = nullptr, *m_indexLabel = nullptr;
    QWidget *m_datasetLabel = nullptr;
    QCheckBox *m_timeTag = nullptr;
    QLineEdit *m_structComm = nullptr, *m_comm = nullptr, *m_structIec = nullptr,
              *m_iec = nullptr, *m_autom = nullptr;
    QRadioButton *m_buffered = nullptr, *m_unbuffered = nullptr;
    QComboBox *m_indexCombo = nullptr;
};

} // namespace plantforge
