// The simulated RTU on a loopback address of the test's own, and a wait that runs the event loop.
#pragma once

#include "tools/rtusim/core/MonitorSimulator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>

#include <functional>

namespace monitortest {

struct Endpoint
{
    QString address;
    quint16 port;
};

// The RTU's port on the test's own address; where the sandbox refuses it, an ephemeral port.
inline Endpoint listenOn(rtusim::MonitorSimulator &sim, const QString &address)
{
    if (sim.listen(QHostAddress(address), 6670))
        return {address, 6670};
    QString error;
    EXPECT_TRUE(sim.listen(QHostAddress(address), 0, &error)) << error.toStdString();
    return {address, sim.port()};
}

// Runs the event loop until the condition holds or the timeout passes.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Card data with the firmware header filled in and the rest zero.
inline QByteArray cardData(int size)
{
    QByteArray d(size, '\0');
    d.replace(0, 9, "REGFW0001");
    d.replace(9, 8, "2.01    ");
    d.replace(17, 9, "BOOTFW001");
    d.replace(26, 8, "1.00    ");
    return d;
}

} // namespace monitortest
