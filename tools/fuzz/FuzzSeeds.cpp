// Writes each fuzz target's seed corpus from valid inputs made by the project's own code: frames
// and a whole download conversation as the simulator answers, an image's point tables and
// board blobs compiled from plants, archives, CSV files and byte records.
//
// Usage: fuzz_seeds <folder>; one sub-folder per target.
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/frame/FrameCodec.h"
#include "dbpush/link/RtuProtocol.h"
#include "platform/bytes/ByteWriter.h"
#include "tools/rtusim/core/RtuSimulator.h"

#include "tests/dbpush/boards/RebuildFixture.h"
#include "tests/dbpush/compiler/PlantFixture.h"
#include "tests/dbpush/points/MonitorFixture.h"
#include "tests/support/SclSamples.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
namespace proto = dbpush::protocol;

fs::path g_out;

void seed(const std::string &target, const std::string &name, const Bytes &bytes)
{
    fs::create_directories(g_out / target);
    std::ofstream(g_out / target / name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

Bytes frame(std::uint16_t code, std::uint16_t sequence, const QByteArray &data = {})
{
    dbpush::RtuFrame f;
    f.code = code;
    f.sequence = sequence;
    f.data.assign(data.begin(), data.end());
    return dbpush::FrameCodec::encode(f);
}

// One reply of the session target: its length, then its bytes.
Bytes reply(const Bytes &bytes)
{
    return Bytes{std::uint8_t(bytes.size() >> 8), std::uint8_t(bytes.size())} + bytes;
}

void linkSeeds()
{
    const QByteArray record = rtusim::RtuSimulator().identificationRecord();
    seed("link_frames", "identification",
         Bytes{7} + frame(proto::kOpenIdentify, 0) + frame(proto::kAck, 0) +
             frame(proto::kIdentification, 1, record));
    seed("link_frames", "full_block",
         Bytes{63} + frame(proto::kDataBlock, 1, QByteArray(1024, 'x')) + frame(proto::kAck, 1));

    // The simulator's answers to a download of 2500 bytes (three blocks), as the session
    // sends its frames: identification, then download on a second connection.
    const Bytes identify = reply(frame(proto::kAck, 0)) +
                           reply(frame(proto::kIdentification, 1, record)) +
                           reply(frame(proto::kAck, 2));
    Bytes download = reply(frame(proto::kAuthAccepted, 1));
    for (std::uint16_t seq = 1; seq <= 5; ++seq)
        download = download + reply(frame(proto::kAck, seq));
    seed("link_session", "download", identify + download);
    seed("link_session", "refused", identify + reply(frame(proto::kAuthRefused, 1)));
}

// Monitor replies into the status store: kind, card index, length, data.
Bytes monitorReply(std::uint8_t kind, std::uint8_t index, const Bytes &data)
{
    return Bytes{kind, index, std::uint8_t(data.size() >> 8), std::uint8_t(data.size())} + data;
}

void monitorSeeds()
{
    // Status: card 0 configured and equipped as type 3, card 1 type 6 equipped as 7, card 2
    // configured but absent; the CPU, power and time bytes all set.
    Bytes status(880, 0);
    const std::uint8_t types[][2] = {{3, 3}, {6, 7}, {5, 0}};
    for (std::size_t c = 0; c < 3; ++c) {
        status[4 * c] = types[c][0];
        status[4 * c + 1] = types[c][1];
    }
    for (std::size_t b = 868; b < 880; ++b)
        status[b] = 0x01;
    Bytes card(116);
    for (std::size_t i = 0; i < card.size(); ++i)
        card[i] = std::uint8_t(i * 7);
    seed("monitor_records", "rack",
         monitorReply(0, 0, Bytes(233, 0x11)) + monitorReply(1, 0, status) +
             monitorReply(2, 0, Bytes(card.begin(), card.begin() + 50)) + monitorReply(2, 1, card) +
             monitorReply(3, 0, Bytes(19, 2)) + monitorReply(3, 1, Bytes(10, 3)));
    seed("monitor_records", "short_status",
         monitorReply(1, 0, Bytes(100, 3)) + monitorReply(2, 200, card));
}

// A ustar archive of the given members, then gzip.
Bytes tar(const std::vector<std::pair<std::string, std::string>> &members)
{
    Bytes out;
    for (const auto &[name, data] : members) {
        Bytes h(512, 0);
        std::memcpy(h.data(), name.data(), name.size());
        std::snprintf(reinterpret_cast<char *>(h.data() + 100), 8, "%07o", 0644);
        std::snprintf(reinterpret_cast<char *>(h.data() + 124), 12, "%011o", unsigned(data.size()));
        std::snprintf(reinterpret_cast<char *>(h.data() + 136), 12, "%011o", 0);
        h[156] = '0';
        std::memcpy(h.data() + 257,
                    "ustar\0"
                    "00",
                    8);
        std::memset(h.data() + 148, ' ', 8);
        unsigned sum = 0;
        for (std::uint8_t b : h)
            sum += b;
        std::snprintf(reinterpret_cast<char *>(h.data() + 148), 8, "%06o", sum);
        out = out + h + text(data);
        out.resize((out.size() + 511) / 512 * 512, 0);
    }
    out.resize(out.size() + 1024, 0);
    return out;
}

Bytes gzip(const Bytes &raw)
{
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&zs, uLong(raw.size())) + 64);
    zs.next_in = const_cast<Bytef *>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

void archiveSeeds()
{
    seed("tgz_check", "two_members",
         gzip(tar({{"a.scd", "<SCL a/>"}, {"zekb.mdb", std::string(700, 'm')}})));
    seed("tgz_check", "empty_archive", gzip(tar({})));
}

// An item of an equation program as the image holds it (two little-endian words).
Bytes item(std::uint32_t operand, std::int32_t code)
{
    Bytes b;
    for (std::uint32_t w : {operand, static_cast<std::uint32_t>(code)})
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(w >> (8 * i)));
    return b;
}

void textSeeds()
{
    // First byte even: a statement text; odd: program items, byte / 2 equations.
    seed("equations", "sum", Bytes{0} + text("10 := 11 + 12;"));
    seed("equations", "grouped", Bytes{0} + text("10 := NOT (11 OR 12) AND 13;"));
    seed("equations", "constant", Bytes{0} + text("10 := 13 + 5.0;"));
    seed("equations", "program", Bytes{3} + item(1, 10) + item(1, 11) + item(1, 12) +
                                     item(0, -2) + item(0, -1) + item(0, 0));
    seed("csv_reader", "plain", text("a;b;\"c;d\"\r\n\r\nx;;y\n"));
    seed("csv_reader", "utf8_bom", text("\xEF\xBB\xBFnome;valore\nInterruttore \xC3\xA8;1\n"));
    seed("csv_reader", "cp1252", text("nome;valore\r\nTensione \x80;\"2;3\"\r\n"));
    seed("csv_reader", "utf16_bom", Bytes{0xFF, 0xFE, 'a', 0, ';', 0, 'b', 0, '\n', 0});

    // Operations (pairs of op and length), then the record they read.
    platform::ByteWriter w;
    w.u8(5);
    w.u16be(0x1234);
    w.u32be(0xDEADBEEF);
    w.fixedText("Interruttore \xC3\xA8", 20);
    w.f32be(1.5f);
    w.u16le(7);
    const Bytes record = w.take();
    const Bytes ops = {0, 0, 1, 0, 2, 0, 10, 20, 6, 0, 7, 0, 14, 0};
    seed("byte_text", "record", Bytes{std::uint8_t(ops.size() / 2)} + ops + record);
}

void imageSeeds()
{
    {
        points_test::PointsPlant plant;
        points_test::fillMonitorPlant(plant);
        const auto tables = plant.compile();
        seed("monitor_restore", "monitor_plant",
             Bytes{std::uint8_t(tables.size())} + points_test::imageOf(tables));
    }
    {
        // A Frenn card with remotes on a leased 101 line, a dial-up 101 line and an 104 line.
        boards_test::BoardFixture f;
        boards_test::addCard(f, 50, 0, 2, 27);
        f.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr) VALUES "
               "(50, '10.0.0.5')");
        f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 3), (12, 14), (13, 15)");
        f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (11, 50, 0), "
               "(12, 50, 1)");
        f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT) VALUES (11), (12)");
        f.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (13, 50, 0)");
        f.exec("INSERT INTO PARMS_104_MST (ID_PROT) VALUES (13)");
        f.exec("INSERT INTO FRONTEND_101_MST (ID, LINE_ID, LINK_ADDR, COMM_ADDR, CLOCK_SYNC) "
               "VALUES (1, 11, 5, 21, -1)");
        f.exec("INSERT INTO FRONTEND_104_MST (ID, LINE_ID, SLAVE_INDX, COMM_ADDR, REM_IP_ADDR, "
               "CLOCK_SYNC, IsRedundant) VALUES (2, 13, 6, 22, '10.0.0.9', -1, 0)");
        f.exec("INSERT INTO FRONTEND_101_PSTN (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, "
               "TELEPHON_NUMBER, EOI) VALUES (12, 7, 23, 9, '5551234', 1)");
        auto boards = f.compile();
        seed("board_restore", "frenn_lines",
             boards_test::cellRecord({{22, 2, 0}}) +
                 boards_test::BoardFixture::framedBlobs(boards));
    }
}

// A whole image as the compile writes it (the CRC trailer is not read back).
Bytes compiledImage(testing_plant::PlantFixture &plant)
{
    dbpush::CRtuConfDb db(plant.dir() / "bin");
    db.setQuestion([](const std::string &) { return true; });
    db.setNotice([](const std::string &) {});
    db.SetDatabasePath(plant.path());
    if (!db.OpenDatabase() || db.LoadPlant() != 1 || !db.Compile())
        throw std::runtime_error("the seed plant does not compile");
    return db.WriteImage(false);
}

void readBackSeeds()
{
    {
        testing_plant::PlantFixture plant;
        seed("image_read_back", "compiled", compiledImage(plant));
    }
    // The older variant: its first block, one cell, no blobs, two address rows in four columns,
    // one dataset and one equation item.
    Bytes block(3015, 0);
    std::memcpy(block.data() + 212, "08.04", 5);
    const auto be32 = [&block](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            block[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
    };
    be32(2629, 2);
    be32(2686, 17);
    be32(2862, 8);
    be32(2866, 1);
    platform::ByteWriter w;
    w.bytes(block).bytes(Bytes(2194, 0)).u16be(0);
    for (std::uint8_t column = 1; column <= 4; ++column)
        for (int row = 0; row < 2; ++row)
            w.u16be(column).u32be(std::uint32_t(column * 100 + row));
    w.bytes(Bytes(17, 3)).bytes(item(1, 10));
    const Bytes older = w.take();
    seed("image_read_back", "older_variant", older);
    seed("image_to_xml", "older_variant", older);
}

// The real SCL samples of other tools and a small file with a DOCTYPE and a control block.
void sclSeeds()
{
    for (const std::string &name : support::sclSampleNames()) {
        std::ifstream in(support::sclSample(name), std::ios::binary);
        seed("scl_reader", name, Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    seed("scl_reader", "small",
         text("<?xml version='1.0'?><!DOCTYPE SCL [<!ENTITY n 'LD0'>]><SCL><Header id='h' version='1'/>"
              "<Communication><SubNetwork><ConnectedAP iedName='E'><Address><P type='IP'>10.0.0.1</P>"
              "<P type='OSI-PSEL'>0001</P></Address></ConnectedAP></SubNetwork></Communication>"
              "<IED name='E'><AccessPoint><Server><LDevice inst='&n;'><LN0 lnClass='LLN0' inst=''>"
              "<DataSet name='D'><FCDA ldInst='LD0' lnClass='XCBR' lnInst='1' doName='Pos' fc='ST'/></DataSet>"
              "<ReportControl name='r' datSet='D' buffered='true'><RptEnabled max='3'/></ReportControl>"
              "</LN0><LN lnClass='XCBR' inst='1' lnType='L'/></LDevice></Server></AccessPoint></IED>"
              "<DataTypeTemplates><LNodeType id='L'><DO name='Pos' type='P'/></LNodeType>"
              "<DOType id='P' cdc='DPC'><DA name='stVal' fc='ST' bType='Dbpos'/><DA name='Oper' fc='CO' "
              "bType='Struct' type='O'/><DA name='h' fc='MX' bType='Struct' type='O' count='4'/></DOType>"
              "<DAType id='O'><BDA name='ctlVal' bType='BOOLEAN'/></DAType></DataTypeTemplates></SCL>"));
}

// SCL files made to exhaust memory or to reach outside, for the reader and the import: types
// that each use the one before twice, one large entity used many times, declared attribute
// defaults, a name far too long, external general and parameter entities.
void hostileSclSeeds()
{
    const auto &file = support::hostileScl;
    const std::string doubling = support::doublingDataTypes();
    // 30 nodes of 30 harmonic objects of 768 variables each.
    std::string nodes, objects, arrays;
    for (int i = 1; i <= 30; ++i) {
        nodes += "<LN lnClass='MHAI' inst='" + std::to_string(i) + "' lnType='H'/>";
        objects += "<DO name='Hw" + std::to_string(i) + "' type='HW'/>";
    }
    for (const char *p : {"phsAHar", "phsBHar", "phsCHar", "neutHar", "netHar", "resHar"})
        arrays +=
            std::string("<DA name='") + p + "' fc='MX' bType='Struct' type='CV' count='128'/>";
    std::string multiplied = file("", "",
                                  "<LNodeType id='H' lnClass='MHAI'>" + objects +
                                      "</LNodeType><DOType id='HW' cdc='HWYE'>" + arrays +
                                      "</DOType><DAType id='CV'><BDA name='mag' "
                                      "bType='Struct' type='AV'/></DAType><DAType id='AV'>"
                                      "<BDA name='f' bType='FLOAT32'/></DAType>",
                                  "E1");
    multiplied.replace(multiplied.find("</LDevice>"), 0, nodes);
    const std::string big(50000, 'x');
    std::string uses, defaults;
    for (int i = 0; i < 9000; ++i)
        uses += "&big;";
    for (int i = 0; i < 2000; ++i)
        defaults += "<d/>";
    const std::pair<const char *, std::string> files[] = {
        {"types_doubling", file("", "", doubling, "E1")},
        {"variables_multiplied", multiplied},
        {"entity_many_times", file("<!DOCTYPE SCL [<!ENTITY big '" + big + "'>]>", uses, "", "E1")},
        {"declared_defaults",
         file("<!DOCTYPE SCL [<!ATTLIST d v CDATA '" + big + "'>]>", defaults, "", "E1")},
        {"long_name", file("", "", "", std::string(100000, 'n'))},
        {"external_entity",
         file("<!DOCTYPE SCL [<!ENTITY ext SYSTEM 'file:///etc/hostname'>]>", "&ext;", "", "E1")},
        {"external_parameter_entity",
         file("<!DOCTYPE SCL [<!ENTITY % ext SYSTEM 'file:///etc/hostname'> %ext;]>", "", "",
              "E1")},
    };
    for (const auto &[name, bytes] : files) {
        seed("scl_reader", name, text(bytes));
        seed("ied_import", name, text(bytes));
    }
    for (const std::string &name : support::sclSampleNames()) {
        std::ifstream in(support::sclSample(name), std::ios::binary);
        seed("ied_import", name, Bytes(std::istreambuf_iterator<char>(in), {}));
    }
}

// Boolean-expression files: good lines, a quoted ";", an index twice, a lower-case tag, an
// index "1" followed by NUL bytes, and no line at all.
void boolExprSeeds()
{
    seed("bool_expr_import", "good", text("EXPR;1;\"A AND B\"\r\nEXPR;2;\"NOT C\"\r\n"));
    seed("bool_expr_import", "quoted_semicolon", text("EXPR;3;\"A;B\"\r\n"));
    seed("bool_expr_import", "index_twice", text("EXPR;5;\"A\"\r\nEXPR;5;\"B\"\r\n"));
    seed("bool_expr_import", "lower_case_tag", text("expr;5;\"A\"\r\n"));
    seed("bool_expr_import", "index_with_nuls", text(std::string("EXPR;1\0\0;\"A\"\r\n", 14)));
    seed("bool_expr_import", "no_lines", text("\r\n\r\n"));
}

// XML configurations: the plant, a centre of each protocol, cards and points.
void xmlToImageSeeds()
{
    const std::string head = "<?xml version='1.0'?><Rtu xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>";
    seed("xml_to_image", "plant",
         text(head + "<Ident Plant='N' Serial='1'/><GeneralParms TimeZone='1.5' MeasCiclicSend='61'>"
              "<Pemko TimeSync='Gps'/><StructuredAddress><StructAdd TypeSA='SPT' ValueSA='2'/>"
              "</StructuredAddress></GeneralParms><CSVParms><CSVName Name='n'/></CSVParms>"
              "<Authentication><USER1 UserName='u' Password='p' Level='Normal'/></Authentication>"
              "<DataSet><Buffered DataSetIndex='1' Priority='2' BackScanTime='3'/></DataSet>"
              "<FileTransfer><FTParms Center='A' TranspIndex='4'><Rce IecStart='1'/></FTParms>"
              "</FileTransfer><Point xsi:type='SinglePoint' Wtt='false'/></Rtu>"));
    seed("xml_to_image", "centres",
         text(head + "<Center Center='A'><Prot101 Baud='9600'><D><PhoneNumber>1</PhoneNumber></D>"
              "</Prot101></Center><Center Center='C'><Prot104onGPRS IPAddress1='10.0.0.1'>"
              "<PPPParms Port='ETH'><L User='a' Password='b'/></PPPParms></Prot104onGPRS></Center>"
              "<LocalIPAddrsUC1><PortA IPAddr='10.0.0.2' IPCP='true'/></LocalIPAddrsUC1>"
              "<GPSPort Baud='4800'/><Point xsi:type='MeasureFloat' Wtt='true'/></Rtu>"));
    seed("xml_to_image", "cards",
         text(head + "<Card xsi:type='CardIlvar'/><Card xsi:type='CardRostig' CardID='1' Slot='1'>"
              "<MovingDevCrit1 InputNum='2'><Pulse MinPulseDuration='3'/></MovingDevCrit1></Card>"
              "<Card xsi:type='CardElkan_101_Double' CardID='2' Slot='3'/>"
              "<Point xsi:type='DoubleCommand' Wtt='true'/></Rtu>"));
    seed("xml_to_image", "serial_cards",
         text(head + "<Card xsi:type='CardElkan_101' CardID='3' Slot='2'><ServiceCommand "
              "GeneralInterrogation='5'/><LineConfiguration><Protocol LineID='1' "
              "xsi:type='skElkan:IEC870_5_101_MASTER' Baud='9600' Parity='Even'><IEC10XParms "
              "PollingCycle='2.5'/><Remotes><Remote LinkAddress='7' CommAddr='3' TC_Call='5'>"
              "<FileTransferTarn><CenterA IecIntervalStart='1'/></FileTransferTarn></Remote>"
              "</Remotes></Protocol></LineConfiguration></Card>"
              "<Card xsi:type='CardElkan_ModbusDCS' CardID='4' Slot='4'><LineConfiguration>"
              "<Protocol LineID='1' xsi:type='skElkan:MODBUS_DCS'><Remotes><Remote LinkAddress='2'>"
              "<SinglePointRange RangeLow='1' RangeHi='8'/></Remote></Remotes></Protocol>"
              "</LineConfiguration></Card><Card xsi:type='CardElkan_BrixBrax' CardID='5' Slot='5'>"
              "<LineConfiguration><Protocol xsi:type='skElkan:Quenlo_BRIX_MASTER' PollCycle='9'/>"
              "</LineConfiguration></Card>"
              "<Point xsi:type='SinglePoint' Wtt='false' ID='1'><Serial CardID='3' LineID='1' "
              "LinkAddress='7' PointIndex_1='4'/></Point>"
              "<Point xsi:type='SingleCommand' Wtt='false' ID='5'/></Rtu>"));
}

// Convert XML: a plant with boolean expressions, one whose expressions do not compile, and
// documents whose entities or attribute defaults would add hundreds of MB of text.
void convertXmlSeeds()
{
    const std::string head = "<?xml version='1.0'?>";
    const std::string rtu = "<Rtu xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                            "<Ident Plant='X'/><CSVParms><CSVName Name='x'/></CSVParms>";
    std::string points;
    for (int autom : {3, 4, 5, 12, 13})
        points += "<Point xsi:type='SinglePoint' Wtt='false' AutomIndex='" +
                  std::to_string(autom) + "'/>";
    points += "<Point xsi:type='DoublePoint' Wtt='false' AutomIndex='6'/>";
    const auto expressions = [](const std::vector<std::string> &texts) {
        std::string out = "<BooleanExpressions>";
        for (const std::string &t : texts)
            out += "<Expression Expression='" + t + "'/>";
        return out + "</BooleanExpressions>";
    };
    seed("convert_xml", "expressions",
         text(head + rtu + points +
              expressions({"12 := ((3 + 4) * ~(5)) ;", "13 := (3 ^ 6) ;"}) + "</Rtu>"));
    seed("convert_xml", "expression_that_does_not_compile",
         text(head + rtu + points + expressions({"12 := 3 And 4 ;"}) + "</Rtu>"));
    const auto repeated = [](const std::string &s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    seed("convert_xml", "large_entity_used_many_times",
         text(head + "<!DOCTYPE Rtu [<!ENTITY e '" + std::string(50000, 'x') + "'>]>" + rtu +
              repeated("<Point xsi:type='SinglePoint' Wtt='false' Descr='" +
                           repeated("&e;", 9) + "'/>",
                       1000) +
              "</Rtu>"));
    seed("convert_xml", "attribute_default_on_many_points",
         text(head + "<!DOCTYPE Rtu [<!ATTLIST Point Descr CDATA '" + std::string(10000, 'x') +
              "'>]>" + rtu + repeated("<Point xsi:type='SinglePoint' Wtt='false'/>", 1000) +
              "</Rtu>"));
    std::string nested = "<!DOCTYPE Rtu [<!ENTITY a0 'xxxxxxxxxx'>";
    for (int i = 1; i < 10; ++i)
        nested += "<!ENTITY a" + std::to_string(i) + " '" +
                  repeated("&a" + std::to_string(i - 1) + ";", 10) + "'>";
    seed("convert_xml", "nested_entities",
         text(head + nested + "]>" + rtu +
              "<Point xsi:type='SinglePoint' Wtt='false' Descr='&a9;'/></Rtu>"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    g_out = argv[1];
    try {
        linkSeeds();
        monitorSeeds();
        archiveSeeds();
        textSeeds();
        imageSeeds();
        readBackSeeds();
        sclSeeds();
        hostileSclSeeds();
        boolExprSeeds();
        xmlToImageSeeds();
        convertXmlSeeds();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
