// rtusim: a simulated RTU CPU on a loopback address, for demos of the download program.
#include "tools/rtusim/core/MonitorSimulator.h"
#include "tools/rtusim/core/RtuSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated RTU CPU (loopback only)"));
    parser.addHelpOption();
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Loopback address to listen on."),
                                     QStringLiteral("ip"), QStringLiteral("127.0.0.2"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port."),
                                  QStringLiteral("port"), QStringLiteral("6670"));
    const QCommandLineOption master(QStringLiteral("master"),
                                    QStringLiteral("Master flag sent in the identification."),
                                    QStringLiteral("flag"), QStringLiteral("1"));
    const QCommandLineOption store(QStringLiteral("store"),
                                   QStringLiteral("Folder where received packages are stored."),
                                   QStringLiteral("dir"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("Scripted fault: wrong-ack, silence, oversize, close, refuse-auth."),
        QStringLiteral("kind"));
    const QCommandLineOption faultBlock(QStringLiteral("fault-block"),
                                        QStringLiteral("Data block the fault hits (from 1)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption monitor(
        QStringLiteral("monitor"),
        QStringLiteral("Answer the monitor dialogue (for linkwatch) with a demo rack set-up."));
    parser.addOptions({address, port, master, store, fault, faultBlock, monitor});
    parser.process(app);

    if (parser.isSet(monitor)) {
        // A base rack with a few cards, one of them faulty, and one extension rack.
        rtusim::MonitorConfig demo;
        demo.slotStatus[0] = {3, 3, 0x0003};
        demo.slotStatus[1] = {6, 6, 0x0003};
        demo.slotStatus[2] = {5, 5, 0x0403};
        demo.slotStatus[3] = {11, 11, 0x0203};
        demo.slotStatus[7] = {21, 21, 0x0003};
        demo.slotStatus[8] = {3, 4, 0x0003};
        QByteArray haspel(50, '\0');
        haspel.replace(0, 9, "DEMOREG01");
        haspel[34] = 0x05;
        haspel[42] = static_cast<char>(0xFF);
        demo.cardData[0] = haspel;
        demo.cpuDetail['A'] = QByteArray("01/01/2026 00:00:00");
        rtusim::MonitorSimulator sim(demo);
        QString error;
        if (!sim.listen(QHostAddress(parser.value(address)), parser.value(port).toUShort(), &error)) {
            std::fprintf(stderr, "rtusim: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("rtusim: monitor listening on %s:%u\n", qPrintable(parser.value(address)),
                    sim.port());
        std::fflush(stdout);
        return app.exec();
    }

    rtusim::CpuConfig config;
    config.masterFlag = static_cast<std::uint8_t>(parser.value(master).toUInt());
    config.storeDir = parser.value(store);
    config.faultAtBlock = parser.value(faultBlock).toInt();
    if (parser.isSet(fault)) {
        const QString kind = parser.value(fault);
        const std::pair<const char *, rtusim::Fault> kinds[] = {
            {"wrong-ack", rtusim::Fault::WrongAckSequence},
            {"silence", rtusim::Fault::Silence},
            {"oversize", rtusim::Fault::OversizeFrame},
            {"close", rtusim::Fault::CloseMidTransfer},
            {"refuse-auth", rtusim::Fault::RefuseAuth},
        };
        bool known = false;
        for (const auto &[name, value] : kinds) {
            if (kind == QLatin1String(name)) {
                config.fault = value;
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "rtusim: unknown fault %s\n", qPrintable(kind));
            return 2;
        }
    }
    rtusim::RtuSimulator sim(config);
    QString error;
    if (!sim.listen(QHostAddress(parser.value(address)), parser.value(port).toUShort(), &error)) {
        std::fprintf(stderr, "rtusim: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&sim, &rtusim::RtuSimulator::downloadStored, [&](const QString &path) {
        std::printf("rtusim: package of %lld bytes received%s%s\n",
                    static_cast<long long>(sim.archive().size()), path.isEmpty() ? "" : " into ",
                    qPrintable(path));
        std::fflush(stdout);
    });
    std::printf("rtusim: listening on %s:%u\n", qPrintable(parser.value(address)), sim.port());
    std::fflush(stdout);
    return app.exec();
}
