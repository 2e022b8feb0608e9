// "Protocol Brix Parameters": a BRIX master, BRAX master or BRIX slave line on a serial
// communication card, its port (PARMS_BIND_Elkan) and its polling cycle or local address
// (PARMS_BRIX).
#pragma once

#include "plantforge/lines/LineRowForm.h"

class QLabel;

namespace plantforge {

class TFrameBindElkan;
class TGestRange;

class TFrmCnfProtBrix : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kBrixMaster = 4, kBraxMaster = 8, kBrixSlave = 9;
    explicit TFrmCnfProtBrix(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    void BeforeLoadLine(bool hasRow) override;
    bool Validate() override;
    void AfterSave() override;

private:
    bool IsSlaveLine() const { return LineType() == kBrixSlave; }

    TFrameBindElkan *FrameBindElkan;
    TGestRange *m_pollCycle, *m_addr;
};

} // namespace plantforge
