// The dial-up interface where this system has no dial-up service: every dial is refused.
#pragma once

#include "platform/ras/Dialer.h"

namespace platform::ras {

class LinuxDialer : public Dialer
{
public:
    int dial(const QString &entry) override;
    int findConnection(const QString &entry) override;
    int hangUp() override;
    State state() const override;
    QString errorText(int code) const override;

private:
    QString m_entry;
};

} // namespace platform::ras
