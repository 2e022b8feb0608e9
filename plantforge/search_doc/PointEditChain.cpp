// The chains of candidate editors per type name and time tag.
#include "plantforge/search_doc/PointEditChain.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <vector>

namespace plantforge {

namespace {

enum class Tag { No, Yes, Any };

struct Candidate
{
    const char *form;
    // The constructor's extra argument: a kind code text, or "0"/"1" for the with-time-tag
    // flag; null for none.
    const char *argument = nullptr;
};

struct Chain
{
    const char *typeName;
    Tag tag;
    const char *column;
    std::vector<Candidate> candidates;
    // Rules with a query of their own instead of candidates.
    enum Special { None, EnergyCounter, SinglePointIdentity } special = None;
    const char *group = nullptr; // the line applies only to rows of this group
};

// Forms whose constructor takes the with-time-tag flag: after being shown, the chain goes on.
bool continuesAfterShow(const QString &form)
{
    static const QStringList forms = {
        QStringLiteral("TFormMarluxMSp"), QStringLiteral("TFormMarluxMDp"),
        QStringLiteral("TFormMarluxMMe"), QStringLiteral("Tform_lan_me"),
        QStringLiteral("Tform_autom_me"), QStringLiteral("Tfrm_ser_tc_sc"),
        QStringLiteral("Tfrm_ser_tc_dc"), QStringLiteral("Tfrm_ser_tc_rc"),
        QStringLiteral("Tfrm_ser_tc_bo")};
    return forms.contains(form);
}

const char *const kF = "0";
const char *const kT = "1";
const char *const k1107 = "Elkan (IEC 1107)";

const std::vector<Chain> &chains()
{
    static const std::vector<Chain> table = {
        {"Single TS", Tag::No, "INDICESPI",
         {{"Tform_ts_semplice"}, {"Tfrm_ser_ts_sp"}, {"TFormLogicheSrr"}, {"TFormLogicheAnd"},
          {"TFrmAutoms", "M_SP_NA"}, {"TFormMarluxMSp", kF}, {"Tfrm_61850_ts_sp"}}},
        {"Single TS", Tag::Yes, "INDICESPI",
         {{"Tform_ts_semplice_wtt"}, {"Tfrm_ser_ts_sp_wtt"}, {"TFrmAutoms", "M_SP_TA"},
          {"TFormMarluxMSp", kT}, {"Tfrm_61850_ts_sp_wtt"}}},
        {"Single TS RCE", Tag::Yes, "INDICESPI", {{"Tfrm_sp_rce"}}},
        {"Double TS", Tag::No, "INDICEDPI",
         {{"Tform_ts_doppio"}, {"Tfrm_ser_ts_dp"}, {"TFrmAutoms", "M_DP_NA"},
          {"TFormMarluxMDp", kF}, {"Tfrm_61850_ts_dp"}}},
        {"Double TS", Tag::Yes, "INDICEDPI",
         {{"Tform_ts_doppio_wtt"}, {"Tfrm_ser_ts_dp_wtt"}, {"TFrmAutoms", "M_DP_TA"},
          {"TFormMarluxMDp", kT}, {"Tfrm_61850_ts_dp_wtt"}}},
        {"Telemeasurement", Tag::No, "INDICEMNV",
         {{"Tfrm_telemis_ana"}, {"Tfrm_telemis_digit"}, {"Tfrm_serial_me"}, {"Tfrm_serial_mef"},
          {"Tform_lan_me", kF}, {"Tform_autom_me", kF}, {"TFormMarluxMMe", kF},
          {"Tfrm_61850_ts_me"}}},
        {"Telemeasurement", Tag::Yes, "INDICEMNV", {}, Chain::EnergyCounter, k1107},
        {"Telemeasurement", Tag::Yes, "INDICEMNV",
         {{"Tform_telemis_ana_wtt"}, {"Tfrm_telemis_digit_wtt"}, {"Tfrm_serial_me_wtt"},
          {"Tfrm_serial_mef_wtt"}, {"Tform_lan_me", kT}, {"Tform_autom_me", kT},
          {"TFormMarluxMMe", kT}, {"Tfrm_61850_ts_me_wtt"}}},
        {"Multiple TS", Tag::No, "INDICEBITS",
         {{"Tfrm_ts_bitstr"}, {"Tfrm_ser_ts_bo"}, {"TFrmAutoms", "M_BO_NA"}}},
        {"Multiple TS", Tag::Yes, "INDICEBITS",
         {{"Tfrm_ts_bitstr_wtt"}, {"Tfrm_ser_ts_bo_wtt"}, {"TFrmAutoms", "M_BO_TA"}}},
        {"Integrated Totals", Tag::No, "INDICEIT",
         {{"Tform_ts_integr_totals"}, {"Tfrm_ser_ts_it"}, {"TFrmAutoms", "M_IT_NA"},
          {"Tfrm_61850_ts_it"}}},
        {"Integrated Totals", Tag::Yes, "IndiceIT", {{"Tfrm_punti_107"}}, Chain::None, k1107},
        {"Integrated Totals", Tag::Yes, "INDICEIT",
         {{"Tform_ts_integr_totals_wtt"}, {"Tfrm_ser_ts_it_wtt"}, {"TFrmAutoms", "M_IT_TA"},
          {"Tfrm_61850_ts_it_wtt"}}},
        {"Step Position", Tag::No, "INDICESTPI",
         {{"Tform_ts_step_ana"}, {"Tfrm_ts_step_dig"}, {"Tfrm_ser_ts_st"},
          {"TFrmAutoms", "M_ST_NA"}}},
        {"Step Position", Tag::Yes, "INDICESTPI",
         {{"Tform_ts_step_ana_wtt"}, {"Tfrm_ts_step_dig_wtt"}, {"Tfrm_ser_ts_st_wtt"},
          {"TFrmAutoms", "M_ST_TA"}}},
        {"Single Command", Tag::No, "INDICESC",
         {{"Tfrm_tc_single_1cnt"}, {"Tfrm_tc_single_2cnt"}, {"Tfrm_tc_single_cont"},
          {"Tfrm_ser_tc_sc", kF}, {"TFrmAutoms", "C_SC_NA"}, {"TFormMarluxCSc"}}},
        {"Single Command", Tag::Yes, "INDICESC",
         {{"Tfrm_tc_single_1cnt_wtt"}, {"Tfrm_tc_single_2cnt_wtt"}, {"Tfrm_tc_single_cont_wtt"},
          {"Tfrm_ser_tc_sc", kT}, {"TFrmAutoms", "C_SC_TA"}, {"TFormMarluxCSc"}}},
        {"Double Command", Tag::No, "INDICEDC",
         {{"Tfrm_tc_double"}, {"Tfrm_tc_double2cnt"}, {"Tfrm_ser_tc_dc", kF},
          {"TFrmAutoms", "C_DC_NA"}, {"TFormMarluxCDc"}}},
        {"Double Command", Tag::Yes, "INDICEDC",
         {{"Tfrm_tc_double_wtt"}, {"Tfrm_tc_double2cnt_wtt"}, {"Tfrm_ser_tc_dc", kT},
          {"TFrmAutoms", "C_DC_TA"}, {"TFormMarluxCDc"}}},
        {"Step Command", Tag::No, "INDICERSC",
         {{"Tfrm_reg_stepcmd"}, {"Tfrm_ser_tc_rc", kF}, {"TFrmAutoms", "C_RC_NA"}}},
        {"Step Command", Tag::Yes, "INDICERSC",
         {{"Tfrm_reg_stepcmd_wtt"}, {"Tfrm_ser_tc_rc", kT}, {"TFrmAutoms", "C_RC_TA"}}},
        {"Set Point", Tag::No, "INDICESPC",
         {{"Tfrm_tc_up_dw"}, {"Tfrm_dig_setpnt"}, {"Tfrm_ana_setpnt"}, {"Tfrm_ser_tc_se"},
          {"TFrmAutomsSe"}, {"TFormMarluxCSe"}}},
        {"Output Signal", Tag::No, "INDICEBITOUT",
         {{"Tfrm_tc_bit_str"}, {"Tfrm_ser_tc_bo", kF}, {"TFrmAutoms", "C_BO_NA"}}},
        {"Output Signal", Tag::Yes, "INDICEBITOUT",
         {{"Tfrm_tc_bit_str_wtt"}, {"Tfrm_ser_tc_bo", kT}, {"TFrmAutoms", "C_BO_TA"}}},
        {"Time-tagged message", Tag::Any, "ID", {}, Chain::SinglePointIdentity},
        {"Time-tagged message with relative time", Tag::Any, "INDICEEPE", {{"Tfrm_epe_103"}}},
        {"Measurands I", Tag::Any, "IndiceMNV", {{"Tfrm_me_I_103"}}},
        {"Time-tagged measurands with relative time", Tag::Any, "IndiceMFV",
         {{"Tfrm_me_nc_103"}}},
        {"Identification Message", Tag::Any, "IndiceBITS", {{"Tfrm_bo_103"}}},
        {"Measurands II", Tag::Any, "IndiceMNV", {{"Tfrm_me_II_103"}}},
        {"Telemeasurement Short Float", Tag::No, "INDICEMNV", {{"Tfrm_serial_mef"}}},
        {"Telemeasurement Short Float", Tag::Yes, "INDICEMNV", {{"Tfrm_serial_mef_wtt"}}},
    };
    return table;
}

QVariant argumentOf(const Candidate &c)
{
    if (!c.argument)
        return {};
    const QString a = QString::fromLatin1(c.argument);
    if (a == QLatin1String("0") || a == QLatin1String("1"))
        return QVariant(a == QLatin1String("1"));
    return QVariant(a);
}

// The first value of a one-column query with one integer parameter, if it returns a row.
bool firstValue(platform::db::Connection &db, const char *sql, int value, int &out)
{
    platform::db::Statement q = db.prepare(sql);
    q.bind(1, value);
    if (!q.step())
        return false;
    out = int(q.column(0).toInt());
    return true;
}

} // namespace

int OpenPointEditor(platform::db::Connection &db, const QString &typeName, const QString &timeTag,
                    const QString &groupName, int pointIndex, const OpenCandidate &open)
{
    // Only the exact text "No" is a point without time tag.
    const bool tagged = timeTag != QLatin1String("No");
    for (const Chain &chain : chains()) {
        if (typeName != QLatin1String(chain.typeName))
            continue;
        if (chain.tag != Tag::Any && (chain.tag == Tag::Yes) != tagged)
            continue;
        if (chain.group && groupName != QLatin1String(chain.group))
            continue;
        if (chain.special == Chain::EnergyCounter) {
            int integrated = 0;
            if (firstValue(db,
                           "SELECT C.INDICEIT AS [INDEX] FROM MEASUREDNORMALIZEDVALUE AS A, "
                           "BRIX_M_ME AS B, INTEGRATEDTOTALS AS C, BRIX_M_IT AS D WHERE "
                           "B.COUNTER_ID = D.COUNTER_ID AND B.ID_PT = A.ID AND D.ID_PT = C.ID "
                           "AND A.INDICEMNV = ?",
                           pointIndex, integrated))
                return open(QStringLiteral("Tfrm_punti_107"), {}, QStringLiteral("IndiceIT"),
                            integrated) ? 1 : 0;
            return open(QStringLiteral("Tfrm_serial_me_wtt"), {}, QStringLiteral("INDICEMNV"),
                        pointIndex) ? 1 : 0;
        }
        if (chain.special == Chain::SinglePointIdentity) {
            int id = 0;
            if (!firstValue(db, "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                            pointIndex, id))
                return 0;
            return open(QStringLiteral("Tfrm_103_time_tagged"), {}, QStringLiteral("ID"), id)
                       ? 1 : 0;
        }
        int shown = 0;
        for (const Candidate &c : chain.candidates) {
            const QString form = QString::fromLatin1(c.form);
            if (!open(form, argumentOf(c), QString::fromLatin1(chain.column), pointIndex))
                continue;
            ++shown;
            if (!continuesAfterShow(form))
                break;
        }
        return shown;
    }
    return 0;
}

} // namespace plantforge
