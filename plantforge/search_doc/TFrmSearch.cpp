// Point search form.
#include "plantforge/search_doc/TFrmSearch.h"

#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/search_doc/PointEditChain.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace plantforge {

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kGroupColumn = 15;

// A result row: its texts are held as one list and served to the view from there, which
// spares a search of ten thousand rows a stored value per column and row.
class ResultItem : public QTreeWidgetItem
{
public:
    explicit ResultItem(QStringList texts) : QTreeWidgetItem(UserType), m_texts(std::move(texts))
    {}
    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 &&
            column < m_texts.size())
            return m_texts[column];
        return QTreeWidgetItem::data(column, role);
    }

private:
    QStringList m_texts;
};

TFrmSearch::SaveNameChooser &saveNameChooser()
{
    static TFrmSearch::SaveNameChooser chooser = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                            QStringLiteral("Excel .CSV file (*.csv)"));
    };
    return chooser;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    // As wide as its longest text, so the search row fits a small screen.
    const int chars = std::max(maxLength, 6);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
    return e;
}

QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QTreeWidget *resumeList(QWidget *parent, const char *name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Number")});
    list->setColumnWidth(0, 140);
    list->setColumnWidth(1, 80);
    list->header()->setSectionsClickable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// A popup of "&All", "&Nothing", a separator and one checkable item per code.
QMenu *selectionPopup(QWidget *parent, const char *name, const std::map<int, QString> &names,
                      std::set<int> &selection)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    QAction *all = menu->addAction(QStringLiteral("&All"));
    QAction *nothing = menu->addAction(QStringLiteral("&Nothing"));
    menu->addSeparator();
    for (const auto &[code, text] : names) {
        QAction *item = menu->addAction(text);
        item->setCheckable(true);
        item->setData(code);
        const int c = code;
        QObject::connect(item, &QAction::triggered, parent, [&selection, c] {
            if (!selection.erase(c))
                selection.insert(c);
        });
    }
    QObject::connect(all, &QAction::triggered, parent, [&selection, &names] {
        for (const auto &[code, text] : names)
            selection.insert(code);
    });
    QObject::connect(nothing, &QAction::triggered, parent, [&selection] { selection.clear(); });
    return menu;
}

void tick(QMenu *menu, const std::set<int> &selection)
{
    const QList<QAction *> actions = menu->actions();
    for (int i = 3; i < actions.size(); ++i)
        actions[i]->setChecked(selection.count(actions[i]->data().toInt()) > 0);
}

} // namespace

void TFrmSearch::setSaveNameChooser(SaveNameChooser chooser)
{
    saveNameChooser() = std::move(chooser);
}

TFrmSearch::TFrmSearch(platform::db::Connection &db, FormFactory forms, QWidget *parent)
    : QWidget(parent), m_db(db), m_forms(std::move(forms))
{
    setObjectName(QStringLiteral("TFrmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *findTab = new QWidget;
    findTab->setObjectName(QStringLiteral("TabSheetFind"));
    auto *resumeTab = new QWidget;
    resumeTab->setObjectName(QStringLiteral("TabSheetResume"));
    pages->addTab(findTab, QStringLiteral("Find"));
    pages->addTab(resumeTab, QStringLiteral("Resume"));

    auto *btnTipoPt = button(findTab, "BtnTipoPt", "Type teles           ");
    btnTipoPt->setToolTip(QStringLiteral("Selezione filtro sui tipi di telesegnali"));
    auto *btnTipoGrp = button(findTab, "BtnTipoGrp", "Type group       ");
    m_editCommAddr = edit(findTab, "EditCommAddr", 8);
    m_editIndIec = edit(findTab, "EditIndIec", 8);
    m_editPosSk = edit(findTab, "EditPosSk", 2);
    m_editSubRack = edit(findTab, "EditSubRack", 2);
    auto *filters = new QHBoxLayout;
    filters->addWidget(btnTipoPt);
    filters->addWidget(btnTipoGrp);
    filters->addWidget(label(findTab, "LabelCommAddr", "Common Address"));
    filters->addWidget(m_editCommAddr);
    filters->addWidget(label(findTab, "LabelIndIec", "Point Index"));
    filters->addWidget(m_editIndIec);
    filters->addWidget(label(findTab, "LabelPosSk", "Slot"));
    filters->addWidget(m_editPosSk);
    filters->addWidget(label(findTab, "LabelSubRack", "Subrack"));
    filters->addWidget(m_editSubRack);
    filters->addStretch();

    m_list = new QTreeWidget(findTab);
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList captions;
    for (const SearchColumn &c : SearchColumns())
        captions << QString::fromUtf8(c.caption);
    m_list->setHeaderLabels(captions);
    for (int i = 0; i < int(SearchColumns().size()); ++i) {
        if (SearchColumns()[std::size_t(i)].width > 0)
            m_list->setColumnWidth(i, SearchColumns()[std::size_t(i)].width);
    }
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            &TFrmSearch::ListViewColumnClick);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TFrmSearch::ListViewSelectItem);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_buttonEdit->isEnabled())
            ButtonEditClick();
    });
    auto *findLayout = new QVBoxLayout(findTab);
    findLayout->addLayout(filters);
    findLayout->addWidget(m_list);

    m_resumeTypes = resumeList(resumeTab, "ListViewRiep1");
    m_resumeGroups = resumeList(resumeTab, "ListViewRiep2");
    auto *resumeLayout = new QHBoxLayout(resumeTab);
    auto *left = new QVBoxLayout;
    left->addWidget(label(resumeTab, "LabelRiep1", "Telesignal Resume"));
    left->addWidget(m_resumeTypes);
    auto *right = new QVBoxLayout;
    right->addWidget(label(resumeTab, "LabelRiep2", "Group Resume"));
    right->addWidget(m_resumeGroups);
    resumeLayout->addLayout(left);
    resumeLayout->addLayout(right);

    auto *btnFind = button(this, "BtnFind", "&Find");
    auto *btnCopy = button(this, "BtnCopy", "&Copy");
    auto *btnExport = button(this, "BtnExport", "&Export");
    m_buttonEdit = button(this, "ButtonEdit", "E&dit");
    m_buttonEdit->setEnabled(false);
    connect(btnFind, &QPushButton::clicked, this, &TFrmSearch::BtnFindClick);
    connect(btnCopy, &QPushButton::clicked, this, &TFrmSearch::BtnCopyClick);
    connect(btnExport, &QPushButton::clicked, this, &TFrmSearch::BtnExportClick);
    connect(m_buttonEdit, &QPushButton::clicked, this, &TFrmSearch::ButtonEditClick);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton *b : {btnFind, btnCopy, btnExport, m_buttonEdit})
        bottom->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(bottom);
    resize(987, 532);

    m_typePopup = selectionPopup(this, "PMTipiTelesegn", TypeNames(), m_selectedTypes);
    m_groupPopup = selectionPopup(this, "PMTipiGrp", GroupNames(), m_selectedGroups);
    connect(btnTipoPt, &QPushButton::clicked, this, [this, btnTipoPt] {
        refreshPopupTicks();
        m_typePopup->popup(btnTipoPt->mapToGlobal(btnTipoPt->rect().bottomLeft()));
    });
    connect(btnTipoGrp, &QPushButton::clicked, this, [this, btnTipoGrp] {
        refreshPopupTicks();
        m_groupPopup->popup(btnTipoGrp->mapToGlobal(btnTipoGrp->rect().bottomLeft()));
    });

    buildResume();
}

void TFrmSearch::refreshPopupTicks()
{
    tick(m_typePopup, m_selectedTypes);
    tick(m_groupPopup, m_selectedGroups);
}

void TFrmSearch::buildResume()
{
    const auto fill = [](QTreeWidget *list, const std::map<int, QString> &names,
                         const std::map<int, int> &count) {
        for (const auto &[code, name] : names) {
            const auto it = count.find(code);
            const int n = it == count.end() ? 0 : it->second;
            list->addTopLevelItem(new QTreeWidgetItem(
                {name, n == 0 ? QStringLiteral("-") : QString::number(n)}));
        }
    };
    // Each list is filled once its counts are read: an error in the second keeps the first.
    try {
        fill(m_resumeTypes, TypeNames(), CountResumeTypes(m_db, plant::kPointKinds));
        fill(m_resumeGroups, GroupNames(), CountResumeGroups(m_db));
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

void TFrmSearch::BtnFindClick()
{
    SearchFilter filter{m_editIndIec->text(), m_editCommAddr->text(), m_editPosSk->text(),
                        m_editSubRack->text(), m_selectedTypes, m_selectedGroups};
    std::vector<TRecTelesegn> results;
    IoaCache cache;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        cache = LoadIoaCache(m_db);
        results = RunSearch(m_db, filter, cache);
    } catch (const NotAnInteger &e) {
        QApplication::restoreOverrideCursor();
        platform::ui::errorBox(this, windowTitle(), e.message());
        return;
    } catch (const platform::Error &e) {
        QApplication::restoreOverrideCursor();
        // The list keeps the rows of the previous search.
        platform::ui::errorBox(this, windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    m_cache = std::move(cache);
    m_results = std::move(results);

    m_list->clear();
    // An emptied list has no row to edit.
    m_buttonEdit->setEnabled(false);
    // The list stands in the order of its type names after a search, rows of one name in the
    // order found. There are few names: each is ranked once by the locale's comparison and
    // the rows are ordered by rank, which gives the order a stable sort by name gives.
    std::map<int, QString> names;
    for (const TRecTelesegn &r : m_results) {
        const auto name = TypeNames().find(r.TypeCode);
        names.try_emplace(r.TypeCode, name == TypeNames().end() ? QString() : name->second);
    }
    std::vector<std::pair<int, QString>> byName(names.begin(), names.end());
    std::stable_sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    std::map<int, int> rank;
    for (std::size_t i = 0; i < byName.size(); ++i) {
        const bool same = i > 0 && QString::localeAwareCompare(byName[i - 1].second,
                                                                byName[i].second) == 0;
        rank[byName[i].first] = same ? rank[byName[i - 1].first] : int(i);
    }
    std::vector<std::size_t> order(m_results.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<int> rankOf(m_results.size());
    for (std::size_t i = 0; i < m_results.size(); ++i)
        rankOf[i] = rank[m_results[i].TypeCode];
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rankOf[a] < rankOf[b]; });

    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(order.size()));
    for (const std::size_t i : order) {
        const TRecTelesegn &r = m_results[i];
        auto *item = new ResultItem(RowTexts(r, m_cache));
        item->setData(0, kDataRole, r.PointIndex);
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    QApplication::restoreOverrideCursor();
}

std::vector<QStringList> TFrmSearch::listRows(bool selectedOnly) const
{
    std::vector<QStringList> rows;
    const int columns = m_list->columnCount();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (selectedOnly && !item->isSelected())
            continue;
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << item->text(c);
        rows.push_back(texts);
    }
    return rows;
}

void TFrmSearch::BtnCopyClick()
{
    QApplication::clipboard()->setText(CopyText(listRows(true)));
}

void TFrmSearch::BtnExportClick()
{
    const QString path = saveNameChooser()(this);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes = ExportCsv(listRows(false));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        platform::ui::errorBox(this, windowTitle(),
                               QStringLiteral("The file %1 could not be written.").arg(path));
}

void TFrmSearch::ListViewColumnClick(int column)
{
    std::vector<QTreeWidgetItem *> items;
    while (m_list->topLevelItemCount() > 0)
        items.push_back(m_list->takeTopLevelItem(0));
    std::vector<QStringList> texts;
    const int columns = m_list->columnCount();
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        QStringList t;
        for (int c = 0; c < columns; ++c)
            t << items[i]->text(c);
        texts.push_back(t);
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CompareColumn(texts[b], texts[a], column) == 1;
    });
    QList<QTreeWidgetItem *> sorted;
    for (const std::size_t i : order)
        sorted << items[i];
    m_list->addTopLevelItems(sorted);
}

void TFrmSearch::ListViewSelectItem()
{
    if (m_closing)
        return;
    const QTreeWidgetItem *item = m_list->currentItem();
    m_buttonEdit->setEnabled(item && item->isSelected() &&
                             CanEditRow(item->text(0), item->text(kGroupColumn)));
}

void TFrmSearch::ButtonEditClick()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    try {
        OpenPointEditor(m_db, item->text(0), item->text(1), item->text(kGroupColumn),
                        item->data(0, kDataRole).toInt(),
                        [this](const QString &form, const QVariant &arg, const QString &column,
                               int value) { return openCandidate(form, arg, column, value); });
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

bool TFrmSearch::openCandidate(const QString &formClass, const QVariant &arg,
                               const QString &column, int value)
{
    if (!m_forms)
        return false;
    QPointer<QWidget> form = m_forms(formClass, arg);
    if (!form)
        return false; // no such editor in this build
    auto *editor = qobject_cast<Tfrm_base_db_table *>(form.data());
    bool found = false;
    try {
        found = editor && editor->LocateRecord(column, QString::number(value));
    } catch (const platform::Error &e) {
        // The editor was never shown: it goes now rather than stay behind, hidden.
        delete form.data();
        throw platform::Error(QStringLiteral("The point %1 could not be shown in %2: %3")
                                  .arg(value)
                                  .arg(formClass, QString::fromStdString(e.what()))
                                  .toStdString());
    }
    if (!found) {
        delete form.data();
        return false;
    }
    // Shown modally over the search; freed when closed.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowFlag(Qt::Window, true);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    struct HideWatcher : QObject
    {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    form->installEventFilter(&watcher);
    connect(form.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    if (form && form->isVisible())
        loop.exec();
    if (form) {
        form->removeEventFilter(&watcher);
        delete form.data();
    }
    return true;
}

void TFrmSearch::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QWidget::closeEvent(event);
}

} // namespace plantforge
