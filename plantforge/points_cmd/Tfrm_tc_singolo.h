// The contact commands on the RTU's own output cards: single commands on one or two contacts,
// double commands on one or two contacts and regulating step commands. They share the short
// and long pulse times, one or two ending-condition blocks and the command's table rows; a
// kind is one row of the table in the .cpp, and each named editor class picks its row.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

#include <memory>
#include <vector>

class QLabel;
class QRadioButton;

namespace plantforge {

class EndingBlock;
struct TcKindRow;

class Tfrm_tc_singolo : public Tfrm_tcbase
{
    Q_OBJECT
public:
    enum class Kind { Single1Contact, Single2Contacts, Double1Contact, Double2Contacts, Step };

    Tfrm_tc_singolo(platform::db::Connection &db, QWidget *mdiParent, Kind kind, bool timeTagged);
    ~Tfrm_tc_singolo() override;

    // Looks for the ending point of ASDU `item` with `automIndex` among the points with the
    // time tag `timeTagText` ("True"/"False"); none found shows the warning 59.
    void LookupEndingPoint(int item, long long automIndex, const QString &timeTagText);

    // Pulse columns: the range choice and the time in seconds.
    QString GetRangeShort();
    void SetRangeShort(const QString &text);
    QString GetShortPulse();
    void SetShortPulse(const QString &text);
    QString GetRangeLong();
    void SetRangeLong(const QString &text);
    QString GetLongPulse();
    void SetLongPulse(const QString &text);

protected:
    QString GetSelectSql() const override;
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override;
    int GetMixedSection(int boardType) const override;
    int GetPositionCount() const override;
    bool UsesFourPositions() const override;
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString PointTable() const override;
    QString PointIndexField() const override;
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override;
    bool ValidatePoint() override;
    void AfterSave() override;
    virtual void EnableEnding(bool on);

private:
    struct Pulse;
    void buildPulse(Pulse &pulse, const char *prefix, const char *label, const char *title);
    void bindColumns();
    QString occupationColumns() const;

    const TcKindRow &m_kind;
    bool m_timeTagged;
    std::unique_ptr<Pulse> m_short, m_long;
    std::vector<EndingBlock *> m_blocks;
};

} // namespace plantforge
