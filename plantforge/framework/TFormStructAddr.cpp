// One list per point kind on three pages; the common address stores (position + 2) * 4.
#include "plantforge/framework/TFormStructAddr.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/StructAddr.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace plantforge {
namespace {

constexpr int kCloseQuestion = 500;

const std::vector<int> kMonitorKinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21, 22, 23};
// The monitor page lists the IEC 101/104 kinds in one column and the IEC 103 kinds beside them,
// so the page is no taller than a small screen.
constexpr int kKindsPerColumn = 12;
const std::vector<int> kControlKinds{13, 24, 14, 25, 15, 26, 16, 17, 28};

// The order of the assignments in the saved statement.
const std::vector<int> kSaveOrder{2,  1,  4,  3,  6,  5,  7,  8,  9,  10, 11, 12, 24, 13,
                                  25, 14, 26, 15, 16, 17, 28, 18, 19, 20, 21, 22, 23, 27};

int storedOf(int kind, int position)
{
    return kind == kCommonAddressKind ? (position + 2) * 4 : position;
}

int positionOf(int kind, int stored)
{
    return kind == kCommonAddressKind ? stored / 4 - 2 : stored;
}

} // namespace

TFormStructAddr::TFormStructAddr(platform::db::Connection &db, QWidget *parent)
    : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(QStringLiteral("FormStructAddr"));
    setWindowTitle(QStringLiteral("FormStructAddr"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl"));
    outer->addWidget(pages);

    const QStringList addressTexts{QStringLiteral("24"),
                                   QStringLiteral("8 + 16"),
                                   QStringLiteral("16 + 8"),
                                   QStringLiteral("8 + 8 + 8"),
                                   QStringLiteral("8 + 4 + 8 + 4"),
                                   QStringLiteral("8 + 4 + 4 + 8")};
    const QStringList commonTexts{QStringLiteral("16"), QStringLiteral("8 + 8")};
    auto addPage = [&](const QString &caption, const char *name, const std::vector<int> &kinds) {
        auto *page = new QWidget(pages);
        page->setObjectName(QLatin1String(name));
        auto *columns = new QHBoxLayout(page);
        QFormLayout *form = nullptr;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const int kind = kinds[i];
            if (i % kKindsPerColumn == 0) {
                form = new QFormLayout;
                columns->addLayout(form);
            }
            auto *list = new QComboBox(page);
            list->setObjectName(StructAddrColumnOf(kind));
            list->addItems(kind == kCommonAddressKind ? commonTexts : addressTexts);
            auto *label = new QLabel(StructAddrCaptionOf(kind), page);
            label->setObjectName(QStringLiteral("Label") + StructAddrColumnOf(kind));
            form->addRow(label, list);
            m_lists[kind] = list;
            connect(list, &QComboBox::currentIndexChanged, this, &TFormStructAddr::listChanged);
        }
        pages->addTab(page, caption);
    };
    addPage(QStringLiteral("Monitor Directon"), "TabMonitor", kMonitorKinds);
    addPage(QStringLiteral("Control Direction"), "TabControl", kControlKinds);
    addPage(QStringLiteral("Common Address"), "TabCommon", {kCommonAddressKind});

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("ButtonApply"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    auto guardedSave = [this](bool thenClose) {
        try {
            SaveFormats();
            if (thenClose)
                close();
        } catch (const platform::Error &error) {
            platform::ui::Application::showError(error);
        }
    };
    connect(m_apply, &QPushButton::clicked, this, [this, guardedSave] {
        m_apply->setEnabled(false);
        guardedSave(false);
    });
    connect(m_ok, &QPushButton::clicked, this, [guardedSave] { guardedSave(true); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);

    LoadFormats();
}

QComboBox *TFormStructAddr::listOf(int kind) const
{
    const auto it = m_lists.find(kind);
    return it == m_lists.end() ? nullptr : it->second;
}

void TFormStructAddr::LoadFormats()
{
    m_loading = true;
    platform::db::Statement st = m_db.prepare("SELECT * FROM PARAMETRI_GENERALI");
    const bool row = st.step();
    for (const auto &[kind, list] : m_lists) {
        const int stored =
            row ? static_cast<int>(st.column(StructAddrColumnOf(kind).toStdString()).toInt()) : 0;
        const int position = positionOf(kind, stored);
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    }
    m_loading = false;
    m_modified = false;
    m_apply->setEnabled(false);
}

void TFormStructAddr::listChanged()
{
    if (m_loading)
        return;
    m_modified = true;
    m_apply->setEnabled(true);
}

void TFormStructAddr::SaveFormats()
{
    QString sql = QStringLiteral("UPDATE Parametri_Generali SET ");
    std::vector<platform::db::Value> values;
    for (std::size_t i = 0; i < kSaveOrder.size(); ++i) {
        const int kind = kSaveOrder[i];
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += QStringLiteral("\t\t") + StructAddrColumnOf(kind) + QStringLiteral(" = ?");
        values.emplace_back(storedOf(kind, m_lists.at(kind)->currentIndex()));
    }
    m_db.execute(sql.toStdString(), values);
    m_modified = false;
}

void TFormStructAddr::closeEvent(QCloseEvent *event)
{
    if (m_modified && !AskQuestion(kCloseQuestion, this)) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace plantforge
