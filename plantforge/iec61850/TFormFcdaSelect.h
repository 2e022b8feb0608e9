// "IED FCDA List": which report and GOOSE control blocks of one IED the RTU enables, which FCDAs
// of their datasets become points and whether each new point is time-tagged. Reads the plant,
// writes nothing: the hub takes the results back with StoreIed.
#pragma once

#include "plantforge/iec61850/import/IedImport.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {
class TGestRange;
}

namespace plantforge::iec61850 {

class TFormFcdaSelect : public QDialog
{
    Q_OBJECT
public:
    TFormFcdaSelect(platform::db::Connection &db, QWidget *owner = nullptr);

    void LoadIed(int id, const TIedConfig &model, const TextMap &fcdaMap, const TextSet &reportBlocks,
                 const TextSet &gooseBlocks, const TextSet &timeTagged);
    // Hands the working state back after Ok. With no model (an IED whose SCL file was not read)
    // there is nothing to hand back and the record is left as it was: false.
    bool StoreIed(TextMap &fcdaMap, TextSet &reportBlocks, TextSet &gooseBlocks,
                  std::map<std::string, scl::TRcbInfo> &reports, TextSet &timeTagged) const;
    void LoadTimeTaggedFcdas(const std::string &table, const std::string &indexColumn, int code);

    // The controls, by the names tests and users find them with.
    QTabWidget *PageControl;
    QWidget *TabSheetReports, *TabSheetGoose, *TabSheetControl;
    QTreeWidget *ListViewRCB, *ListViewFCDA, *ListViewGSE, *ListViewFCDAGse, *ListViewControl;
    QLineEdit *EditRptEnaIndex, *EditIntPrd;
    QToolButton *BtnUpIntPrd, *BtnDwIntPrd;
    QCheckBox *CheckBoxDchg, *CheckBoxQchg, *CheckBoxDupd, *CheckBoxPeriod;
    QPushButton *ButtonAddWTt, *ButtonAdd, *ButtonRemove;
    QPushButton *ButtonAddWTtGse, *ButtonAddGse, *ButtonRemoveGse;
    QPushButton *Button1, *Button2;
    QPushButton *ButtonOk, *ButtonCanc;

    // The form's own state, for tests.
    const std::map<std::string, int> &fcdaState() const { return FcdaState; }
    const TextMap &fcdaMap() const { return FcdaMap; }

public slots:
    void ListViewRCB1SelectItem(QTreeWidgetItem *item);
    void ListViewRCBChange(QTreeWidgetItem *item, int column);
    void ListViewGSESelectItem(QTreeWidgetItem *item);
    void ListViewGSEChange(QTreeWidgetItem *item, int column);
    void ButtonAddClick();
    void ButtonRemoveClick();
    void Button1Click();
    void Button2Click();
    void EditRptEnaIndexChange();
    void EditIntPrdChange();
    void ButtonOkClick();
    void ButtonCancClick();

private:
    TextMap importedMap();
    void addState(const std::string &fcda, const TextMap &imported);
    void fillFcdaList(QTreeWidget *list, const std::string &datasetKey);
    void repaint(QTreeWidget *list);
    void repaintAll();
    void addTo(QTreeWidget *list, QPushButton *sender);
    void removeFrom(QTreeWidget *list);
    void markControl(bool select);
    scl::TRcbInfo *selectedReport();
    QTreeWidgetItem *shownReportRow() const;
    static bool isCommand(const std::string &kind);
    std::string kindOf(const std::string &fcda) const;

    platform::db::Connection &m_db;
    TGestRange *IntegritySpin;
    bool Loading = false;
    std::string m_shownReport; // key of the block whose settings the controls show
    int IedId = 0;
    TIedConfig Model;
    TextMap FcdaMap;
    TextSet ReportBlocks, GooseBlocks, TimeTaggedFcda;
    std::map<std::string, int> FcdaState;
};

} // namespace plantforge::iec61850
