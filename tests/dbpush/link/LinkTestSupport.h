// Doubles and helpers shared by the link tests: scripted prompts, the simulator on a loopback
// address of the test's own, and small file helpers.
#pragma once

#include "support/QtPrinters.h"
#include "dbpush/link/SessionPrompts.h"
#include "tools/rtusim/core/RtuSimulator.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace linktest {

// Answers the session's questions as a test scripted them, and remembers what it was shown.
class ScriptedPrompts : public dbpush::SessionPrompts
{
public:
    std::optional<dbpush::LinkChoice> link;
    std::optional<dbpush::Credentials> credentials = dbpush::Credentials{"admin", "secret"};
    bool confirm = true;
    int credentialRequests = 0;
    std::vector<
        std::pair<dbpush::IdentificationRecord, std::optional<dbpush::IdentificationRecord>>>
        shown;

    std::optional<dbpush::LinkChoice> askLinkSettings(QWidget *) override { return link; }
    std::optional<dbpush::Credentials> askCredentials(QWidget *) override
    {
        ++credentialRequests;
        return credentials;
    }
    bool confirmIdentification(QWidget *, const dbpush::IdentificationRecord &a,
                               const dbpush::IdentificationRecord *b) override
    {
        shown.emplace_back(a, b ? std::optional(*b) : std::nullopt);
        return confirm;
    }
};

// Where a simulator listens: its own loopback address at the RTU's port, or, where the sandbox
// refuses that, an ephemeral port on 127.0.0.1.
struct Endpoint
{
    QString address;
    quint16 port;
};

inline Endpoint listenOn(rtusim::RtuSimulator &sim, const QString &address)
{
    if (sim.listen(QHostAddress(address), 6670))
        return {address, 6670};
    QString error;
    EXPECT_TRUE(sim.listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
    return {QStringLiteral("127.0.0.1"), sim.port()};
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A package of n bytes whose content tells its offsets apart.
inline QByteArray patternBytes(qsizetype n)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return b;
}

// The members of an archive as the system archiver lists them.
inline QStringList archiveMembers(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("bsdtar"), {QStringLiteral("-tzf"), path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The conversation as "C code seq" / "R code seq" lines, C for the client.
inline QStringList lines(const std::vector<rtusim::Exchange> &conversation)
{
    QStringList out;
    for (const rtusim::Exchange &e : conversation)
        out << QStringLiteral("%1 %2 %3")
                   .arg(e.fromClient ? QStringLiteral("C") : QStringLiteral("R"))
                   .arg(e.code)
                   .arg(e.sequence);
    return out;
}

} // namespace linktest

// Readable failure messages for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "[" << l.join(QStringLiteral(", ")).toStdString() << "]";
}
QT_END_NAMESPACE
