// "Protocol Brax Parameters": a BRAX slave line, which is its serial-card port alone.
#pragma once

#include "plantforge/lines/LineRowForm.h"

namespace plantforge {

class TFrameBindElkan;

class TFrmCnfProtBrax : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kLineType = 5;
    explicit TFrmCnfProtBrax(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    void BeforeLoadLine(bool hasRow) override;
    void AfterSave() override;

private:
    TFrameBindElkan *FrameBindElkan;
};

} // namespace plantforge
