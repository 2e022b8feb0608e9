// A plant made in plantforge's editors with a point of every kind from every source the editors
// offer (local cards, card diagnostics and services, serial remotes and their address alarm,
// Marlux, LAN peers, the automation, IEC 103 devices and an IED's import): closing the
// communications hub through its form loses no point, and no editor lists fewer; the image the
// RTU received, rebuilt and opened as plantforge opens it, gives every point back with the kind
// its editor wrote, and the hub's close loses none of those either.
#include "road/PlantEditing.h"

#include "plant/PointKinds.h"
#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/iec61850/import/IedImport.h"
#include "plantforge/iec61850/scl/SclFile.h"
#include "plantforge/iec61850/scl/SclModel.h"
#include "platform/db/Statement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using plant::Source;
using road::centre;
using road::choose;
using road::named;
using road::press;
using road::type;

// Free slots of the main rack beside the demo's cards (3, 4 and 5).
constexpr int kContactCardSlot = 1, kTwoPoleCardSlot = 6, kFrennSlot = 2;
// Slots of subrack 1 (the Marlux card takes slot 1 and its partner slot 2).
constexpr int kAnalogOutputSlot = 0, kMarluxSlot = 1, kIec103Slot = 3, kDigitalOutputSlot = 4;

// The first card the editor lists, input `position` picked in its position dialog, the IEC
// address typed into the structured address, centre A on.
void onCard(QWidget *f, int card, int position, int iec)
{
    named<QComboBox>(f, "ComboBoxSk")->setCurrentIndex(card);
    support::whenModal<plantforge::Tfrm_base_punti>([position](plantforge::Tfrm_base_punti &p) {
        const QPoint o = p.CellOrigin(position);
        p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        p.accept();
    });
    named<QAbstractButton>(f, "ButtonSelPos")->click();
    auto *address = named<QLineEdit>(f, "EditStructAddr");
    QTest::keyClick(address, Qt::Key_Home);
    QTest::keyClicks(address, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    named<QAbstractButton>(f, "CBCent")->setChecked(true);
}

// A point of the Frenn card's IEC 104 master line, on its remote 10.1.1.51.
void onRemote(QWidget *f, const char *pointAddr)
{
    named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    choose(f, "CBSlaveAddr", QStringLiteral("10.1.1.51"));
    type(f, "EditCommAddr", QStringLiteral("300"));
    type(f, "EditPointAddr", QLatin1String(pointAddr));
    if (f->findChild<QLineEdit *>(QStringLiteral("EditPointAddr2")))
        type(f, "EditPointAddr2", QStringLiteral("90"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
}

// A point of slave 5 of the Marlux line, with its IEC index.
void onMarlux(QWidget *f, const char *index, const char *pointAddr)
{
    named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    type(f, "EditPointIndex", QLatin1String(index));
    type(f, "EditPointAddr", QLatin1String(pointAddr));
}

// A LAN point of peer `ip` at the peer's address `remote`, treated towards centre A.
void onPeer(QWidget *f, const char *ip, const char *remote)
{
    type(f, "EditIp", QLatin1String(ip));
    type(f, "EditExtIec", QLatin1String(remote));
    named<QAbstractButton>(f, "CBCentA")->setChecked(true);
}

// An automation point of IEC address `iec` and automation index `autom`.
void automation(QWidget *f, int iec, int autom)
{
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QString::number(iec));
    type(f, "EditAutomIndex", QString::number(autom));
}

// The 103 line's device: link address 5, common address 7, and the object's type, INF and FUN.
void onDevice(QWidget *f, const char *typeIdent, const char *inf, const char *fun)
{
    named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    // The device's common address, and the points' own where the centre panel asks for one.
    for (QLineEdit *e : f->findChildren<QLineEdit *>(QStringLiteral("EditCommAddr")))
        if (e->isEnabled() && e->text().isEmpty())
            e->setText(QStringLiteral("7"));
    choose(f, "ComboBoxTypeIdent", QLatin1String(typeIdent));
    choose(f, "ComboBoxInfoNumb", QLatin1String(inf));
    choose(f, "ComboBoxFunType", QLatin1String(fun));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
}

void retype(QWidget *f, const char *name, const char *text)
{
    auto *e = named<QLineEdit>(f, name);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QLatin1String(text));
}

// One point made in the editor of a menu entry: Add, `fill`, Apply.
struct EditorPoint
{
    const char *item;
    std::uint8_t kind;
    Source source;
    std::function<void(QWidget *)> fill;
};

const std::vector<EditorPoint> &editorPoints()
{
    using namespace plant::code;
    static const std::vector<EditorPoint> points = {
        // Local cards: the demo's input cards (type 3) and analog card, the contact cards.
        {"LocalBONormal", BitString, Source::Local, [](QWidget *f) { onCard(f, 0, 20, 901); }},
        {"LocalAnaSTNormal", StepPosition, Source::Local,
         [](QWidget *f) { onCard(f, 0, 21, 902); }},
        {"LocalITNormal", IntegratedTotal, Source::Local,
         [](QWidget *f) {
             onCard(f, 1, 30, 903);
             named<QAbstractButton>(f, "RBIntPer")->setChecked(true);
         }},
        {"LocalSPDigNormal", MeasuredValue, Source::Local,
         [](QWidget *f) { onCard(f, 1, 40, 910); }},
        {"LocalDigSTNormal", StepPosition, Source::Local,
         [](QWidget *f) { onCard(f, 0, 40, 911); }},
        {"Normal2", SingleCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 6, 912);
             retype(f, "EditShort1", "0.5");
         }},
        {"LocalDigSetPoint", SetPointCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 40, 913);
             named<QAbstractButton>(f, "RBBin")->click();
             retype(f, "EditNumBitsBin", "12");
         }},
        {"Normal1", SingleCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 3, 904);
             retype(f, "EditShort1", "25");
         }},
        {"Normal4", DoubleCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 10, 905);
             retype(f, "EditShort1", "1.2");
         }},
        {"Normal5", DoubleCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 12, 906);
             retype(f, "EditShort1", "2");
         }},
        {"Normal6", StepCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 20, 907);
             retype(f, "EditShort1", "3.5");
         }},
        {"LocalAnaSetPoint", SetPointCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 2, 908);
             named<QAbstractButton>(f, "RBRangeC")->click();
             named<QAbstractButton>(f, "RGCurr8")->click();
         }},
        {"Normal13", BitStringCommand, Source::Local,
         [](QWidget *f) {
             onCard(f, 0, 10, 909);
             retype(f, "EditNumBits", "8");
         }},
        // The remote of the Frenn card's IEC 104 master line.
        {"SPNormalSerial", SinglePoint, Source::Serial, [](QWidget *f) { onRemote(f, "21"); }},
        {"DPNormalSerial", DoublePoint, Source::Serial, [](QWidget *f) { onRemote(f, "23"); }},
        {"MENormalSerial", MeasuredValue, Source::Serial, [](QWidget *f) { onRemote(f, "24"); }},
        {"STNormalSerial", StepPosition, Source::Serial, [](QWidget *f) { onRemote(f, "25"); }},
        {"BONormalSerial", BitString, Source::Serial, [](QWidget *f) { onRemote(f, "26"); }},
        {"ITNormalSerial", IntegratedTotal, Source::Serial, [](QWidget *f) { onRemote(f, "27"); }},
        {"Normal7", SingleCommand, Source::Serial, [](QWidget *f) { onRemote(f, "29"); }},
        {"Normal8", DoubleCommand, Source::Serial, [](QWidget *f) { onRemote(f, "31"); }},
        {"Normal9", StepCommand, Source::Serial, [](QWidget *f) { onRemote(f, "32"); }},
        {"SetpointSerial", SetPointCommand, Source::Serial, [](QWidget *f) { onRemote(f, "33"); }},
        {"Normal14", BitStringCommand, Source::Serial, [](QWidget *f) { onRemote(f, "34"); }},
        // Slave 5 of the Marlux line.
        {"SPNormalATS", SinglePoint, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1101", "150"); }},
        {"DPNormalATS", DoublePoint, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1102", "40050"); }},
        {"MENormalATS", MeasuredValue, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1103", "4"); }},
        {"SingleCommandATS", SingleCommand, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1104", "3"); }},
        {"DoubleCommandATS", DoubleCommand, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1105", "5"); }},
        {"SetpointATS", SetPointCommand, Source::Marlux,
         [](QWidget *f) { onMarlux(f, "1106", "7"); }},
        // LAN peers.
        {"SPNormalLan", SinglePoint, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.41", "70001"); }},
        {"DPNormalLan", DoublePoint, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.42", "70002"); }},
        {"MeNormalLan", MeasuredValue, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.43", "70003"); }},
        {"STNormalLan", StepPosition, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.44", "70004"); }},
        {"BONormalLan", BitString, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.45", "70005"); }},
        {"ITNormalLan", IntegratedTotal, Source::Lan,
         [](QWidget *f) { onPeer(f, "10.20.30.46", "70006"); }},
        // The automation.
        {"SPNormalAutom", SinglePoint, Source::Automation,
         [](QWidget *f) { automation(f, 3001, 21); }},
        {"DPNormalAutom", DoublePoint, Source::Automation,
         [](QWidget *f) { automation(f, 3002, 22); }},
        {"MENormalAutom", MeasuredValue, Source::Automation,
         [](QWidget *f) { automation(f, 3003, 23); }},
        {"STNormalAutom", StepPosition, Source::Automation,
         [](QWidget *f) { automation(f, 3004, 24); }},
        {"BONormalAutom", BitString, Source::Automation,
         [](QWidget *f) { automation(f, 3005, 25); }},
        {"ITNormalAutom", IntegratedTotal, Source::Automation,
         [](QWidget *f) { automation(f, 3006, 26); }},
        {"Normal10", SingleCommand, Source::Automation,
         [](QWidget *f) { automation(f, 3007, 27); }},
        {"Normal11", DoubleCommand, Source::Automation,
         [](QWidget *f) { automation(f, 3008, 28); }},
        {"Normal12", StepCommand, Source::Automation,
         [](QWidget *f) { automation(f, 3009, 29); }},
        {"SetpointAutom", SetPointCommand, Source::Automation,
         [](QWidget *f) { automation(f, 3010, 30); }},
        {"Normal15", BitStringCommand, Source::Automation,
         [](QWidget *f) { automation(f, 3011, 31); }},
        // The device of the IEC 103 master line.
        {"Timetaggedmessage1", SinglePoint, Source::Iec103,
         [](QWidget *f) { onDevice(f, "1", "16", "128"); }},
        {"Timetaggedmessagewithrelativetime1", ProtectionEvent, Source::Iec103,
         [](QWidget *f) { onDevice(f, "2", "64", "128"); }},
        {"MeasurandsI1", MeasuredValue, Source::Iec103,
         [](QWidget *f) {
             choose(f, "ComboBoxADSUType", QStringLiteral("ASDU 3,2"));
             onDevice(f, "3", "145", "160");
         }},
        {"Timetaggedmeasurandswithrelativetime1", MeasuredFloat, Source::Iec103,
         [](QWidget *f) { onDevice(f, "4", "73", "160"); }},
        {"Identificationmessage1", BitString, Source::Iec103,
         [](QWidget *f) { onDevice(f, "5", "3", "160"); }},
        {"GeneralCommand1", DoubleCommand, Source::Iec103,
         [](QWidget *f) { onDevice(f, "20", "16", "128"); }},
    };
    return points;
}

// The kinds and sources a row above does not make, and what makes them instead.
struct OtherRoad
{
    std::uint8_t kind;
    Source source;
    const char *how;
};
const OtherRoad kOtherRoads[] = {
    // The demo plant's own points, made in the local editors by EquipDemoPlant.
    {plant::code::SinglePoint, Source::Local, "demo"},
    {plant::code::DoublePoint, Source::Local, "demo"},
    {plant::code::MeasuredValue, Source::Local, "demo"},
    {plant::code::SinglePoint, Source::Card, "the input card's form"},
    {plant::code::SingleCommand, Source::Card, "the Frenn card's form"},
    {plant::code::SinglePoint, Source::AddressAlarm, "the address alarm editor"},
    {plant::code::SinglePoint, Source::Iec61850, "the IED import"},
    {plant::code::DoublePoint, Source::Iec61850, "the IED import"},
    {plant::code::MeasuredValue, Source::Iec61850, "the IED import"},
    {plant::code::IntegratedTotal, Source::Iec61850, "the IED import"},
    {plant::code::SingleCommand, Source::Iec61850, "the IED import"},
    {plant::code::DoubleCommand, Source::Iec61850, "the IED import"},
    // The IEC 103 objects' own tables hold both sources of these kinds.
    {plant::code::ProtectionEvent, Source::Serial, "Timetaggedmessagewithrelativetime1"},
    {plant::code::MeasuredFloat, Source::Serial, "Timetaggedmeasurandswithrelativetime1"},
    {plant::code::SinglePoint, Source::Serial, "Timetaggedmessage1 (TI_1_103)"},
    {plant::code::BitString, Source::Iec103, "Identificationmessage1"},
    // No editor makes these: no calculated-point editor exists, and no data class the IED
    // import reads gives a set point.
    {plant::code::SinglePoint, Source::Calculated, nullptr},
    {plant::code::SetPointCommand, Source::Iec61850, nullptr},
};

// An IED with a point of each kind its import makes, all on one report block's dataset.
const char kIed[] = R"(<?xml version="1.0"?>
<SCL>
  <Header id="road" version="1" revision="1"/>
  <IED name="E1"><AccessPoint name="P1"><Server><LDevice inst="LD0">
    <LN0 lnClass="LLN0" inst="">
      <DataSet name="DS1">
        <FCDA ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind" fc="ST"/>
        <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" fc="ST"/>
        <FCDA ldInst="LD0" lnClass="MMXU" lnInst="1" doName="Hz" fc="MX"/>
        <FCDA ldInst="LD0" lnClass="MMTR" lnInst="1" doName="TotWh" fc="ST"/>
      </DataSet>
      <ReportControl name="urcb" datSet="DS1" rptID="E1/urcb" buffered="false"><RptEnabled max="4"/></ReportControl>
    </LN0>
    <LN lnClass="GGIO" inst="1" lnType="GGIO_T"/>
    <LN lnClass="XCBR" inst="1" lnType="XCBR_T"/>
    <LN lnClass="MMXU" inst="1" lnType="MMXU_T"/>
    <LN lnClass="MMTR" inst="1" lnType="MMTR_T"/>
  </LDevice></Server></AccessPoint></IED>
  <DataTypeTemplates>
    <LNodeType id="GGIO_T" lnClass="GGIO"><DO name="Ind" type="SPS_T"/><DO name="SPCSO" type="SPC_T"/></LNodeType>
    <LNodeType id="XCBR_T" lnClass="XCBR"><DO name="Pos" type="DPC_T"/></LNodeType>
    <LNodeType id="MMXU_T" lnClass="MMXU"><DO name="Hz" type="MV_T"/></LNodeType>
    <LNodeType id="MMTR_T" lnClass="MMTR"><DO name="TotWh" type="BCR_T"/></LNodeType>
    <DOType id="SPS_T" cdc="SPS">
      <DA name="stVal" fc="ST" bType="BOOLEAN"/><DA name="q" fc="ST" bType="Quality"/><DA name="t" fc="ST" bType="Timestamp"/>
    </DOType>
    <DOType id="SPC_T" cdc="SPC">
      <DA name="Oper" fc="CO" bType="Struct" type="OperB_T"/>
    </DOType>
    <DOType id="DPC_T" cdc="DPC">
      <DA name="stVal" fc="ST" bType="Dbpos"/><DA name="q" fc="ST" bType="Quality"/><DA name="t" fc="ST" bType="Timestamp"/>
      <DA name="Oper" fc="CO" bType="Struct" type="OperB_T"/>
    </DOType>
    <DOType id="MV_T" cdc="MV"><DA name="mag" fc="MX" bType="Struct" type="AV_T"/><DA name="q" fc="MX" bType="Quality"/></DOType>
    <DOType id="BCR_T" cdc="BCR"><DA name="actVal" fc="ST" bType="INT64"/><DA name="q" fc="ST" bType="Quality"/></DOType>
    <DAType id="OperB_T"><BDA name="ctlVal" bType="BOOLEAN"/></DAType>
    <DAType id="AV_T"><BDA name="f" bType="FLOAT32"/></DAType>
  </DataTypeTemplates>
</SCL>)";

// Rows of every point table by TIPOPUNTO, and of every table that keeps a point beside it.
std::map<std::string, long long> snapshot(platform::db::Connection &db)
{
    std::map<std::string, long long> rows;
    std::set<std::string> kept = {"DIGITALEDIAGNOSTICA", "EXP_FCDA", "IEC_ADDR_LIST",
                                  "ParametriScheda_GruppoFrennETH"};
    for (const plant::PointKind &k : plant::kPointKinds) {
        platform::db::Statement s = db.prepare(std::string("SELECT TIPOPUNTO, COUNT(*) FROM ") +
                                               k.table + " GROUP BY TIPOPUNTO");
        while (s.step())
            rows[std::string(k.table) + " kind " + s.column(0).toText()] = s.column(1).toInt();
        for (const plant::SourceCode &source : k.sources)
            for (const char *detail : source.detailTables)
                kept.insert(detail);
    }
    for (const std::string &table : kept)
        rows[table] = db.scalar("SELECT COUNT(*) FROM [" + table + "]").toInt();
    return rows;
}

// Rows the image cannot give back as the editors wrote them: how many more the rebuilt plant
// holds, and why.
struct Unlike
{
    const char *rows;
    long long more;
    const char *reason;
};
const Unlike kRebuiltUnlike[] = {
    {"IEC_ADDR_LIST", 6 * 3 + 6 * 6,
     "the image gives every point six centres; the LAN editors write A to C for their six "
     "points, the Marlux editors none for theirs"},
};

std::string differences(const std::map<std::string, long long> &before,
                        const std::map<std::string, long long> &after,
                        std::span<const Unlike> unlike = {})
{
    std::string out;
    std::set<std::string> names;
    for (const auto &[name, n] : before)
        names.insert(name);
    for (const auto &[name, n] : after)
        names.insert(name);
    for (const std::string &name : names) {
        long long more = 0;
        for (const Unlike &u : unlike)
            if (name == u.rows)
                more = u.more;
        const auto b = before.find(name), a = after.find(name);
        const long long x = (b == before.end() ? 0 : b->second) + more;
        const long long y = a == after.end() ? 0 : a->second;
        if (x != y)
            out += name + ": " + std::to_string(x) + " -> " + std::to_string(y) + "\n";
    }
    return out;
}

// What every editor of the table lists.
std::map<std::string, int> listing(platform::db::Connection &db)
{
    std::map<std::string, int> out;
    for (const EditorPoint &p : editorPoints())
        out[p.item] = road::listed(db, p.item);
    for (const char *item : {"LocalSPNormal", "LocalDPNormal", "LocalMEAnNormal", "Normal16",
                             "Normal17", "Normal18", "Normal19", "SingleCommand1",
                             "DoubleCommand1"})
        out[item] = road::listed(db, item);
    return out;
}

std::string differences(const std::map<std::string, int> &before,
                        const std::map<std::string, int> &after)
{
    std::string out;
    for (const auto &[item, n] : before) {
        const auto a = after.find(item);
        if (a == after.end() || a->second != n)
            out += item + ": " + std::to_string(n) + " -> " +
                   (a == after.end() ? std::string("?") : std::to_string(a->second)) + "\n";
    }
    return out;
}

class EditorPlantCleanupRoadTest : public road::RoadTest
{
protected:
    EditorPlantCleanupRoadTest() : road::RoadTest("everysource.mdb") {}

    void makePlant(platform::db::Connection &db);
    void cardPoints(platform::db::Connection &db);
    void importIed(platform::db::Connection &db);
};

// The cards, lines and remotes the points need, through the rack editor where a card is put in.
void EditorPlantCleanupRoadTest::makePlant(platform::db::Connection &db)
{
    ASSERT_NO_THROW(plantforge::EquipDemoPlant(db));
    platform::ui::MessageBoxHook hook;
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 0, kContactCardSlot, 8));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 0, kTwoPoleCardSlot, 16));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 1, kAnalogOutputSlot, 11));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 1, kDigitalOutputSlot, 10));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 1, kIec103Slot, 33));
    ASSERT_EQ(support::boxTexts(hook), QStringList());
    // The IEC 103 master line to the device of link address 5, made in the hub on the only
    // serial card so far.
    ASSERT_NO_FATAL_FAILURE(road::makeIec103Line(db));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 0, kFrennSlot, 27));
    ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, 1, kMarluxSlot, 25));
    ASSERT_EQ(support::boxTexts(hook), QStringList());
    const auto cardAt = [&db](int rack, int slot) {
        return db.scalar("SELECT Id_scheda FROM Equipaggiamento WHERE IndiceSubtelaio = ? AND "
                         "PostoCarta = ?",
                         {rack, slot})
            .toInt();
    };
    // The Frenn card's IEC 104 master line to remote 10.1.1.51, as its line form writes it.
    db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (15)");
    const long long master = db.lastInsertId();
    db.execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
               {master, cardAt(0, kFrennSlot)});
    db.execute("INSERT INTO PARMS_104_MST (ID_PROT, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO) "
               "VALUES (?, 30, 15, 10, 20, 12, 8, 120)",
               {master});
    db.execute("INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, COMM_ADDR) "
               "VALUES (?, 1, '10.1.1.51', 300)",
               {master});
    // The Marlux line on the first port of the subrack's serial card, its slave 5.
    db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (13)");
    const long long marlux = db.lastInsertId();
    db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
               "DATA, SER_TYPE) VALUES (?, ?, 0, 9600, 2, 1, 8, 0)",
               {marlux, cardAt(1, kMarluxSlot)});
    db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, RETRY, TMO_RX) VALUES (?, 1000, 3, 5)",
               {marlux});
    db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, RANGE_MSP_LW, "
               "RANGE_MSP_HI, RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, "
               "RANGE_CSC_LW, RANGE_CSC_HI, RANGE_CDC_LW, RANGE_CDC_HI, RANGE_CSE_LW, "
               "RANGE_CSE_HI) VALUES (?, 0, 5, '100', '199', '40000', '40100', '0', '10', '1', "
               "'4', '5', '6', '7', '9')",
               {marlux});
}

// The input card's diagnostic point and the Frenn card's service command, made in their card
// forms opened from the rack editor.
void EditorPlantCleanupRoadTest::cardPoints(platform::db::Connection &db)
{
    const auto forms = plantforge::CardParamForms();
    plantforge::TFrmEquipSubRid editor(db, forms.get());
    const auto configure = [&editor](int slot,
                                     const std::function<void(plantforge::CardParamForm &)> &fill) {
        bool saved = false;
        support::whenModal<plantforge::CardParamDialog>(
            [&saved, &fill](plantforge::CardParamDialog &d) {
                fill(*d.form());
                d.form()->findChild<QAbstractButton *>(QStringLiteral("ButtonOk"))->click();
                saved = !d.isVisible();
                if (!saved)
                    d.reject();
            });
        editor.DrawGridClick(slot);
        editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
        return saved;
    };
    const auto click = [](QWidget *form, const char *frame, const char *name) {
        QWidget *f = form->findChild<QWidget *>(QLatin1String(frame));
        auto *b = f ? f->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
        ASSERT_NE(b, nullptr) << frame << "/" << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    };
    platform::ui::MessageBoxHook hook;
    EXPECT_TRUE(configure(plantforge::DemoPlantLayout::kCardSlots[0],
                          [&click](plantforge::CardParamForm &form) {
                              click(&form, "frame_generic_fault5", "RadioButtonUsed");
                              click(&form, "frame_dig_diag_treat1", "CBCent");
                          }));
    EXPECT_TRUE(configure(kFrennSlot, [&click](plantforge::CardParamForm &form) {
        click(&form, "FrameServiceTc1", "CB_TC");
        click(&form, "frame_dig_diag_treatTc", "CBCent");
    }));
    EXPECT_EQ(support::boxTexts(hook), QStringList());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLECOMMAND AS C, ParametriScheda_GruppoFrennETH "
                        "AS F WHERE F.ID_TC_SCAN = C.ID AND C.TIPOPUNTO = 1")
                  .toInt(),
              1);
}

// The IED's import as the hub's IED page saves it: every variable of the model chosen, the
// monitored ones from the report block's dataset, the block enabled.
void EditorPlantCleanupRoadTest::importIed(platform::db::Connection &db)
{
    const std::string text = kIed;
    auto read = plantforge::scl::readSclBytes(text.data(), text.size());
    ASSERT_TRUE(read.ok) << read.error;
    plantforge::scl::TIedConfig model;
    plantforge::scl::ReadSclIedModel(read.file, "E1", model);
    db.execute("INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, LINE_ID) VALUES "
               "(1, 'E1', '10.1.1.1', 0)");
    plantforge::scl::TextMap selection;
    for (const std::string &v : model.VarNames) {
        const auto kind = model.VarKind.find(v);
        const bool command = kind != model.VarKind.end() && kind->second.rfind("C_", 0) == 0;
        selection[v] = command ? "-" : "LD0/LLN0$DS1";
    }
    ASSERT_EQ(selection.size(), 6u);
    ASSERT_TRUE(plantforge::iec61850::ImportIedIntoPlant(db, "E1", 1, model, selection,
                                                         {"LD0/LLN0$urcb"}, {}, {})
                    .ok());
}

TEST_F(EditorPlantCleanupRoadTest, NoPointOfAnyKindOrSourceIsLostWhenTheHubClosesBeforeOrAfterARebuild)
{
    // Every kind and source of the catalogue is made by a row above or by another road.
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::SourceCode &s : k.sources) {
            bool made = false;
            for (const EditorPoint &p : editorPoints())
                made = made || (p.kind == k.code && p.source == s.source);
            for (const OtherRoad &o : kOtherRoads)
                made = made || (o.kind == k.code && o.source == s.source);
            EXPECT_TRUE(made) << k.table << " from source " << int(s.source);
        }

    std::map<std::string, long long> made;
    std::map<std::string, int> lists;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        ASSERT_NO_FATAL_FAILURE(makePlant(db));
        for (const EditorPoint &p : editorPoints()) {
            SCOPED_TRACE(p.item);
            const plant::PointKind *kind = plant::FindPointKind(p.kind);
            // The local editors write kinds of their own (the analog and digital set points
            // 1): only the other sources are held to the catalogue's.
            const bool local = p.source == Source::Local;
            const std::string written =
                std::string("SELECT COUNT(*) FROM ") + kind->table +
                (local ? std::string(" WHERE ? IS NOT NULL") : " WHERE TIPOPUNTO = ?");
            const int tipo = kind->tipoPuntoOf(p.source);
            const long long before = db.scalar(written, {tipo}).toInt();
            platform::ui::MessageBoxHook hook;
            road::MenuEditor editor(db, p.item);
            ASSERT_NE(editor.table(), nullptr);
            named<QAction>(editor.form(), "Add")->trigger();
            p.fill(editor.form());
            named<QAction>(editor.form(), "Apply")->trigger();
            ASSERT_EQ(support::boxTexts(hook), QStringList());
            ASSERT_FALSE(editor.table()->IsModified());
            // The editor wrote its point with its source's kind.
            EXPECT_GT(db.scalar(written, {tipo}).toInt(), before);
        }
        {
            platform::ui::MessageBoxHook hook;
            road::MenuEditor alarm(db, "AddressAlarm1");
            ASSERT_NE(alarm.form(), nullptr);
            named<QAbstractButton>(alarm.form(), "RadioButtonAddrAlarm")->click();
            centre<QCheckBox>(alarm.form(), "CBCent")->setChecked(true);
            press(alarm.form(), "ButtonOk");
            ASSERT_EQ(support::boxTexts(hook), QStringList());
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX").toInt(), 1);
        }
        ASSERT_NO_FATAL_FAILURE(cardPoints(db));
        ASSERT_NO_FATAL_FAILURE(importIed(db));

        made = snapshot(db);
        lists = listing(db);
        bool closed = false;
        EXPECT_EQ(road::closeHub(db, closed), QStringList());
        EXPECT_TRUE(closed);
        EXPECT_EQ(differences(made, snapshot(db)), "");
        EXPECT_EQ(differences(lists, listing(db)), "");
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.231", image));
    const QString rebuilt = road::rebuildPlant(dir, templ, image, QStringLiteral("everysource"));
    const auto session = road::openPlant(rebuilt);
    ASSERT_TRUE(session);
    platform::db::Connection &db = session->database();
    const std::map<std::string, long long> back = snapshot(db);
    // Every point comes back with the kind its editor wrote.
    EXPECT_EQ(differences(made, back, kRebuiltUnlike), "");
    EXPECT_EQ(differences(lists, listing(db)), "");
    bool closed = false;
    EXPECT_EQ(road::closeHub(db, closed), QStringList());
    EXPECT_TRUE(closed);
    EXPECT_EQ(differences(back, snapshot(db)), "");
    EXPECT_EQ(differences(lists, listing(db)), "");
}

} // namespace
