// sclbench: repeats the IEDs (and their ConnectedAPs) of an SCL sample until the file holds N
// IEDs, then times, the median of R runs each: Xerces-C alone parsing the bytes (a DOM parser with
// its defaults, warm), the reader (safe parse, structs, every IED's model), and the whole import (the
// reader, then every IED imported into a fresh copy of the template with every variable its
// datasets carry and every control block enabled, in one import run; with --per-ied each IED in a
// run of its own, one commit each). Prints the load average beside the figures. Freed memory is
// kept by the process, so no figure pays for fresh pages that another did not.
//
//   sclbench <sample.scd> <template rtu.mdb> [--ieds N] [--runs R] [--keep FILE] [--per-ied]
#include "plantforge/iec61850/import/IedImport.h"
#include "plantforge/iec61850/scl/SclModel.h"
#include "platform/db/Connection.h"
#include "platform/xml/Xml.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace scl = plantforge::scl;
namespace imp = plantforge::iec61850;

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> blocks(const std::string &text, const std::string &open, const std::string &close)
{
    std::vector<std::string> out;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos)
            break;
        out.push_back(text.substr(at, end + close.size() - at));
    }
    return out;
}

void replaceAll(std::string &s, const std::string &from, const std::string &to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::string attributeOf(const std::string &block, const std::string &name)
{
    const std::size_t at = block.find(name + "=\"");
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + name.size() + 2;
    return block.substr(start, block.find('"', start) - start);
}

// The sample's IEDs and ConnectedAPs, copied with numbered names until there are n IEDs.
std::string largeScd(const std::string &sample, int n)
{
    const auto ieds = blocks(sample, "<IED ", "</IED>");
    const auto aps = blocks(sample, "<ConnectedAP ", "</ConnectedAP>");
    const std::size_t templatesAt = sample.find("<DataTypeTemplates");
    const std::size_t headerEnd = sample.find("</Header>");
    if (ieds.empty() || templatesAt == std::string::npos || headerEnd == std::string::npos)
        throw std::runtime_error("the sample has no IED, Header or DataTypeTemplates");
    std::string out = sample.substr(0, headerEnd + 9);
    out += "\n<Communication><SubNetwork name=\"Bus\" type=\"8-MMS\">\n";
    std::string iedText;
    for (int i = 0; i < n; ++i) {
        const std::string &ied = ieds[std::size_t(i) % ieds.size()];
        const std::string name = attributeOf(ied, "name");
        const std::string copy = name + "_" + std::to_string(i);
        std::string block = ied;
        replaceAll(block, "name=\"" + name + "\"", "name=\"" + copy + "\"");
        iedText += block + "\n";
        for (const std::string &ap : aps)
            if (attributeOf(ap, "iedName") == name) {
                std::string a = ap;
                replaceAll(a, "iedName=\"" + name + "\"", "iedName=\"" + copy + "\"");
                out += a + "\n";
            }
    }
    out += "</SubNetwork></Communication>\n" + iedText;
    const std::size_t templatesEnd = sample.find("</DataTypeTemplates>");
    out += sample.substr(templatesAt, templatesEnd + 20 - templatesAt) + "\n</SCL>\n";
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double since(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

struct ImportCounts
{
    std::size_t ieds = 0, variables = 0, rows = 0;
    double selectionMs = 0, writeMs = 0; // inside the whole import's time
};

ImportCounts importAll(const std::string &bytes, platform::db::Connection *db, bool perIed)
{
    ImportCounts counts;
    scl::SclReadResult read = scl::readSclBytes(bytes.data(), bytes.size());
    if (!read.ok)
        throw std::runtime_error("the large file does not read: " + read.error);
    scl::TIcdFileInfo info;
    scl::ReadSclHeader(read.file, info);
    std::map<std::string, scl::TIedAddInfo> addresses;
    std::map<std::string, scl::TGseAddrInfo> gse;
    scl::ReadSclCommunication(read.file, addresses, gse);
    int id = 0;
    std::optional<imp::IedImportRun> run;
    if (db && !perIed)
        run.emplace(*db);
    for (const scl::SclIed &ied : read.file.ieds) {
        scl::TIedConfig model;
        model.GseAddresses = gse;
        scl::ReadSclIedModel(read.file, ied.name, model);
        ++counts.ieds;
        counts.variables += model.VarNames.size();
        if (!db)
            continue;
        auto chosen = Clock::now();
        imp::TextMap selection;
        for (const std::string &v : model.VarNames)
            for (const auto &[key, members] : model.DataSets) {
                std::string matched;
                if (imp::MatchFcdaPrefix(v, members, matched) >= 0) {
                    selection[v] = key;
                    break;
                }
            }
        imp::TextSet reports, goose;
        for (const auto &[key, r] : model.Reports)
            reports.insert(key);
        for (const auto &[key, g] : model.GseControls)
            goose.insert(key);
        counts.selectionMs += since(chosen);
        ++id;
        auto written = Clock::now();
        const imp::ImportOutcome outcome =
            run ? run->importIed(ied.name, id, model, selection, reports, goose, {})
                : imp::ImportIedIntoPlant(*db, ied.name, id, model, selection, reports, goose, {});
        if (!outcome.ok())
            throw std::runtime_error("import of " + ied.name + " failed: " + outcome.error);
        counts.writeMs += since(written);
    }
    auto committed = Clock::now();
    if (run)
        if (const imp::ImportOutcome outcome = run->commit(); !outcome.ok())
            throw std::runtime_error("commit failed: " + outcome.error);
    counts.writeMs += since(committed);
    if (db)
        counts.rows = std::size_t(db->scalar("SELECT COUNT(*) FROM EXP_FCDA").toInt() +
                                  db->scalar("SELECT COUNT(*) FROM RCB_LIST").toInt() +
                                  db->scalar("SELECT COUNT(*) FROM LN_TYPE").toInt() +
                                  db->scalar("SELECT COUNT(*) FROM LN_STRUCT").toInt());
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: sclbench <sample.scd> <template rtu.mdb> [--ieds N] [--runs R] [--keep FILE] [--per-ied]\n");
        return 2;
    }
    const std::string samplePath = argv[1], templatePath = argv[2];
    int n = 200, runs = 5;
    std::string keep;
    bool perIed = false;
    for (int i = 3; i < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--per-ied") {
            perIed = true;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            break;
        if (opt == "--ieds")
            n = std::stoi(argv[i + 1]);
        else if (opt == "--runs")
            runs = std::stoi(argv[i + 1]);
        else if (opt == "--keep")
            keep = argv[i + 1];
    }
    // Freed memory stays with the process: fresh pages from the system cost more than the
    // parse itself on some machines, and would make the figures depend on what ran before.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    try {
        const std::string bytes = largeScd(readAll(samplePath), n);
        if (!keep.empty())
            std::ofstream(keep, std::ios::binary) << bytes;
        platform::xml::XmlPlatform platform;
        const auto scratch = std::filesystem::temp_directory_path() / ("sclbench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);

        std::vector<double> xerces, reader, import, selections, writes;
        ImportCounts counts;
        for (int r = 0; r < runs; ++r) {
            // The second of two parses is timed: the first leaves the allocator warm, the
            // state Xerces-C is fastest in, so the ratios below are not flattered by a cold start.
            for (int pass = 0; pass < 2; ++pass) {
                auto t = Clock::now();
                xercesc::XercesDOMParser parser;
                xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte *>(bytes.data()), bytes.size(),
                                                  u"bench", false);
                parser.parse(source);
                if (!parser.getDocument())
                    throw std::runtime_error("Xerces gave no document");
                if (pass == 1)
                    xerces.push_back(since(t));
            }
            {
                auto t = Clock::now();
                counts = importAll(bytes, nullptr, false);
                reader.push_back(since(t));
            }
            const auto plant = scratch / ("plant" + std::to_string(r) + ".mdb");
            std::filesystem::copy_file(templatePath, plant, std::filesystem::copy_options::overwrite_existing);
            {
                platform::db::Connection db = platform::db::Connection::open(plant.string());
                auto t = Clock::now();
                counts = importAll(bytes, &db, perIed);
                import.push_back(since(t));
                selections.push_back(counts.selectionMs);
                writes.push_back(counts.writeMs);
            }
            std::filesystem::remove(plant);
        }
        std::filesystem::remove_all(scratch);
        const double x = median(xerces), rd = median(reader), im = median(import);
        std::printf("file: %d IEDs, %zu bytes; %zu variables; %zu rows written\n", n, bytes.size(),
                    counts.variables, counts.rows);
        std::printf("median of %d runs: Xerces-C alone %.1f ms; reader (parse, structs, models) %.1f ms "
                    "(%.2fx); whole import%s %.1f ms (%.2fx)\n",
                    runs, x, rd, rd / x, perIed ? " (one commit per IED)" : "", im, im / x);
        std::printf("within the whole import (medians): choosing the selection %.1f ms, the database writes "
                    "%.1f ms\n",
                    median(selections), median(writes));
        std::printf("load average: %s\n", loadAverage().c_str());
        return im / x <= 2.0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sclbench: %s\n", e.what());
        return 1;
    }
}
