// The LAN points editor: single points, double points, step positions, bitstrings and
// integrated totals taken from IEC 104 peers on the local network, one point type per form,
// written through the type's saved query (the point row and its LAN row together).
#pragma once

#include "plantforge/points_auto/TFormBaseTsLan.h"

#include <QString>

namespace plantforge {

class TTCnfPointsLan : public TFormBaseTsLan
{
    Q_OBJECT
public:
    // One point type the form edits.
    struct Row
    {
        const char *typeText; // the type identification of the menu item, "M_SP_NA"
        std::uint8_t kind;    // catalogue code
        bool timeTagged;
        const char *query; // the saved query of the kind's LAN points
        const char *caption;
        bool datasets; // the type keeps a dataset per centre
    };
    // The row of a type identification text; null for none.
    static const Row *FindRow(const QString &typeText);

    // `typeText`: the type identification ("M_SP_NA" ... "M_IT_TA"); an unknown text throws.
    TTCnfPointsLan(platform::db::Connection &db, const QString &typeText,
                   QWidget *mdiParent = nullptr);

    const Row &PointType() const { return m_row; }

protected:
    QString GetSelectSql() const override;
    QString RowTable() const override { return QString::fromLatin1(m_row.query); }
    QString RowIndexColumn() const override { return QStringLiteral("IEC_ADDR"); }
    QString TreatTable() const override { return RowTable(); }
    QString PointFlagsTable() const override { return RowTable(); }
    int IecRangeMessage() const override { return 1009; }
    bool NeedsTreatedCentre() const override { return false; }
    bool IecRangeWhenTreatedOnly() const override { return false; }
    bool ValidateHeader() override;
    bool UniqueWithCentreChecks() const override { return false; }
    bool AddressesFollowTreatment() const override { return false; }
    bool IecAddressesFirst() const override { return true; }
    bool RemembersLastPoint() const override { return false; }
    bool AutomIndexInErrorBox() const override { return true; }
    // Not while a point is being added or edited.
    bool DeleteAllowed() const override { return !IsModified(); }
    int NextIecAddress(int centre) const override;
    // Centres A to C only: the rows of the other centres stay.
    void DeleteCentreRows(long long pointIndex) override;
    void ReportMainWriteError(const platform::DbError &error) override;

private:
    TTCnfPointsLan(platform::db::Connection &db, const Row &row, QWidget *mdiParent);

    const Row &m_row;
};

} // namespace plantforge
