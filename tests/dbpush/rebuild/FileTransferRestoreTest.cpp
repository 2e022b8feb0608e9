// File-transfer rows: one general row, one row per centre, the diagnostic codes.
#include "RestoreFixture.h"

using namespace rebuild_test;

TEST(FileTransferRestore, WritesOneGeneralRowAndEightCentreRows)
{
    RestoreFixture f;
    f.be32(5946, 40);
    f.u8(5950, 1);
    f.be32(5951, 512);
    f.be32(5955, 64);
    const std::size_t c2 = 5586 + 45 * 2;
    f.be16(c2, 7);
    f.be32(c2 + 2, 100);
    f.be32(c2 + 6, 199);
    f.u8(c2 + 10, 1);
    f.be16(c2 + 11, 8);
    f.be32(c2 + 21, 50);
    f.u8(c2 + 44, 3);
    f.be16(5959 + 2 * 2, 41); // file-ready point of centre 2
    f.be32(6123 + 2, 1000);
    f.be32(6123 + 6, 1099);
    f.restore().RestoreFileTransfer();
    EXPECT_EQ(f.rows("SELECT Interframe, OverwriteEnable, LenOfSection, LenOfSegment, "
                     "FAULT_REC_INDEX_START, FAULT_REC_INDEX_END FROM FileTransfer_GENPARMS"),
              (std::vector<std::string>{"40|-1|512|64|1000|1099"}));
    EXPECT_EQ(f.count("FileTransfer_PARMS"), 8);
    EXPECT_EQ(f.rows("SELECT CATrasparent, IecStartTrasparent, IecEndTrasparent, RARTrasparent, "
                     "CA_RCE, MaxEvents, RARRCE, RARRCEElkan, ID_PT_FileReady, ID_PT_ComTrade "
                     "FROM FileTransfer_PARMS WHERE CENTER = 2"),
              (std::vector<std::string>{"7|100|199|-1|8|50|0|-1|41|NULL"}));
    EXPECT_EQ(f.maps.diagnosticCodes.at(41), 505);
}

TEST(FileTransferRestore, ASecondRestoreUpdatesTheOneRowsInsteadOfAddingRows)
{
    RestoreFixture f;
    f.be32(5946, 40);
    f.restore().RestoreFileTransfer();
    f.be32(5946, 41);
    f.be32(6123 + 2, 5);
    f.restore().RestoreFileTransfer();
    EXPECT_EQ(f.rows("SELECT Interframe, FAULT_REC_INDEX_START FROM FileTransfer_GENPARMS"),
              (std::vector<std::string>{"41|5"}));
    EXPECT_EQ(f.count("FileTransfer_PARMS"), 8);
}

TEST(FileTransferRestore, DiagnosticCodesFollowTheirTableAndTheLaterStepWins)
{
    struct Case
    {
        std::size_t offset;
        std::uint32_t point;
        bool wide;
        int code;
    };
    // Each alone; the later codes of one centre win over its file-ready code.
    const Case cases[] = {
        {5959 + 2 * 3, 61, false, 530},  // file ready, centre 3
        {5975 + 2 * 7, 62, false, 539},  // COMTRADE, centre 7
        {6361 + 12 * 7 + 4, 63, true, 530}, // centre 7, offset 4: the third code
        {6361 + 12 * 1 + 8, 64, true, 511}, // centre 1, offset 8: the second code
        {6361, 65, true, 507},
    };
    for (const Case &c : cases) {
        RestoreFixture f;
        if (c.wide)
            f.be32(c.offset, c.point);
        else
            f.be16(c.offset, std::uint16_t(c.point));
        f.restore().RestoreFileTransfer();
        EXPECT_EQ(f.maps.diagnosticCodes.at(c.point), c.code) << c.point;
    }
    RestoreFixture f;
    f.be16(5959, 70);
    f.be32(6361 + 4, 70);
    f.restore().RestoreFileTransfer();
    EXPECT_EQ(f.maps.diagnosticCodes.at(70), 509);
}

TEST(FileTransferRestore, PointIdsComeFromTheDiagnosticRowOfEachCode)
{
    RestoreFixture f;
    f.restore().RestoreFileTransfer();
    f.db.execute("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, TIPOGUASTO) VALUES (81, 503)");
    f.db.execute("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, TIPOGUASTO) VALUES (82, 539)");
    f.restore().RestoreFileTransferPointIds("ID_PT_FileReady", dbpush::PlantTableRestore::kFileReadyCodes);
    f.restore().RestoreFileTransferPointIds("ID_PT_ComTrade", dbpush::PlantTableRestore::kComtradeCodes);
    EXPECT_EQ(f.rows("SELECT CENTER, ID_PT_FileReady, ID_PT_ComTrade FROM FileTransfer_PARMS "
                     "WHERE ID_PT_FileReady IS NOT NULL OR ID_PT_ComTrade IS NOT NULL ORDER BY CENTER"),
              (std::vector<std::string>{"1|81|NULL", "7|NULL|82"}));
}
