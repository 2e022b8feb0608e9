// The CSV transfer of the arming triggers: the records an export writes, worked out by hand,
// an import of them giving the same rows back, and the log lines of refused records.
#include "Prot104Fixture.h"

#include "plantforge/core/Messages.h"
#include "support/ModalHelper.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace linestest {
namespace {

class ArmingCsvTest : public Prot104Fixture
{
protected:
    void SetUp() override
    {
        Prot104Fixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        id = line(2);
        // Centre B (1): the loads' and the anomaly points' addresses there.
        first = load(71, 72, "Primo", 1, 500);
        second = load(73, 74, "Secondo", 1, 600);
        third = load(75, 76, "Terzo"); // no address in centre B
        address(automationPoint(90, "Anomalia"), 1, 7000);
        automationPoint(91, "Senza indirizzo");
        trigger(id, first, "10.1.1.5", 3, 4000, 0, 90);
        trigger(id, first, "10.1.1.6", 3, 4001, 1, 0);
        trigger(id, second, "10.2.1.1", 5, 6, 0, 91);
        trigger(id, third, "10.3.1.1", 1, 1, 0, 0);
        // Another line's triggers are never touched.
        other = line(2);
        trigger(other, first, "10.8.8.8", 8, 8, 0, 0);
        form = open(id);
        pick("ComboBoxCent", 1);
        typeIp(ip(1), QStringLiteral("10.1.1.1"));
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The rows of every load of the line.
    std::vector<std::string> all()
    {
        std::vector<std::string> out;
        for (long long key : {first, second, third})
            for (const std::string &t : triggers(id, key))
                out.push_back(std::to_string(key) + ":" + t);
        return out;
    }

    QTemporaryDir dir;
    long long id = 0, other = 0, first = 0, second = 0, third = 0;
    plantforge::TFrmCnfProt104 *form = nullptr;
};

// The anomaly point 90 is at 7000 in centre B; 91 has no address there, the third load none.
const char kExported[] = "TRIG;10.1.1.1;500;10.1.1.5;3;4000;P;7000\n"
                         "TRIG;10.1.1.1;500;10.1.1.6;3;4001;V;0\n"
                         "TRIG;10.1.1.1;600;10.2.1.1;5;6;P;0\n"
                         "TRIG;10.1.1.1;0;10.3.1.1;1;1;P;0\n";

TEST_F(ArmingCsvTest, ExportThenImportThroughTheButtonsGivesTheSameRows)
{
    const QString csv = path("armamenti.csv");
    auto typeName = [csv](QDialog &d) {
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Set whole: typed key by key, the dialog's completer pops up over the offscreen
        // platform and never lets go.
        name->setText(csv);
        d.accept();
    };
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("SaveDialogCsvExp"), typeName);
        click(w(), QStringLiteral("ButtonExp"));
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("SaveDialogCsvExp")});
    }
    EXPECT_EQ(read(csv), QByteArray(kExported));
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"Export Done"});
    EXPECT_EQ(boxes.boxes()[0].caption, plantforge::ProgramFileName());

    boxes.clear();
    {
        support::DialogAnswers answers;
        answers.on(QStringLiteral("OpenDialogCsvImp"), typeName);
        click(w(), QStringLiteral("ButtonImp"));
        EXPECT_EQ(answers.seen(), QStringList{QStringLiteral("OpenDialogCsvImp")});
    }
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"Import Done"});
    EXPECT_EQ(boxes.boxes()[0].caption, plantforge::ProgramFileName());
    // The load without an address in the centre is not named by its record; the anomaly point
    // without one comes back as none.
    const std::string a = std::to_string(first) + ":", b = std::to_string(second) + ":";
    EXPECT_EQ(all(), (std::vector<std::string>{a + "10.1.1.5/3/4000/0/90",
                                               a + "10.1.1.6/3/4001/1/0",
                                               b + "10.2.1.1/5/6/0/0"}));
    EXPECT_EQ(triggers(other, first), std::vector<std::string>{"10.8.8.8/8/8/0/0"});
    EXPECT_FALSE(QFile::exists(path("armamenti.log")));
    // The tab shows the first load again, not modified.
    EXPECT_EQ(grid()->item(0, 0)->text(), QStringLiteral("10.1.1.5"));
    EXPECT_FALSE(find<QPushButton>(w(), QStringLiteral("ButtonApply"))->isEnabled());
}

TEST_F(ArmingCsvTest, RefusedRecordsAreLoggedAndTheRestImported)
{
    // CRLF line ends and a blank line, which is not counted.
    const QByteArray records = "TRIG;10.1.1.1;500;10.1.1.5;3;4000;P;7000\r\n"
                               "\r\n"
                               "TRIG;10.1.1.1;5a0;10.1.1.5;3;4000;P;0\r\n"
                               "TRIG;10.1.1.1;500;10.0.0.0;3;1;P;0\r\n"
                               "TRIG;10.1.1.1;500;10.1.1.9;65535;1;P;0\r\n"
                               "TRIG;10.1.1.1;500;10.1.1.9;1;16777215;P;0\r\n"
                               "TRIG;10.1.1.1;500;10.1.1.9;1;2;P;8000\r\n"
                               "TRIG;10.1.1.1;999;10.1.1.9;1;3;V;0\r\n"
                               "TRIG;10.1.1.1;999;10.1.1.9;1;3;p;0\r\n"
                               "TRIG;10.9.9.9;500;10.1.1.9;1;4;P;0\r\n"
                               "TRIG;10.1.1.1;500;10.1.1.9;1;4;P\r\n"
                               "TRIG;10.1.1.1;600;10.1.1.9;1;5;x;0\r\n"
                               "TRIG;10.1.1.1;600;10.2.3;1;6;P;0\r\n";
    const QString csv = path("bad.csv");
    write(csv, records);
    form->ImportTriggers(csv);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"CSV import Error. Check log"});
    const QString full = QFileInfo(csv).absoluteFilePath();
    auto line = [&full](int n, const char *text) {
        return (full + QStringLiteral("[%1]: %2\n").arg(n).arg(QLatin1String(text))).toUtf8();
    };
    EXPECT_EQ(read(path("bad.log")), line(2, "Formato record non valido") +
                                         line(3, "Indirizzo IP Listener non corretto") +
                                         line(4, "CA non corretto") + line(5, "IOA non corretto") +
                                         line(6, "IOA Anomalia non corretto") +
                                         line(8, "Record duplicato") +
                                         line(12, "Indirizzo IP Listener non corretto"));
    const std::string a = std::to_string(first) + ":", b = std::to_string(second) + ":";
    EXPECT_EQ(all(), (std::vector<std::string>{a + "10.1.1.5/3/4000/0/90",
                                               b + "10.1.1.9/1/5/1/0"}));
    // A later import's lines follow.
    boxes.clear();
    write(csv, "TRIG;10.1.1.1;500;10.1.1.5;0;1;P;0\n");
    form->ImportTriggers(csv);
    EXPECT_TRUE(read(path("bad.log")).endsWith(line(1, "CA non corretto")));
    EXPECT_TRUE(read(path("bad.log")).startsWith(line(2, "Formato record non valido")));
}

// A number field is a number only when all of it is: one read up to a NUL inside would name
// another load, common address, address or anomaly point.
TEST_F(ArmingCsvTest, ANumberFieldWithANulInsideIsNoNumber)
{
    const char records[] = "TRIG;10.1.1.1;50\0000;10.1.1.5;3;4000;P;0\n"
                           "TRIG;10.1.1.1;500;10.1.1.5;3\0009;4000;P;0\n"
                           "TRIG;10.1.1.1;500;10.1.1.5;3;4000\0001;P;0\n"
                           "TRIG;10.1.1.1;500;10.1.1.5;3;4001;P;7000\0001\n";
    const QString csv = path("nul.csv");
    write(csv, QByteArray(records, sizeof records - 1));
    form->ImportTriggers(csv);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"CSV import Error. Check log"});
    const QString full = QFileInfo(csv).absoluteFilePath();
    QByteArray expected;
    for (int n = 1; n <= 4; ++n)
        expected += (full + QStringLiteral("[%1]: Formato record non valido\n").arg(n)).toUtf8();
    EXPECT_EQ(read(path("nul.log")), expected);
    EXPECT_EQ(all(), std::vector<std::string>{});
}

TEST_F(ArmingCsvTest, AFileWithoutRecordsOfTheLineEmptiesItsLoads)
{
    const QString csv = path("other.csv");
    write(csv, "TRIG;10.9.9.9;500;10.0.0.5;3;4000;P;0\n");
    form->ImportTriggers(csv);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Import Done"});
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(triggers(other, first).size(), 1u);
}

TEST_F(ArmingCsvTest, NothingMovesWithoutTheFirstRemoteAddressOrAFile)
{
    const std::vector<std::string> before = all();
    // A file that cannot be created is reported, never as done.
    form->ExportTriggers(path("missing/folder/out.csv"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text, QStringLiteral("Export Done"));
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    // A file that cannot be read changes nothing.
    boxes.clear();
    form->ImportTriggers(path("none.csv"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(all(), before);

    for (const char *address : {"", "0.0.0.0"}) {
        SCOPED_TRACE(address);
        typeIp(ip(1), QLatin1String(address));
        write(path("any.csv"), "");
        boxes.clear();
        form->ExportTriggers(path("out.csv"));
        form->ImportTriggers(path("any.csv"));
        const char *message = *address ? "Invalid IP Address" : "IP Address must be not null";
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{message, message}));
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_FALSE(QFile::exists(path("out.csv")));
        EXPECT_EQ(all(), before);
    }
}

} // namespace
} // namespace linestest
