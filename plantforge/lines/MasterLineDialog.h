// The modal window the hub opens for a serial master line: the line form inside, Accepted only
// after the form's save was committed.
#pragma once

#include "plantforge/lines/LineFormRegistry.h"

namespace plantforge {

class TFrmCnfProt101Mst;

class MasterLineDialog : public LineForm
{
    Q_OBJECT
public:
    MasterLineDialog(platform::db::Connection &db, QWidget *owner);
    void LoadProtocol(long long lineId, int lineType) override;
    TFrmCnfProt101Mst *form() const { return m_form; }

private:
    TFrmCnfProt101Mst *m_form;
};

} // namespace plantforge
