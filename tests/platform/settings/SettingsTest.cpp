// Settings: values survive a new instance, keep registry-style names and stay private.
#include "platform/settings/Settings.h"

#include "platform/core/Error.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Settings;

namespace {

class PlatformSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("VRNO_SETTINGS_DIR");
        qputenv("VRNO_SETTINGS_DIR", m_dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("VRNO_SETTINGS_DIR", m_saved); }

    QTemporaryDir m_dir;
    QByteArray m_saved;
};

QByteArray passwordRecord()
{
    QByteArray b(20, '\0');
    b[0] = char(0xFF);
    b[7] = '=';
    b[19] = char(0x80);
    return b;
}

struct ValueCase
{
    const char *name;
    QString key;
    QVariant value;
};

const ValueCase kValues[] = {
    {"BinaryUnderAppPaths",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DUVOVAR.EXE\\CodiceUSER",
     passwordRecord()},
    {"PathWithBackslashes", "Recent File List\\File1", QString("C:\\Impianti RTU\\a b.mdb")},
    {"NonLatinText", "COM\\IPADDR", QString::fromUtf8("Località \u20AC")},
    {"EmptyText", "COM\\RAS", QString()},
    {"Integer", "Settings\\Count", 42},
};

TEST_F(PlatformSettings, ValuesSurviveANewInstance)
{
    {
        Settings s("dbpush");
        for (const ValueCase &c : kValues)
            s.setValue(c.key, c.value);
        s.sync();
    }
    Settings again("dbpush");
    for (const ValueCase &c : kValues) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(again.contains(c.key));
        if (c.value.typeId() == QMetaType::QByteArray)
            EXPECT_EQ(again.value(c.key).toByteArray(), c.value.toByteArray());
        else
            EXPECT_EQ(again.value(c.key).toString(), c.value.toString());
    }
    // Either separator names the same value.
    EXPECT_EQ(again.value("Recent File List/File1").toString(), "C:\\Impianti RTU\\a b.mdb");
}

TEST_F(PlatformSettings, FileLiesInTheVrnoFolderReadableByTheOwnerOnly)
{
    Settings s("plantforge");
    s.setValue("COM/RAS", "YES");
    s.sync();
    const QString expected = m_dir.path() + "/vrno/plantforge.ini";
    EXPECT_EQ(QFileInfo(s.fileName()).absoluteFilePath(), expected);
    ASSERT_TRUE(QFile::exists(expected));
    EXPECT_EQ(QFile::permissions(expected) & 0x0077, 0); // no group or other bits
}

TEST_F(PlatformSettings, MissingValueGivesTheDefaultAndRemoveForgets)
{
    Settings s("linkwatch");
    EXPECT_FALSE(s.contains("COM/RAS"));
    EXPECT_EQ(s.value("COM/RAS", "YES").toString(), "YES");
    s.setValue("COM/RAS", "NO");
    s.remove("COM/RAS");
    s.sync();
    Settings again("linkwatch");
    EXPECT_FALSE(again.contains("COM/RAS"));
}

TEST_F(PlatformSettings, ApplicationsKeepSeparateFiles)
{
    Settings a("dbpush");
    a.setValue("COM/RAS", "NO");
    a.sync();
    Settings b("linkwatch");
    EXPECT_FALSE(b.contains("COM/RAS"));
}

TEST_F(PlatformSettings, UnwritableFolderIsReportedOnSync)
{
    // A file where the folder should be: cannot be created, whoever runs the test.
    QFile blocker(m_dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("VRNO_SETTINGS_DIR", blocker.fileName().toLocal8Bit());
    Settings s("dbpush");
    s.setValue("COM/RAS", "NO");
    EXPECT_THROW(s.sync(), platform::IoError);
}

} // namespace
