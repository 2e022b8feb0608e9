// Answers the program's dialogs as an engineer would: one next modal dialog of a type
// (whenModal), or every dialog as it opens, by its object name (DialogAnswers).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

namespace support {

// Queued before the call that opens the dialog: the first event of the dialog's loop finds it as
// the active modal widget and hands it to `act`, which must end it (accept, reject or close).
template <typename T> void whenModal(std::function<void(T &)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

// For its whole life, sees every dialog the program shows and hands it, once the dialog's own
// loop runs, to the answer given for its object name (or to the `otherwise` answer). A dialog
// without an answer is left alone. Answers run in the order the dialogs open, each queued ahead
// of whatever the dialog itself queues when shown.
class DialogAnswers : public QObject
{
public:
    using Answer = std::function<void(QDialog &)>;

    DialogAnswers() { qApp->installEventFilter(this); }
    ~DialogAnswers() override { qApp->removeEventFilter(this); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    DialogAnswers &on(const QString &name, Answer answer)
    {
        m_answers[name] = std::move(answer);
        return *this;
    }
    // Dialogs of that name stay unanswered, whatever `otherwise` does.
    DialogAnswers &leave(const QString &name) { return on(name, {}); }
    DialogAnswers &otherwise(Answer answer)
    {
        m_otherwise = std::move(answer);
        return *this;
    }
    // The object names of the dialogs answered, in the order they opened.
    const QStringList &seen() const { return m_seen; }

    // Clicks the dialog's button of that object name (the program's Ok is "1", Cancel "2").
    static Answer click(const QString &button)
    {
        return [button](QDialog &d) {
            if (auto *b = d.findChild<QPushButton *>(button))
                b->click();
            else
                d.reject();
        };
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow())
            return false;
        const auto found = m_answers.find(dialog->objectName());
        const Answer answer = found != m_answers.end() ? found->second : m_otherwise;
        if (!answer)
            return false;
        m_seen << dialog->objectName();
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard, answer] {
            if (guard)
                answer(*guard);
        });
        return false;
    }

private:
    std::map<QString, Answer> m_answers;
    Answer m_otherwise;
    QStringList m_seen;
};

} // namespace support
