// The commands the RTU sends to IEC 61850 IEDs (single commands and set points): keyed by the
// point index, the FCDA shown read-only, the select-before-operate flag of its FCDA rows, no
// Add, the delete of the command with its FCDA rows.
#pragma once

#include "plantforge/points_auto/Iec61850Fcda.h"
#include "plantforge/points_auto/TFormBaseTsAutom.h"

#include <QStringList>

class QCheckBox;
class QGridLayout;

namespace plantforge {

class Tfrm_61850_tc_kind : public TFormBaseTsAutom
{
    Q_OBJECT
public:
    struct Row
    {
        std::uint8_t kindCode; // the catalogue's kind
        int fcdaType;          // EXP_FCDA.TIPO_PT of its FCDA rows
        int addressKind;
        const char *objectName;
        const char *caption;
    };

    Tfrm_61850_tc_kind(platform::db::Connection &db, QWidget *mdiParent, const Row &row);

protected:
    QString GetKeyField() const override { return PointKeyField(); }
    QString GetSelectSql() const override;
    void AfterLoadRecord() override;
    void EnablePointControls(bool enable) override;
    int PointKindCode() const override { return 13; }
    QString SourceTable() const override { return QStringLiteral("EXP_FCDA"); }
    QString SourceLinkField() const override { return QStringLiteral("ID_TS"); }
    // The import writes the command rows without a time tag; the form leaves it so.
    bool HasWttColumn() const override { return false; }
    void DeleteRows() override;
    // The kind's own columns of the record set, after the shared ones.
    virtual QStringList OwnColumns() const { return {}; }

    QGridLayout *OwnGrid() const { return m_grid; }

    QCheckBox *CheckBoxSBO = nullptr;

private:
    const Row &m_row;
    Iec61850Fcda m_fcda;
    QGridLayout *m_grid = nullptr;
};

} // namespace plantforge
