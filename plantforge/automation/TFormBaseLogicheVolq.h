// The base of the automation logic editors: the logic's own output point (its point row,
// automation index and six IEC_ADDR_LIST rows through the framework's centre panel and rows),
// with the logic's table as a detail row of the point, written in the same save.
#pragma once

#include "plantforge/automation/AutomationPoints.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plantforge {

class PointCentreRows;
class TCentrePanel;
class TGestRange;

class TFormBaseLogicheVolq : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    ~TFormBaseLogicheVolq() override;

    // Readers and writers of the point's own columns.
    QString SavePointIndex();
    void ShowPointIndex(const QString &value);
    QString NewPointIndexText();
    QString WttText();
    QString PointTypeText();
    void IgnoreText(const QString &) {}

protected:
    // `caption` replaces the base's; `name` is the form's object name.
    TFormBaseLogicheVolq(platform::db::Connection &db, QWidget *mdiParent, const QString &name,
                         const QString &caption);

    // --- what a logic says about its output point (every logic so far outputs a single
    // point without time tag, produced by the automation for the IEC 61850 side) ---
    virtual bool IsTimeTagged() const { return false; }
    virtual int PointTypeCode() const { return 20; }
    virtual int IecPointKind() const { return 1; }
    virtual QString PointTableName() const { return QStringLiteral("SINGLEPOINTINFORMATION"); }
    virtual QString TreatmentTableName() const { return PointTableName(); }
    virtual QString PointIndexColumn() const { return QStringLiteral("INDICESPI"); }
    virtual QString LogicTableName() const = 0;
    virtual void EnableLogicControls(bool enable) = 0;
    // The kind's highest IEC address per centre; ends in "CENTRO = ".
    virtual QString MaxIecIndexQuery() const;

    // Binds the point's columns and registers the logic's table; a logic calls it first in
    // its constructor, then binds its own columns to LogicTableName().
    void FormCreate();

    // --- record-editor hooks ---
    QString GetSelectSql() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    // The point's centre rows, its point row and its logic row, in one transaction.
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    // A refused insert shows 24, a refused update 25, whichever of its rows failed.
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    // The output point's checks; a logic checks its own columns first and then calls this.
    bool Validate() override;

    // The logics name their inputs among every single point with an automation index.
    const AutomationPoints &Inputs() const { return m_inputs; }
    // Shows `message` on `edit` and refuses the save.
    bool Refuse(QWidget *control, int message);
    // SetModified unless the form fills its controls or shows a centre.
    void ChangedByUser();
    // An index edit with its description beside it: digits only, each change marks the record
    // modified and shows the description of the text as typed.
    void WatchIndexEdit(QLineEdit *edit, QLineEdit *description);
    // Where a logic lays out its own controls.
    QWidget *LogicArea() const { return m_logicArea; }

    TCentrePanel *CentrePanel = nullptr;
    TGestRange *GroupRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelDescr = nullptr, *LabelAutomInd = nullptr;
    QLineEdit *EditGroup = nullptr, *EditAutomIndex = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;

private:
    void buildDesign();
    bool showing() const;
    void reportWriteError();

    std::unique_ptr<PointCentreRows> m_centres;
    AutomationPoints m_inputs;
    QWidget *m_logicArea = nullptr;
    bool m_loading = false;
};

} // namespace plantforge
