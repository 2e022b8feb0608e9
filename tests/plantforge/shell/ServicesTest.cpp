// Companion starts, the archiver, the shared block, the command line and the passwords.
#include "ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/Archiver.h"
#include "plantforge/shell/CommandLine.h"
#include "plantforge/shell/CompanionStarter.h"
#include "plantforge/shell/PasswordStore.h"
#include "plantforge/shell/SharedServices.h"
#include "plantforge/shell/TFormMain.h"
#include "plantforge/shell/TFormNuovaPasswd.h"
#include "plantforge/shell/TLogin.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/process/RecordingLauncher.h"
#include "platform/process/SystemLauncher.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

namespace {

using platform::process::RecordingLauncher;
using platform::process::StartResult;
using platform::ui::MessageBoxHook;

// ---- companions ------------------------------------------------------------------------------

struct DbpushCase
{
    const char *name;
    int lineType;
    const char *program; // relative to the program tree
};

const DbpushCase kDbpush[] = {
    {"LeasedLine", 1, "bin/DwlNrm/dbpush"},
    {"DialUp", 2, "bin/DwlPstn/dbpush"},
};

class DbpushStart : public testing::TestWithParam<DbpushCase>
{
};

TEST_P(DbpushStart, PicksTheBuildByTheLineTypeOfThePlant)
{
    shelltest::ProgramTree tree;
    const QString plant =
        tree.makePlant(QStringLiteral("a.mdb"), "UPDATE PARAMETRI_GENERALI SET Rtu_line_type = " +
                                                    std::to_string(GetParam().lineType));
    RecordingLauncher launcher;
    plantforge::ShellOptions options = tree.options();
    options.launcher = &launcher;
    plantforge::TFormMain main(options);
    ASSERT_TRUE(main.OpenPlant(plant));
    MessageBoxHook hook;
    main.menuItem(QStringLiteral("Download1"))->trigger();
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_TRUE(launcher.calls()[0].detached);
    EXPECT_EQ(launcher.calls()[0].program, tree.path(QString::fromLatin1(GetParam().program)));
    EXPECT_TRUE(launcher.calls()[0].args.isEmpty());
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Companions, DbpushStart, testing::ValuesIn(kDbpush),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Companions, MonitorRtuStartsLinkwatchBesideTheProgram)
{
    shelltest::ProgramTree tree;
    RecordingLauncher launcher;
    plantforge::ShellOptions options = tree.options();
    options.launcher = &launcher;
    plantforge::TFormMain main(options);
    main.menuItem(QStringLiteral("Linkwatch1"))->trigger();
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].program, tree.path(QStringLiteral("bin/linkwatch")));
}

TEST(Companions, DownloadWithoutPlantOrWithUnknownLineTypeStartsNothing)
{
    shelltest::ProgramTree tree;
    const QString plant =
        tree.makePlant(QStringLiteral("a.mdb"), "UPDATE PARAMETRI_GENERALI SET Rtu_line_type = 3");
    RecordingLauncher launcher;
    plantforge::ShellOptions options = tree.options();
    options.launcher = &launcher;
    plantforge::TFormMain main(options);
    MessageBoxHook hook;
    main.menuItem(QStringLiteral("Download1"))->trigger();
    ASSERT_TRUE(main.OpenPlant(plant));
    main.menuItem(QStringLiteral("Download1"))->trigger();
    EXPECT_TRUE(launcher.calls().empty());
    EXPECT_EQ(hook.boxes().size(), 2u);
}

struct FailureCase
{
    const char *name;
    StartResult result;
    const char *caption;
    const char *text;
    const char *trace;
};

const FailureCase kFailures[] = {
    {"OutOfResources", StartResult::OutOfResources, "Error",
     "dbpush.exe The system is out of memory or resources",
     "dbpush.exe The system is out of memory or resources."},
    {"FileNotFound", StartResult::FileNotFound, " ERROR_FILE_NOT_FOUND Error",
     "dbpush.exe The specified file was not found", "dbpush.exe The specified file was not found"},
    {"PathNotFound", StartResult::PathNotFound, "ERROR_PATH_NOT_FOUND Errore",
     "dbpush.exe The specified path was not found.",
     "dbpush.exe The specified path was not found."},
    {"BadFormat", StartResult::BadFormat, "ERROR_BAD_FORMAT Error",
     "dbpush.exe The .EXE file is invalid", "dbpush.exe The .EXE file is invalid."},
};

class CompanionFailure : public testing::TestWithParam<FailureCase>
{
};

// The fixed box, an E_WINEXEC record, and plantforge goes on.
TEST_P(CompanionFailure, ShowsItsBoxTracesAndGoesOn)
{
    const FailureCase &c = GetParam();
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    RecordingLauncher launcher;
    launcher.setStartResult(c.result);
    plantforge::ShellOptions options = tree.options();
    options.launcher = &launcher;
    plantforge::TFormMain main(options);
    ASSERT_TRUE(main.OpenPlant(plant));
    MessageBoxHook hook;
    main.menuItem(QStringLiteral("Download1"))->trigger();
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(hook.boxes()[0].text, QString::fromLatin1(c.text));
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::None);
    EXPECT_TRUE(main.PlantOpen());
    QFile log(tree.path(QStringLiteral("bin/CfgVOLQ.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(QByteArray(" %ERR% E_WINEXEC -  [PRC: 9999] \r\n") +
                                       c.trace + "\r\n"));

    // The monitor's texts start with its own name.
    hook.clear();
    main.menuItem(QStringLiteral("Linkwatch1"))->trigger();
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text,
              QString::fromLatin1(c.text).replace(QStringLiteral("dbpush.exe"),
                                                  QStringLiteral("linkwatch.exe")));
}

INSTANTIATE_TEST_SUITE_P(Companions, CompanionFailure, testing::ValuesIn(kFailures),
                         [](const auto &info) { return std::string(info.param.name); });

// Once for real: the staged companions start.
TEST(Companions, StartsTheStagedPrograms)
{
    const plantforge::ProgramFolders staged(QString::fromStdString(support::stageDir() + "/bin"));
    for (const QString &program :
         {staged.dbpushPath(1), staged.dbpushPath(2), staged.linkwatchPath()}) {
        if (!QFileInfo(program).isExecutable())
            SKIP_UNLESS_CI() << program.toStdString() << " is not staged";
    }
    // The companions are GUI programs that would run on; a platform that does not exist makes
    // them end as soon as they have started, so the test leaves nothing running.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "vrno-test-no-such-platform");
    platform::process::SystemLauncher launcher;
    plantforge::CompanionStarter starter(launcher, staged);
    MessageBoxHook hook;
    EXPECT_TRUE(starter.startDbpush(1, nullptr));
    EXPECT_TRUE(starter.startDbpush(2, nullptr));
    EXPECT_TRUE(starter.startLinkwatch(nullptr));
    qputenv("QT_QPA_PLATFORM", platform);
    EXPECT_TRUE(hook.boxes().empty());

    plantforge::CompanionStarter missing(
        launcher, plantforge::ProgramFolders(QStringLiteral("/nonexistent")));
    EXPECT_FALSE(missing.startLinkwatch(nullptr));
    ASSERT_EQ(hook.boxes().size(), 1u);
}

// ---- archiver --------------------------------------------------------------------------------

QString bsdtar()
{
    return QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Archiver, UnpacksEveryMemberIntoItsOwnTemporaryFile)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    shelltest::ProgramTree tree;
    const QString src = tree.path(QStringLiteral("src"));
    writeFile(src + "/a.scd", "<SCL a/>");
    writeFile(src + "/b.icd", "<SCL b/>");
    const QString archive = tree.path(QStringLiteral("ied.tgz"));
    ASSERT_EQ(QProcess::execute(bsdtar(), {"-czf", archive, "-C", src, "a.scd", "b.icd"}), 0);

    platform::process::SystemLauncher launcher;
    plantforge::Archiver archiver(launcher, tree.folders());
    std::map<QString, QString> members;
    ASSERT_TRUE(archiver.ExtractMdbFromTgz(archive, members));
    ASSERT_EQ(members.size(), 2u);
    const QString temp = tree.path(QStringLiteral("Temp"));
    for (const auto &[name, file] : members) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("SP3")));
        EXPECT_EQ(QFileInfo(file).absolutePath(), temp);
    }
    EXPECT_EQ(readFile(members.at(QStringLiteral("a.scd"))), QByteArray("<SCL a/>"));
    EXPECT_EQ(readFile(members.at(QStringLiteral("b.icd"))), QByteArray("<SCL b/>"));
    // Only the two copies are left; nothing unpacked stays behind.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2);

    QStringList listed;
    ASSERT_TRUE(archiver.ListArchiveMembers(archive, listed));
    EXPECT_EQ(listed, (QStringList{"a.scd", "b.icd"}));
}

TEST(Archiver, RefusesAnArchiveWithAMemberOutsideItsFolder)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    shelltest::ProgramTree tree;
    const QString outside = tree.path(QStringLiteral("outside.txt"));
    writeFile(outside, "x");
    const QString archive = tree.path(QStringLiteral("evil.tgz"));
    // -P keeps the absolute name in the archive.
    ASSERT_EQ(QProcess::execute(bsdtar(), {"-czPf", archive, outside}), 0);
    QFile::remove(outside);
    platform::process::SystemLauncher launcher;
    plantforge::Archiver archiver(launcher, tree.folders());
    std::map<QString, QString> members;
    EXPECT_FALSE(archiver.ExtractMdbFromTgz(archive, members));
    EXPECT_TRUE(members.empty());
    EXPECT_FALSE(QFile::exists(outside));
}

QStringList tempEntries(const shelltest::ProgramTree &tree)
{
    return QDir(tree.path(QStringLiteral("Temp")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The good archive of these tests: two members, one of them well compressible.
QString makeArchive(const shelltest::ProgramTree &tree, const QString &name)
{
    const QString src = tree.path(QStringLiteral("src"));
    writeFile(src + "/a.scd", QByteArray("<SCL a/>").repeated(200));
    writeFile(src + "/b.icd", "<SCL b/>");
    const QString archive = tree.path(name);
    EXPECT_EQ(QProcess::execute(bsdtar(), {"-czf", archive, "-C", src, "a.scd", "b.icd"}), 0);
    return archive;
}

struct RefusalCase
{
    const char *name;
    // Damages the good archive's bytes.
    std::function<void(QByteArray &)> damage;
    std::uint64_t limit;
    const char *message; // a part of lastError()
};

const RefusalCase kRefusals[] = {
    {"OneBitFlippedInTheData", [](QByteArray &a) { a[a.size() / 2] = char(a[a.size() / 2] ^ 4); },
     plantforge::Archiver::kDefaultMaxMemberBytes, "damaged"},
    {"OneBitFlippedInTheCrc", [](QByteArray &a) { a[a.size() - 6] = char(a[a.size() - 6] ^ 1); },
     plantforge::Archiver::kDefaultMaxMemberBytes,
     "refused: the compressed data is damaged (incorrect data check)"},
    {"LengthCut", [](QByteArray &a) { a.chop(4); }, plantforge::Archiver::kDefaultMaxMemberBytes,
     "refused: the archive ends early"},
    {"CutInTheMiddle", [](QByteArray &a) { a.truncate(a.size() / 2); },
     plantforge::Archiver::kDefaultMaxMemberBytes, "refused: the archive ends early"},
    {"MemberOverTheLimit", [](QByteArray &) {}, 1000,
     "refused: member 'a.scd' holds 1600 bytes, more than the limit of 1000 bytes"},
};

// Each damaged archive is refused with its reason before anything is unpacked, and nothing of
// it is left in the temporary folder.
TEST(Archiver, RefusesADamagedCutOrOversizedArchiveAndLeavesNothingBehind)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    for (const RefusalCase &c : kRefusals) {
        SCOPED_TRACE(c.name);
        shelltest::ProgramTree tree;
        const QString archive = makeArchive(tree, QStringLiteral("ied.tgz"));
        QByteArray bytes = readFile(archive);
        c.damage(bytes);
        writeFile(archive, bytes);

        platform::process::SystemLauncher launcher;
        plantforge::Archiver archiver(launcher, tree.folders());
        archiver.setMaxMemberBytes(c.limit);
        std::map<QString, QString> members = {{QStringLiteral("stale"), QStringLiteral("x")}};
        EXPECT_FALSE(archiver.ExtractMdbFromTgz(archive, members));
        EXPECT_TRUE(members.empty());
        EXPECT_TRUE(archiver.lastError().contains(QString::fromLatin1(c.message)))
            << archiver.lastError().toStdString();
        EXPECT_EQ(tempEntries(tree), QStringList());
    }
}

// The listing is the archiver's standard output alone, and a failed listing says why.
TEST(Archiver, ListsWhatBsdtarListsAndRefusesWhatItCannotList)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    shelltest::ProgramTree tree;
    const QString archive = makeArchive(tree, QStringLiteral("ied.tgz"));
    QProcess independent;
    independent.start(bsdtar(), {"-tf", archive});
    ASSERT_TRUE(independent.waitForFinished());
    const QStringList expected =
        QString::fromUtf8(independent.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected, (QStringList{"a.scd", "b.icd"}));

    platform::process::SystemLauncher launcher;
    plantforge::Archiver archiver(launcher, tree.folders());
    QStringList listed;
    ASSERT_TRUE(archiver.ListArchiveMembers(archive, listed));
    EXPECT_EQ(listed, expected);

    const QString notAnArchive = tree.path(QStringLiteral("plain.tgz"));
    writeFile(notAnArchive, "this is no archive at all\n");
    listed.clear();
    EXPECT_FALSE(archiver.ListArchiveMembers(notAnArchive, listed));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(archiver.lastError().startsWith(QStringLiteral("archive '") + notAnArchive +
                                                QStringLiteral("' cannot be listed (exit code")))
        << archiver.lastError().toStdString();
    EXPECT_EQ(tempEntries(tree), QStringList());
}

// A name stored twice is one member (the later copy, as the archiver unpacks it); a member
// that is not a regular file refuses the archive and takes the copies made before it along.
TEST(Archiver, TakesADuplicateNameOnceAndRemovesItsCopiesOnRefusal)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    shelltest::ProgramTree tree;
    writeFile(tree.path(QStringLiteral("one/a.scd")), "first");
    writeFile(tree.path(QStringLiteral("two/a.scd")), "second");
    const QString twice = tree.path(QStringLiteral("twice.tgz"));
    ASSERT_EQ(QProcess::execute(bsdtar(), {"-czf", twice, "-C", tree.path("one"), "a.scd", "-C",
                                           tree.path("two"), "a.scd"}),
              0);
    platform::process::SystemLauncher launcher;
    plantforge::Archiver archiver(launcher, tree.folders());
    std::map<QString, QString> members;
    ASSERT_TRUE(archiver.ExtractMdbFromTgz(twice, members)) << archiver.lastError().toStdString();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(readFile(members.at(QStringLiteral("a.scd"))), QByteArray("second"));
    QFile::remove(members.at(QStringLiteral("a.scd")));

    // "a.scd" sorts before the link, so its copy is made first and must go again.
    ASSERT_TRUE(QFile::link(QStringLiteral("a.scd"), tree.path(QStringLiteral("one/z.lnk"))));
    const QString withLink = tree.path(QStringLiteral("link.tgz"));
    ASSERT_EQ(QProcess::execute(bsdtar(),
                                {"-czf", withLink, "-C", tree.path("one"), "a.scd", "z.lnk"}),
              0);
    EXPECT_FALSE(archiver.ExtractMdbFromTgz(withLink, members));
    EXPECT_TRUE(members.empty());
    EXPECT_EQ(archiver.lastError(), QStringLiteral("member 'z.lnk' of archive '") + withLink +
                                        QStringLiteral("' is not a regular file"));
    EXPECT_EQ(tempEntries(tree), QStringList());
}

// The listing's lines are the names as stored: spaces at either end belong to the name.
TEST(Archiver, KeepsTheSpacesAroundMemberNames)
{
    if (bsdtar().isEmpty())
        SKIP_UNLESS_CI() << "bsdtar is not installed";
    shelltest::ProgramTree tree;
    const QStringList names = {" plant.mdb", "plant.mdb ", "plant.mdb"};
    for (const QString &name : names)
        writeFile(tree.path(QStringLiteral("src/") + name), name.toUtf8());
    const QString archive = tree.path(QStringLiteral("spaced.tgz"));
    ASSERT_EQ(QProcess::execute(bsdtar(), QStringList{"-czf", archive, "-C", tree.path("src")} +
                                              names),
              0);
    platform::process::SystemLauncher launcher;
    plantforge::Archiver archiver(launcher, tree.folders());
    QStringList listed;
    ASSERT_TRUE(archiver.ListArchiveMembers(archive, listed));
    EXPECT_EQ(listed, names);
    std::map<QString, QString> members;
    ASSERT_TRUE(archiver.ExtractMdbFromTgz(archive, members)) << archiver.lastError().toStdString();
    ASSERT_EQ(members.size(), 3u);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(members.count(name), 1u);
        EXPECT_EQ(readFile(members.at(name)), name.toUtf8());
    }
}

struct MemberNameCase
{
    const char *name;
    bool safe;
};

const MemberNameCase kMemberNames[] = {
    {"a.scd", true},        {"dir/b.icd", true},  {"dir/", true},         {"a..b.scd", true},
    {"/etc/passwd", false}, {"../up.scd", false}, {"dir/../../x", false}, {"dir\\..\\x", false},
    {"C:x.scd", false},     {"", false},
};

TEST(Archiver, AcceptsOnlyMemberNamesThatStayInside)
{
    for (const MemberNameCase &c : kMemberNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plantforge::Archiver::isSafeMemberName(QString::fromLatin1(c.name)), c.safe);
    }
}

TEST(Archiver, RunsTheListingInTheTemporaryFolderThroughTheLauncher)
{
    shelltest::ProgramTree tree;
    RecordingLauncher launcher;
    launcher.setRunHandler([](const RecordingLauncher::Call &call) {
        QFile out(call.options.outputFile);
        out.open(QIODevice::WriteOnly);
        out.write("one.scd\ntwo.scd\n");
        platform::process::RunResult r;
        r.status = platform::process::RunResult::Status::Finished;
        r.exitCode = 0;
        return r;
    });
    plantforge::Archiver archiver(launcher, tree.folders(), QStringLiteral("/usr/bin/bsdtar"));
    QStringList members;
    ASSERT_TRUE(archiver.ListArchiveMembers(QStringLiteral("/x/a b.tgz"), members));
    EXPECT_EQ(members, (QStringList{"one.scd", "two.scd"}));
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].args, (QStringList{"-ztf", "/x/a b.tgz"}));
    EXPECT_TRUE(
        launcher.calls()[0].options.workingDir.startsWith(tree.path(QStringLiteral("Temp"))));
    EXPECT_EQ(launcher.calls()[0].options.timeoutMs, -1);
    EXPECT_TRUE(launcher.calls()[0].options.errorsApart);
}

// ---- shared block and ports ------------------------------------------------------------------

TEST(SharedServices, CreatesTheBlockWithItsLayoutAndProbesThePorts)
{
    shelltest::ProgramTree tree;
    const QString devices = tree.path(QStringLiteral("dev"));
    QDir().mkpath(devices);
    writeFile(devices + "/port1", "");
    writeFile(devices + "/port4", "");
    const QString name = QStringLiteral("SwbTest") + QUuid::createUuid().toString(QUuid::Id128);
    plantforge::SharedServices services(
        name, [&](int n) { return devices + QStringLiteral("/port%1").arg(n); });
    const QString log = tree.path(QStringLiteral("bin/CfgVOLQ.log"));
    MessageBoxHook hook;
    ASSERT_EQ(services.StartSharedServices(log, 0, 2), 1);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_TRUE(QFile::exists(log));

    const std::vector<std::uint8_t> bytes = services.blockBytes();
    ASSERT_EQ(bytes.size(), 4796u);
    platform::ByteReader r(bytes);
    r.skip(4680, "head");
    EXPECT_EQ(QString::fromStdString(r.fixedText(96, "LogPath")), log);
    EXPECT_EQ(r.u32le("Threshold"), 0u);
    EXPECT_EQ(r.u32le("Second"), 2u);
    const std::uint8_t expectedPorts[] = {1, 0, 0, 1, 0, 0, 0, 0};
    for (std::uint8_t expected : expectedPorts)
        EXPECT_EQ(r.u8("Port"), expected);
    EXPECT_EQ(r.u8("Ready"), 1);
    EXPECT_TRUE(
        std::all_of(bytes.begin(), bytes.begin() + 4680, [](std::uint8_t b) { return b == 0; }));

    // A second start finds the block there and gives up without a word.
    plantforge::SharedServices second(name);
    EXPECT_EQ(second.Init_Swb(log, 0, 2), -2);
    EXPECT_TRUE(hook.boxes().empty());
}

TEST(Startup, LogPathOf80CharactersEndsTheProgramAnd79Starts)
{
    for (int length : {79, 80}) {
        SCOPED_TRACE(length);
        QTemporaryDir dir;
        QString bin = dir.path() + QLatin1Char('/');
        const int fill = length - int(bin.size()) - int(QStringLiteral("/CfgVOLQ.log").size());
        ASSERT_GT(fill, 0);
        bin += QString(fill, QLatin1Char('b'));
        QDir().mkpath(bin);
        ASSERT_EQ(plantforge::ProgramFolders(bin).traceLogPath().size(), length);
        plantforge::ShellOptions options;
        options.folders = plantforge::ProgramFolders(bin);
        options.sharedBlockName.clear();
        int ends = 0;
        options.traceHooks.beep = [] {};
        options.traceHooks.terminate = [&] { ++ends; };
        MessageBoxHook hook;
        plantforge::TFormMain main(options);
        EXPECT_EQ(ends, length == 80 ? 1 : 0);
        if (length == 80) {
            ASSERT_EQ(hook.boxes().size(), 1u);
            EXPECT_EQ(hook.boxes()[0].text,
                      QStringLiteral("LOG_FILE PATH maggiore di LOGFILE_PATHLENGTH caratteri"));
            EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("ERRORE FATALE"));
        }
    }
}

// ---- command line ----------------------------------------------------------------------------

struct CommandLineCase
{
    const char *name;
    QStringList args;
    const char *plant;
    const char *scd;
};

const CommandLineCase kCommandLines[] = {
    {"None", {"plantforge"}, "", ""},
    {"Plant", {"plantforge", "-plant", "a.mdb"}, "a.mdb", ""},
    {"PlantLastIgnored", {"plantforge", "-plant"}, "", ""},
    {"LaterWins", {"plantforge", "-plant", "a.mdb", "-plant", "b.mdb"}, "b.mdb", ""},
    {"Both", {"plantforge", "-scdrep", "s.tgz", "-plant", "p.mdb"}, "p.mdb", "s.tgz"},
    {"CaseSensitive", {"plantforge", "-PLANT", "a.mdb", "-Scdrep", "s"}, "", ""},
    {"ValueExaminedInTurn", {"plantforge", "-plant", "-plant", "x.mdb"}, "x.mdb", ""},
    {"OtherArgumentsIgnored", {"plantforge", "foo", "-plant", "a.mdb", "bar"}, "a.mdb", ""},
};

class CommandLineSwitches : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineSwitches, TakeTheArgumentAfterThem)
{
    const plantforge::CommandLine line = plantforge::CommandLine::parse(GetParam().args);
    EXPECT_EQ(line.plantPath, QString::fromLatin1(GetParam().plant));
    EXPECT_EQ(line.scdRepositoryPath, QString::fromLatin1(GetParam().scd));
}

INSTANTIATE_TEST_SUITE_P(Startup, CommandLineSwitches, testing::ValuesIn(kCommandLines),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- passwords -------------------------------------------------------------------------------

TEST(Passwords, FirstStartStoresTheEmptyPasswordAsASaltedHash)
{
    shelltest::ProgramTree tree;
    plantforge::PasswordStore store(QStringLiteral("plantforge"), 1000);
    EXPECT_FALSE(store.verify(QStringLiteral("user"), QStringLiteral("x")));
    EXPECT_TRUE(store.verify(QStringLiteral("user"), QString()));
    platform::Settings settings(QStringLiteral("plantforge"));
    const QString stored =
        settings.value(plantforge::PasswordStore::keyOf(QStringLiteral("user"))).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(plantforge::PasswordStore::keyOf(QStringLiteral("superuser"))
                    .endsWith("DUVOVAR.EXE/CodiceSUPERUSER"));
    EXPECT_TRUE(plantforge::PasswordStore::keyOf(QStringLiteral("user"))
                    .endsWith("DUVOVAR.EXE/CodiceUSER"));
    EXPECT_TRUE(plantforge::PasswordStore::keyOf(QStringLiteral("User")).isEmpty());
}

TEST(Passwords, StoredPasswordMatchesExactlyAndIsNeverKeptInClear)
{
    shelltest::ProgramTree tree;
    plantforge::PasswordStore store(QStringLiteral("plantforge"), 1000);
    store.store(QStringLiteral("superuser"), QStringLiteral("Abc123xyz"));
    EXPECT_TRUE(store.verify(QStringLiteral("superuser"), QStringLiteral("Abc123xyz")));
    for (const char *wrong : {"abc123xyz", "Abc123xy", "", "Abc123xyz "}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(store.verify(QStringLiteral("superuser"), QString::fromLatin1(wrong)));
    }
    // The other user's password is untouched (still the empty one).
    EXPECT_TRUE(store.verify(QStringLiteral("user"), QString()));
    QFile file(platform::Settings(QStringLiteral("plantforge")).fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Abc123xyz"));
    // Same password, new salt: two different records.
    EXPECT_NE(plantforge::PasswordStore::hashPassword(QStringLiteral("p"), 10),
              plantforge::PasswordStore::hashPassword(QStringLiteral("p"), 10));
    EXPECT_THROW(store.store(QStringLiteral("user"), QStringLiteral("0123456789")),
                 platform::CheckFailed);
}

TEST(Passwords, DamagedRecordMatchesNothing)
{
    for (const char *stored : {"garbage", "pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$10$$", ""}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(plantforge::PasswordStore::matches(QString::fromLatin1(stored), QString()));
    }
}

struct ChangeCase
{
    const char *name;
    const char *oldPassword, *newPassword, *check;
    const char *message; // nullptr: stored
};

const ChangeCase kChanges[] = {
    {"Stored", "", "new1", "new1", nullptr},
    {"EmptyNewPassword", "", "", "", nullptr},
    {"WrongOld", "nope", "new1", "new1", "Bad password"},
    {"CheckDiffers", "", "new1", "new2", "Retyped passord not the same"},
};

class PasswordChange : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(PasswordChange, ChecksTheOldPasswordAndTheRetypedOne)
{
    const ChangeCase &c = GetParam();
    shelltest::ProgramTree tree;
    plantforge::PasswordStore store(QStringLiteral("plantforge"), 1000);
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("user"));
    plantforge::TLogin login(store);
    plantforge::TFormNuovaPasswd dialog(login);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Password"));
    dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))
        ->setText(QString::fromLatin1(c.oldPassword));
    dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))
        ->setText(QString::fromLatin1(c.newPassword));
    dialog.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QString::fromLatin1(c.check));
    MessageBoxHook hook;
    dialog.findChild<QAbstractButton *>(QStringLiteral("ButtonOk"))->click();
    if (c.message) {
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(store.verify(QStringLiteral("user"), QString()));
    } else {
        EXPECT_TRUE(hook.boxes().empty());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_TRUE(store.verify(QStringLiteral("user"), QString::fromLatin1(c.newPassword)));
        EXPECT_EQ(store.verify(QStringLiteral("user"), QStringLiteral("x")), false);
    }
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordChange, testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Passwords, EditingTheOldPasswordClearsTheOthers)
{
    shelltest::ProgramTree tree;
    plantforge::PasswordStore store(QStringLiteral("plantforge"), 1000);
    plantforge::TLogin login(store);
    plantforge::TFormNuovaPasswd dialog(login);
    auto *edit1 = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *edit2 = dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    auto *edit3 = dialog.findChild<QLineEdit *>(QStringLiteral("Edit3"));
    edit2->setText(QStringLiteral("n"));
    edit3->setText(QStringLiteral("n"));
    QTest::keyClick(edit2, Qt::Key_A);
    EXPECT_EQ(edit3->text(), QString());
    QTest::keyClick(edit1, Qt::Key_A);
    EXPECT_EQ(edit2->text(), QString());
    EXPECT_EQ(edit1->maxLength(), 9);
}

} // namespace
