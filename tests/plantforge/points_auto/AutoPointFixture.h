// The shared point-editor fixture with points of the IED import added by SQL, opening the
// automation point editors as their menu items do.
#pragma once

#include "plantforge/framework/PointEditorFixture.h"
#include "plantforge/points_auto/AutoPointEditors.h"

#include <ostream>

namespace plantforge::test {

class AutoPointTest : public PointEditorTest
{
public:
    // An IED and a point of `table` as the IED import writes them: TIPOPUNTO 20, one centre
    // row per centre (IEC address `iec`, common address 1) and the FCDA that feeds it.
    long long ied(const char *name)
    {
        db().execute("INSERT INTO FRONTEND_61850 (IED_NAME, LINE_ID) VALUES (?, 1)", {name});
        return db().lastInsertId();
    }
    void importPoint(const char *table, const char *indexColumn, long long point, bool wtt,
                     long long iedId, int tipoPt, const char *var, int iec,
                     const std::string &extraColumns = {}, const std::string &extraValues = {})
    {
        const std::string wttColumn = std::string(table) == "SETPOINTCOMMAND" ? "" : ", WTT";
        const std::string wttValue = wttColumn.empty() ? "" : (wtt ? ", -1" : ", 0");
        db().execute(std::string("INSERT INTO ") + table + " (" + indexColumn + ", TIPOPUNTO" +
                         wttColumn + extraColumns + ") VALUES (?, 20" + wttValue + extraValues +
                         ")",
                     {point});
        for (int c = 0; c < 6; ++c)
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                         "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (?, ?, 1, ?, 0, 0, 0, 0, 0)",
                         {point, iec, c});
        db().execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, DATASET, POS, "
                     "CONTRIB) VALUES (?, ?, ?, ?, 'DS1', 0, 0)",
                     {iedId, point, tipoPt, var});
    }

    // A measured value of the IED import with its IEC61850_M_ME row; its ID.
    long long importMeasure(long long point, bool wtt, const std::string &detail,
                            bool delta = false)
    {
        const long long id = ied("IED_M");
        importPoint("MEASUREDNORMALIZEDVALUE", "INDICEMNV", point, wtt, id, 3, "MMXU1.TotW.mag.f",
                    200, ", INVIOCICLICO, NUMCICLI, INVIODELTA", delta ? ", -1, 4, -1" : ", -1, 4, 0");
        const long long key = count("SELECT ID FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = " +
                                    std::to_string(point));
        db().execute("INSERT INTO IEC61850_M_ME (ID_PT, DATA_RED, INF_VAL, SUP_VAL, SOGLIA_HH_POS, "
                     "SOGLIA_H_POS, SOGLIA_L_POS, SOGLIA_LL_POS, SOGLIA_HH_NEG, SOGLIA_H_NEG, "
                     "SOGLIA_L_NEG, SOGLIA_LL_NEG) VALUES (?, " +
                         detail + ")",
                     {key});
        return key;
    }
    // The editor the main menu's item opens; the item must be enabled.
    template <class Form> Form *fromMenu(const char *item)
    {
        const MenuEntry *entry = menuEntry(item);
        if (entry) {
            EXPECT_FALSE(entry->has(MenuEntry::Disabled)) << item;
        }
        return fromEntry<Form>(entry, item, &registerAutoPointEditors);
    }
    static bool enabled(QWidget *form, const char *action)
    {
        QAction *a = form->findChild<QAction *>(QLatin1String(action));
        return a && a->isEnabled();
    }
};

} // namespace plantforge::test
