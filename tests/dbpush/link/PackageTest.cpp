// The download archive: startup.cfg, the names written into it, the members and their order as
// the system archiver lists them, a failing or hung archiver, the database copy.
#include "LinkTestSupport.h"

#include "dbpush/link/PackageBuilder.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using dbpush::PackageBuilder;

namespace {

struct CfgCase
{
    const char *name;
    const char *text;
    const char *expected; // null when the text has no "IEDName"
};

class StartupCfgText : public ::testing::TestWithParam<CfgCase>
{
};

TEST_P(StartupCfgText, ReplacesEverythingFromTheFirstIedName)
{
    QByteArray out;
    const bool ok = PackageBuilder::rewriteCfgText(GetParam().text, QStringLiteral("IED_1"),
                                                   QStringLiteral("AP1"), &out);
    ASSERT_EQ(ok, GetParam().expected != nullptr);
    if (ok) {
        EXPECT_EQ(out, QByteArray(GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StartupCfgText,
    ::testing::Values(CfgCase{"Tail", "Port\t102\r\nIEDName\told\nAccessPointName\told\nMore\n",
                              "Port\t102\r\nIEDName\tIED_1\nAccessPointName\tAP1\n"},
                      CfgCase{"FirstOfTwo", "a\nIEDName\tx\nb\nIEDName\ty\n",
                              "a\nIEDName\tIED_1\nAccessPointName\tAP1\n"},
                      CfgCase{"AtStart", "IEDName", "IEDName\tIED_1\nAccessPointName\tAP1\n"},
                      CfgCase{"Missing", "Port\t102\nIedname\tx\n", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

struct NameCase
{
    const char *name;
    const char *value;
    bool valid;
};

class Iec61850Names : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(Iec61850Names, AcceptsLettersDigitsAndUnderscoreOnly)
{
    EXPECT_EQ(PackageBuilder::isIec61850Name(QString::fromUtf8(GetParam().value)),
              GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Iec61850Names,
    ::testing::Values(NameCase{"Plain", "IED1", true}, NameCase{"Underscore", "ied_2_A", true},
                      NameCase{"Empty", "", false}, NameCase{"LeadingDigit", "1IED", false},
                      NameCase{"Blank", "IED 1", false}, NameCase{"Tab", "IED\tX", false},
                      NameCase{"LineBreak", "IED\nAccessPointName", false},
                      NameCase{"Accent", "IED\xc3\xa8", false}, NameCase{"Dash", "IED-1", false}),
    [](const auto &info) { return std::string(info.param.name); });

class PackageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("conf61850"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QString cfg() const { return QDir(folder).filePath(QStringLiteral("startup.cfg")); }
    std::string failureOf(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const platform::IoError &e) {
            return e.what();
        }
        return {};
    }

    QTemporaryDir dir;
    QString folder;
};

struct CfgFileCase
{
    const char *name;
    const char *content; // null: no file
    const char *ied;
    const char *messageStart;
};

class StartupCfgFile : public PackageFolder, public ::testing::WithParamInterface<CfgFileCase>
{
};

TEST_P(StartupCfgFile, RefusesWithItsMessageAndLeavesTheFileAsItWas)
{
    const CfgFileCase &c = GetParam();
    if (c.content)
        linktest::writeFile(cfg(), c.content);
    PackageBuilder b(folder);
    const std::string failure =
        failureOf([&] { b.rewriteStartupCfg(QString::fromUtf8(c.ied), QStringLiteral("AP1")); });
    EXPECT_EQ(failure.rfind(c.messageStart, 0), 0u) << failure;
    if (c.content) {
        EXPECT_EQ(linktest::readFile(cfg()), QByteArray(c.content));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupCfgFile,
    ::testing::Values(CfgFileCase{"Missing", nullptr, "IED1", "Error "},
                      CfgFileCase{"Empty", "", "IED1", "File cfg empty: "},
                      CfgFileCase{"NoIedName", "Port\t1\n", "IED1", "No IedName to cfg file "},
                      CfgFileCase{"InjectedLine", "IEDName\tx\n", "IED1\nPort\t9",
                                  "IED_NAME \"IED1\nPort\t9\" is not a valid IEC 61850 name"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PackageFolder, RewritesStartupCfgInPlace)
{
    linktest::writeFile(cfg(), "Port\t102\nIEDName\told\n");
    PackageBuilder(folder).rewriteStartupCfg(QStringLiteral("IED1"), QStringLiteral("AP_1"));
    EXPECT_EQ(linktest::readFile(cfg()),
              QByteArray("Port\t102\nIEDName\tIED1\nAccessPointName\tAP_1\n"));
}

struct PackCase
{
    const char *name;
    bool goose;
    QStringList members;
};

class ArchiveMembers : public PackageFolder, public ::testing::WithParamInterface<PackCase>
{
};

TEST_P(ArchiveMembers, ListsTheMembersInTheirOrder)
{
    for (const QString &m : GetParam().members)
        linktest::writeFile(QDir(folder).filePath(m), m.toUtf8());
    PackageBuilder b(folder);
    b.pack(QStringLiteral("compressed.tgz"), GetParam().goose);
    const QString archive = QDir(folder).filePath(QStringLiteral("compressed.tgz"));
    EXPECT_EQ(linktest::archiveMembers(archive), GetParam().members);
    EXPECT_EQ(QFileInfo(archive).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    b.removeMembers();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              GetParam().goose ? (QStringList{"compressed.tgz", "startup.cfg"})
                               : QStringList{"compressed.tgz"});
}

INSTANTIATE_TEST_SUITE_P(
    Goose, ArchiveMembers,
    ::testing::Values(PackCase{"Off", false, {"conf_0100", "zekb.mdb"}},
                      PackCase{
                          "On", true, {"conf_0100", "ZEKBClient.cid", "startup.cfg", "zekb.mdb"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PackageFolder, CommandLineTextKeepsItsQuotesAndTrailingBlank)
{
    EXPECT_EQ(PackageBuilder::commandLine(QStringLiteral("compressed.tgz"), false),
              "bsdtar -czf \"compressed.tgz\" \"conf_0100\" \"zekb.mdb\" ");
}

TEST_F(PackageFolder, MissingMemberIsTheArchiversFailure)
{
    linktest::writeFile(QDir(folder).filePath(QStringLiteral("conf_0100")), "x");
    PackageBuilder b(folder);
    const std::string failure = failureOf([&] { b.pack(QStringLiteral("compressed.tgz"), false); });
    EXPECT_EQ(failure.rfind("Error ", 0), 0u) << failure;
    EXPECT_NE(failure.find("  while exec bsdtar -czf \"compressed.tgz\""), std::string::npos)
        << failure;
}

TEST_F(PackageFolder, ArchiverThatCannotStartIsReported)
{
    PackageBuilder b(folder);
    b.setArchiver(dir.filePath(QStringLiteral("no-such-archiver")));
    const std::string failure = failureOf([&] { b.pack(QStringLiteral("compressed.tgz"), false); });
    EXPECT_NE(failure.find(" on exec bsdtar -czf"), std::string::npos) << failure;
}

TEST_F(PackageFolder, HungArchiverIsStoppedAtItsTimeOut)
{
    const QString script = dir.filePath(QStringLiteral("hung.sh"));
    linktest::writeFile(script, "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    PackageBuilder b(folder);
    b.setArchiver(script);
    b.setTimeoutMs(300);
    const std::string failure = failureOf([&] { b.pack(QStringLiteral("compressed.tgz"), false); });
    EXPECT_EQ(failure.rfind("The archiver did not end within 0.3 seconds", 0), 0u) << failure;
}

TEST_F(PackageFolder, CopiesTheOpenDatabaseThroughTheEngine)
{
    const std::string plant = dir.filePath(QStringLiteral("plant.mdb")).toStdString();
    auto db = platform::db::Connection::create(plant);
    db.executeScript(
        "CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);");
    PackageBuilder(folder).copyDatabase(db);
    const QString copy = QDir(folder).filePath(QStringLiteral("zekb.mdb"));
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {copy, QStringLiteral("PRAGMA integrity_check; SELECT count(*) FROM T;")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(out.startsWith("ok\n")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("\n2")) << out.toStdString();
}

} // namespace
