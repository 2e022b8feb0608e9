// Test hook: while one is installed, message boxes are recorded and answered, never shown.
#pragma once

#include "platform/core/Notice.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform::ui {

struct ShownBox
{
    QString caption;
    QString text;
    Icon icon;
    Buttons buttons;
    QString details; // what "Show Details..." unfolds; empty: the box has no details
};

// RAII: installs itself (and the GUI edge of notices) in its constructor and restores the previous hook in its destructor.
// Without a responder it answers every box with its default (first) button.
class MessageBoxHook
{
public:
    using Responder = std::function<Answer(const ShownBox &)>;

    MessageBoxHook();
    explicit MessageBoxHook(Answer answer);
    explicit MessageBoxHook(Responder responder);
    ~MessageBoxHook();
    MessageBoxHook(const MessageBoxHook &) = delete;
    MessageBoxHook &operator=(const MessageBoxHook &) = delete;

    // Every box since installation (or the last clear()), oldest first.
    const std::vector<ShownBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }
    void setAnswer(Answer answer);
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    // Called by messageBox(); returns false when no hook is installed.
    static bool intercept(const ShownBox &box, Answer &answer);

private:
    Responder m_responder;
    std::vector<ShownBox> m_boxes;
    MessageBoxHook *m_previous;
    // The libraries' notices reach the hook as the boxes the GUI edge would show.
    platform::NoticeEdge m_notices{[](const platform::Notice &n) { return showNotice(n); }};
};

// The answer a box gives when its default button is taken.
Answer defaultAnswer(Buttons buttons);

// The QMessageBox that messageBox() shows for `box` when no hook is installed, built as it builds
// it, so that tests can measure the box a recorded one would be.
std::unique_ptr<QMessageBox> qtBoxOf(const ShownBox &box, QWidget *parent = nullptr);

} // namespace platform::ui
