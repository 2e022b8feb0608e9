#include "plantforge/iec61850/TFrmCaricoGoose.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/ClientScrollArea.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/iec61850/TFrameAssociazioneCaricoGoose.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kBlockMissing = 1402;
constexpr long long kFirstTs = 200001;

} // namespace

TFrmCaricoGoose::TFrmCaricoGoose(platform::db::Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmCaricoGoose"));
    setWindowTitle(QStringLiteral("Associazione carico-goose"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    for (int i = 0; i < kRowsPerPage; ++i) {
        m_frames[std::size_t(i)] =
            new TFrameAssociazioneCaricoGoose(QStringLiteral("FrameAssociazioneCaricoGoose") + QString::number(i + 1), rows);
        list->addWidget(m_frames[std::size_t(i)]);
    }
    auto *scroll = new ClientScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    outer->addWidget(scroll, 1);
    auto *bar = new QHBoxLayout;
    BtnDown = makeNamed<QPushButton>(this, QStringLiteral("BtnDown"), QStringLiteral("<<"));
    LabelPage = makeNamed<QLabel>(this, QStringLiteral("LabelPage"));
    BtnUp = makeNamed<QPushButton>(this, QStringLiteral("BtnUp"), QStringLiteral(">>"));
    BtnOk = makeNamed<QPushButton>(this, QStringLiteral("BtnOk"), QStringLiteral("&Ok"));
    BtnCancel = makeNamed<QPushButton>(this, QStringLiteral("BtnCancel"), QStringLiteral("&Cancel"));
    bar->addWidget(BtnDown);
    bar->addWidget(LabelPage);
    bar->addWidget(BtnUp);
    bar->addStretch();
    bar->addWidget(BtnOk);
    bar->addWidget(BtnCancel);
    outer->addLayout(bar);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCaricoGoose::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCaricoGoose::BtnCancelClick);
    connect(BtnDown, &QPushButton::clicked, this, &TFrmCaricoGoose::BtnDownClick);
    connect(BtnUp, &QPushButton::clicked, this, &TFrmCaricoGoose::BtnUpClick);
    LoadRows();
}

void TFrmCaricoGoose::LoadRows()
{
    m_rows.clear();
    for (int i = 0; i < kPlaces; ++i)
        m_rows[i].tsIndex = QString::number(kFirstTs + i);
    const auto describe = [this](const char *sql) {
        auto rows = m_db.prepare(sql);
        while (rows.step())
            m_descr.insert(rows.column(0).toInt(), QString::fromStdString(rows.column(1).toText()));
    };
    describe("SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
             "WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX BETWEEN 200001 AND 200064");
    describe("SELECT A.AUTOM_INDX, B.DESCRIZIONE FROM SINGLECOMMAND AS B, IEC_ADDR_LIST AS A, ARMAMENTI AS C "
             "WHERE B.INDICESC = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX = C.OBJ_NUM_CARICO");
    m_blocks.clear();
    m_testBlock = false;
    auto blocks = m_db.prepare("SELECT GOOSECONTROLBLOCK FROM GOOSE_OUT_61850");
    while (blocks.step()) {
        const QString name = QString::fromStdString(blocks.column(0).toText());
        if (name == QLatin1String(TFrameAssociazioneCaricoGoose::kTestBlock))
            m_testBlock = true;
        else
            m_blocks << name;
    }
    auto general = m_db.prepare("SELECT AUT_CMD_TEST_61850 FROM PARAMETRI_GENERALI");
    m_testCommand = general.step() ? general.column(0).toInt() : -1;
    auto arming = m_db.prepare("SELECT OBJ_NUM_CARICO, ABIL_GOOSE, GOOSE_CONTROL_BLOCK FROM ARMAMENTI ORDER BY ID");
    for (int place = 0; arming.step(); ++place) {
        TRecAsso &r = m_rows[place];
        const long long load = arming.column(0).toInt();
        r.loadIndex = arming.column(0).isNull() ? QString() : QString::number(load);
        r.enabled = arming.column(1).toBool();
        if (load == m_testCommand) {
            r.block = QLatin1String(m_testBlock ? TFrameAssociazioneCaricoGoose::kTestBlock
                                                : TFrameAssociazioneCaricoGoose::kNoTestBlock);
            if (!m_testBlock)
                r.enabled = false;
        } else if (r.enabled) {
            r.block = QString::fromStdString(arming.column(2).toText());
        }
    }
    m_page = 0;
    ShowPage();
}

void TFrmCaricoGoose::ShowPage()
{
    LabelPage->setText(QString::number(m_page + 1) + QStringLiteral(" of ") + QString::number(kPages));
    for (int i = 0; i < kRowsPerPage; ++i) {
        const TRecAsso &r = m_rows[m_page * kRowsPerPage + i];
        QStringList choices = m_blocks;
        if (r.block == QLatin1String(TFrameAssociazioneCaricoGoose::kTestBlock))
            choices = {r.block};
        else if (r.block == QLatin1String(TFrameAssociazioneCaricoGoose::kNoTestBlock))
            choices.clear();
        const auto descr = [this](const QString &index) {
            return index.isEmpty() ? QString() : m_descr.value(index.toLongLong());
        };
        m_frames[std::size_t(i)]->SetRow(r.enabled, r.block, r.loadIndex, descr(r.loadIndex), r.tsIndex,
                                         descr(r.tsIndex), choices);
    }
}

bool TFrmCaricoGoose::StorePage()
{
    for (int i = 0; i < kRowsPerPage; ++i) {
        TRecAsso &r = m_rows[m_page * kRowsPerPage + i];
        const auto [checked, block] = m_frames[std::size_t(i)]->GetRow();
        r.enabled = checked;
        if (checked && block.isEmpty()) {
            ShowErrorMessage(kBlockMissing, this);
            m_frames[std::size_t(i)]->ComboBoxGCB->setFocus();
            return false;
        }
        if (block != QLatin1String(TFrameAssociazioneCaricoGoose::kTestBlock) &&
            block != QLatin1String(TFrameAssociazioneCaricoGoose::kNoTestBlock))
            r.block = block;
    }
    return true;
}

void TFrmCaricoGoose::SaveRows()
{
    // All rows or none.
    platform::db::Transaction transaction(m_db);
    std::vector<long long> ids;
    auto arming = m_db.prepare("SELECT ID FROM ARMAMENTI ORDER BY ID");
    while (arming.step())
        ids.push_back(arming.column(0).toInt());
    for (std::size_t place = 0; place < ids.size(); ++place) {
        const TRecAsso &r = m_rows[int(place)];
        m_db.execute("UPDATE ARMAMENTI SET ABIL_GOOSE = ?, GOOSE_CONTROL_BLOCK = ? WHERE ID = ?",
                     {r.enabled, r.enabled ? r.block.toStdString() : std::string(), ids[place]});
    }
    transaction.commit();
}

void TFrmCaricoGoose::BtnOkClick()
{
    if (!StorePage())
        return;
    SaveRows();
    close();
}

void TFrmCaricoGoose::BtnCancelClick()
{
    close();
}

void TFrmCaricoGoose::BtnDownClick()
{
    if (m_page == 0 || !StorePage())
        return;
    --m_page;
    ShowPage();
}

void TFrmCaricoGoose::BtnUpClick()
{
    if (m_page == kPages - 1 || !StorePage())
        return;
    ++m_page;
    ShowPage();
}

} // namespace plantforge
