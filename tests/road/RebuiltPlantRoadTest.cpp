// The image the RTU received, rebuilt by dbpush into a new plant database: plantforge opens
// that plant with its version and product checks, and it holds the points of the original.
#include "road/RoadSupport.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

class RebuiltPlantRoadTest : public road::RoadTest
{
};

long long count(platform::db::Connection &db, const char *table)
{
    return db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
}

TEST_F(RebuiltPlantRoadTest, TheReceivedImageRebuildsAPlantThatPlantforgeOpens)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        session->close();
    }
    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.149", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.149", bytes));
    const QString image = dir.filePath(QStringLiteral("received.bin"));
    linktest::writeFile(image, bytes);

    // A copy of the template, rebuilt from the image as Convert XML does.
    const QString rebuilt = dir.filePath(QStringLiteral("ImpiantiRTU/rebuilt.mdb"));
    ASSERT_TRUE(QFile::copy(templ, rebuilt));
    ASSERT_TRUE(QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner));
    {
        auto db = platform::db::Connection::open(rebuilt.toStdString());
        std::vector<std::string> log;
        ASSERT_EQ(dbpush::RebuildPlantFromImage(db, image.toStdString(), {},
                                                [&log](const std::string &l) { log.push_back(l); }),
                  0)
            << (log.empty() ? std::string() : log.front());
    }

    const auto session = road::openPlant(rebuilt);
    ASSERT_TRUE(session);
    auto original = platform::db::Connection::open(plant.toStdString());
    for (const char *table : {"SINGLEPOINTINFORMATION", "DOUBLEPOINTINFORMATION",
                              "MEASUREDNORMALIZEDVALUE", "Equipaggiamento"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(count(original, table), 0);
        EXPECT_EQ(count(session->database(), table), count(original, table));
    }
}

} // namespace
