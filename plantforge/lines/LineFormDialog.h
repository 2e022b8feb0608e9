// The modal window the hub shows a line form in: accepted exactly when the form's save
// committed, and never larger than a small screen.
#pragma once

#include "plantforge/lines/LineFormRegistry.h"

namespace plantforge {

class LineRowForm;

class LineFormDialog : public LineForm
{
    Q_OBJECT
public:
    // Takes `form` as its child.
    LineFormDialog(LineRowForm *form, QWidget *owner);
    void LoadProtocol(long long lineId, int lineType) override;
    LineRowForm *form() const { return m_form; }

private:
    LineRowForm *m_form;
};

} // namespace plantforge
