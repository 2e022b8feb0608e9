// The parameter form of an IEC 104 slave line: its PARMS_104 row, its binding to a centre and,
// on the third tab, the load-arming triggers of the line with their CSV transfer.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace plantforge {

class RowSetBinding;
class TFrameEditIp;
class TGestRange;
class TStructAddrEdit;

// One trigger as the grid holds it. Two triggers are the same trigger when the listener text,
// CA and IOA are equal; TYPE and the anomaly point take no part.
struct TConfigArmamento
{
    QString IP_LISTENER;
    int CA = 0;
    int IOA = 0;
    int TYPE = 0;
    int AUT_ID_ANOMALIA = 0;
    bool operator<(const TConfigArmamento &o) const;
};

class TFrmCnfProt104 : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kRemoteAddresses = 10;
    static constexpr int kTriggerRows = 50;

    TFrmCnfProt104(platform::db::Connection &db, QWidget *parent);
    ~TFrmCnfProt104() override;

    void LoadProtocol(long long lineId);
    // Room for the whole client area and the frame around it.
    QSize PreferredSize() const;
    // True once a save of the line has been committed.
    bool Saved() const { return m_saved; }

    // The arming tab.
    void LoadLoads();
    void LoadTriggers(long long lineId, long long bitstringKey);
    void ShowTriggers();
    void SetTriggersModified();
    bool ValidateTriggers(long long lineId, long long bitstringKey);
    void SaveTriggers(long long lineId, long long bitstringKey);
    bool TriggersModified() const { return m_triggersModified; }
    const std::vector<TConfigArmamento> &Triggers() const { return m_triggers; }

    // The CSV transfer of every load's triggers.
    void ExportTriggers(const QString &path);
    void ImportTriggers(const QString &path);
    static void LogImportError(const QString &path, int record, const QString &text);
    static QString ImportLogPath(const QString &csvPath);

signals:
    void closed();

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void AfterLoadRecord() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Load
    {
        QString description;
        long long automationId = 0;
        long long bitstringKey = 0;
    };

    void buildProtocolTab(QWidget *tab);
    void buildPortTab(QWidget *tab);
    void buildArmingTab(QWidget *tab);
    void bindColumns();
    // The ID_PROT column: the hub's line, whatever was stored.
    QString LineIdText() { return QString::number(m_lineId); }
    void KeepLineId(const QString &) {}
    TGestRange *addRange(QWidget *parent, QGridLayout *grid, int row, const char *name,
                         const QString &caption, const QString &unit, int minimum, int maximum,
                         int step);

    void CBPortChange();
    void EditCommonAddrChange();
    // Message `number` in the form's "ERROR" box, the focus on `focus` on its tab; false.
    bool refuse(int number, QWidget *focus);
    bool ValidateProtocol();
    bool remoteAddressOneSet();
    void writeTriggers(long long lineId, long long bitstringKey);

    void StringGridLoadsSelectCell(int column, int row);
    bool StringGridLoadsKeyPress(int key);
    void StringGridLoadsSetEditText(int column, int row, const QString &text);
    void ButtonDeleteClick();
    void ButtonPrevLoadClick();
    void ButtonNextLoadClick();
    void ButtonApplyClick();
    void ButtonExpClick();
    void ButtonImpClick();
    void showLoad(int index);
    void setArmingButtons(bool shown);
    long long currentKey() const;
    std::map<long long, long long> automationAddresses(int centre, bool byAddress);

    bool eventFilter(QObject *watched, QEvent *event) override;

    long long m_lineId = 0;
    bool m_saved = false;
    std::unique_ptr<RowSetBinding> m_binding;

    QComboBox *m_centre = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_portTab = nullptr;
    QComboBox *m_port = nullptr;
    QComboBox *m_comAddrLen = nullptr;
    QComboBox *m_causeLen = nullptr;
    QComboBox *m_origAddr = nullptr;
    QComboBox *m_objAddrLen = nullptr;
    std::array<TFrameEditIp *, kRemoteAddresses> m_remote{};
    std::array<QLabel *, kRemoteAddresses> m_remoteLabels{};
    QCheckBox *m_cpuSlaveOpen = nullptr;
    QLineEdit *m_commonAddr = nullptr;
    QLineEdit *m_structCommAddr = nullptr;
    TStructAddrEdit *m_structAddr = nullptr;
    TGestRange *m_t0 = nullptr;
    TGestRange *m_t1 = nullptr;
    TGestRange *m_t2 = nullptr;
    TGestRange *m_t3 = nullptr;
    TGestRange *m_k = nullptr;
    TGestRange *m_w = nullptr;
    TGestRange *m_tcf = nullptr;
    QLineEdit *m_editW = nullptr;
    std::array<QComboBox *, 4> m_portParams{}; // baud, parity, stop, data bits

    // The arming tab.
    std::vector<Load> m_loads;
    std::map<long long, QString> m_automationPoints; // AUTOM_INDX -> DESCRIZIONE, centre 0
    std::vector<TConfigArmamento> m_triggers;
    int m_currentLoad = 0;
    bool m_triggersModified = false;
    bool m_showing = false;
    QWidget *m_armingTab = nullptr;
    QLineEdit *m_loadId = nullptr;
    QLineEdit *m_loadDescr = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_prevLoad = nullptr;
    QPushButton *m_nextLoad = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_exp = nullptr;
    QPushButton *m_imp = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace plantforge
