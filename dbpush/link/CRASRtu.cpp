// Dial-up of the RTU link.
#include "dbpush/link/CRASRtu.h"

#include "platform/ras/Dialer.h"

namespace dbpush {

CRASRtu::CRASRtu(platform::ras::Dialer &dialer) : m_dialer(dialer) {}

int CRASRtu::Dial()
{
    return m_dialer.dial(m_entry);
}

int CRASRtu::HangUp()
{
    return m_dialer.hangUp();
}

int CRASRtu::FindConnection()
{
    return m_dialer.findConnection(m_entry);
}

QString CRASRtu::GetErrorText(int code) const
{
    return m_dialer.errorText(code);
}

} // namespace dbpush
