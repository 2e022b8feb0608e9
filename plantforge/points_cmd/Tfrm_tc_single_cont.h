// Continuous single commands on the two-by-sixteen command-contact cards: a single command
// that owns a feedback single point (the "Mirror State Point"), created, rewritten and
// deleted with it, with its own IEC addresses, datasets and automation index.
#pragma once

#include "plantforge/points_cmd/Tfrm_tcbase.h"

namespace plantforge {

class EndingBlock;
class OwnedSinglePoint;

class Tfrm_tc_single_cont : public Tfrm_tcbase
{
    Q_OBJECT
public:
    explicit Tfrm_tc_single_cont(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_single_cont(db, mdiParent, false)
    {}

    // The INDICESP column: shows the feedback point of the stored ID (or a new one for "0"),
    // and writes it, answering its SINGLEPOINTINFORMATION ID.
    void ShowFeedbackPoint(const QString &id);
    QString WriteFeedbackPoint();

protected:
    Tfrm_tc_single_cont(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged);

    QString GetSelectSql() const override;
    void DeleteRecord() override;
    QString GetMaxIecAddrSql() const override;
    bool AcceptsBoardType(int boardType) const override { return boardType == 2003; }
    bool IsTimeTagged() const override { return m_timeTagged; }
    QString PointTable() const override { return QStringLiteral("SINGLECOMMAND"); }
    QString PointIndexField() const override { return QStringLiteral("INDICESC"); }
    void EnableOwnControls(bool on) override;
    int IecTypeCode() const override { return m_timeTagged ? 24 : 13; }
    bool ValidatePoint() override;
    void CentreTreatmentChanged() override;
    void CentreShown(int centre) override;
    void CentreStored(int centre) override;
    void AfterRecordShown() override;
    void AfterCommitted() override;
    void AfterPointDeleted() override;

private:
    void buildDesign();

    bool m_timeTagged;
    EndingBlock *m_ending = nullptr;
    OwnedSinglePoint *m_feedback = nullptr;
};

class Tfrm_tc_single_cont_wtt : public Tfrm_tc_single_cont
{
    Q_OBJECT
public:
    explicit Tfrm_tc_single_cont_wtt(platform::db::Connection &db, QWidget *mdiParent = nullptr)
        : Tfrm_tc_single_cont(db, mdiParent, true)
    {}
};

} // namespace plantforge
