// The texts of the message boxes a test's hook has seen, in the order they were shown.
#pragma once

#include "platform/ui/MessageBoxHook.h"

#include <QStringList>

namespace support {

inline QStringList boxTexts(const platform::ui::MessageBoxHook &hook)
{
    QStringList out;
    for (const auto &b : hook.boxes())
        out << b.text;
    return out;
}

} // namespace support
