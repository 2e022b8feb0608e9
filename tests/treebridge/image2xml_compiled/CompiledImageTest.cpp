// An image of the download program's compile (the "24.01" layout) is not the conversion's
// layout: it is refused by its version text, with the image's text in the message, and no
// document comes back.
#include "dbpush/assembler/CRtuConfDb.h"
#include "treebridge/image2xml/ImageToDocument.h"

#include "platform/core/Notice.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

TEST(CompiledImage, TheDownloadProgramsImageIsRefusedByItsVersion)
{
    testing_plant::PlantFixture plant;
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, IndiceSPI, WTT, Descrizione, TIPOPUNTO, "
               "CentroA) VALUES (1, 1, 0, 'TS 1', 0, -1)");
    dbpush::CRtuConfDb db(plant.dir() / "bin");
    db.setQuestion([](const std::string &) { return true; });
    db.setNotice([](const std::string &) {});
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    ASSERT_EQ(db.LoadPlant(), 1);
    ASSERT_TRUE(db.Compile());
    const std::vector<std::uint8_t> image = db.WriteImage(false);
    ASSERT_GT(image.size(), 217u);
    ASSERT_EQ(std::string(reinterpret_cast<const char *>(image.data()) + 212, 5), "24.01");

    std::vector<std::string> messages;
    platform::NoticeEdge edge([&](const platform::Notice &n) {
        messages.push_back(n.text);
        return false;
    });
    EXPECT_FALSE(image2xml::ImageToDocument("rtu.xsd", image, "plant.bin"));
    EXPECT_EQ(messages, std::vector<std::string>{
                            "La versione del File Bianario 24.01, deve essere uguale a quella di "
                            "treebridge.dll 08.04"});
}
