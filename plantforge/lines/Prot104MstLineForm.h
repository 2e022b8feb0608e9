// The modal window of the IEC 104 master line form, as the communications hub opens it.
#pragma once

#include "plantforge/lines/LineFormRegistry.h"

namespace plantforge {

class TFrmCnfProt104_Mst;

class Prot104MstLineForm : public LineForm
{
    Q_OBJECT
public:
    Prot104MstLineForm(platform::db::Connection &db, QWidget *owner);
    void LoadProtocol(long long lineId, int lineType) override;
    TFrmCnfProt104_Mst *form() const { return m_form; }

private:
    TFrmCnfProt104_Mst *m_form;
};

} // namespace plantforge
