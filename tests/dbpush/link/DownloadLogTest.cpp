// The compile log <plant>.log of a Download through the window: one line per acknowledged
// block, in order, and on disk at the end of the transfer and at a failure, while the
// connection window is still open.
#include "DownloadRig.h"
#include "LinkTestSupport.h"

#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "platform/ui/MessageBoxHook.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

namespace {

struct LogCase
{
    const char *name;
    rtusim::Fault fault;
    int faultAtBlock;
    // Blocks acknowledged before the session ends; -1: all of them.
    int acknowledged;
    const char *lastLine;
};

const LogCase kCases[] = {
    {"whole package", rtusim::Fault::None, 1, -1, "Download end"},
    {"connection closed at the third block", rtusim::Fault::CloseMidTransfer, 3, 2,
     "Connection broken"},
};

class DownloadLogTest : public testing::TestWithParam<LogCase>
{
};

TEST_P(DownloadLogTest, EveryBlockLineIsOnDiskWhenTheTransferEnds)
{
    const LogCase &c = GetParam();
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!QFileInfo::exists(QString::fromStdString(support::stageDir() + "/Template/rtu.mdb")))
        SKIP_UNLESS_CI() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_NO_FATAL_FAILURE(linktest::makePlantTree(dir, plant, {}));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.122"));
    rig.sim.config().fault = c.fault;
    rig.sim.config().faultAtBlock = c.faultAtBlock;
    // The log as the file holds it when the session reports its end, before the window closes.
    QString logAtEnd;
    const QString logPath = dir.filePath(QStringLiteral("ImpiantiRTU/plant.log"));
    rig.answers.on(QStringLiteral("CDialogConn"), [&](QDialog &d) {
        auto &conn = static_cast<dbpush::CDialogConn &>(d);
        const auto end = [&conn, &logAtEnd, logPath] {
            logAtEnd = QString::fromUtf8(linktest::readFile(logPath));
            QTimer::singleShot(0, &conn, &QDialog::reject);
        };
        QObject::connect(&conn, &dbpush::CDialogConn::downloadCompleted, &conn, end);
        QObject::connect(&conn, &dbpush::CDialogConn::sessionFailed, &conn, end);
    });
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    ASSERT_FALSE(logAtEnd.isEmpty()) << frame.view().toPlainText().toStdString();

    const QStringList lines = logAtEnd.split(u'\n', Qt::SkipEmptyParts);
    const qint64 length = QFileInfo(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850/"
                                                                "compressed.tgz")))
                              .size();
    ASSERT_GT(length, 3 * 1024);
    const qint64 blocks = (length + 1023) / 1024;
    QStringList expected;
    const qint64 acknowledged = c.acknowledged < 0 ? blocks : c.acknowledged;
    for (qint64 b = 1; b <= acknowledged; ++b)
        expected << QStringLiteral("%1 of %2 bytes sent").arg(std::min(b * 1024, length)).arg(length);
    if (c.acknowledged < 0) // the end of data is acknowledged with the same count
        expected << QStringLiteral("%1 of %2 bytes sent").arg(length).arg(length);
    QStringList progress;
    for (const QString &l : lines)
        if (l.endsWith(QStringLiteral(" bytes sent")))
            progress << l;
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(lines.last(), c.lastLine);
    // The per-block lines come after the session's start, as they happened.
    const qsizetype started = lines.indexOf(QStringLiteral("Download session started"));
    ASSERT_GE(started, 0);
    EXPECT_EQ(lines.indexOf(expected.first()), started + 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadLogTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace

namespace {

// The user closes the window while the RTU is silent after the third block: the lines of the
// blocks acknowledged so far are on disk when the window goes, not left in a buffer.
TEST(DownloadLogClose, TheLinesSoFarAreOnDiskWhenTheUserClosesTheWindow)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    if (!QFileInfo::exists(QString::fromStdString(support::stageDir() + "/Template/rtu.mdb")))
        SKIP_UNLESS_CI() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_NO_FATAL_FAILURE(linktest::makePlantTree(dir, plant, {}));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.123"));
    rig.sim.config().fault = rtusim::Fault::Silence;
    rig.sim.config().faultAtBlock = 3;
    QString logAtClose;
    const QString logPath = dir.filePath(QStringLiteral("ImpiantiRTU/plant.log"));
    QTimer poll;
    rig.answers.on(QStringLiteral("CDialogConn"), [&](QDialog &d) {
        QObject::connect(&d, &QDialog::finished, &d, [&logAtClose, logPath] {
            logAtClose = QString::fromUtf8(linktest::readFile(logPath));
        });
        // The Close button once the third block is in and went unanswered.
        QObject::connect(&poll, &QTimer::timeout, &d, [&rig, &d, &poll] {
            if (rig.sim.bytesReceived() >= 3 * 1024) {
                poll.stop();
                d.reject();
            }
        });
        poll.start(5);
    });
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    ASSERT_FALSE(logAtClose.isEmpty()) << frame.view().toPlainText().toStdString();

    const qint64 length =
        QFileInfo(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850/compressed.tgz"))).size();
    ASSERT_GT(length, 3 * 1024);
    QStringList progress;
    for (const QString &l : logAtClose.split(u'\n', Qt::SkipEmptyParts))
        if (l.endsWith(QStringLiteral(" bytes sent")))
            progress << l;
    EXPECT_EQ(progress, (QStringList{QStringLiteral("1024 of %1 bytes sent").arg(length),
                                     QStringLiteral("2048 of %1 bytes sent").arg(length)}));
}

} // namespace
