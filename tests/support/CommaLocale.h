// The process's C locale switched to one that writes a decimal comma, as a Qt program or a host
// gets it from the user's environment, and put back when the scope ends.
//
//     const support::CommaLocale comma;
//     if (!comma.active())
//         SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
#pragma once

#include <clocale>
#include <string>

namespace support {

class CommaLocale
{
public:
    CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        m_active = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    // scripts/install-deps generates the locale; without it a case would prove nothing.
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace support
