// xmlbench: writes a configuration of N points (every point table's kinds in turn, each with
// the attributes and the local source element of a real point), a rack of cards and the plant
// elements, then times, the median of R runs each: Xerces-C alone parsing the file (a DOM
// parser with its defaults) and Xml2Bin converting it into the image. Prints the load average.
//
//   xmlbench [--points N] [--runs R] [--keep FILE]
#include "treebridge/Exports.h"

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char *const kKinds[][2] = {
    {"SinglePoint", "false"},   {"SinglePoint", "true"},      {"DoublePoint", "false"},
    {"DoublePoint", "true"},    {"MeasureValue", "false"},    {"MeasureValue", "true"},
    {"Bitstring", "false"},     {"StepPosition", "false"},    {"IntegratedTotal", "true"},
    {"MeasureFloat", "false"},  {"SingleCommand", "false"},   {"DoubleCommand", "true"},
    {"SetPointCommand", "false"}, {"BitstringCommand", "false"}, {"StepCommand", "false"},
};

std::string configuration(int points)
{
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<Ident Serial=\"SN1\" Plant=\"Bench\" Place=\"Lab\" Author=\"xmlbench\"/>\n"
         "<GeneralParms NetworkFreq=\"50Hz\" TimeZone=\"1\"><Pemko TimeSync=\"Gps\"/></GeneralParms>\n"
         "<Center Center=\"A\"><Prot104 IPAddress1=\"10.0.0.1\" CommAddr=\"1\"/></Center>\n";
    for (int slot = 0; slot < 7; ++slot)
        x << "<Card xsi:type=\"CardHaspel\" CardID=\"" << 100 + slot << "\" Subrack=\"0\" Slot=\""
          << slot << "\"/>\n";
    const int kinds = int(std::size(kKinds));
    for (int i = 0; i < points; ++i) {
        const auto &k = kKinds[i % kinds];
        x << "<Point xsi:type=\"" << k[0] << "\" Wtt=\"" << k[1] << "\" ID=\"" << 1000 + i
          << "\" Descr=\"Point number " << i << "\" Group=\"" << i % 16 << "\">"
          << "<Local CardID=\"" << 100 + i % 7 << "\" Conn=\"" << (i % 2 ? "B" : "A")
          << "\" Pin=\"NN\"/><Iec Center=\"A\" CommAddr=\"1\" IecAddr=\"" << 2000 + i
          << "\"/></Point>\n";
    }
    x << "</Rtu>\n";
    return x.str();
}

double since(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

} // namespace

int main(int argc, char **argv)
{
    int points = 10000, runs = 5;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--points")
            points = std::atoi(argv[i + 1]);
        else if (a == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (a == "--keep")
            keep = argv[i + 1];
    }
    if (points < 1 || runs < 1) {
        std::fprintf(stderr, "usage: xmlbench [--points N] [--runs R] [--keep FILE]\n");
        return 2;
    }
    char pattern[] = "/tmp/xmlbench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path xml = folder / "bench.xml";
    const std::string text = configuration(points);
    std::ofstream(xml, std::ios::binary) << text;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    xercesc::XMLPlatformUtils::Initialize();
    std::vector<double> xerces, convert;
    int result = 0;
    for (int r = 0; r < runs; ++r) {
        {
            const auto t = Clock::now();
            xercesc::XercesDOMParser parser;
            parser.parse(xml.c_str());
            if (!parser.getDocument()) {
                std::fprintf(stderr, "Xerces gave no document\n");
                return 1;
            }
            xerces.push_back(since(t));
        }
        const auto t = Clock::now();
        result = Xml2Bin(xml.c_str());
        convert.push_back(since(t));
    }
    xercesc::XMLPlatformUtils::Terminate();
    const auto image = std::filesystem::exists(folder / "provaupl.bin")
                           ? std::filesystem::file_size(folder / "provaupl.bin")
                           : 0;
    const double x = median(xerces), c = median(convert);
    std::printf("%d points, %zu bytes of XML; median of %d runs: Xerces-C alone %.1f ms; "
                "Xml2Bin %.1f ms (result %d, image %ju bytes); ratio %.2f; load average %s\n",
                points, text.size(), runs, x, c, result, std::uintmax_t(image), c / x,
                loadAverage().c_str());
    std::filesystem::current_path(previous);
    if (!keep.empty())
        std::filesystem::copy_file(xml, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(folder);
    return result == 1 ? 0 : 1;
}
