// Drives the next modal dialog of type T once it is shown.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace hardwaretest {

template <typename T> void whenModal(std::function<void(T &)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

} // namespace hardwaretest
