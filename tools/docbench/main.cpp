// docbench: makes plants of N local single points on Haspel cards (64 channels each) from the
// built template, then times "&Find" of the point search with everything selected, and what
// "Generate" of the plant documentation runs (read the cards and their points, build the
// workbook, write it), each beside `sqlite3 <plant> .dump > /dev/null`, wall clock and CPU
// time, the median of R runs each, with the load average. The search's runs alternate with
// runs of the dump.
//
//   docbench [--runs R] [N ...]   (default N: 1000 10000)
#include "plantforge/search_doc/PlantDocWorkbook.h"
#include "plantforge/search_doc/TFrmSearch.h"
#include "plantforge/search_doc/workbook/TXlsWorkbook.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::db::Statement;

constexpr int kChannels = 64;
constexpr int kFirstCard = 100;

long long insert(platform::db::Connection &db, Statement &st,
                 const std::vector<platform::db::Value> &v)
{
    st.reset();
    st.bindAll(v);
    st.step();
    return db.lastInsertId();
}

// Point i (0-based) is a single point with index i + 1 on card i / 64, channel i % 64 + 1; every
// second one is time-tagged; each has its address in all six centres.
void fillPlant(platform::db::Connection &db, int points)
{
    platform::db::Transaction tx(db);
    const int cards = (points + kChannels - 1) / kChannels;
    Statement card = db.prepare("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, "
                                "IndiceSubtelaio, PostoCarta, idTipoScheda) VALUES (?, 1, ?, ?, 3)");
    for (int c = 0; c < cards; ++c)
        insert(db, card, {kFirstCard + c, c / 14, c % 14});
    Statement spi = db.prepare(
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, DESCRIZIONE, CENTROA, CENTROB, CENTROC, "
        "TrattStampaLocale, TrattLogLocale, TipoPunto, GRUPPO, WTT) "
        "VALUES (?, ?, -1, 0, 0, 0, -1, 0, 1, ?)");
    Statement occupation = db.prepare("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, "
                                      "SEZIONEMISTA, POSIZIONE) VALUES (?, 0, ?)");
    Statement single = db.prepare(
        "INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE, TSS_StatoRiposo, TSS_FiltroAntiR, "
        "TSS_DurStStabile, TSS_NumVariazioni, TSS_SoppOsc) VALUES (?, ?, 0, 20, 20, 10, 0)");
    Statement centre = db.prepare(
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TIPO_PT, AUTOM_INDX, "
        "TREAT, DATASET_ID, INVERT) VALUES (?, ?, ?, 1, 1, 0, 0, 0, 0)");
    for (int i = 0; i < points; ++i) {
        const int index = i + 1;
        const long long id = insert(db, spi, {index, "Interruttore " + std::to_string(index),
                                              i % 2 ? -1 : 0});
        const long long place = insert(db, occupation, {kFirstCard + i / kChannels,
                                                        i % kChannels + 1});
        insert(db, single, {id, place});
        for (int k = 0; k < 6; ++k)
            insert(db, centre, {index, k, index});
    }
    tx.commit();
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    const auto secs = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secs(u.ru_utime) + secs(u.ru_stime);
}

struct Timing
{
    double wall = 0, cpu = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Timing medianOf(int runs, const std::function<Timing()> &once)
{
    std::vector<double> wall, cpu;
    for (int r = 0; r < runs; ++r) {
        const Timing t = once();
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {median(wall), median(cpu)};
}

Timing dumpSeconds(const QString &plant)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    t.start();
    p.start(QStringLiteral("sqlite3"), {plant, QStringLiteral(".dump")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw platform::Error("sqlite3 .dump failed on " + plant.toStdString());
    return {double(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpu};
}

// What the form's "Generate" runs, on a connection of its own as the main window has one.
Timing docSeconds(const std::string &plant, int &sheets, qint64 &bytes)
{
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    t.start();
    platform::db::Connection db = platform::db::Connection::open(plant);
    plantforge::TXlsWorkbook book;
    plantforge::BuildPlantDocWorkbook(db, book, {});
    const std::string path = plantforge::PlantDocWorkbookPath(plant);
    if (book.SaveAs(path) != 0)
        throw platform::Error("the workbook could not be written: " + path);
    const Timing time{double(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpu};
    sheets = int(book.sheets().size());
    bytes = QFileInfo(QString::fromStdString(path)).size();
    return time;
}

// "&Find" of the search form with every type and group selected: the cache, the search and
// the list filled, as the click runs them.
Timing searchSeconds(const std::string &plant, int &rows)
{
    platform::db::Connection db = platform::db::Connection::open(plant);
    plantforge::TFrmSearch form(db, {});
    form.typePopup()->actions().first()->trigger();
    form.groupPopup()->actions().first()->trigger();
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    t.start();
    form.BtnFindClick();
    const Timing time{double(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpu};
    rows = form.findChild<QTreeWidget *>(QStringLiteral("ListView"))->topLevelItemCount();
    return time;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 5;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {1000, 10000};
    const std::filesystem::path templ =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
        "Template" / "rtu.mdb";
    try {
        for (const int n : sizes) {
            QTemporaryDir dir;
            const std::string plant = dir.filePath(QStringLiteral("bench.mdb")).toStdString();
            std::filesystem::copy_file(templ, plant);
            {
                platform::db::Connection db = platform::db::Connection::open(plant);
                fillPlant(db, n);
            }
            int sheets = 0;
            qint64 bytes = 0;
            const Timing doc = medianOf(runs, [&] { return docSeconds(plant, sheets, bytes); });
            // The dump and the search take turns, so a change of load touches both alike.
            std::vector<Timing> dumps, searches;
            int rows = 0;
            for (int r = 0; r < runs; ++r) {
                dumps.push_back(dumpSeconds(QString::fromStdString(plant)));
                searches.push_back(searchSeconds(plant, rows));
            }
            const auto medianTiming = [](const std::vector<Timing> &t) {
                std::vector<double> wall, cpu;
                for (const Timing &x : t) {
                    wall.push_back(x.wall);
                    cpu.push_back(x.cpu);
                }
                return Timing{median(wall), median(cpu)};
            };
            const Timing dump = medianTiming(dumps);
            const Timing search = medianTiming(searches);
            std::printf("%6d points: search lists %d rows in %.3f s wall / %.3f s CPU; sqlite3 "
                        ".dump %.3f s wall / %.3f s CPU; ratio %.2f wall, %.2f CPU; load %.2f\n",
                        n, rows, search.wall, search.cpu, dump.wall, dump.cpu,
                        search.wall / dump.wall, search.cpu / dump.cpu, loadAverage());
            std::printf("%6d points: documentation %.3f s wall / %.3f s CPU (%d sheets, %lld "
                        "bytes); sqlite3 .dump %.3f s wall / %.3f s CPU; ratio %.2f wall, %.2f "
                        "CPU; load %.2f\n",
                        n, doc.wall, doc.cpu, sheets, static_cast<long long>(bytes), dump.wall,
                        dump.cpu, doc.wall / dump.wall, doc.cpu / dump.cpu, loadAverage());
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "docbench: %s\n", e.what());
        return 1;
    }
    return 0;
}
