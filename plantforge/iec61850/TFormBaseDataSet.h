// The plant's datasets (DATASET_LIST), one editor per kind: buffered, buffered with priority and
// unbuffered. A dataset's ID, which the points name, is 3 x its index + its kind; renumbering one
// carries its points along, and one that points still name is not deleted.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plantforge {

class TGestRange;

class TFormBaseDataSet : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // 1 buffered, 2 buffered with priority, 3 unbuffered.
    virtual int DataSetType() const = 0;
    // The highest index of the kind plus 1; 1 for a kind without rows.
    QString NextIndex();

    QString GetIndx();
    void SetIndx(const QString &text);
    QString GetType();
    QString GetId();
    void Ignore(const QString &) {}

    QLineEdit *EditDataIndx;
    QString LoadedIndex;

protected:
    TFormBaseDataSet(platform::db::Connection &db, QWidget *mdiParent);
    void BindFields();

    QString GetSelectSql() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool) override {}
    bool Validate() override;
    void AfterUpdate() override;
    void AfterCommit() override;

    // Where the kind's own controls go, below the index.
    QWidget *Body() const { return m_body; }

private:
    QWidget *m_body;
};

class TFormBuffBase : public TFormBaseDataSet
{
    Q_OBJECT
public:
    QString GetDataSetTime();
    void SetDataSetTime(const QString &text);
    void CheckBoxEnableClick();

    QCheckBox *CheckBoxEnable;
    QLineEdit *EditBckScan;
    QPushButton *BtnUpBckScan, *BtnDwBckScan;

protected:
    TFormBuffBase(platform::db::Connection &db, QWidget *mdiParent);
    void BindFields();

private:
    TGestRange *m_bckScan;
};

class TFormBuffered : public TFormBuffBase
{
    Q_OBJECT
public:
    explicit TFormBuffered(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    int DataSetType() const override { return 1; }
};

class TFormBufferedWPrior : public TFormBuffBase
{
    Q_OBJECT
public:
    explicit TFormBufferedWPrior(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    int DataSetType() const override { return 2; }

    QComboBox *ComboBoxPriority;
};

class TFormUnbuffered : public TFormBaseDataSet
{
    Q_OBJECT
public:
    explicit TFormUnbuffered(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    int DataSetType() const override { return 3; }

    QLineEdit *EditCyclic;
    QPushButton *BtnUpCyclic, *BtnDwCyclic;
};

} // namespace plantforge
