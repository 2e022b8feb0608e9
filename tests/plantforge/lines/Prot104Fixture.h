// The IEC 104 slave line form opened on a line as the hub opens it, shown (not modal) so a test
// types and clicks into it; loads and automation points added by SQL.
#pragma once

#include "LinesFixture.h"

#include "plantforge/lines/TFrmCnfProt104.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace linestest {

class Prot104Fixture : public LinesFixture
{
public:
    void TearDown() override
    {
        window.reset();
        LinesFixture::TearDown();
    }

    plantforge::TFrmCnfProt104 *open(long long lineId)
    {
        window = lineWindow(2);
        if (!window)
            return nullptr;
        window->LoadProtocol(lineId, 2);
        activate(window.get());
        return window->form<plantforge::TFrmCnfProt104>();
    }
    QWidget *w() const { return window.get(); }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(w(), QLatin1String(name)); }
    QComboBox *combo(const char *name) { return find<QComboBox>(w(), QLatin1String(name)); }
    plantforge::TFrameEditIp *ip(int n)
    {
        return find<plantforge::TFrameEditIp>(w(), QStringLiteral("FrameEditRemIp%1").arg(n));
    }
    QTableWidget *grid() { return find<QTableWidget>(w(), QStringLiteral("StringGridLoads")); }

    // Clears the edit and types `keys` into it.
    void retype(const char *name, const QString &keys)
    {
        QLineEdit *e = edit(name);
        ASSERT_NE(e, nullptr);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        typeKeys(keys);
    }
    // Picks item `index` of a drop-down list with the keyboard, as the engineer does.
    void pick(const char *name, int index)
    {
        QComboBox *c = combo(name);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), index);
    }
    // Types into grid row `row` (from 0), column `column`, then Enter closes the editor.
    void typeCell(int row, int column, const QString &keys)
    {
        QTableWidget *g = grid();
        g->setFocus(Qt::MouseFocusReason);
        g->setCurrentCell(row, column);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, g) << "no editor opened";
        if (auto *le = qobject_cast<QLineEdit *>(editor)) {
            le->selectAll();
            QTest::keyClick(le, Qt::Key_Backspace);
        }
        typeKeys(keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The common address into its masked edit: from its start, every digit of the mask.
    void typeCommonAddress(const QString &ca)
    {
        QLineEdit *e = edit("EditStructCommAddr");
        ASSERT_NE(e, nullptr);
        e->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e, Qt::Key_Home);
        typeKeys(ca.rightJustified(5, u'0'));
    }
    // A valid line: common address, first remote address.
    void fillLine(const QString &ca = QStringLiteral("100"))
    {
        typeCommonAddress(ca);
        typeIp(ip(1), QStringLiteral("10.1.1.1"));
    }
    bool accepted() const { return window->result() == QDialog::Accepted && !window->isVisible(); }

    // A load: its single command and bitstring output by automation index in centre 0 (and the
    // bitstring's IEC address in centre `centre`).
    long long load(int commandAutom, int bitstringAutom, const char *descr, int centre = 0,
                   int iecAddress = 0)
    {
        db().execute("INSERT INTO SINGLECOMMAND (IndiceSC, DESCRIZIONE) VALUES (?, ?)",
                     {1000 + commandAutom, descr});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (?, 0, ?)",
                     {1000 + commandAutom, commandAutom});
        const long long key = 2000 + bitstringAutom;
        db().execute("INSERT INTO BITSTRING32BIT_OUTPUT (IndiceBITOUT) VALUES (?)", {key});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (?, 0, ?)",
                     {key, bitstringAutom});
        if (centre != 0 || iecAddress != 0)
            address(key, centre, iecAddress);
        db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_CARICO, OBJ_NUM_BITSTRING) VALUES (?, ?)",
                     {commandAutom, bitstringAutom});
        return key;
    }
    // An automation single point with its automation index in centre 0.
    long long automationPoint(int autom, const char *descr)
    {
        const long long id = 3000 + autom;
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, DESCRIZIONE) "
                     "VALUES (?, 10, ?)",
                     {id, descr});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (?, 0, ?)",
                     {id, autom});
        return id;
    }
    // The IEC address of a point in a centre (its automation index as in centre 0).
    void address(long long idPt, int centre, int iecAddress)
    {
        if (centre == 0) {
            db().execute("UPDATE IEC_ADDR_LIST SET IEC_ADDR = ? WHERE ID_PT = ? AND CENTRO = 0",
                         {iecAddress, idPt});
            return;
        }
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, AUTOM_INDX) SELECT "
                     "ID_PT, ?, ?, AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = 0",
                     {centre, iecAddress, idPt});
    }
    void trigger(long long line, long long key, const char *ip, int ca, int ioa, int type = 0,
                 int anomaly = 0)
    {
        db().execute("INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, "
                     "TYPE, AUT_ID_ANOMALIA) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {line, key, ip, ca, ioa, type, anomaly});
    }
    // The stored triggers of a load as "ip/ca/ioa/type/anomaly", in table order.
    std::vector<std::string> triggers(long long line, long long key)
    {
        std::vector<std::string> out;
        platform::db::Statement st = db().prepare(
            "SELECT IP_LISTENER, CA, IOA, TYPE, IFNULL(AUT_ID_ANOMALIA, 0) FROM ARMAMENTI_CFG "
            "WHERE CENTRO = ? AND IDX_BITCMD_CARICO = ? ORDER BY rowid");
        st.bindAll({line, key});
        while (st.step())
            out.push_back(st.column(0).toText() + "/" + st.column(1).toText() + "/" +
                          st.column(2).toText() + "/" + st.column(3).toText() + "/" +
                          st.column(4).toText());
        return out;
    }

    std::unique_ptr<plantforge::LineFormDialog> window;
};

} // namespace linestest
