// The modal window the hub shows a line form in: accepted exactly when the form's save
// committed, and never larger than the main window's client area.
#pragma once

#include "plantforge/lines/LineFormRegistry.h"

#include <QSize>

#include <functional>

namespace plantforge {

class LineFormDialog : public LineForm
{
    Q_OBJECT
public:
    // What one line's window has that another's has not.
    struct Frame
    {
        // Sized once for good: the engineer cannot drag it larger.
        bool fixedSize = false;
        // The title bar's buttons; none given: a dialog's own.
        Qt::WindowFlags titleBar = {};
    };

    // Takes `form` as its child. A line form has LoadProtocol, Saved (a save of this opening
    // committed), PreferredSize (room beyond its layout's hint, empty when none) and closed.
    // (Two constructors, not a default argument: clang cannot take Frame's member defaults
    // before the class is complete.)
    template <class Form>
    LineFormDialog(Form *form, QWidget *owner) : LineFormDialog(form, owner, Frame())
    {}
    template <class Form>
    LineFormDialog(Form *form, QWidget *owner, Frame frame)
        : LineForm(owner), m_form(form), m_frame(frame)
    {
        m_load = [form](long long lineId, int lineType) {
            if constexpr (requires { form->LoadProtocol(lineId, lineType); })
                form->LoadProtocol(lineId, lineType);
            else
                form->LoadProtocol(lineId); // a form of one line type
        };
        m_saved = [form] { return form->Saved(); };
        m_room = [form] { return form->PreferredSize(); };
        connect(form, &Form::closed, this, &LineFormDialog::formClosed);
        holdForm();
    }

    void LoadProtocol(long long lineId, int lineType) override;
    // The form inside, as the type it was made with; null for any other type.
    template <class Form = QWidget> Form *form() const { return qobject_cast<Form *>(m_form); }

private:
    void holdForm();
    void formClosed();

    QWidget *m_form;
    Frame m_frame;
    std::function<void(long long, int)> m_load;
    std::function<bool()> m_saved;
    std::function<QSize()> m_room;
};

} // namespace plantforge
