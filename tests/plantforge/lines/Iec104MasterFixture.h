// An IEC 104 master line and its Frenn card in a private plant, the line's window opened as
// the hub opens it, and the engineer's typing into it.
#pragma once

#include "LinesFixture.h"

#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/TFrameEditIp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace linestest {

class Iec104Master : public LinesFixture
{
public:
    void SetUp() override
    {
        LinesFixture::SetUp();
        m_card = frennCard(27, 0, 3, "10.0.0.1");
        m_line = line(15);
    }
    void TearDown() override
    {
        m_dialog.reset();
        LinesFixture::TearDown();
    }

    long long frennCard(int type, int rack, int slot, const char *ip)
    {
        const long long id = card(type, rack, slot);
        db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (?, ?)",
                     {id, ip});
        return id;
    }
    // A stored line: its row, its binding to the card and its card's addresses.
    void storedLine()
    {
        db().execute("INSERT INTO PARMS_104_MST (ID_PROT, COM_ADDR_LEN, CAUSE_LEN, ORIG_ADD_USED, "
                     "OBJ_ADDR_LEN, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES "
                     "(?, 2, 2, 0, 3, 30, 15, 10, 20, 12, 8, 10, 120)",
                     {m_line});
        db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                     {m_line, m_card});
        db().execute("UPDATE ParametriScheda_GruppoFrennETH SET IP_ADDR = '10.0.0.1', "
                     "NET_MASK = '255.255.255.0', DEF_GTW = '10.0.0.254' WHERE ID_SCHEDA = ?",
                     {m_card});
    }
    // A stored remote of the line at `slave`.
    void storedRemote(int slave, const char *ip, int common, int testCmd = 0, int testState = 0)
    {
        db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, REM_IP_ADDR, COMM_ADDR, IsRedundant, "
                     "REM_IP_ADDR_REDUNDANT, COMM_ADDR_REDUNDANT, TMO_RECONN, SLAVE_INDX, EOI, "
                     "SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, ROUTER, "
                     "HAS_SUBRTUS, CLOCK_SYNC, ID_TC_START_SCAN, ID_TC_STOP_SCAN, "
                     "ID_TS_SCAN_STATE, ID_TC_GEN_INT, ID_TC_CLOCK_SYNC, ID_TC_TEST, "
                     "CYCLE_TC_TEST, ID_TS_TEST) VALUES (?, ?, ?, 0, '', 0, 15, ?, 0, 0, 0, 0, "
                     "-1, 0, 0, -1, 0, 0, 0, 0, 0, ?, ?, ?)",
                     {m_line, ip, common, slave, testCmd, testCmd ? 5 : 0, testState});
    }

    // A stored special point with a row for every centre.
    void storedPoint(const char *table, int index, int kind, const char *description)
    {
        const std::string column =
            std::string(table) == "SINGLECOMMAND" ? "INDICESC" : "INDICESPI";
        db().execute(std::string("INSERT INTO ") + table + " (" + column +
                         ", TIPOPUNTO, DESCRIZIONE) VALUES (?, ?, ?)",
                     {index, kind, description});
        for (int centre = 0; centre < 6; ++centre)
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TREAT) "
                         "VALUES (?, ?, 1, ?, 1)",
                         {index, index, centre});
    }

    void open()
    {
        m_dialog = lineWindow(15);
        ASSERT_NE(m_dialog, nullptr);
        m_dialog->LoadProtocol(m_line, 15);
        activate(m_dialog.get());
        form = m_dialog->form<plantforge::TFrmCnfProt104_Mst>();
    }
    QWidget *dialog() const { return m_dialog.get(); }

    // The Remote tab's controls first: the point frames reuse some of their names.
    QLineEdit *edit(const char *name)
    {
        auto *remote = form->findChild<QWidget *>(QStringLiteral("TabSheet2"));
        if (auto *e = remote ? remote->findChild<QLineEdit *>(QLatin1String(name)) : nullptr)
            return e;
        return find<QLineEdit>(form, QLatin1String(name));
    }
    // Clears the edit and types `text` into it key by key.
    void typeInto(const char *name, const QString &text)
    {
        auto *edit = this->edit(name);
        if (!edit)
            return;
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeKeys(text);
    }
    void typeAddress(const char *frame, const QString &text)
    {
        typeIp(find<plantforge::TFrameEditIp>(form, QLatin1String(frame)), text);
    }
    QString shown(const char *name) { return edit(name)->text(); }
    QString ipShown(const char *frame)
    {
        return find<plantforge::TFrameEditIp>(form, QLatin1String(frame))->GetIpText();
    }
    void tab(const char *name)
    {
        find<QTabWidget>(form, QStringLiteral("PageControl1"))
            ->setCurrentWidget(find<QWidget>(form, QLatin1String(name)));
    }
    // The card and its port, then the card's addresses.
    void chooseCard(int position = 0)
    {
        auto *cards = find<QComboBox>(form, QStringLiteral("ComboBoxLinee"));
        cards->setCurrentIndex(position);
        click(form, QStringLiteral("BtnPort1"));
    }
    void fillProtocol(const QString &local = QStringLiteral("10.0.0.1"))
    {
        chooseCard();
        tab("TabSheet1");
        typeAddress("FrameEditLocIpAddr", local);
        typeAddress("FrameEditIpNetmask", QStringLiteral("255.255.255.0"));
        typeAddress("FrameEditIpDefGtw", QStringLiteral("10.0.0.254"));
    }
    void addRemote(const QString &ip, const QString &common)
    {
        tab("TabSheet2");
        click(form, QStringLiteral("BtAdd"));
        typeAddress("FrameEditIpAddr", ip);
        typeInto("EditCommAddr", common);
    }
    void ok() { click(form, QStringLiteral("BtnOk")); }
    bool stillOpen() const { return m_dialog && m_dialog->isVisible(); }
    // Rows the save would write, all of them.
    long long written()
    {
        return count("SELECT COUNT(*) FROM PARMS_104_MST") +
               count("SELECT COUNT(*) FROM FRONTEND_104_MST") +
               count("SELECT COUNT(*) FROM PARMS_BIND_Frenn_ETH") +
               count("SELECT COUNT(*) FROM SINGLECOMMAND") +
               count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION") +
               count("SELECT COUNT(*) FROM ParametriScheda_GruppoFrennETH WHERE NET_MASK <> ''");
    }

    plantforge::TFrmCnfProt104_Mst *form = nullptr;
    long long m_card = 0, m_line = 0;

private:
    std::unique_ptr<plantforge::LineFormDialog> m_dialog;
};

} // namespace linestest
