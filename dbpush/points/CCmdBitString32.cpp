#include "dbpush/points/CCmdBitString32.h"

#include "dbpush/points/MonitorRestore.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

constexpr int kTypeCode = 17;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
};

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QueryBit32Out_SegnaliUscita]", image::FieldSet::BitStringOutput},
        {"[Qry_4S_C_BO]", image::FieldSet::Line},
        {"SELECT * FROM BitString32Bit_Output WHERE TIPOPUNTO=10", image::FieldSet::None},
        {"SELECT A.IndiceBITOUT, A.Descrizione, A.TipoPunto, A.Modalita, \tA.CentroA, A.CentroB, "
         "A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT,\tE.IndiceSubtelaio, "
         "E.PostoCarta, E.idTipoScheda, E.IndiceCella, \tD.LINE_Frenn AS LINE_Elkan, "
         "B.SLAVE_ADDR, B.COMM_ADDR, B.POINT_ADDR, B.ID_LINEA \tFROM BITSTRING32BIT_OUTPUT AS A, "
         "BRIX_C_BO AS B, PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E \tWHERE "
         "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda",
         image::FieldSet::Line},
    };
}

// No zone check: the bitstring outputs carry no zone field.
void Encode(CommandCompileContext &ctx, image::FieldSet fields, const PlantRow &row,
            CommandEntry &entry)
{
    BitStringCommandRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, kTypeCode);
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, fields);
    OriginValues f = OriginValues::FromRow(set, row);
    h.origin = image::OriginCode(set.origin(false));
    if (fields == image::FieldSet::BitStringOutput) {
        const bool used = row.integer("SU_UsaCriterioDatoValido") != 0;
        const bool criterion = used && row.integer("SU_CriterioDatoValido") == 1;
        f.set("Flags", (used ? 0x20 : 0) | (criterion ? 0x80 : 0));
        if (criterion)
            f.FromColumn("SU_DurMinImpulsoDato", row);
    }
    h.specific = f.bytes();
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
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);
    // Every origin keeps its time tag: the table it came from says it.
    ColumnValues row = CommandRowColumns("IndiceBITOUT", h);
    row.insert(row.end(), {{"Modalita", ModalitaFromBits(rec.modalita)}, {"WTT", wtt}});
    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalBitStringCommand: {
        const int posizione = int(f["Posizione"]), flags = int(f["Flags"]);
        const int card = CommandCard(cards(), h, int(f["CardPosition"]), log, "bitstring output");
        // The output store knows centres A and B only.
        std::erase_if(row, [](const auto &c) { return c.first == "CentroC"; });
        row.insert(row.end(), {{"TipoPunto", 0}, {"ID_scheda", card}});
        f.AddColumns(row);
        // The criterion's value and pulse mean something only while the criterion is used.
        if (flags & 0x20) {
            row.insert(row.end(), {{"SU_UsaCriterioDatoValido", true},
                                   {"SU_CriterioDatoValido", (flags & 0x80) != 0 ? 1 : 0}});
            if (flags & 0x80)
                row.push_back(f.column("SU_DurMinImpulsoDato"));
        }
        const auto written = platform::db::insertRowWritten(m_db, "QuerySegnaliUscita", row);
        if (!BookDetailOnPosition(m_db, written, "SEGNALIUSCITA", "IndiceSU", card, posizione)) {
            log.skip("bitstring output " + std::to_string(h.pointNumber) +
                     ": its card row was not found again");
            return false;
        }
        break;
    }
    case image::PointOrigin::Line:
    case image::PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO",
                         image::OriginOf(h.origin) == image::PointOrigin::Line ? 1 : 10);
        platform::db::insertRow(m_db, "BITSTRING32BIT_OUTPUT", row);
        break;
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
