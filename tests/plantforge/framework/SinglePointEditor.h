// A small editor of single points with their TS_SEMPLICE row: the model of a record editor.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plantforge::test {

class SinglePointEditor : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    SinglePointEditor(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QString GetSelectSql() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;

private:
    QLineEdit *m_descr;
    QCheckBox *m_wtt;
    QComboBox *m_kind;
    QLineEdit *m_group;
    QLineEdit *m_changes;
    QCheckBox *m_oscillation;
};

} // namespace plantforge::test
