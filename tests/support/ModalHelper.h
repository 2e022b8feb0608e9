// Drives the next modal dialog of type T once its own event loop runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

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

} // namespace support
