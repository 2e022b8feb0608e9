// The modal window the communications hub opens for an IEC 104 slave line.
#pragma once

#include "plantforge/lines/LineFormRegistry.h"

namespace plantforge {

class TFrmCnfProt104;

class TFrmCnfProt104Window : public LineForm
{
    Q_OBJECT
public:
    TFrmCnfProt104Window(platform::db::Connection &db, QWidget *owner);
    void LoadProtocol(long long lineId, int lineType) override;
    TFrmCnfProt104 *form() const { return m_form; }

private:
    TFrmCnfProt104 *m_form;
};

} // namespace plantforge
