// The download program's window end to end: Open Db, Download to a simulated CPU, Create
// binary, the image file with its CRC and the log lines, and the failures that close the plant.
#include "LinkTestSupport.h"

#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/PlantCompiler.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

using platform::ui::Answer;
using platform::ui::ShownBox;

namespace {

// Stands in for the image compiler: opens the plant through the database layer, keeps the
// compile log beside it and gives fixed image bytes.
class FakeCompiler : public dbpush::PlantCompiler
{
public:
    explicit FakeCompiler(QString packageFolder) : m_package(std::move(packageFolder)) {}

    QByteArray image = "123456789";
    QStringList messages;
    QStringList loadMessages;
    bool compileOk = true;
    bool compileThrows = false;

    bool openDatabase(const QString &path) override
    {
        closeDatabase();
        try {
            m_db = std::make_unique<platform::db::Connection>(
                platform::db::Connection::open(path.toStdString()));
        } catch (const platform::DbError &) {
            return false;
        }
        m_path = path;
        m_log.setFileName(QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() +
                          QStringLiteral(".log"));
        m_log.open(QIODevice::WriteOnly | QIODevice::Truncate);
        return true;
    }
    void setDatabasePath(const QString &path) override { m_path = path; }
    void closeDatabase() override
    {
        m_db.reset();
        m_log.close();
    }
    bool isOpen() const override { return m_db != nullptr; }
    platform::db::Connection &database() override { return *m_db; }
    QString databasePath() const override { return m_path; }
    QString imagePath(bool withHeader) const override
    {
        return QFileInfo(m_path).path() + u'/' + QFileInfo(m_path).completeBaseName() +
               (withHeader ? QStringLiteral(".iod") : QStringLiteral(".bin"));
    }
    QString plantFolder() const override { return QFileInfo(m_path).path(); }
    QString packageFolder() const override { return m_package; }
    QString templatePath() const override
    {
        return QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
    }
    int rebuildFromImage(const QString &, const QString &, QStringList &,
                         const std::function<QString(quint32)> &) override
    {
        return 169;
    }
    void writeLog(const QString &text) override
    {
        m_log.write(text.toUtf8());
        m_log.flush();
    }
    void releaseTables() override {}
    bool loadPlant(QStringList &out) override
    {
        out += loadMessages;
        if (!m_db)
            return false;
        m_numCelle =
            static_cast<int>(m_db->scalar("SELECT NumCelle FROM PARAMETRI_GENERALI").toInt());
        return true;
    }
    int numCelle() const override { return m_numCelle; }
    void setCellIndex(int cell) override { cellIndex = cell; }
    bool compile(QStringList &out) override
    {
        if (compileThrows)
            throw platform::DbError("no such column: X");
        out += messages;
        return compileOk;
    }
    std::vector<std::uint8_t> imageData(bool) override { return {image.begin(), image.end()}; }
    Facts facts() const override { return {}; }

    int cellIndex = 0;

private:
    QString m_package;
    std::unique_ptr<platform::db::Connection> m_db;
    QString m_path;
    QFile m_log;
    int m_numCelle = 1;
};

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
        if (!QFileInfo::exists(templ))
            SKIP_UNLESS_CI() << "template database not built";
        plants = dir.filePath(QStringLiteral("ImpiantiRTU"));
        package = dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"));
        ASSERT_TRUE(QDir().mkpath(package));
        plant = QDir(plants).filePath(QStringLiteral("plant.mdb"));
        ASSERT_TRUE(QFile::copy(templ, plant));
        QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        compiler = std::make_unique<FakeCompiler>(package);
        profile = std::make_unique<platform::Settings>(QStringLiteral("dbpush"));
        app = std::make_unique<dbpush::CDbpushApp>(*compiler, *profile, dialer);
        app->prompts = &prompts;
        app->archiverTimeoutMs = 30000;
        app->chooseFile = [this](QWidget *, dbpush::CDbpushApp::FileDialog kind, const QString &) {
            return kind == dbpush::CDbpushApp::FileDialog::OpenCid ? cid : saveAs;
        };
        // The connection dialog is closed as the engineer would, once it has nothing left to do.
        answers.on(QStringLiteral("CDialogConn"), [this](QDialog &d) {
            auto &conn = static_cast<dbpush::CDialogConn &>(d);
            QObject::connect(&conn, &dbpush::CDialogConn::downloadCompleted, &conn, [&conn, this] {
                if (++downloads == expectedDownloads)
                    QTimer::singleShot(0, &conn, &QDialog::reject);
            });
            QObject::connect(&conn, &dbpush::CDialogConn::sessionFailed, &conn,
                             [&conn] { QTimer::singleShot(0, &conn, &QDialog::reject); });
        });
        frame = std::make_unique<dbpush::CMainFrame>(*app);
    }

    void setPlant(const char *sql, const std::vector<platform::db::Value> &params = {})
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute(sql, params);
    }
    void ethernetTo(const linktest::Endpoint &ep)
    {
        dbpush::LinkChoice c;
        c.slip = false;
        c.cpuA = true;
        c.addressA = ep.address;
        prompts.link = c;
        app->port = ep.port;
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const ShownBox &b : hook.boxes())
            t << b.text;
        return t;
    }
    QString logText() const
    {
        return QString::fromUtf8(linktest::readFile(QDir(plants).filePath("plant.log")));
    }
    QByteArray plantHash() const
    {
        return QCryptographicHash::hash(linktest::readFile(plant), QCryptographicHash::Sha256);
    }

    QTemporaryDir dir;
    QString plants, package, plant, cid, saveAs;
    std::unique_ptr<FakeCompiler> compiler;
    std::unique_ptr<platform::Settings> profile;
    platform::ras::ScriptedDialer dialer;
    linktest::ScriptedPrompts prompts;
    std::unique_ptr<dbpush::CDbpushApp> app;
    std::unique_ptr<dbpush::CMainFrame> frame;
    platform::ui::MessageBoxHook hook;
    support::DialogAnswers answers;
    int downloads = 0;
    int expectedDownloads = 1;
};

TEST_F(ShellTest, OpenDbEnablesDownloadAndShowsThePathInTheTitle)
{
    auto *download = frame->findChild<QAction *>(QStringLiteral("57605"));
    auto *upload = frame->findChild<QAction *>(QStringLiteral("32772"));
    ASSERT_TRUE(download && upload);
    EXPECT_FALSE(download->isEnabled());
    EXPECT_EQ(frame->windowTitle(), "Quenlo VRNO/RTU Download:");
    ASSERT_TRUE(frame->doc().openDb(plant));
    EXPECT_TRUE(download->isEnabled());
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_EQ(frame->windowTitle(), "Quenlo VRNO/RTU download: " + plant);
    EXPECT_EQ(app->GetDbState(), 1);
}

TEST_F(ShellTest, TheDocumentGoesWithItsWindow)
{
    QPointer<dbpush::CDbpushDoc> doc(&frame->doc());
    ASSERT_TRUE(doc->openDb(plant));
    frame.reset();
    EXPECT_TRUE(doc.isNull());
}

TEST_F(ShellTest, OpenDbOfAFileThatIsNoDatabaseShowsItsMessage)
{
    const QString bogus = dir.filePath(QStringLiteral("bogus.mdb"));
    linktest::writeFile(bogus, "not a database");
    EXPECT_FALSE(frame->doc().openDb(bogus));
    EXPECT_EQ(boxTexts(), QStringList{"Error opening configuration Access database"});
    EXPECT_EQ(app->GetDbState(), 0);
}

TEST_F(ShellTest, DownloadSendsTheArchiveWithImageCrcAndLogLines)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.100"));
    ethernetTo(ep);
    ASSERT_TRUE(frame->doc().openDb(plant));
    const QByteArray before = plantHash();
    frame->view().OnDownloadDb();

    EXPECT_EQ(boxTexts(),
              (QStringList{"Build and download binary database configuration\nDo you want "
                           "continue?",
                           "Binary database CRC: bb3d", "Download completed"}));
    // The nine digits and their CRC-16/ARC 0xBB3D, low byte first.
    EXPECT_EQ(linktest::readFile(QDir(plants).filePath("plant.bin")),
              QByteArray("123456789\x3d\xbb", 11));
    const QString log = logText();
    EXPECT_TRUE(log.contains("Loaded configuration database = " + plant + "\n"));
    EXPECT_TRUE(log.contains("Compilation Ok\nCRC = 3dbb\nDownload Start\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Connected to " + ep.address + "\n"));
    EXPECT_TRUE(log.endsWith("Download end\n")) << log.toStdString();

    // What the CPU received is the archive, with the image and the plant in their order.
    ASSERT_EQ(sim.completedDownloads(), 1);
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, sim.archive());
    EXPECT_EQ(linktest::archiveMembers(received), (QStringList{"conf_0100", "zekb.mdb"}));
    EXPECT_EQ(sim.archive(), linktest::readFile(QDir(package).filePath("compressed.tgz")));
    // The whole conversation: identification, authentication, one block per 1024 bytes of the
    // archive, end of data and close.
    QStringList expected{"C 200 0", "R 6 0", "C 295 1", "R 290 1",
                         "C 225 2", "R 6 2", "C 298 1", "R 296 1"};
    const int blocks = static_cast<int>((sim.archive().size() + 1023) / 1024);
    for (int n = 1; n <= blocks; ++n)
        expected << QStringLiteral("C 129 %1").arg(n) << QStringLiteral("R 6 %1").arg(n);
    expected << QStringLiteral("C 4 %1").arg(blocks + 1) << QStringLiteral("R 6 %1").arg(blocks + 1)
             << QStringLiteral("C 137 %1").arg(blocks + 2)
             << QStringLiteral("R 6 %1").arg(blocks + 2);
    EXPECT_EQ(linktest::lines(sim.conversation()), expected);
    // Members removed, plant open, unchanged.
    EXPECT_EQ(QDir(package).entryList(QDir::Files), QStringList{"compressed.tgz"});
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_EQ(plantHash(), before);
}

TEST_F(ShellTest, GooseOutPacksTheCidAndTheRewrittenStartupCfg)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.101"));
    ethernetTo(ep);
    setPlant("UPDATE PARAMETRI_GENERALI SET ENAB_GOOSE_OUT = -1, IED_NAME = ?, AP_NAME = ?",
             {"RTU_1", "AP1"});
    cid = dir.filePath(QStringLiteral("station.cid"));
    linktest::writeFile(cid, "<SCL/>");
    linktest::writeFile(QDir(package).filePath("startup.cfg"), "Port\t102\nIEDName\told\n");
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    ASSERT_EQ(sim.completedDownloads(), 1) << boxTexts().join(u'|').toStdString();
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, sim.archive());
    EXPECT_EQ(linktest::archiveMembers(received),
              (QStringList{"conf_0100", "ZEKBClient.cid", "startup.cfg", "zekb.mdb"}));
    EXPECT_EQ(linktest::readFile(QDir(package).filePath("startup.cfg")),
              QByteArray("Port\t102\nIEDName\tRTU_1\nAccessPointName\tAP1\n"));
}

TEST_F(ShellTest, BadIedNameStopsBeforePackingAndClosesThePlant)
{
    setPlant("UPDATE PARAMETRI_GENERALI SET ENAB_GOOSE_OUT = -1, IED_NAME = ?, AP_NAME = ?",
             {"RTU 1\tX", "AP1"});
    cid = dir.filePath(QStringLiteral("station.cid"));
    linktest::writeFile(cid, "<SCL/>");
    linktest::writeFile(QDir(package).filePath("startup.cfg"), "IEDName\told\n");
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    ASSERT_EQ(hook.boxes().size(), 3u);
    EXPECT_TRUE(hook.boxes()[2].text.startsWith("IED_NAME \"RTU 1\tX\" is not a valid IEC 61850"));
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath("compressed.tgz")));
    EXPECT_EQ(linktest::readFile(QDir(package).filePath("startup.cfg")),
              QByteArray("IEDName\told\n"));
    EXPECT_EQ(app->GetDbState(), 0);
}

TEST_F(ShellTest, AnyCompileMessageStopsTheDownload)
{
    compiler->messages = {"Invalid local TS configured on Zone 3\r\n"};
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    EXPECT_EQ(boxTexts().last(), "Error building binary database");
    EXPECT_EQ(frame->view().toPlainText(), "Invalid local TS configured on Zone 3\n");
    EXPECT_TRUE(logText().endsWith("Compilation Error\n"));
    EXPECT_FALSE(QFileInfo::exists(QDir(plants).filePath("plant.bin")));
    EXPECT_EQ(app->GetDbState(), 0);
}

TEST_F(ShellTest, DatabaseErrorDuringCompileEndsLikeAFailedCompile)
{
    compiler->compileThrows = true;
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    EXPECT_EQ(boxTexts().last(), "Error building binary database");
    EXPECT_TRUE(frame->view().toPlainText().contains("no such column: X"));
    EXPECT_TRUE(logText().endsWith("Compilation Error\n"));
    EXPECT_EQ(app->GetDbState(), 0);
}

TEST_F(ShellTest, CancelledConfirmationChangesNothing)
{
    hook.setAnswer(Answer::Cancel);
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    EXPECT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(plants).filePath("plant.bin")));
}

TEST_F(ShellTest, PlantWithOneCellResetsTheCellIndex)
{
    app->setCellIndex(4);
    hook.setAnswer(Answer::Cancel);
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    hook.setAnswer(Answer::Ok);
    compiler->messages = {"stop\r\n"};
    frame->view().OnDownloadDb();
    EXPECT_EQ(app->cellIndex(), 1);
    EXPECT_EQ(compiler->cellIndex, 1);
}

TEST_F(ShellTest, CreateBinarySavesTheArchiveAndClosesThePlant)
{
    saveAs = dir.filePath(QStringLiteral("saved.tgz"));
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnCreateBinaryDb();
    EXPECT_EQ(boxTexts(), (QStringList{"Build TGZ file. Do you want to continue?",
                                       "Binary database CRC: bb3d", "File tgz salvato"}));
    EXPECT_EQ(linktest::archiveMembers(saveAs), (QStringList{"conf_0100", "zekb.mdb"}));
    EXPECT_EQ(app->GetDbState(), 0);
    EXPECT_FALSE(frame->findChild<QAction *>(QStringLiteral("57605"))->isEnabled());
}

TEST_F(ShellTest, CreateBinaryWithoutANameLogsItAndClosesThePlant)
{
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnCreateBinaryDb();
    EXPECT_TRUE(logText().endsWith("No Select file name tgz\n"));
    EXPECT_EQ(app->GetDbState(), 0);
}

TEST_F(ShellTest, CpuClosingMidTransferFailsClearlyAndLeavesThePlantUntouched)
{
    rtusim::CpuConfig config;
    config.fault = rtusim::Fault::CloseMidTransfer;
    config.faultAtBlock = 1;
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.102"));
    ethernetTo(ep);
    ASSERT_TRUE(frame->doc().openDb(plant));
    const QByteArray before = plantHash();
    frame->view().OnDownloadDb();
    EXPECT_EQ(boxTexts().last(), "Download failure");
    EXPECT_TRUE(logText().endsWith("Connection broken\n")) << logText().toStdString();
    EXPECT_EQ(sim.completedDownloads(), 0);
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_EQ(plantHash(), before);
}

TEST_F(ShellTest, HungArchiverIsReportedAndNoCommandStartsMeanwhile)
{
    const QString script = dir.filePath(QStringLiteral("hung.sh"));
    linktest::writeFile(script, "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    app->archiver = script;
    app->archiverTimeoutMs = 400;
    ASSERT_TRUE(frame->doc().openDb(plant));
    auto *download = frame->findChild<QAction *>(QStringLiteral("57605"));
    auto *open = frame->findChild<QAction *>(QStringLiteral("57601"));
    bool downloadDuring = true, openDuring = true, ran = false;
    QTimer::singleShot(100, frame.get(), [&] {
        ran = true;
        downloadDuring = download->isEnabled();
        openDuring = open->isEnabled();
        frame->view().OnDownloadDb(); // refused while the first one runs
    });
    frame->view().OnDownloadDb();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(downloadDuring);
    EXPECT_FALSE(openDuring);
    ASSERT_EQ(hook.boxes().size(), 3u) << boxTexts().join(u'|').toStdString();
    EXPECT_TRUE(hook.boxes()[2].text.startsWith("The archiver did not end within 0.4 seconds"));
    EXPECT_EQ(app->GetDbState(), 1); // only the archiver failed: the plant stays open
    EXPECT_TRUE(download->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath("compressed.tgz")));
}

TEST_F(ShellTest, TwoCpusThroughTheWindowLoadTheMasterFirst)
{
    rtusim::CpuConfig slave;
    slave.masterFlag = 0;
    rtusim::RtuSimulator simA(slave), simB;
    const auto a = linktest::listenOn(simA, QStringLiteral("127.0.0.103"));
    const auto b = linktest::listenOn(simB, QStringLiteral("127.0.0.104"));
    if (a.port != b.port)
        SKIP_UNLESS_CI() << "two CPUs need two loopback addresses at one port";
    QStringList order;
    QObject::connect(&simA, &rtusim::RtuSimulator::downloadStored, [&] { order << "A"; });
    QObject::connect(&simB, &rtusim::RtuSimulator::downloadStored, [&] { order << "B"; });
    dbpush::LinkChoice c;
    c.slip = false;
    c.cpuA = c.cpuB = true;
    c.addressA = a.address;
    c.addressB = b.address;
    prompts.link = c;
    app->port = a.port;
    expectedDownloads = 2;
    ASSERT_TRUE(frame->doc().openDb(plant));
    frame->view().OnDownloadDb();
    EXPECT_EQ(order, (QStringList{"B", "A"}));
    EXPECT_EQ(simA.archive(), simB.archive());
}

} // namespace
