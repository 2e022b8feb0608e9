#include "plantforge/iec61850/scl/SclModel.h"

#include "platform/core/Error.h"

#include <climits>
#include <cstdio>
#include <unordered_map>

namespace plantforge::scl {

namespace {

void warn(Warnings *w, std::string text)
{
    if (w && w->size() < 200)
        w->push_back(std::move(text));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An OSI selector: hexadecimal octets, read as one big-endian value.
bool parseSelector(const std::string &text, std::int32_t &value)
{
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    if (i == n)
        return false;
    std::int64_t v = 0;
    for (; i < n; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return false;
        v = v * 16 + d;
        if (v > INT32_MAX)
            return false;
    }
    value = std::int32_t(v);
    return true;
}

// The decimal number at the start of a text (blanks and a sign allowed), saturated to 32 bits;
// false when the text does not begin with one.
bool leadingNumber(const std::string &text, std::int64_t &value)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v < INT32_MAX)
            v = v * 10 + (text[i] - '0');
    if (v > INT32_MAX)
        v = INT32_MAX;
    value = negative ? -v : v;
    return true;
}

// The first `count` characters of a UTF-8 text, never part of one.
std::string firstCharacters(const std::string &text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

std::string fcdaReference(const SclFcda &f)
{
    std::string r = f.ldInst + "/" + f.prefix + f.lnClass + f.lnInst + "$" + f.fc;
    if (!f.doName.empty()) {
        r += "$" + f.doName;
        if (!f.daName.empty())
            r += "$" + f.daName;
    }
    return r;
}

template <typename F>
void forEachLn(const SclIed &ied, F &&f)
{
    for (const SclAccessPoint &ap : ied.accessPoints) {
        if (!ap.hasServer)
            continue;
        for (const SclLDevice &ld : ap.lDevices)
            for (const SclLn &ln : ld.lns)
                if (!ln.isLn0)
                    f(ld, ln);
    }
}

const std::string kBasic = "basic_type";

std::string lookup(const std::unordered_map<std::string, std::string> &m, const std::string &key)
{
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

} // namespace

std::string blockKey(const std::string &ldInst, const std::string &lnName, const std::string &name)
{
    return ldInst + "/" + lnName + "$" + name;
}

bool parseSclInteger(const std::string &text, std::int32_t &value)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        if (v > std::int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    value = std::int32_t(v);
    return true;
}

// ---- header and communication ----

void ReadSclHeader(const SclFile &file, TIcdFileInfo &info, Warnings *warnings)
{
    info.Id = firstCharacters(file.header.id, 50);
    info.ToolId = firstCharacters(file.header.toolId, 50);
    info.Version = 0;
    info.Revision = 0;
    auto number = [&](const std::string &text, const char *what, std::int32_t &out) {
        if (text.empty())
            return;
        if (!parseSclInteger(text, out)) {
            out = 0;
            warn(warnings, std::string("the Header's ") + what + " \"" + text +
                               "\" is no integer: read as 0");
        }
    };
    number(file.header.version, "version", info.Version);
    number(file.header.revision, "revision", info.Revision);
}

void ReadSclCommunication(const SclFile &file, std::map<std::string, TIedAddInfo> &ieds,
                          std::map<std::string, TGseAddrInfo> &gse, Warnings *warnings)
{
    for (const SclIed &ied : file.ieds)
        ieds[ied.name] = TIedAddInfo{};
    if (!file.hasCommunication)
        return;
    for (const SclSubNetwork &net : file.subNetworks)
        for (const SclConnectedAp &ap : net.connectedAps) {
            if (!ap.hasAddress)
                continue;
            for (const SclP &p : ap.address) {
                auto selector = [&](std::int32_t &value, std::string &text) {
                    text = p.text;
                    std::int32_t v = 1;
                    if (parseSelector(p.text, v))
                        value = v;
                    else
                        warn(warnings, "the " + p.type + " of IED " + ap.iedName + " (\"" + p.text +
                                           "\") is no octet string that fits in 32 bits: the "
                                           "value read before, or 1, is kept");
                };
                if (p.type == "IP") {
                    ieds[ap.iedName].IpAddress = p.text;
                } else if (p.type == "OSI-PSEL") {
                    TIedAddInfo &e = ieds[ap.iedName];
                    selector(e.PSel, e.PSelText);
                } else if (p.type == "OSI-SSEL") {
                    TIedAddInfo &e = ieds[ap.iedName];
                    selector(e.SSel, e.SSelText);
                } else if (p.type == "OSI-TSEL") {
                    TIedAddInfo &e = ieds[ap.iedName];
                    selector(e.TSel, e.TSelText);
                }
            }
            for (const SclGse &g : ap.gse) {
                if (!g.hasAddress)
                    continue;
                TGseAddrInfo info;
                for (const SclP &p : g.address) {
                    if (p.type == "MAC-Address")
                        info.MacAddress = p.text;
                    else if (p.type == "APPID")
                        info.AppId = p.text;
                }
                gse[ap.iedName + "/" + g.ldInst + "/" + g.cbName] = info;
            }
        }
}

// ---- control blocks and datasets ----

void ReadSclReportsAndDataSets(const SclIed &ied, TextMap &fcdaDataSet,
                               std::map<std::string, TRcbInfo> &reports,
                               std::map<std::string, TGseInfo> &gseControls,
                               std::map<std::string, std::vector<std::string>> &dataSets)
{
    for (const SclAccessPoint &ap : ied.accessPoints) {
        if (!ap.hasServer)
            continue;
        for (const SclLDevice &ld : ap.lDevices) {
            TextMap use; // dataset name -> dataset reference
            std::size_t first = 0;
            while (first < ld.lns.size() && !ld.lns[first].isLn0)
                ++first;
            if (first == ld.lns.size())
                continue; // no LN0: nothing of this LDevice
            for (std::size_t i = first; i < ld.lns.size(); ++i) {
                const SclLn &ln = ld.lns[i];
                if (i != first && ln.isLn0)
                    continue; // only the LN siblings follow the first LN0
                const std::string lnName = ln.name();
                for (const SclReportControl &rc : ln.reports) {
                    use[rc.datSet] = ld.inst + "/" + lnName + "." + rc.datSet;
                    TRcbInfo info;
                    info.LdInst = ld.inst;
                    info.LnName = lnName;
                    info.DataSet = rc.datSet;
                    info.Name = rc.name;
                    info.RptId = rc.rptId;
                    info.Buffered = rc.buffered == "true";
                    std::int64_t max = 0;
                    // Only 0 or no number leaves the default: a negative maximum stays.
                    if (rc.hasRptEnabled && leadingNumber(rc.rptMax, max) && max != 0)
                        info.EnabledMax = std::int32_t(max);
                    reports[blockKey(ld.inst, lnName, rc.name)] = info;
                }
                for (const SclGseControl &gc : ln.gseControls) {
                    use[gc.datSet] = ld.inst + "/" + lnName + "." + gc.datSet;
                    gseControls[blockKey(ld.inst, lnName, gc.name)] =
                        TGseInfo{ld.inst, lnName, gc.datSet, gc.name, gc.appId, gc.confRev};
                }
                for (const SclDataSet &ds : ln.dataSets) {
                    auto u = use.find(ds.name);
                    if (u == use.end())
                        continue;
                    std::vector<std::string> members;
                    members.reserve(ds.fcdas.size());
                    for (const SclFcda &f : ds.fcdas) {
                        std::string ref = fcdaReference(f);
                        fcdaDataSet[ref] = u->second;
                        members.push_back(std::move(ref));
                    }
                    dataSets[blockKey(ld.inst, lnName, ds.name)] = std::move(members);
                }
            }
        }
    }
}

// ---- LN structure texts ----

std::string SclBasicTypeName(const std::string &name, const std::string &bType)
{
    static const std::unordered_map<std::string, std::string> names = {
        {"BOOLEAN", "Bool"},          {"INT8", "Byte"},
        {"INT16", "Short"},           {"INT32", "Long"},
        {"INT64", "Int64"},           {"INT8U", "Ubyte"},
        {"INT16U", "Ushort"},         {"INT32U", "Ulong"},
        {"INT64U", "Uint64"},         {"FLOAT32", "Float"},
        {"FLOAT64", "Double"},        {"VisString32", "Vstring32"},
        {"VisString64", "Vstring64"}, {"VisString65", "Vstring65"},
        {"VisString128", "Vstring128"}, {"VisString129", "Vstring129"},
        {"VisString255", "Vstring255"}, {"Timestamp", "Utctime"},
        {"Tcmd", "Bstring2"},         {"Dbpos", "BVstring2"},
        {"Check", "BVstring2"},       {"Quality", "Bstring13"},
    };
    auto it = names.find(bType);
    if (it != names.end())
        return it->second;
    if (name == "orCat")
        return "Byte";
    if (name == "orIdent")
        return "OVstring64";
    return bType;
}

namespace {

// Far more variables than any real IED offers.
constexpr std::size_t kMaxVariables = 200000;

// What one build of the texts may store. Types that each use the one before twice double the
// text at every level; real files stay far below this.
constexpr std::size_t kMaxStructTextBytes = std::size_t(32) << 20;

class TextBudget
{
public:
    // item appended to text, with the comma between items.
    void append(std::string &text, const std::string &item)
    {
        const std::size_t grown = text.size() + item.size() + 1;
        if (grown > kMaxStructTextBytes || m_spent > kMaxStructTextBytes - grown)
            throw platform::Error("the LN structure texts of the file's data types grow past " +
                                  std::to_string(kMaxStructTextBytes) + " bytes");
        if (!text.empty())
            text += ",";
        text += item;
    }
    void stored(const std::string &text) { m_spent += text.size(); }

private:
    std::size_t m_spent = 0;
};

} // namespace

void BuildLnStructTexts(const SclIed &ied, const SclTemplates *templates, const std::string &fc,
                        TextMap &out, bool typed)
{
    if (!templates)
        return;
    TextBudget budget;
    // 1. DAType texts. A pass that stores nothing new ends the passes: what is left refers to
    // a DAType that is missing or part of a circle, and gets no text.
    std::unordered_map<std::string, std::string> daText;
    for (;;) {
        bool complete = true, progress = false;
        for (const SclDaType &da : templates->daTypes) {
            if (daText.count(da.id))
                continue;
            std::string text;
            bool done = true;
            for (const SclBda &b : da.bdas) {
                std::string item;
                if (b.bType == "Struct") {
                    auto sub = daText.find(b.type);
                    if (sub == daText.end()) {
                        done = false;
                        break;
                    }
                    item = (typed ? "(" + b.name + ")" : b.name) + "{" + sub->second + "}";
                } else {
                    item = typed ? "(" + b.name + ")" + SclBasicTypeName(b.name, b.bType) : b.name;
                }
                budget.append(text, item);
            }
            if (!done) {
                complete = false;
                continue;
            }
            budget.stored(text);
            daText.emplace(da.id, std::move(text));
            progress = true;
        }
        if (complete || !progress)
            break;
    }
    // 2. DOType texts, three passes.
    std::unordered_map<std::string, std::string> doText;
    for (int pass = 0; pass < 3; ++pass)
        for (const SclDoType &dt : templates->doTypes) {
            std::string text;
            for (const SclDoChild &c : dt.children) {
                std::string item;
                if (c.kind == SclDoChild::Kind::Da) {
                    if (c.fc != fc)
                        continue;
                    std::string name = c.name;
                    if (!c.count.empty() && c.count != "0")
                        name += "[" + c.count + "]";
                    item = typed ? "(" + name + ")" : name;
                    if (c.bType == "Struct")
                        item += "{" + lookup(daText, c.type) + "}";
                } else if (c.kind == SclDoChild::Kind::Sdo) {
                    auto sub = doText.find(c.type);
                    if (sub == doText.end())
                        continue;
                    item = c.name + "{" + sub->second + "}";
                } else {
                    continue;
                }
                budget.append(text, item);
            }
            if (!text.empty()) {
                budget.stored(text);
                doText[dt.id] = std::move(text);
            }
        }
    // 3. LN types the IED uses.
    std::set<std::string> used;
    forEachLn(ied, [&](const SclLDevice &, const SclLn &ln) { used.insert(ln.lnType); });
    // 4. LNodeType texts.
    for (const SclLNodeType &lt : templates->lNodeTypes) {
        if (!used.count(lt.id))
            continue;
        std::string text;
        for (const SclDo &d : lt.dos) {
            auto t = doText.find(d.type);
            if (t == doText.end())
                continue;
            budget.append(text, d.name + "{" + t->second + "}");
        }
        if (!text.empty()) {
            budget.stored(text);
            out[lt.id] = std::move(text);
        }
    }
}

// ---- variables ----

const CdcPathTableType &CdcPathTable()
{
    static const CdcPathTableType table = [] {
        CdcPathTableType t;
        t["SPS"] = {{"$stVal", "M_SP"}};
        t["DPS"] = {{"$stVal", "M_DP"}};
        t["INS"] = {{"$stVal", "M_ME"}};
        for (const char *s : {"$general", "$phsA", "$phsB", "$phsC", "$neut"}) {
            t["ACT"][s] = "M_SP";
            t["ACD"][s] = "M_SP";
        }
        for (const char *s : {"$dirGeneral", "$dirPhsA", "$dirPhsB", "$dirPhsC", "$dirNeut"})
            t["ACD"][s] = "M_ME";
        t["SEC"] = {{"$cnt", "M_ME"}, {"$sev", "M_ME"}};
        t["BCR"] = {{"$actVal", "M_IT"}, {"$frVal", "M_IT"}};
        t["MV"] = {{"$instMag.i", "M_ME"}, {"$mag.i", "M_ME"}, {"$range", "M_ME"},
                   {"$instMag.f", "M_MF"}, {"$mag.f", "M_MF"}};
        t["CMV"] = {{"$instCVal.mag.f", "M_MF"}, {"$instCVal.ang.f", "M_MF"},
                    {"$cVal.mag.f", "M_MF"}, {"$cVal.ang.f", "M_MF"}, {"$range", "M_ME"}};
        auto phases = [&](const char *cdc, std::initializer_list<const char *> xs) {
            TextMap &m = t[cdc];
            for (const char *x : xs) {
                const std::string p = std::string(".") + x;
                for (const char *s : {"$instCVal.mag.f", "$instCVal.ang.f", "$cVal.mag.f", "$cVal.ang.f"})
                    m[p + s] = "M_MF";
                m[p + "$range"] = "M_ME";
            }
        };
        phases("WYE", {"phsA", "phsB", "phsC", "neut", "net", "res"});
        phases("DEL", {"phsAB", "phsBC", "phsCA"});
        t["SPC"] = {{"$Oper.ctlVal", "C_SC"}, {"$stVal", "M_SP"}};
        t["DPC"] = {{"$Oper.ctlVal", "C_DC"}, {"$stVal", "M_DP"}};
        t["INC"] = {{"$stVal", "M_ME"}, {"$ctlVal", "M_ME"}};
        for (const char *cdc : {"BSC", "ISC", "APC", "ING", "ASG"})
            t[cdc] = {};
        auto harmonics = [&](const char *cdc, std::initializer_list<const char *> prefixes) {
            TextMap &m = t[cdc];
            for (const char *p : prefixes)
                for (int i = 0; i < 128; ++i) {
                    char index[8];
                    std::snprintf(index, sizeof index, "%03d", i);
                    m[std::string(p) + index + "].mag.f"] = "M_ME";
                }
        };
        harmonics("HMV", {"$har["});
        harmonics("HWYE", {"$phsAHar[", "$phsBHar[", "$phsCHar[", "$neutHar[", "$netHar[", "$resHar["});
        harmonics("HDEL", {"$phsABHar[", "$phsBCHar[", "$phsCAHar["});
        return t;
    }();
    return table;
}

void ReadSclLnTypeMap(const SclIed &ied, TextMap &lnTypes)
{
    forEachLn(ied, [&](const SclLDevice &ld, const SclLn &ln) {
        lnTypes[ld.inst + "/" + ln.name()] = ln.lnType;
    });
}

namespace {

// The lookup tables of the variable search. An array attribute is kept once with its count;
// its elements name[000]..name[count-1] are recognised on lookup instead of being listed, so a
// large count costs nothing.
struct AttributeEntry
{
    std::string type; // DAType id, or kBasic
    std::string fc;
    std::int64_t count = 0; // 0: a single attribute; -1: an array with no elements
};

struct VarTables
{
    std::unordered_map<std::string, std::string> components; // DAType id.BDA -> type / basic
    std::unordered_map<std::string, std::string> doCdc;      // DOType id -> cdc
    std::unordered_map<std::string, std::string> sdo;        // DOType id.SDO -> type
    std::unordered_map<std::string, AttributeEntry> attributes; // DOType id$DA
};

// The entry of t$name, where name may be an element name[NNN] of an array attribute.
const AttributeEntry *findAttribute(const VarTables &v, const std::string &t, const std::string &name)
{
    auto it = v.attributes.find(t + "$" + name);
    if (it != v.attributes.end())
        return it->second.count == 0 ? &it->second : nullptr;
    const std::size_t n = name.size();
    if (n < 6 || name[n - 1] != ']' || name[n - 5] != '[')
        return nullptr;
    int index = 0;
    for (std::size_t k = n - 4; k < n - 1; ++k) {
        if (name[k] < '0' || name[k] > '9')
            return nullptr;
        index = index * 10 + (name[k] - '0');
    }
    it = v.attributes.find(t + "$" + name.substr(0, n - 5));
    if (it == v.attributes.end() || it->second.count <= 0 || index >= it->second.count)
        return nullptr;
    return &it->second;
}

bool resolveBda(const VarTables &v, const std::string &d, const std::string &r)
{
    std::string type = d;
    std::size_t pos = 0;
    for (;;) {
        if (pos >= r.size())
            return false;
        const std::size_t next = r.find('.', pos + 1);
        const std::string name = r.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        auto it = v.components.find(type + "." + name);
        if (it == v.components.end() || it->second.empty())
            return false;
        if (it->second == kBasic)
            return true;
        if (next == std::string::npos)
            return false;
        type = it->second;
        pos = next;
    }
}

bool resolveDo(const VarTables &v, const std::string &t, const std::string &p, std::string &fc)
{
    if (p.empty())
        return false;
    if (p[0] == '.') {
        const std::size_t next = p.find_first_of(".$", 1);
        const std::string name = p.substr(1, next == std::string::npos ? std::string::npos : next - 1);
        auto it = v.sdo.find(t + "." + name);
        if (it == v.sdo.end() || it->second.empty())
            return false;
        return resolveDo(v, it->second, next == std::string::npos ? std::string() : p.substr(next), fc);
    }
    const std::size_t next = p.find('.', 1);
    const std::string name = p.substr(1, next == std::string::npos ? std::string::npos : next - 1);
    const AttributeEntry *a = findAttribute(v, t, name);
    fc = a ? a->fc : std::string();
    if (!a || a->type.empty())
        return false;
    if (a->type == kBasic)
        return true;
    return resolveBda(v, a->type, next == std::string::npos ? std::string() : p.substr(next));
}

} // namespace

void ReadSclLnTypes(const SclIed &ied, const SclTemplates *templates, const CdcPathTableType &table,
                    std::vector<std::string> &varNames, TextMap &varCdc, TextMap &varKind,
                    Warnings *warnings)
{
    if (!templates)
        return;
    TextMap lnTable;
    std::set<std::string> used;
    forEachLn(ied, [&](const SclLDevice &ld, const SclLn &ln) {
        lnTable[ld.inst + "/" + ln.name()] = ln.lnType;
        used.insert(ln.lnType);
    });
    VarTables v;
    for (const SclDaType &da : templates->daTypes)
        for (const SclBda &b : da.bdas)
            v.components[da.id + "." + b.name] = b.bType == "Struct" ? b.type : kBasic;
    for (const SclDoType &dt : templates->doTypes) {
        if (!table.count(dt.cdc))
            continue;
        v.doCdc[dt.id] = dt.cdc;
        for (const SclDoChild &c : dt.children) {
            if (c.kind == SclDoChild::Kind::Sdo) {
                v.sdo[dt.id + "." + c.name] = c.type;
            } else if (c.kind == SclDoChild::Kind::Da) {
                AttributeEntry e{c.bType == "Struct" ? c.type : kBasic, c.fc, 0};
                if (!c.count.empty() && c.count != "0") {
                    std::int32_t count = 0;
                    if (!parseSclInteger(c.count, count)) {
                        warn(warnings, "the count \"" + c.count + "\" of DA " + c.name + " of DOType " +
                                           dt.id + " is no integer: read as a single attribute");
                    } else {
                        e.count = count > 0 ? count : -1;
                    }
                }
                v.attributes[dt.id + "$" + c.name] = std::move(e);
            }
        }
    }
    std::unordered_map<std::string, std::map<std::string, std::string>> doTables;
    for (const SclLNodeType &lt : templates->lNodeTypes) {
        if (!used.count(lt.id))
            continue;
        std::map<std::string, std::string> dos;
        for (const SclDo &d : lt.dos)
            if (v.doCdc.count(d.type))
                dos[d.name] = d.type;
        doTables[lt.id] = std::move(dos);
    }
    for (const auto &[lnRef, lnType] : lnTable) {
        auto dt = doTables.find(lnType);
        if (dt == doTables.end())
            continue;
        for (const auto &[doName, doType] : dt->second) {
            const std::string &cdc = v.doCdc[doType];
            auto suffixes = table.find(cdc);
            if (suffixes == table.end())
                continue;
            for (const auto &[suffix, kind] : suffixes->second) {
                std::string fc;
                if (!resolveDo(v, doType, suffix, fc))
                    continue;
                // Nodes times objects times suffixes: a few kB of file could name millions.
                if (varNames.size() >= kMaxVariables)
                    throw platform::Error("the IED's data model holds more than " +
                                          std::to_string(kMaxVariables) + " variables");
                std::string var = lnRef + "$" + fc + "$" + doName + suffix;
                varCdc[var] = cdc;
                varKind[var] = kind;
                varNames.push_back(std::move(var));
            }
        }
    }
}

void ReadSclIedModel(const SclFile &file, const std::string &iedName, TIedConfig &model,
                     Warnings *warnings)
{
    const SclIed *ied = file.findIed(iedName);
    if (!ied)
        return;
    const SclTemplates *templates = file.hasTemplates ? &file.templates : nullptr;
    ReadSclLnTypeMap(*ied, model.LnTypes);
    BuildLnStructTexts(*ied, templates, "MX", model.LnStructMx, false);
    BuildLnStructTexts(*ied, templates, "ST", model.LnStructSt, false);
    BuildLnStructTexts(*ied, templates, "CO", model.LnStructCo, true);
    BuildLnStructTexts(*ied, templates, "SP", model.LnStructSp, true);
    ReadSclReportsAndDataSets(*ied, model.FcdaDataSet, model.Reports, model.GseControls, model.DataSets);
    ReadSclLnTypes(*ied, templates, CdcPathTable(), model.VarNames, model.VarCdc, model.VarKind, warnings);
}

} // namespace plantforge::scl
