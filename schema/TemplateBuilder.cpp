// The template database every plant is copied from.
#include "schema/TemplateBuilder.h"

#include "schema/CentreDiagnosticTypes.h"

#include "schema/Definition.h"

#include "plant/CardKinds.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Transaction.h"
#include "vrno/Version.h"

namespace schema {

TemplateBuilder::TemplateBuilder(platform::db::Connection &db) : m_db(db) {}

void TemplateBuilder::build()
{
    platform::db::Transaction t(m_db);
    createTables();
    createViews();
    insertRows();
    t.commit();
}

void TemplateBuilder::createTables()
{
    for (const TableDef &table : tables()) {
        m_db.execute(createTableSql(table));
        std::vector<std::string> yesNo;
        for (const ColumnDef &c : table.columns)
            if (c.type == JetType::YesNo)
                yesNo.emplace_back(c.name);
        const std::string triggers = platform::db::yesNoTriggersSql(table.name, yesNo);
        if (!triggers.empty())
            m_db.executeScript(triggers);
    }
    for (const IndexDef &index : indexes()) {
        std::vector<std::string> columns(index.columns.begin(), index.columns.end());
        m_db.createIndex(index.name, index.table, columns, index.unique);
    }
}

void TemplateBuilder::createViews()
{
    for (const ViewDef &view : views()) {
        m_db.execute("CREATE VIEW " + platform::db::quoteName(view.name) + " AS " + view.select);
        if (view.writable())
            m_db.executeScript(view.writeTriggers);
    }
}

void TemplateBuilder::insertRows()
{
    // The schema version this toolchain expects; plantforge and dbpush refuse any other.
    m_db.execute(
        "INSERT INTO CNFRTU_DB_VERS (MAJ, MIN, BUILD, COD_PROD) VALUES (?, ?, ?, ?)",
        {vrno::kVersionMajor, vrno::kVersionMinor, vrno::kVersionBuild, vrno::kProductCode});
    // The one-row tables that plant load opens as a whole: an empty one would fail the load.
    // Defaults: a single-cell RTU on a dial-up line, 50 Hz, no local SCADA or trend centre (6),
    // 80-column printer, protocol version 2 and the common address shown as one 16-bit number.
    m_db.executeScript(
        "INSERT INTO [Parametri_Generali] ([NumCelle], [TipoConfigurazione], [Freq_rete],"
        " [Scada_locale], [TREND_SCADA], [Colonne_Stampa], [ProtVers], [Rtu_type],"
        " [Rtu_line_type], [Tipo_Protocollo], [Tipo_Identificazione], [Fuso_Orario],"
        " [Sincr_orario], [Struct_Addr_CommAdd], [104Lung_max_trama], [101LindASDU],"
        " [101LindirizzoDL], [104Lung_indirizzoASDU], [ENAB_GOOSE_OUT], [ZEKA_TYPE])"
        " VALUES (1, 0, 50, 6, 6, 80, 2, 1, 2, 0, 0, 0, 0, 8, 253, 2, 1, 2, 0, 0);"
        "INSERT INTO [ParametriGenerali_Identificazione] ([MatricolaApp], [Impianto],"
        " [Localita], [Data_Creaz], [Autore], [Azienda_Dip], [Tensione], [Note_ParStaz])"
        " VALUES ('', '', '', '', '', '', '', '');"
        "INSERT INTO [PorteTCP/IP] ([Telecontrollo], [Stampante], [ConfVisualEth],"
        " [LocalScada], [Automazione]) VALUES (2404, 0, 0, 0, 0);"
        "INSERT INTO [Ilvar_SerialeA/B] ([VelocitàA], [BitDatiA], [ParitàA], [BitStopA],"
        " [NumRetryA], [TimeRitrasmA], [VelocitàB], [BitDatiB], [ParitàB], [BitStopB],"
        " [NumRetryB], [TimeRitrasmB]) VALUES (9600, 8, 0, 1, 3, 0, 9600, 8, 0, 1, 3, 0);"
        "INSERT INTO [Comunications] ([Telecontrollo]) VALUES (2404);"
        "INSERT INTO [ConfigHW_Cella] ([IndiceCella]) VALUES (1);"
        // The CPU card of the main rack; a small RTU moves it to slot 3 when a plant is made.
        "INSERT INTO [Equipaggiamento] ([IndiceCella], [IndiceSubtelaio], [PostoCarta],"
        " [idTipoScheda]) VALUES (1, 0, 7, 1);");
    // The IEC procedure options of centres A to F, one row each in centre order, with the
    // values the upgrade gives the centres it adds.
    for (int centre = 1; centre <= 6; ++centre) {
        m_db.execute("INSERT INTO [CONF_PROC] ([Centro], [EOI], [SELECT_RESP], [EXECUTE_RESP],"
                     " [TIME_SYNC_RESP], [TIME_STAMP_CP56], [BCKGRND_SCAN], [SCAN_TIME],"
                     " [NOT_TAG_EVENT], [TimeTaggedCommValidity], [BufferReportDelay],"
                     " [ALLOW_SYNC], [ALLOW_RESET])"
                     " VALUES (?, 1, 1, 2, 0, True, False, 30, False, 10, 200, True, True)",
                     {centre});
    }
    for (const CentreDiagnosticType &d : CentreDToFDiagnosticTypes()) {
        m_db.execute("INSERT INTO [TIPODIGITALIDIAGNOSTICA] ([TIPODIAGNOSTICA], [DESCRIZIONE])"
                     " VALUES (?, ?)",
                     {d.code, d.description});
    }
    // Card type names as the power budget and the documentation match them.
    for (const plant::CardKind &t : plant::kCardKinds) {
        if (t.templateName)
            m_db.execute("INSERT INTO [TIPOSCHEDE] ([IdTipoScheda], [TIPOSCHEDA]) VALUES (?, ?)",
                         {t.type, t.templateName});
    }
}

} // namespace schema
