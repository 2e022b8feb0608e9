// The dial-up link of a SLIP connection to the RTU, over the platform's dial-up interface.
#pragma once

#include <QString>

namespace platform::ras {
class Dialer;
}

namespace dbpush {

class CRASRtu
{
public:
    static constexpr int kPortAlreadyOpen = 602;

    explicit CRASRtu(platform::ras::Dialer &dialer);
    virtual ~CRASRtu() = default;

    void SetEntryName(const QString &name) { m_entry = name; }
    const QString &entryName() const { return m_entry; }
    // 0 when the link is up.
    int Dial();
    // 0 also when there was no connection.
    int HangUp();
    // 0 when an active connection of the entry exists (and is adopted), 627 when none does.
    int FindConnection();
    QString GetErrorText(int code) const;

private:
    platform::ras::Dialer &m_dialer;
    QString m_entry;
};

} // namespace dbpush
