// The automation editors' fixture: a template copy with points that carry automation indexes
// on centre A, and the command tests' helpers that type and click as the engineer does.
#pragma once

#include "plantforge/points_cmd/CommandFixture.h"

#include <QStackedWidget>
#include <QTabWidget>

#include <string>

namespace plantforge::test {

class AutomationTest : public CommandTest
{
public:
    void SetUp() override
    {
        CommandTest::SetUp();
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) "
                     "VALUES (4, 1, 1, 0, -1)");
    }
    // A point of `table` with its centre-A row carrying automation index `autom`.
    long long point(const char *table, const char *indexColumn, int pointIndex, int source,
                    int autom, const char *description, bool wtt = false)
    {
        db().execute(std::string("INSERT INTO ") + table + " (" + indexColumn +
                         ", TIPOPUNTO, DESCRIZIONE, WTT) VALUES (?, ?, ?, ?)",
                     {pointIndex, source, description, wtt});
        const long long id = db().lastInsertId();
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                     "VALUES (?, 0, ?, 1, ?)",
                     {pointIndex, pointIndex, autom});
        return id;
    }
    long long singlePoint(int pointIndex, int autom, const char *description, int source = 10,
                          bool wtt = false)
    {
        return point("SINGLEPOINTINFORMATION", "INDICESPI", pointIndex, source, autom,
                     description, wtt);
    }
    // A single-contact command (source 0) on a card of type 26 in `slot`.
    void cardCommand(int pointIndex, int autom, const char *description, long long board)
    {
        db().execute("INSERT INTO SINGLECOMMAND (INDICESC, TIPOPUNTO, DESCRIZIONE, WTT) "
                     "VALUES (?, 0, ?, 0)",
                     {pointIndex, description});
        const long long command = db().lastInsertId();
        db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) "
                     "VALUES (?, 0, 0)",
                     {board});
        const long long place = db().lastInsertId();
        db().execute("INSERT INTO TELECOMANDOSINGOLO1CONTATTO (INDICESC, ID_OCCUPAZIONE) "
                     "VALUES (?, ?)",
                     {command, place});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                     "VALUES (?, 0, ?, 1, ?)",
                     {pointIndex, pointIndex, autom});
    }
    // Shows the page that holds the edit, then types into it.
    static void typeOnPage(QWidget *form, const char *name, const QString &text)
    {
        QWidget *edit = child<QWidget>(form, name);
        for (QWidget *w = edit; w && w != form; w = w->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget())) {
                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                    tabs->setCurrentWidget(w);
                break;
            }
        }
        type(form, name, text);
    }
    QString textOf(QWidget *form, const char *name) { return child<QLineEdit>(form, name)->text(); }
};

} // namespace plantforge::test
