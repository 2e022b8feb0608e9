// A plant with known general parameters and the helpers of the general parameters' tests.
#pragma once

#include "PlantFixture.h"

#include "plantforge/plantparams/Tform_cell_parm.h"
#include "platform/ui/MessageBoxHook.h"

#include <QDir>

#include <memory>

namespace plantparamstest {

class CellParm : public PlantFixture
{
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        db().executeScript(
            "UPDATE PARAMETRI_GENERALI SET ProtVers = 2, Tipo_Identificazione = 0, "
            "Rtu_type = 1, TmoDeselect = 0, Sincr_orario = 0, Fuso_Orario = 0, "
            "Sync_lose_int = 60, SNPT_PER = 10, SNPT_ADDR = '', NO_LOCAL_SNTP = 0, "
            "PTPV2_TMORX = 10, PTPV2_MAXPPS = 20000, PTPV2_POLLTMO = 30, PTPV2_ETH1 = 0, "
            "PTPV2_VLAN1 = 0, PTPV2_ETH2 = 0, PTPV2_VLAN2 = 0, GPS_TYPE = 0, ZEKA_TYPE = 0, "
            "N_MULTICAST = 3, MULTICAST_INTERVALL = 30, TMO_TEST_FRAME = 90, "
            "TMO_ARMAMENTO = 20, TMO_CCS_FRAME = 5, TTL_CCS_FRAME = 1, ENAB_GOOSE_OUT = 0, "
            "ENAB_RX_UNICAST = 0, Colonne_Stampa = 80, Tipo_stampante = 0, Freq_rete = 50, "
            "Scada_locale = 6, TREND_SCADA = 6, TmCiclicoMisure = 10, InvioCiclicoMisure = 0, "
            "InitSpont = 0, stampante_presente = 0;"
            "UPDATE CONFIGHW_CELLA SET CPU_ridondata = 0, Alimentazione_ridondata = 0, "
            "SincronismoGPS = 0, US_Presente = -1, TipoRidndanzaAlim = 0;");
    }

    QString cidTemplate() const
    {
        return QDir(dir()).filePath(QStringLiteral("template_goose.cid"));
    }

    std::unique_ptr<plantforge::Tform_cell_parm> open()
    {
        return std::make_unique<plantforge::Tform_cell_parm>(db(), cidTemplate());
    }

    // Presses "&Ok" and returns the boxes it showed (answered Yes).
    std::vector<platform::ui::ShownBox> ok(plantforge::Tform_cell_parm &form,
                                           platform::ui::Answer answer = platform::ui::Answer::Yes)
    {
        platform::ui::MessageBoxHook hook(answer);
        click(&form, "ButtonOk");
        return hook.boxes();
    }

    platform::db::Value general(const char *column)
    {
        return read(std::string("SELECT ") + column + " FROM PARAMETRI_GENERALI");
    }

    // Seven diagnostic single points, one per fault type 6, 12, 15, 7, 13, 1, 2, each with its
    // six per-centre address rows; DIGITALEDIAGNOSTICA refers to the row ID.
    void addDiagnosticPoints()
    {
        db().executeScript("DELETE FROM SINGLEPOINTINFORMATION; DELETE FROM IEC_ADDR_LIST;"
                           "DELETE FROM DIGITALEDIAGNOSTICA;");
        const int faults[] = {6, 12, 15, 7, 13, 1, 2};
        for (int i = 0; i < 7; ++i) {
            const int id = i + 1;
            const int pointId = 100 + id;
            db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, TIPOPUNTO) "
                         "VALUES (?, ?, 0, 3)",
                         {id, pointId});
            db().execute("INSERT INTO DIGITALEDIAGNOSTICA (ID_SCHEDA, INDICESPI, TIPOGUASTO) "
                         "VALUES (1, ?, ?)",
                         {id, faults[i]});
            for (int centre = 0; centre < 6; ++centre)
                db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) "
                             "VALUES (?, ?, ?)",
                             {pointId, centre, 1000 + pointId});
        }
    }
};

} // namespace plantparamstest
