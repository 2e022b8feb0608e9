#include "ImportFixture.h"

#include "support/SclSamples.h"

using namespace importtest;

namespace {

struct Recorder : ImportProgress
{
    std::string name;
    int maximum = -1;
    std::vector<int> steps;
    int stopAt = -1;
    void start(const std::string &iedName, int max) override
    {
        name = iedName;
        maximum = max;
    }
    bool step(int position) override
    {
        steps.push_back(position);
        return position != stopAt;
    }
};

std::vector<std::string> column(platform::db::Connection &db, const std::string &sql)
{
    std::vector<std::string> out;
    auto s = db.prepare(sql);
    while (s.step()) {
        std::string row;
        for (int i = 0; i < s.columnCount(); ++i)
            row += (i ? "|" : "") + s.column(i).toText();
        out.push_back(row);
    }
    return out;
}

// Every table the import writes, as text: what "the plant as it was" means.
std::vector<std::string> snapshot(platform::db::Connection &db)
{
    std::vector<std::string> all;
    for (const char *table : {"EXP_FCDA", "RCB_LIST", "LN_TYPE", "LN_STRUCT", "IEC_ADDR_LIST",
                              "IEC61850_M_ME", "DOUBLEPOINTINFORMATION", "MEASUREDNORMALIZEDVALUE",
                              "DOUBLECOMMAND"}) {
        auto rows = column(db, std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        all.push_back(table);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

const TextMap kSelection = {{kPos, kDs1}, {kHz, kDs1}, {kOper, "-"}};

ImportOutcome importSmall(platform::db::Connection &db, const TIedConfig &model, TextMap selection = kSelection,
                          ImportProgress *progress = nullptr)
{
    return ImportIedIntoPlant(db, "E1", 5, model, std::move(selection), {"LD0/LLN0$urcb"},
                              {"LD0/LLN0$gcb1"}, {kPos}, progress);
}

} // namespace

TEST(IedImport, FirstImportWritesRowsPointsBlocksAndTypes)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const TIedConfig model = smallModel();
    ASSERT_EQ(model.VarNames, (std::vector<std::string>{kHz, kOper, kPos}));
    Recorder progress;
    ASSERT_TRUE(importSmall(db, model, kSelection, &progress).ok());
    EXPECT_EQ(progress.name, "E1");
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.steps, (std::vector<int>{0, 1, 2}));

    auto other = plant.other();
    EXPECT_EQ(fcdaRows(other, 5), (std::vector<std::string>{
                                      "1|4|LD0/MMXU1$MX$Hz$mag.f|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|0",
                                      "1|4|LD0/MMXU1$MX$Hz$q|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|1",
                                      "1|4|LD0/MMXU1$MX$Hz$t|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|2",
                                      "2|7|LD0/XCBR1$CO$Pos$Oper.ctlVal|-|-|0|0",
                                      "3|2|LD0/XCBR1$ST$Pos$stVal|LD0/XCBR1$ST$Pos|LD0/LLN0$DS1|0|0",
                                      "3|2|LD0/XCBR1$ST$Pos$q|LD0/XCBR1$ST$Pos|LD0/LLN0$DS1|0|1",
                                      "3|2|LD0/XCBR1$ST$Pos$t|LD0/XCBR1$ST$Pos|LD0/LLN0$DS1|0|2",
                                  }));
    EXPECT_EQ(column(other, "SELECT INDICEMNV, TIPOPUNTO, WTT FROM MEASUREDNORMALIZEDVALUE"),
              std::vector<std::string>{"1|20|0"});
    EXPECT_EQ(column(other, "SELECT INDICEDC, TIPOPUNTO FROM DOUBLECOMMAND"), std::vector<std::string>{"2|20"});
    EXPECT_EQ(column(other, "SELECT INDICEDPI, TIPOPUNTO, WTT FROM DOUBLEPOINTINFORMATION"),
              std::vector<std::string>{"3|20|-1"});
    // Protocol version 2 (the template's): one address sequence per centre over all kinds.
    std::vector<std::string> addresses;
    for (int point = 1; point <= 3; ++point)
        for (int centre = 0; centre < 6; ++centre)
            addresses.push_back(std::to_string(point) + "|0|" + std::to_string(point) + "|0|" +
                                std::to_string(centre) + "|0|" + (point == 2 ? "" : "4"));
    EXPECT_EQ(column(other, "SELECT ID_PT, TIPO_PT, IEC_ADDR, COMM_ADDR, CENTRO, AUTOM_INDX, DATASET_ID "
                            "FROM IEC_ADDR_LIST ORDER BY rowid"),
              addresses);
    EXPECT_EQ(column(other, "SELECT M.MFV, M.INF_VAL, M.SUP_VAL, M.CENTROA, M.CENTROB, M.CENTROC, "
                            "M.EVENTOCENTROA, M.EVENTOCENTROB, M.EVENTOCENTROC, M.TrattLogLocale, M.DATA_RED, "
                            "M.SOGLIA_HH_POS, M.SOGLIA_H_POS, M.SOGLIA_L_POS, M.SOGLIA_LL_POS, M.SOGLIA_HH_NEG, "
                            "M.SOGLIA_H_NEG, M.SOGLIA_L_NEG, M.SOGLIA_LL_NEG FROM IEC61850_M_ME AS M JOIN "
                            "MEASUREDNORMALIZEDVALUE AS P ON P.ID = M.ID_PT WHERE P.INDICEMNV = 1"),
              std::vector<std::string>{"1|-32768|32767|-1|-1|-1|-1|-1|-1|-1|300|-1|-1|-1|-1|-1|-1|-1|-1"});
    EXPECT_EQ(column(other, "SELECT IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET, RCB_ID, ENABLED_INDEX, "
                            "INTEGRITY_PERIOD, TRIGGER_OPTIONS, BUFFERED, TIPO_CB, CONF_REV, APP_ID, MAC_ADDR "
                            "FROM RCB_LIST ORDER BY TIPO_CB"),
              (std::vector<std::string>{"5|LD0|LLN0|urcb|DS1|E1/urcb|1|20|0|0|1|||",
                                        "5|LD0|LLN0|gcb1|DS2|E1G1||||0|2|7|1001|01-0C-CD-01-00-01"}));
    EXPECT_EQ(column(other, "SELECT IED_ID, LN_NAME, LN_TYPE FROM LN_TYPE ORDER BY rowid"),
              (std::vector<std::string>{"5|LD0/MMXU1|MMXU_T", "5|LD0/XCBR1|XCBR_T"}));
    EXPECT_EQ(column(other, "SELECT IED_ID, LNTYPE_NAME, LN_STRUCT FROM LN_STRUCT ORDER BY rowid"),
              (std::vector<std::string>{"5|MMXU_T$MX|Hz{mag{f},q}", "5|XCBR_T$ST|Pos{stVal,q,t}",
                                        "5|XCBR_T$CO|Pos{(Oper){(ctlVal)Bool}}"}));
}

TEST(IedImport, ReimportKeepsPointsAndTakesAnEmptySelectionFromThePlant)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const TIedConfig model = smallModel();
    ASSERT_TRUE(importSmall(db, model).ok());
    const auto rows = fcdaRows(db, 5);
    const auto addresses = column(db, "SELECT * FROM IEC_ADDR_LIST ORDER BY rowid");
    const auto points = column(db, "SELECT * FROM DOUBLEPOINTINFORMATION");

    ASSERT_TRUE(importSmall(db, model).ok());     // the same selection
    EXPECT_EQ(fcdaRows(db, 5), rows);
    ASSERT_TRUE(importSmall(db, model, {}).ok()); // none: what the plant imports, derived rows too
    EXPECT_EQ(fcdaRows(db, 5), rows);
    EXPECT_EQ(column(db, "SELECT * FROM IEC_ADDR_LIST ORDER BY rowid"), addresses);
    EXPECT_EQ(column(db, "SELECT * FROM DOUBLEPOINTINFORMATION"), points);

    // Dropping a variable drops its rows only; its point and addresses stay.
    ASSERT_TRUE(importSmall(db, model, {{kHz, kDs1}}).ok());
    EXPECT_EQ(fcdaRows(db, 5), (std::vector<std::string>{
                                   "1|4|LD0/MMXU1$MX$Hz$mag.f|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|0",
                                   "1|4|LD0/MMXU1$MX$Hz$q|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|1",
                                   "1|4|LD0/MMXU1$MX$Hz$t|LD0/MMXU1$MX$Hz|LD0/LLN0$DS1|1|2"}));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM IEC_ADDR_LIST"), 18);

    // A variable whose dataset does not hold it (nor a prefix of it) gets nothing.
    support::TemplateCopy fresh;
    ASSERT_TRUE(importSmall(fresh.db(), model, {{kPos, "LD0/LLN0$DS9"}}).ok());
    EXPECT_TRUE(fcdaRows(fresh.db(), 5).empty());
    EXPECT_EQ(count(fresh.db(), "SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION"), 0);
}

TEST(IedImport, FailedOrStoppedImportLeavesThePreviousImport)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const TIedConfig model = smallModel();
    ASSERT_TRUE(importSmall(db, model, {{kHz, kDs1}}).ok());
    const auto before = snapshot(db);

    // A database error late in the import (the LN types): nothing of it stays.
    db.executeScript("CREATE TRIGGER refuse_ln_type BEFORE INSERT ON LN_TYPE BEGIN "
                     "SELECT RAISE(ABORT, 'disk full'); END");
    ImportOutcome failed = importSmall(db, model);
    EXPECT_EQ(failed.status, ImportOutcome::Status::Failed);
    EXPECT_NE(failed.error.find("disk full"), std::string::npos);
    EXPECT_EQ(snapshot(db), before);
    db.executeScript("DROP TRIGGER refuse_ln_type");

    // Stopped by the progress after the first variable made its point.
    Recorder stop;
    stop.stopAt = 2;
    EXPECT_EQ(importSmall(db, model, kSelection, &stop).status, ImportOutcome::Status::Cancelled);
    EXPECT_EQ(snapshot(db), before);
    EXPECT_FALSE(db.inTransaction());
}

ImportOutcome importInRun(IedImportRun &run, int iedId, ImportProgress *progress = nullptr)
{
    return run.importIed("E1", iedId, smallModel(), kSelection, {"LD0/LLN0$urcb"}, {"LD0/LLN0$gcb1"}, {kPos},
                         progress);
}

ImportOutcome importAlone(platform::db::Connection &db, int iedId)
{
    return ImportIedIntoPlant(db, "E1", iedId, smallModel(), kSelection, {"LD0/LLN0$urcb"}, {"LD0/LLN0$gcb1"},
                              {kPos});
}

TEST(IedImportRun, SeveralIedsWriteWhatSeparateImportsWriteAndCommitOnce)
{
    // Between IEDs 1 and 2 the caller writes a higher address for centre 0 on the breaker's
    // point: the run must number IED 2 after it, as a separate import would.
    const char *callerRow = "INSERT INTO IEC_ADDR_LIST (ID_PT, TIPO_PT, IEC_ADDR, COMM_ADDR, CENTRO) "
                            "SELECT INDICEDPI, 0, 5000, 0, 0 FROM DOUBLEPOINTINFORMATION LIMIT 1";
    // IED 1 comes twice: the second import replaces the first's rows within the run.
    const std::vector<int> order = {1, 2, 1, 3};
    support::TemplateCopy alone, together;
    for (int id : order) {
        if (id == 2)
            alone.db().executeScript(callerRow);
        ASSERT_TRUE(importAlone(alone.db(), id).ok());
    }

    IedImportRun run(together.db());
    for (int id : order) {
        if (id == 2)
            together.db().executeScript(callerRow);
        ASSERT_TRUE(importInRun(run, id).ok());
    }
    auto reader = together.other();
    EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM EXP_FCDA"), 0); // nothing before the commit
    ASSERT_TRUE(run.commit().ok());
    EXPECT_FALSE(together.db().inTransaction());
    EXPECT_EQ(count(reader, "SELECT COUNT(DISTINCT IED_ID) FROM EXP_FCDA"), 3);
    EXPECT_EQ(snapshot(together.db()), snapshot(alone.db()));
    EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND IEC_ADDR > 5000"), 6); // IEDs 2 and 3, three points each
    EXPECT_EQ(importInRun(run, 4).status, ImportOutcome::Status::Failed); // the run has ended
    EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 4"), 0);
}

TEST(IedImportRun, FailedIedKeepsItsPreviousImportAndTheOthersAreCommitted)
{
    // In both plants IED 2 holds an earlier import; the run then imports 1, 2 (which fails late,
    // after its new points) and 3, which must number on as if 2 had never been tried.
    support::TemplateCopy expected, plant;
    for (platform::db::Connection *db : {&expected.db(), &plant.db()})
        ASSERT_TRUE(ImportIedIntoPlant(*db, "E1", 2, smallModel(), {{kHz, kDs1}}, {}, {}, {}).ok());
    ASSERT_TRUE(importAlone(expected.db(), 1).ok());
    ASSERT_TRUE(importAlone(expected.db(), 3).ok());

    plant.db().executeScript("CREATE TRIGGER refuse_ied2 BEFORE INSERT ON LN_TYPE WHEN NEW.IED_ID = 2 BEGIN "
                             "SELECT RAISE(ABORT, 'disk full'); END");
    IedImportRun run(plant.db());
    ASSERT_TRUE(importInRun(run, 1).ok());
    const ImportOutcome failed = importInRun(run, 2);
    EXPECT_EQ(failed.status, ImportOutcome::Status::Failed);
    EXPECT_NE(failed.error.find("disk full"), std::string::npos);
    EXPECT_TRUE(run.open());
    ASSERT_TRUE(importInRun(run, 3).ok());
    ASSERT_TRUE(run.commit().ok());
    plant.db().executeScript("DROP TRIGGER refuse_ied2");
    EXPECT_EQ(snapshot(plant.db()), snapshot(expected.db()));
}

TEST(IedImportRun, StoppedOrAbandonedRunLeavesThePlantAsItWas)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    ASSERT_TRUE(ImportIedIntoPlant(db, "E1", 2, smallModel(), {{kHz, kDs1}}, {}, {}, {}).ok());
    const auto before = snapshot(db);
    {
        IedImportRun run(db);
        ASSERT_TRUE(importInRun(run, 1).ok());
        Recorder stop;
        stop.stopAt = 2;
        EXPECT_EQ(importInRun(run, 3, &stop).status, ImportOutcome::Status::Cancelled);
        EXPECT_FALSE(run.open());
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(snapshot(db), before); // the IED before the stop is undone too
        EXPECT_EQ(importInRun(run, 2).status, ImportOutcome::Status::Cancelled);
        EXPECT_EQ(run.commit().status, ImportOutcome::Status::Cancelled);
        EXPECT_EQ(snapshot(db), before);
    }
    {
        IedImportRun run(db); // never committed
        ASSERT_TRUE(importInRun(run, 1).ok());
        ASSERT_TRUE(importInRun(run, 2).ok());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(snapshot(db), before);
    // The connection is fit for the next run.
    IedImportRun again(db);
    ASSERT_TRUE(importInRun(again, 1).ok());
    ASSERT_TRUE(again.commit().ok());
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 1"), 7);
}

TEST(IedImport, StepPositionGivesItsTransientIndication)
{
    TIedConfig model;
    const std::string var = "LD0/ATCC1$ST$TapChg$valWTr.posVal";
    model.VarNames = {var};
    model.VarKind[var] = "M_ST";
    model.DataSets["LD0/LLN0$W"] = {"LD0/ATCC1$ST$TapChg"};
    model.DataSets["LD0/LLN0$A"] = {"LD0/X$ST$Other", var};
    support::TemplateCopy plant;
    ASSERT_TRUE(ImportIedIntoPlant(plant.db(), "E", 1, model, {{var, "LD0/LLN0$W"}}, {}, {}, {}).ok());
    EXPECT_EQ(fcdaRows(plant.db(), 1),
              (std::vector<std::string>{"1|8|" + var + "|LD0/ATCC1$ST$TapChg|LD0/LLN0$W|0|0",
                                        "1|8|LD0/ATCC1$ST$TapChg$q|LD0/ATCC1$ST$TapChg|LD0/LLN0$W|0|1",
                                        "1|8|LD0/ATCC1$ST$TapChg$t|LD0/ATCC1$ST$TapChg|LD0/LLN0$W|0|2",
                                        "1|8|LD0/ATCC1$ST$TapChg$valWTr$transInd|LD0/ATCC1$ST$TapChg|LD0/LLN0$W|0|3"}));
    ASSERT_TRUE(ImportIedIntoPlant(plant.db(), "E", 1, model, {{var, "LD0/LLN0$A"}}, {}, {}, {}).ok());
    EXPECT_EQ(fcdaRows(plant.db(), 1), (std::vector<std::string>{"1|8|" + var + "|" + var + "|LD0/LLN0$A|1|0"}));
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM STEPPOSITIONINFORMATION WHERE TipoPunto = 20"), 1);
}

TEST(IedImport, NumbersAddressesByProtocolVersionAroundTheReservedBlock)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const ImportPointTable &sp = *ImportPointTableOf("M_SP");
    const ImportPointTable &dp = *ImportPointTableOf("M_DP");
    EXPECT_EQ(NextImportPointIndex(db), 1);
    EXPECT_EQ(NextImportIecAddress(db, 0, sp, false), 1);

    db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (7, 10, -1)");
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (7, 0, 200000, 3)");
    db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (8, 10, -1)");
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (8, 0, 200010, 3)");
    db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (9, 10, 0)");
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (9, 0, 40, 3)");
    EXPECT_EQ(NextImportPointIndex(db), 10);
    // Version 2: every kind, the block left out.
    EXPECT_EQ(NextImportIecAddress(db, 0, dp, false), 200065);
    EXPECT_EQ(NextImportIecAddress(db, 1, dp, false), 1);
    // Version 1: per table and time tag.
    db.execute("UPDATE Parametri_Generali SET ProtVers = 1");
    EXPECT_EQ(NextImportIecAddress(db, 0, sp, true), 200065);
    EXPECT_EQ(NextImportIecAddress(db, 0, sp, false), 41);
    EXPECT_EQ(NextImportIecAddress(db, 0, dp, false), 1);

    // The import hands out the same numbers, one after the other.
    TIedConfig model;
    model.VarNames = {"LD/A$ST$X$stVal", "LD/A$ST$Y$stVal"};
    model.VarKind = {{"LD/A$ST$X$stVal", "M_SP"}, {"LD/A$ST$Y$stVal", "M_SP"}};
    model.DataSets["D"] = {"LD/A$ST$X$stVal", "LD/A$ST$Y$stVal"};
    ASSERT_TRUE(ImportIedIntoPlant(db, "E", 2, model, {{"LD/A$ST$X$stVal", "D"}, {"LD/A$ST$Y$stVal", "D"}},
                                   {}, {}, {"LD/A$ST$X$stVal"})
                    .ok());
    EXPECT_EQ(column(db, "SELECT ID_PT, IEC_ADDR, COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND ID_PT > 9 "
                         "ORDER BY rowid"),
              (std::vector<std::string>{"10|200065|3", "11|41|3"}));
}

TEST(IedImport, TakesTheCommonAddressFromTheCentresRowsOrItsLine)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    EXPECT_EQ(ImportCommonAddress(db, 2, 99), 0);
    db.execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (4, 2)");
    db.execute("INSERT INTO PARMS_104 (ID_PROT, COMM_ADDR) VALUES (4, 321)");
    EXPECT_EQ(ImportCommonAddress(db, 2, 99), 321);
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (5, 2, 1, 77)");
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (6, 2, 2, 0)");
    EXPECT_EQ(ImportCommonAddress(db, 2, 99), 321); // the last row's 0 does not count
    db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (7, 2, 3, 55)");
    EXPECT_EQ(ImportCommonAddress(db, 2, 99), 55);
    EXPECT_EQ(ImportCommonAddress(db, 2, 5), 77);
}

// A centre bound to several slave lines: the common addresses of its 104 and 101 lines form one
// union of distinct values, and the new point's row of that centre takes its first, the lowest,
// whatever kind of line was bound first.
TEST(IedImport, ACentreOfSeveralLinesTakesTheFirstOfTheUnionOfTheirCommonAddresses)
{
    struct Case
    {
        const char *name;
        std::vector<int> addresses104, addresses101;
        int expected;
    } cases[] = {
        {"OnlyA104Line", {9}, {}, 9},
        {"OnlyA101Line", {}, {4}, 4},
        {"The101LineIsLower", {9}, {4}, 4},
        {"The104LineIsLower", {3, 12}, {7}, 3},
        {"TheSameAddressTwice", {6, 6}, {6}, 6},
    };
    for (const Case &c : cases) {
        support::TemplateCopy plant;
        auto &db = plant.db();
        int protocol = 10;
        for (int a : c.addresses104) {
            db.execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 3)",
                       {protocol});
            db.execute("INSERT INTO PARMS_104 (ID_PROT, COMM_ADDR) VALUES (?, ?)", {protocol++, a});
        }
        for (int a : c.addresses101) {
            db.execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 3)",
                       {protocol});
            db.execute("INSERT INTO PARMS_101 (ID_PROT, COM_ADDR_ASDU) VALUES (?, ?)",
                       {protocol++, a});
        }
        ASSERT_TRUE(importSmall(db, smallModel()).ok()) << c.name;
        EXPECT_EQ(column(db, "SELECT DISTINCT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 3"),
                  std::vector<std::string>{std::to_string(c.expected)})
            << c.name;
        EXPECT_EQ(ImportCommonAddress(db, 4, 99), 0) << c.name; // a centre without a line
    }
}

TEST(FcdaPrefix, MatchesTheVariableOrItsLongestPrefix)
{
    const std::vector<std::string> members = {"LD0/XCBR1$ST$Pos", "LD0/XCBR1$ST$BlkOpn"};
    struct Case
    {
        std::string var;
        std::vector<std::string> members;
        int pos;
        std::string matched;
    } cases[] = {
        {"LD0/XCBR1$ST$Pos$stVal", members, 0, "LD0/XCBR1$ST$Pos"},
        {"LD0/XCBR1$ST$Pos$q", members, 0, "LD0/XCBR1$ST$Pos"},
        {"LD0/XCBR1$ST$BlkOpn", members, 1, "LD0/XCBR1$ST$BlkOpn"},
        {"LD0/MMXU1$MX$PhV.phsA$cVal.mag.f", {"LD0/MMXU1$MX$PhV.phsA"}, 0, "LD0/MMXU1$MX$PhV.phsA"},
        {"LD0/XCBR1$ST$Pos$stVal", {}, -1, "L"},
        {"a$b", {"a"}, -1, "a"},
        {"ab$c", {"ab"}, 0, "ab"},
        {"x$y", {"x$y", "z", "x$y"}, 2, "x$y"},
    };
    for (const Case &c : cases) {
        std::string matched;
        EXPECT_EQ(MatchFcdaPrefix(c.var, c.members, matched), c.pos) << c.var;
        if (c.pos >= 0) {
            EXPECT_EQ(matched, c.matched) << c.var;
        }
    }
    EXPECT_EQ(QualityPathOf("LD0/XCBR1$ST$Pos$stVal"), "LD0/XCBR1$ST$Pos$q");
    EXPECT_EQ(TimePathOf("LD0/XCBR1$ST$Pos$stVal"), "LD0/XCBR1$ST$Pos$t");
    EXPECT_EQ(TransIndPathOf("LD0/ATCC1$ST$TapChg$valWTr.posVal"), "LD0/ATCC1$ST$TapChg$valWTr$transInd");
    EXPECT_EQ(QualityPathOf("$abc"), "$abc$q");
    EXPECT_EQ(QualityPathOf("plain"), "plain$q");
    EXPECT_EQ(PointKindCode("C_BO"), 10);
    EXPECT_EQ(PointKindCode("M_XX"), 0);
}

// The real files: every IED imports with every variable its datasets carry, and its GOOSE blocks.
TEST(IedImport, ImportsTheIedsOfTheRealSamples)
{
    for (const std::string &name : support::sclSampleNames()) {
        auto read = plantforge::scl::readSclFile(support::sclSample(name));
        ASSERT_TRUE(read.ok) << name;
        std::map<std::string, plantforge::scl::TIedAddInfo> ieds;
        std::map<std::string, plantforge::scl::TGseAddrInfo> gse;
        plantforge::scl::ReadSclCommunication(read.file, ieds, gse);
        support::TemplateCopy plant;
        int id = 0;
        for (const auto &ied : read.file.ieds) {
            TIedConfig model;
            model.GseAddresses = gse;
            plantforge::scl::ReadSclIedModel(read.file, ied.name, model);
            TextMap selection;
            std::size_t expectedValues = 0;
            for (const std::string &v : model.VarNames)
                for (const auto &[key, members] : model.DataSets) {
                    std::string matched;
                    if (MatchFcdaPrefix(v, members, matched) >= 0) {
                        selection[v] = key;
                        ++expectedValues;
                        break;
                    }
                }
            TextSet goose;
            for (const auto &[key, block] : model.GseControls)
                goose.insert(key);
            ++id;
            ASSERT_TRUE(ImportIedIntoPlant(plant.db(), ied.name, id, model, selection, {}, goose, {}).ok());
            EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM EXP_FCDA WHERE CONTRIB = 0 AND IED_ID = " +
                                            std::to_string(id)),
                      (long long)expectedValues)
                << name << " " << ied.name;
            EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM RCB_LIST WHERE TIPO_CB = 2 AND IED_ID = " +
                                            std::to_string(id)),
                      (long long)goose.size());
            EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM LN_TYPE WHERE IED_ID = " + std::to_string(id)),
                      (long long)model.LnTypes.size());
            EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM LN_STRUCT WHERE IED_ID = " + std::to_string(id)),
                      (long long)(model.LnStructMx.size() + model.LnStructSt.size() + model.LnStructCo.size()));
        }
        if (name == "valid2007B4.scd") {
            EXPECT_EQ(column(plant.db(), "SELECT RCB_NAME, DATASET, RCB_ID, CONF_REV, APP_ID, MAC_ADDR FROM "
                                         "RCB_LIST WHERE IED_ID = 1 ORDER BY RCB_NAME"),
                      (std::vector<std::string>{"GCB|GooseDataSet1|0001|1|0010|01-0C-CD-01-00-10",
                                                "GCB2||0003|1||"}));
            EXPECT_EQ(column(plant.db(), "SELECT VAR_NAME, EXP_FCDA, POS, CONTRIB FROM EXP_FCDA WHERE IED_ID = 1 "
                                         "AND VAR_NAME LIKE 'CircuitBreaker_CB1/XCBR1%' ORDER BY ID"),
                      (std::vector<std::string>{
                          "CircuitBreaker_CB1/XCBR1$ST$Pos$stVal|CircuitBreaker_CB1/XCBR1$ST$Pos$stVal|0|0",
                          "CircuitBreaker_CB1/XCBR1$ST$Pos$q|CircuitBreaker_CB1/XCBR1$ST$Pos$q|1|1"}));
        }
    }
}
