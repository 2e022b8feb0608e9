// The command line: which arguments run silently, and the silent run's exit codes.
#include "OldPlant.h"

#include "dbupgrade/upgrade/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "support/BuildPaths.h"

namespace {

using dbupgrade::ParseCommandLine;
using namespace dbupgrade::test;

struct ParseCase
{
    std::vector<std::string> arguments;
    const char *templatePath;
    const char *plantPath;
    bool silent;
};

class ParseCommandLineTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseCommandLineTest, MatchesWholeArgumentsExactly)
{
    const dbupgrade::CommandLine line = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.templatePath, GetParam().templatePath);
    EXPECT_EQ(line.plantPath, GetParam().plantPath);
    EXPECT_EQ(line.silent(), GetParam().silent);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTest,
    testing::Values(
        ParseCase{{"dbupgrade", "-tmpl", "a.mdb", "-plant", "b.mdb"}, "a.mdb", "b.mdb", true},
        ParseCase{{"dbupgrade", "-TMPL", "a.mdb", "-plant", "b.mdb"}, "", "b.mdb", false},
        ParseCase{{"dbupgrade", "-plant", "b.mdb"}, "", "b.mdb", false},
        ParseCase{{"dbupgrade", "-tmpl", "a.mdb", "-plant"}, "a.mdb", "", false},
        ParseCase{{"dbupgrade", "-plant", "a.mdb", "-plant", "b.mdb", "-tmpl", "t.mdb"},
                  "t.mdb",
                  "b.mdb",
                  true},
        ParseCase{{"dbupgrade", "-tmpl=a.mdb", "-plant", "b.mdb"}, "", "b.mdb", false}));

struct ExitCase
{
    const char *name;
    int version;          // the plant made at this version (0: not a database)
    const char *plantSql; // then run on it
    int exitCode;
};

class SilentRunTest : public testing::TestWithParam<ExitCase>
{
};

// The staged program, started without any display: a window would end it with an error.
TEST_P(SilentRunTest, ExitsWithTheResult)
{
    TempFolder dir;
    const std::string plant = dir.file("plant.mdb");
    if (GetParam().version == 0) {
        std::ofstream(plant) << "not a plant database";
    } else {
        std::filesystem::copy_file(builtTemplate(), plant);
        if (GetParam().version < 268)
            OldPlant::undoTo(plant, GetParam().version);
        if (*GetParam().plantSql)
            sqlite(plant, GetParam().plantSql);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(support::stageDir() + "/bin/dbupgrade"),
            {QStringLiteral("-tmpl"), QString::fromStdString(builtTemplate()),
             QStringLiteral("-plant"), QString::fromStdString(plant)});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), GetParam().exitCode) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(std::filesystem::exists(plant + ".log"));
}

INSTANTIATE_TEST_SUITE_P(
    Results, SilentRunTest,
    testing::Values(ExitCase{"Updated", 266, "", 0},
                    ExitCase{"Differences", 268, "DROP TABLE TC_TEST", 1},
                    ExitCase{"RefusedByTheChecks", 267,
                             "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 1);"
                             "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (1, 0)",
                             2},
                    ExitCase{"VersionOutsideTheChain", 268, "UPDATE CNFRTU_DB_VERS SET MAJ = 2", 2},
                    ExitCase{"NotADatabase", 0, "", 3}),
    [](const testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

} // namespace
