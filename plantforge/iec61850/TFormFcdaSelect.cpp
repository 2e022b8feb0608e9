#include "plantforge/iec61850/TFormFcdaSelect.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge::iec61850 {

namespace {

constexpr int kImported = 1, kInModel = 2, kSelected = 4;

QTreeWidget *makeList(QWidget *parent, const char *name, const QStringList &columns,
                      const std::vector<int> &widths, bool multi)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    for (std::size_t i = 0; i < widths.size(); ++i)
        list->setColumnWidth(int(i), widths[i]);
    list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return list;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

std::string text(const QTreeWidgetItem *item)
{
    return item->text(0).toStdString();
}

// Highlighted rows, top to bottom.
std::vector<QTreeWidgetItem *> highlighted(QTreeWidget *list)
{
    std::vector<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            rows.push_back(list->topLevelItem(i));
    return rows;
}

// The rows of a flat list that a selection change covers, top to bottom, each once.
std::vector<QTreeWidgetItem *> rowsOf(QTreeWidget *list, const QItemSelection &selection)
{
    std::vector<int> numbers;
    for (const QModelIndex &index : selection.indexes())
        if (!index.parent().isValid())
            numbers.push_back(index.row());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<QTreeWidgetItem *> rows;
    for (int n : numbers)
        if (QTreeWidgetItem *row = list->topLevelItem(n))
            rows.push_back(row);
    return rows;
}

std::string datasetKey(const std::string &ldInst, const std::string &lnName, const std::string &dataSet)
{
    return scl::blockKey(ldInst, lnName, dataSet);
}

} // namespace

TFormFcdaSelect::TFormFcdaSelect(platform::db::Connection &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName("FormFcdaSelect");
    setWindowTitle("IED FCDA List");
    resize(805, 561);
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    layout->addWidget(PageControl);

    // Reports
    TabSheetReports = new QWidget;
    TabSheetReports->setObjectName("TabSheetReports");
    auto *reports = new QVBoxLayout(TabSheetReports);
    ListViewRCB = makeList(TabSheetReports, "ListViewRCB",
                           {"RCB Name", "Dataset", "Type", "Report Enabled Max", "Report Enabled Index"},
                           {200, 250, 80, 120, 120}, false);
    reports->addWidget(ListViewRCB);
    auto *settings = new QHBoxLayout;
    settings->addWidget(new QLabel("Report Enabled Index", TabSheetReports));
    EditRptEnaIndex = new QLineEdit("1", TabSheetReports);
    EditRptEnaIndex->setObjectName("EditRptEnaIndex");
    EditRptEnaIndex->setMaxLength(2);
    // Digits only; any other key is dropped.
    EditRptEnaIndex->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditRptEnaIndex));
    settings->addWidget(EditRptEnaIndex);
    settings->addWidget(new QLabel("Integrity Period", TabSheetReports));
    EditIntPrd = new QLineEdit(TabSheetReports);
    EditIntPrd->setObjectName("EditIntPrd");
    EditIntPrd->setMaxLength(4);
    BtnUpIntPrd = new QToolButton(TabSheetReports);
    BtnUpIntPrd->setObjectName("BtnUpIntPrd");
    BtnUpIntPrd->setText("+");
    BtnDwIntPrd = new QToolButton(TabSheetReports);
    BtnDwIntPrd->setObjectName("BtnDwIntPrd");
    BtnDwIntPrd->setText("-");
    settings->addWidget(EditIntPrd);
    settings->addWidget(BtnUpIntPrd);
    settings->addWidget(BtnDwIntPrd);
    settings->addWidget(new QLabel("sec.", TabSheetReports));
    settings->addWidget(new QLabel("Trigger Options", TabSheetReports));
    CheckBoxDchg = new QCheckBox("dchg", TabSheetReports);
    CheckBoxDchg->setObjectName("CheckBoxDchg");
    CheckBoxQchg = new QCheckBox("qchg", TabSheetReports);
    CheckBoxQchg->setObjectName("CheckBoxQchg");
    CheckBoxDupd = new QCheckBox("dupd", TabSheetReports);
    CheckBoxDupd->setObjectName("CheckBoxDupd");
    CheckBoxPeriod = new QCheckBox("period", TabSheetReports);
    CheckBoxPeriod->setObjectName("CheckBoxPeriod");
    for (QCheckBox *c : {CheckBoxDchg, CheckBoxQchg, CheckBoxDupd, CheckBoxPeriod})
        settings->addWidget(c);
    reports->addLayout(settings);
    ListViewFCDA = makeList(TabSheetReports, "ListViewFCDA", {"FCDA", "IEC101 Type", "WTT"}, {300, 100}, true);
    reports->addWidget(ListViewFCDA);
    auto *reportButtons = new QHBoxLayout;
    ButtonAddWTt = makeButton(TabSheetReports, "ButtonAddWTt", "Add w. Time Tag");
    ButtonAdd = makeButton(TabSheetReports, "ButtonAdd", "Add no TimeTag");
    ButtonRemove = makeButton(TabSheetReports, "ButtonRemove", "Remove");
    for (QPushButton *b : {ButtonAddWTt, ButtonAdd, ButtonRemove})
        reportButtons->addWidget(b);
    reports->addLayout(reportButtons);
    PageControl->addTab(TabSheetReports, "Reports");

    // GOOSE
    TabSheetGoose = new QWidget;
    TabSheetGoose->setObjectName("TabSheetGoose");
    auto *goose = new QVBoxLayout(TabSheetGoose);
    ListViewGSE = makeList(TabSheetGoose, "ListViewGSE", {"GOOSE Name", "Dataset"}, {200, 250}, false);
    goose->addWidget(ListViewGSE);
    ListViewFCDAGse = makeList(TabSheetGoose, "ListViewFCDAGse", {"FCDA", "IEC101 Type", "WTT"}, {300, 100}, true);
    goose->addWidget(ListViewFCDAGse);
    auto *gooseButtons = new QHBoxLayout;
    ButtonAddWTtGse = makeButton(TabSheetGoose, "ButtonAddWTtGse", "Add");
    ButtonAddGse = makeButton(TabSheetGoose, "ButtonAddGse", "Add no TimeTag");
    ButtonAddGse->setVisible(false);
    ButtonRemoveGse = makeButton(TabSheetGoose, "ButtonRemoveGse", "Remove");
    for (QPushButton *b : {ButtonAddWTtGse, ButtonAddGse, ButtonRemoveGse})
        gooseButtons->addWidget(b);
    goose->addLayout(gooseButtons);
    PageControl->addTab(TabSheetGoose, "GOOSE");

    // Control: its controls exist and work, the tab is never shown.
    TabSheetControl = new QWidget;
    TabSheetControl->setObjectName("TabSheetControl");
    auto *control = new QVBoxLayout(TabSheetControl);
    ListViewControl = makeList(TabSheetControl, "ListViewControl", {"FCDA", "IEC101 Type"}, {300, 100}, true);
    control->addWidget(ListViewControl);
    auto *controlButtons = new QHBoxLayout;
    Button1 = makeButton(TabSheetControl, "Button1", "Add");
    Button2 = makeButton(TabSheetControl, "Button2", "Remove");
    controlButtons->addWidget(Button1);
    controlButtons->addWidget(Button2);
    control->addLayout(controlButtons);
    PageControl->addTab(TabSheetControl, "Control");
    PageControl->setTabVisible(2, false);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    ButtonOk = makeButton(this, "ButtonOk", "Ok");
    ButtonCanc = makeButton(this, "ButtonCanc", "Cancel");
    bottom->addWidget(ButtonOk);
    bottom->addWidget(ButtonCanc);
    layout->addLayout(bottom);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QTreeWidget *l : {ListViewFCDA, ListViewFCDAGse, ListViewControl})
        l->setFont(fixed);

    IntegritySpin = new TGestRange(EditIntPrd, BtnUpIntPrd, BtnDwIntPrd, 5, 100, 5, 1);

    // The selection, not the current row, drives the block lists: a list entered by the keyboard
    // makes its first row current without selecting it, and that row is no block the engineer
    // picked. The row that loses the selection comes first, then the one that gains it.
    // A row changes when its check box, a text, its selection or the current row moves: the Add
    // and Remove buttons follow the check box of the row that changed last.
    using SelectHandler = void (TFormFcdaSelect::*)(QTreeWidgetItem *);
    using ChangeHandler = void (TFormFcdaSelect::*)(QTreeWidgetItem *, int);
    const auto wire = [this](QTreeWidget *list, SelectHandler select, ChangeHandler change) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list, select, change](const QItemSelection &selected,
                                             const QItemSelection &deselected) {
                    for (const QItemSelection *rows : {&deselected, &selected})
                        for (QTreeWidgetItem *row : rowsOf(list, *rows)) {
                            (this->*change)(row, 0);
                            (this->*select)(row);
                        }
                });
        connect(list, &QTreeWidget::currentItemChanged, this,
                [this, change](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                    for (QTreeWidgetItem *row : {previous, current})
                        if (row)
                            (this->*change)(row, 0);
                });
        connect(list, &QTreeWidget::itemChanged, this, change);
    };
    wire(ListViewRCB, &TFormFcdaSelect::ListViewRCB1SelectItem,
         &TFormFcdaSelect::ListViewRCBChange);
    wire(ListViewGSE, &TFormFcdaSelect::ListViewGSESelectItem, &TFormFcdaSelect::ListViewGSEChange);
    for (QPushButton *b : {ButtonAdd, ButtonAddWTt, ButtonAddGse, ButtonAddWTtGse})
        connect(b, &QPushButton::clicked, this, &TFormFcdaSelect::ButtonAddClick);
    for (QPushButton *b : {ButtonRemove, ButtonRemoveGse})
        connect(b, &QPushButton::clicked, this, &TFormFcdaSelect::ButtonRemoveClick);
    connect(Button1, &QPushButton::clicked, this, &TFormFcdaSelect::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormFcdaSelect::Button2Click);
    connect(EditRptEnaIndex, &QLineEdit::textChanged, this, &TFormFcdaSelect::EditRptEnaIndexChange);
    connect(EditIntPrd, &QLineEdit::textChanged, this, &TFormFcdaSelect::EditIntPrdChange);
    for (QCheckBox *c : {CheckBoxDchg, CheckBoxQchg, CheckBoxDupd, CheckBoxPeriod})
        connect(c, &QCheckBox::clicked, this, &TFormFcdaSelect::EditIntPrdChange);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormFcdaSelect::ButtonOkClick);
    connect(ButtonCanc, &QPushButton::clicked, this, &TFormFcdaSelect::ButtonCancClick);
}

bool TFormFcdaSelect::isCommand(const std::string &kind)
{
    return kind == "C_SC" || kind == "C_DC" || kind == "C_BO" || kind == "C_SE";
}

std::string TFormFcdaSelect::kindOf(const std::string &fcda) const
{
    auto it = Model.VarKind.find(fcda);
    return it == Model.VarKind.end() ? std::string() : it->second;
}

TextMap TFormFcdaSelect::importedMap()
{
    TextMap imported;
    auto rows = m_db.prepare("SELECT VAR_NAME, DATASET FROM EXP_FCDA WHERE IED_ID = ? AND CONTRIB = 0 ORDER BY ID");
    rows.bind(1, IedId);
    while (rows.step())
        imported[rows.column(0).toText()] = rows.column(1).toText();
    return imported;
}

void TFormFcdaSelect::addState(const std::string &fcda, const TextMap &imported)
{
    const int state = kInModel + (imported.count(fcda) ? kImported : 0) + (FcdaMap.count(fcda) ? kSelected : 0);
    FcdaState.emplace(fcda, state); // a state once set stays
}

void TFormFcdaSelect::LoadTimeTaggedFcdas(const std::string &table, const std::string &indexColumn, int code)
{
    auto rows = m_db.prepare("SELECT E.VAR_NAME, P.WTT FROM EXP_FCDA AS E JOIN " + table + " AS P ON E.ID_TS = P." +
                             indexColumn + " WHERE E.IED_ID = ? AND E.CONTRIB = 0 AND E.TIPO_PT = ?");
    rows.bind(1, IedId);
    rows.bind(2, code);
    while (rows.step())
        if (rows.column(1).toBool())
            TimeTaggedFcda.insert(rows.column(0).toText());
}

void TFormFcdaSelect::LoadIed(int id, const TIedConfig &model, const TextMap &fcdaMap,
                              const TextSet &reportBlocks, const TextSet &gooseBlocks, const TextSet &timeTagged)
{
    IedId = id;
    Model = model;
    FcdaMap = fcdaMap;
    ReportBlocks = reportBlocks;
    GooseBlocks = gooseBlocks;
    TimeTaggedFcda = timeTagged;
    FcdaState.clear();
    m_shownReport.clear();

    const QSignalBlocker blockRcb(ListViewRCB), blockGse(ListViewGSE);
    ListViewRCB->clear();
    for (const auto &[key, r] : Model.Reports) {
        auto *row = new QTreeWidgetItem(ListViewRCB, {QString::fromStdString(key), QString::fromStdString(r.DataSet),
                                                      r.Buffered ? "buffered" : "unbuffered",
                                                      QString::number(r.EnabledMax), QString::number(r.EnabledIndex)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, ReportBlocks.count(key) ? Qt::Checked : Qt::Unchecked);
    }
    ListViewGSE->clear();
    for (const auto &[key, g] : Model.GseControls) {
        auto *row = new QTreeWidgetItem(ListViewGSE, {QString::fromStdString(key), QString::fromStdString(g.DataSet)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, GooseBlocks.count(key) ? Qt::Checked : Qt::Unchecked);
    }
    const TextMap imported = importedMap();
    if (FcdaMap.empty())
        FcdaMap = imported;
    for (const ImportPointTable &t : ImportPointTables())
        if (!t.command)
            LoadTimeTaggedFcdas(t.table, t.indexColumn, t.code);
    ListViewControl->clear();
    for (const std::string &fcda : Model.VarNames) {
        const std::string kind = kindOf(fcda);
        if (isCommand(kind))
            new QTreeWidgetItem(ListViewControl, {QString::fromStdString(fcda), QString::fromStdString(kind)});
        addState(fcda, imported);
    }
    repaint(ListViewControl);
}

void TFormFcdaSelect::fillFcdaList(QTreeWidget *list, const std::string &key)
{
    auto ds = Model.DataSets.find(key);
    static const std::vector<std::string> none;
    const std::vector<std::string> &members = ds == Model.DataSets.end() ? none : ds->second;
    list->clear();
    const TextMap imported = importedMap();
    if (FcdaMap.empty())
        FcdaMap = imported;
    for (const std::string &fcda : Model.VarNames) {
        std::string matched;
        if (MatchFcdaPrefix(fcda, members, matched) < 0)
            continue;
        new QTreeWidgetItem(list, {QString::fromStdString(fcda), QString::fromStdString(kindOf(fcda)),
                                   TimeTaggedFcda.count(fcda) ? "Y" : "N"});
        addState(fcda, imported);
    }
    repaint(list);
}

void TFormFcdaSelect::ListViewRCB1SelectItem(QTreeWidgetItem *item)
{
    auto it = Model.Reports.find(text(item));
    if (it == Model.Reports.end())
        return;
    scl::TRcbInfo &block = it->second;
    m_shownReport = it->first;
    Loading = true;
    EditRptEnaIndex->setText(QString::number(block.EnabledIndex));
    IntegritySpin->SetValue(block.IntegrityPeriod);
    CheckBoxDchg->setChecked(block.TriggerOptions & 1);
    CheckBoxQchg->setChecked(block.TriggerOptions & 8);
    CheckBoxDupd->setChecked(block.TriggerOptions & 2);
    CheckBoxPeriod->setChecked(block.TriggerOptions & 4);
    Loading = false;
    fillFcdaList(ListViewFCDA, datasetKey(block.LdInst, block.LnName, block.DataSet));
}

void TFormFcdaSelect::ListViewGSESelectItem(QTreeWidgetItem *item)
{
    auto it = Model.GseControls.find(text(item));
    if (it == Model.GseControls.end())
        return;
    const scl::TGseInfo &block = it->second;
    fillFcdaList(ListViewFCDAGse, datasetKey(block.LdInst, block.LnName, block.DataSet));
}

void TFormFcdaSelect::ListViewRCBChange(QTreeWidgetItem *item, int)
{
    const bool checked = item->checkState(0) == Qt::Checked;
    for (QPushButton *b : {ButtonAdd, ButtonAddWTt, ButtonRemove})
        b->setEnabled(checked);
    repaint(ListViewFCDA);
}

void TFormFcdaSelect::ListViewGSEChange(QTreeWidgetItem *item, int)
{
    const bool checked = item->checkState(0) == Qt::Checked;
    for (QPushButton *b : {ButtonAddGse, ButtonAddWTtGse, ButtonRemoveGse})
        b->setEnabled(checked);
    repaint(ListViewFCDAGse);
}

void TFormFcdaSelect::addTo(QTreeWidget *list, QPushButton *sender)
{
    const bool timeTag = sender == ButtonAddWTt || sender == ButtonAddWTtGse;
    for (QTreeWidgetItem *row : highlighted(list)) {
        int &state = FcdaState[text(row)];
        const int before = state;
        state |= kSelected;
        if (!(before & kImported)) {
            if (timeTag) {
                TimeTaggedFcda.insert(text(row));
                row->setText(2, "Y");
            } else {
                TimeTaggedFcda.erase(text(row));
                row->setText(2, "N");
            }
        }
    }
    repaintAll();
}

void TFormFcdaSelect::ButtonAddClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (b == ButtonAdd || b == ButtonAddWTt)
        addTo(ListViewFCDA, b);
    else if (b == ButtonAddGse || b == ButtonAddWTtGse)
        addTo(ListViewFCDAGse, b);
}

void TFormFcdaSelect::removeFrom(QTreeWidget *list)
{
    for (QTreeWidgetItem *row : highlighted(list))
        FcdaState[text(row)] &= ~kSelected;
    repaintAll();
}

void TFormFcdaSelect::ButtonRemoveClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (b == ButtonRemove)
        removeFrom(ListViewFCDA);
    else if (b == ButtonRemoveGse)
        removeFrom(ListViewFCDAGse);
}

void TFormFcdaSelect::markControl(bool select)
{
    for (QTreeWidgetItem *row : highlighted(ListViewControl)) {
        int &state = FcdaState[text(row)];
        state = select ? (state | kSelected) : (state & ~kSelected);
    }
    repaintAll();
}

void TFormFcdaSelect::Button1Click() { markControl(true); }
void TFormFcdaSelect::Button2Click() { markControl(false); }

scl::TRcbInfo *TFormFcdaSelect::selectedReport()
{
    // The block whose values the controls show. While the list moves, the row that is
    // selected may still be the one it leaves (a click) or already the one it enters (a key),
    // so the selection alone would hand one block's index to the other.
    if (ListViewRCB->selectedItems().isEmpty() && !Loading)
        return nullptr;
    auto it = Model.Reports.find(m_shownReport);
    return it == Model.Reports.end() ? nullptr : &it->second;
}

QTreeWidgetItem *TFormFcdaSelect::shownReportRow() const
{
    for (int i = 0; i < ListViewRCB->topLevelItemCount(); ++i)
        if (text(ListViewRCB->topLevelItem(i)) == m_shownReport)
            return ListViewRCB->topLevelItem(i);
    return nullptr;
}

void TFormFcdaSelect::EditRptEnaIndexChange()
{
    scl::TRcbInfo *block = selectedReport();
    if (!block || EditRptEnaIndex->text().isEmpty())
        return;
    const int v = std::clamp(EditRptEnaIndex->text().toInt(), 1, std::max(block->EnabledMax, 1));
    if (v == block->EnabledIndex)
        return;
    block->EnabledIndex = v;
    if (QTreeWidgetItem *row = shownReportRow())
        row->setText(4, QString::number(v));
}

void TFormFcdaSelect::EditIntPrdChange()
{
    if (Loading)
        return;
    scl::TRcbInfo *block = selectedReport();
    if (!block)
        return;
    Loading = true; // GetValue shows the clamped value back, which comes here again
    block->IntegrityPeriod = IntegritySpin->GetValue(false);
    Loading = false;
    block->TriggerOptions = (CheckBoxDchg->isChecked() ? 1 : 0) + (CheckBoxDupd->isChecked() ? 2 : 0) +
                            (CheckBoxPeriod->isChecked() ? 4 : 0) + (CheckBoxQchg->isChecked() ? 8 : 0);
}

void TFormFcdaSelect::repaint(QTreeWidget *list)
{
    const bool grayAll = list == ListViewFCDA && !ButtonAdd->isEnabled();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        auto it = FcdaState.find(text(row));
        const int state = it == FcdaState.end() ? 0 : it->second;
        QFont font = list->font();
        QColor colour = Qt::black;
        switch (state) {
        case 2:
            colour = QColor(128, 128, 128);
            font.setItalic(true);
            break;
        case 3:
        case 1:
            font.setStrikeOut(true);
            break;
        case 6:
            colour = QColor(0, 0, 255);
            font.setBold(true);
            break;
        default:
            break;
        }
        if (grayAll) {
            colour = QColor(128, 128, 128);
            font = list->font();
            font.setItalic(true);
        }
        row->setForeground(0, colour);
        row->setFont(0, font);
        for (int c = 1; c < list->columnCount(); ++c) {
            row->setForeground(c, Qt::black);
            row->setFont(c, list->font());
        }
    }
}

void TFormFcdaSelect::repaintAll()
{
    // An FCDA can be listed on more than one tab: each list draws it by its one state.
    for (QTreeWidget *list : {ListViewFCDA, ListViewFCDAGse, ListViewControl})
        repaint(list);
}

void TFormFcdaSelect::ButtonOkClick()
{
    FcdaMap.clear();
    ReportBlocks.clear();
    GooseBlocks.clear();
    TextSet seen;
    for (int i = 0; i < ListViewRCB->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListViewRCB->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        auto it = Model.Reports.find(text(row));
        if (it == Model.Reports.end())
            continue;
        const std::string key = datasetKey(it->second.LdInst, it->second.LnName, it->second.DataSet);
        if (!seen.insert(key).second) {
            platform::ui::messageBox(this, "ERROR", LoadMessage(1202).replace("%s", QString::fromStdString(key)),
                                     platform::ui::Icon::Error, platform::ui::Buttons::Ok);
            return;
        }
    }
    auto take = [&](QTreeWidget *list, TextSet &blocks, auto &map) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            blocks.insert(text(row));
            auto it = map.find(text(row));
            if (it == map.end())
                continue;
            const std::string key = datasetKey(it->second.LdInst, it->second.LnName, it->second.DataSet);
            auto ds = Model.DataSets.find(key);
            const std::vector<std::string> members =
                ds == Model.DataSets.end() ? std::vector<std::string>() : ds->second;
            for (const auto &[fcda, state] : FcdaState) {
                std::string matched;
                if ((state & kSelected) && (state & kInModel) && MatchFcdaPrefix(fcda, members, matched) >= 0)
                    FcdaMap[fcda] = key;
            }
        }
    };
    take(ListViewRCB, ReportBlocks, Model.Reports);
    take(ListViewGSE, GooseBlocks, Model.GseControls);
    for (const auto &[fcda, state] : FcdaState)
        if ((state & kSelected) && (state & kInModel) && isCommand(kindOf(fcda)))
            FcdaMap[fcda].assign(1, '-'); // a command arrives through no dataset
    accept();
}

void TFormFcdaSelect::ButtonCancClick()
{
    reject(); // Cancel takes nothing back
}

bool TFormFcdaSelect::StoreIed(TextMap &fcdaMap, TextSet &reportBlocks, TextSet &gooseBlocks,
                               std::map<std::string, scl::TRcbInfo> &reports, TextSet &timeTagged) const
{
    if (Model.VarNames.empty() && Model.Reports.empty() && Model.GseControls.empty())
        return false;
    fcdaMap = FcdaMap;
    reportBlocks = ReportBlocks;
    gooseBlocks = GooseBlocks;
    reports = Model.Reports;
    timeTagged = TimeTaggedFcda;
    return true;
}

} // namespace plantforge::iec61850
