// The base of the two serial measurement editors (normalized or scaled values, and short
// floats read from two registers of a Modbus master's slave): the point kind, the two pages,
// the read function, the alarm companions of local log and print, the register rules (Pexolt
// registers, read function in the uniqueness join) and the overlap queries both kinds run.
#pragma once

#include "plantforge/points_field/TFormBaseTsSer.h"

class QCheckBox;
class QGroupBox;
class QTabWidget;

namespace plantforge {

class TFormBaseSerMe : public TFormBaseTsSer
{
    Q_OBJECT
public:
    QString GetReadFunc();
    void SetReadFunc(const QString &text);
    template <int K> QString GetLocalEvents();
    template <int K> void SetLocalEvents(const QString &text);

protected:
    // `treatment`: Measure, or MeasureOrEvent for a kind also saved on lines without alarm
    // treatment.
    TFormBaseSerMe(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged,
                   const char *objectName, const QString &caption,
                   TCentrePanel::Treatment treatment);

    QString RangeLowColumn() const override { return QStringLiteral("RANGE_MME_LW"); }
    QString RangeHighColumn() const override { return QStringLiteral("RANGE_MME_HI"); }
    // The local print and log flags live in the mapping row.
    QString TreatmentTable() const override { return MappingTable(); }
    QString MaxIecAddrSql() const override { return KindMaxIecAddrSql(); }
    bool HasAlarmTreatment() const override;
    bool CheckPointAddress(long long address) override;
    Query PointAddressUniqueSql(long long line, long long slave, long long common,
                                long long point) override;
    bool KindMappingChanged() override;
    void CentreFlagsRefreshed() override { RefreshCompanions(); }

    // The record set's columns of both kinds, with the kind's own.
    QString MeasureSelect(const QStringList &pointColumns, const QStringList &mappingColumns,
                          bool shortFloat) const;
    // A row of `sql` (line, slave, read function and one register as parameters) exists.
    bool RegisterTaken(const char *sql, long long address);
    // Some centre's treatment asks for an alarm or a back-to-normal event.
    bool AnyCentreWithAlarm();
    // HH >= H >= L >= LL among those set (message 12); `value` is none for an empty edit.
    bool ThresholdsInOrder(const std::vector<std::optional<double>> &values);
    // Binds the shared columns: read function and the local log and print event codes.
    void BindMeasureColumns();
    void RefreshCompanions();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    QGroupBox *PanelSoglie = nullptr;
    QWidget *PanelRb = nullptr;
    QLabel *LabelReadFunc = nullptr;
    QComboBox *ComboBoxReadFunc = nullptr;
    QCheckBox *CheckBoxAlL = nullptr, *CheckBoxNrmL = nullptr, *CheckBoxAlP = nullptr,
              *CheckBoxNrmP = nullptr;
    QString LoadedReadFunc;
};

} // namespace plantforge
