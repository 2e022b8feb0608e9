#include "dbpush/points/CCmdBitString32.h"

#include "dbpush/points/MonitorRestore.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

constexpr int kTypeCode = 17;

enum class Fields { OutputCard, Line, Automation };

struct SourceDecl
{
    std::string sql;
    Fields fields;
};

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QueryBit32Out_SegnaliUscita]", Fields::OutputCard},
        {"[Qry_4S_C_BO]", Fields::Line},
        {"SELECT * FROM BitString32Bit_Output WHERE TIPOPUNTO=10", Fields::Automation},
        {"SELECT A.IndiceBITOUT, A.Descrizione, A.TipoPunto, A.Modalita, \tA.CentroA, A.CentroB, "
         "A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT,\tE.IndiceSubtelaio, "
         "E.PostoCarta, E.idTipoScheda, E.IndiceCella, \tD.LINE_Frenn AS LINE_Elkan, "
         "B.SLAVE_ADDR, B.COMM_ADDR, B.POINT_ADDR, B.ID_LINEA \tFROM BITSTRING32BIT_OUTPUT AS A, "
         "BRIX_C_BO AS B, PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E \tWHERE "
         "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda",
         Fields::Line},
    };
}

std::uint8_t low8(std::int32_t v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

// No zone check: the bitstring outputs carry no zone field.
void Encode(CommandCompileContext &ctx, Fields fields, const PlantRow &row, CommandEntry &entry)
{
    BitStringCommandRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, kTypeCode);
    const auto cardPosition = [&row] {
        return RowCardPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta"));
    };
    platform::ByteWriter f;
    switch (fields) {
    case Fields::OutputCard: {
        h.origin = OriginCode(PointOrigin::LocalBitStringCommand);
        const bool used = row.integer("SU_UsaCriterioDatoValido") != 0;
        const bool criterion = used && row.integer("SU_CriterioDatoValido") == 1;
        f.u16be(cardPosition()).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u8(low8(row.integer("SU_NumBit")));
        f.u8(static_cast<std::uint8_t>((used ? 0x20 : 0) | (criterion ? 0x80 : 0)));
        f.u8(criterion ? low8(row.integer("SU_DurMinImpulsoDato") / 50) : 0);
        f.u8(low8(row.integer("SU_StatoUscite")));
        break;
    }
    case Fields::Line:
        h.origin = OriginCode(PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
        break;
    case Fields::Automation:
        h.origin = OriginCode(PointOrigin::Automation);
        break;
    }
    h.specific = f.take();
    SetModalitaBits(row.integer("Modalita"), rec.modalita);
    rec.equations = ctx.m.equations ? ctx.m.equations(entry.pointNumber) : NoEquations();
    entry.origin = h.origin;
    entry.record = rec.bytes(entry.wtt);
}

} // namespace

CCmdBitString32::CCmdBitString32(platform::db::Connection &db) : CommandPointCompiler(db)
{
    m_kind = CommandKind::FromRow(17);
    if (m_kind.recordSize != BitStringCommandRecord::kSize ||
        m_kind.recordSizeOther != BitStringCommandRecord::kSizeWtt)
        throw platform::Error("the bitstring-output row does not fit its record file");
}

std::vector<CommandSource> CCmdBitString32::Sources(CommandCompileContext &ctx)
{
    std::vector<CommandSource> sources;
    for (const SourceDecl &decl : SourceDecls())
        sources.push_back({decl.sql, "IndiceBITOUT",
                           [&ctx, fields = decl.fields](const PlantRow &row, CommandEntry &e) {
                               Encode(ctx, fields, row, e);
                           }});
    return sources;
}

bool CCmdBitString32::RestoreRecord(std::span<const std::uint8_t> bytes, int variant,
                                    const CommandRestoreLinks &, RestoreLog &log)
{
    const bool wtt = variant != 0;
    const BitStringCommandRecord rec = BitStringCommandRecord::read(bytes, wtt);
    const CommandRecordHead &h = rec.head;
    platform::ByteReader f(h.specific);
    // Every origin keeps its time tag: the table it came from says it.
    ColumnValues row = CommandRowColumns("IndiceBITOUT", h);
    row.insert(row.end(), {{"Modalita", ModalitaFromBits(rec.modalita)}, {"WTT", wtt}});
    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalBitStringCommand: {
        const int position = f.u16be("CardPosition"), posizione = f.u16be("Posizione");
        const int bits = f.u8("SU_NumBit"), flags = f.u8("Flags");
        const int pulse = f.u8("SU_DurMinImpulsoDato"), outputs = f.u8("SU_StatoUscite");
        const int card = CommandCard(m_db, h, position, log, "bitstring output");
        if (card == 0)
            return false;
        // The output store knows centres A and B only.
        std::erase_if(row, [](const auto &c) { return c.first == "CentroC"; });
        row.insert(row.end(), {{"TipoPunto", 0},
                               {"ID_scheda", card},
                               {"Posizione", posizione},
                               {"SU_NumBit", bits},
                               {"SU_StatoUscite", outputs}});
        // The criterion's value and pulse mean something only while the criterion is used.
        if (flags & 0x20) {
            row.insert(row.end(), {{"SU_UsaCriterioDatoValido", true},
                                   {"SU_CriterioDatoValido", (flags & 0x80) != 0 ? 1 : 0}});
            if (flags & 0x80)
                row.emplace_back("SU_DurMinImpulsoDato", pulse * 50);
        }
        platform::db::insertRow(m_db, "QuerySegnaliUscita", row);
        // Found again by index and time tag: a plain and a time-tagged output may share an index.
        if (!BookDetailOnPosition(m_db, "QuerySegnaliUscita", "IndiceSU", "IndiceBITOUT",
                                  h.pointNumber, wtt, card, posizione)) {
            log.skip("bitstring output " + std::to_string(h.pointNumber) +
                     ": its card row was not found again");
            return false;
        }
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO", OriginOf(h.origin) == PointOrigin::Line ? 1 : 10);
        platform::db::insertRow(m_db, "BITSTRING32BIT_OUTPUT", row);
        break;
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
