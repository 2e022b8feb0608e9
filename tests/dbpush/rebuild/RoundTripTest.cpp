// A plant built into an image by the program's build, read back from the file and its
// plant-wide tables restored into a fresh plant: the tables equal the original's, but for the
// losses the restores name (six address rows per point, ID_PT the running number, 101 address
// lengths fixed at 2).
#include "BuiltImage.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantTableRestore.h"
#include "platform/db/Statement.h"
#include "support/TemplateCopy.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using testing_plant::PlantFixture;

void fillPlant(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (10, 1, 0, 3, 3)");
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (100, 0, 'Interruttore', 0, 10, "
           "5, 0, 20)");
    p.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (101, 0, 'Sezionatore', 0, 10, "
           "6, 0, 20)");
    p.exec("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES "
           "(4, 1, 2, 3, 500), (5, 2, 1, 0, -1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
           "AUTOM_INDX) VALUES (100, 0, 4001, 7, 1, 4, 31), (101, 0, 4002, 7, 1, 5, 32), "
           "(100, 1, 5001, 8, 1, 0, 31)");
    p.exec("UPDATE SINGLEPOINTINFORMATION SET CentroA = -1");
    // A dial-up IEC 101 line on centre 0 (the compile takes only those), IEC 104 on centre 1.
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (1, 1), (2, 2)");
    p.exec("INSERT INTO PARMS_101 (ID_PROT, PORT, LINK_ADDR, COM_ADDR_ASDU, OBJ_ADDR_LEN, "
           "LINK_ADDR_LEN, PREAM, COM_ADDR_LEN, CAUSE_LEN, LINK_PROT, BAUD, DATA, PARITY, STOP, "
           "N_RETRY, TX_TOUT, RTS_TX, TX_RTS, FIX_CARR, LINE_TYPE, ACK_E5_USE, NUMTEL1, NUMTEL2, "
           "MODEM_INIT_STR, MODEM_DIAL_STR, TMO_HANGH_UP, TMO_RETRY_SPONT, HANG_MODEM, "
           "PASSWD_PROC_SIC) VALUES (1, 0, 3, 9, 3, 1, 1, 2, 2, 1, 9600, 8, 1, 1, 3, 500, 100, 50, "
           "1, 1, 1, '0039021', '0039022', 'ATZ', 'ATDT', 70000, 30, 1, 'O''Key')");
    p.exec("INSERT INTO PARMS_104 (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, OBJ_ADDR_LEN, "
           "CAUSE_LEN, REM_IP_ADDR_1, REM_IP_ADDR_2, REM_IP_ADDR_3, T0, T1, T2, T3, K, W, "
           "TMO_TCF, CPU_SLAVE_OPEN) VALUES (2, 2, 77, 2, 3, 2, '10.0.0.1', '', '', 30, 15, 10, "
           "20, 12, 8, 0, 0)");
    p.exec("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (1, 0), (2, 1)");
    p.exec("UPDATE CONF_PROC SET EOI = 1, SELECT_RESP = 1, EXECUTE_RESP = 2, TIME_SYNC_RESP = 0, "
           "TIME_STAMP_CP56 = -1, BCKGRND_SCAN = -1, SCAN_TIME = 60, NOT_TAG_EVENT = 0, "
           "TimeTaggedCommValidity = 30, BufferReportDelay = 5, ALLOW_SYNC = -1, ALLOW_RESET = 0 "
           "WHERE Centro = 1");
    p.exec("INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES "
           "(4, 1, '10.20.0.0', '10.20.0.1', '255.255.0.0')");
    p.exec("INSERT INTO FileTransfer_GenParms (Interframe, LenOfSection, LenOfSegment, "
           "OverwriteEnable, FAULT_REC_INDEX_START, FAULT_REC_INDEX_END) VALUES (40, 512, 64, -1, "
           "0, 0)");
}

using rebuild_test::buildImage;

std::vector<std::string> rows(platform::db::Connection &db, const std::string &sql)
{
    platform::db::Statement q = db.prepare(sql);
    std::vector<std::string> out;
    while (q.step()) {
        std::string line;
        for (int c = 0; c < q.columnCount(); ++c)
            line += (c ? "|" : "") + (q.column(c).isNull() ? std::string("NULL") : q.column(c).toText());
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(RebuildRoundTrip, PlantWideTablesComeBackFromTheImageFile)
{
    PlantFixture plant;
    fillPlant(plant);
    std::string messages;
    const std::vector<std::uint8_t> file = buildImage(plant, messages);
    ASSERT_FALSE(file.empty()) << messages;

    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult back = dbpush::ReadImageBytes(file, dbpush::PointKinds(), registry);
    ASSERT_TRUE(back) << back.failure.detail;
    EXPECT_EQ(back.image->cells.size(), 1u);
    // Centre 0 holds the IEC 101 line, centre 1 the IEC 104 line.
    EXPECT_EQ(back.image->general.u8(533), 0);
    EXPECT_EQ(back.image->general.u8(533 + 484), 2);

    support::TemplateCopy fresh("rebuilt.mdb");
    platform::db::Connection &db = fresh.db();
    dbpush::RebuildMaps maps;
    dbpush::PlantTableRestore r(db, *back.image, maps);
    r.ReadZoneTable();
    r.RestoreIecAddressList();
    r.RestoreDatasetList();
    r.RestoreZones();
    r.RestoreIec101Lines();
    r.RestoreIec104Lines();
    r.RestoreProcedureOptions();
    r.RestoreCentreRouting();
    r.RestoreCauseLength();
    r.RestoreEthernetRoutes();
    r.RestoreFileTransfer();

    auto original = platform::db::Connection::open(plant.path());
    // Addresses: the running number for ID_PT (100 -> 1, 101 -> 2), six centres per point.
    EXPECT_EQ(rows(db, "SELECT ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX FROM IEC_ADDR_LIST "
                       "WHERE CENTRO <= 1 ORDER BY ID_PT, CENTRO"),
              (std::vector<std::string>{"1|0|4001|7|31", "1|1|5001|8|31", "2|0|4002|7|32",
                                        "2|1|0|0|32"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST").toInt(), 12);
    const char *datasets = "SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST ORDER BY ID";
    EXPECT_EQ(rows(db, datasets), rows(original, datasets));
    const char *lines101 =
        "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.LINK_ADDR, L.COM_ADDR_ASDU, L.OBJ_ADDR_LEN, "
        "L.LINK_ADDR_LEN, L.PREAM, L.LINK_PROT, L.BAUD, L.DATA, L.PARITY, L.STOP, L.N_RETRY, "
        "L.TX_TOUT, L.RTS_TX, L.TX_RTS, L.FIX_CARR, L.LINE_TYPE, L.ACK_E5_USE, L.CAUSE_LEN, "
        "L.NUMTEL1, L.NUMTEL2, L.MODEM_INIT_STR, L.MODEM_DIAL_STR, L.TMO_HANGH_UP, "
        "L.TMO_RETRY_SPONT, L.HANG_MODEM, L.PASSWD_PROC_SIC FROM "
        "PARMS_101 L JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = "
        "P.ID ORDER BY 1";
    EXPECT_EQ(rows(db, lines101), rows(original, lines101));
    const char *lines104 =
        "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.COMM_ADDR, L.COM_ADDR_LEN, L.OBJ_ADDR_LEN, "
        "L.CAUSE_LEN, L.REM_IP_ADDR_1, L.REM_IP_ADDR_2, L.T0, L.T1, L.T2, L.T3, L.K, L.W, "
        "L.TMO_TCF, L.CPU_SLAVE_OPEN FROM PARMS_104 L JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN "
        "PARMS_BIND_CENT B ON B.ID_PROT = P.ID ORDER BY 1";
    EXPECT_EQ(rows(db, lines104), rows(original, lines104));
    const char *procedures =
        "SELECT Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, "
        "BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, TimeTaggedCommValidity, BufferReportDelay, "
        "ALLOW_SYNC, ALLOW_RESET FROM CONF_PROC WHERE Centro = 1";
    EXPECT_EQ(rows(db, procedures), rows(original, procedures));
    const char *routes = "SELECT ETH_PORT, TYPE, DST, GTW, MSK FROM ETH_ROUTE";
    EXPECT_EQ(rows(db, routes), rows(original, routes));
    const char *fileTransfer = "SELECT Interframe, LenOfSection, LenOfSegment, OverwriteEnable "
                               "FROM FileTransfer_GenParms";
    EXPECT_EQ(rows(db, fileTransfer), rows(original, fileTransfer));
}
