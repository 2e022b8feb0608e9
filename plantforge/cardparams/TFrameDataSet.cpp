// The per-centre dataset lists of a card's diagnostic points.
#include "plantforge/cardparams/TFrameDataSet.h"

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <string>

namespace plantforge {

namespace {

constexpr const char *kListNames[] = {"CBDataSetA", "CBDataSetB", "CBDataSetC"};
constexpr const char *kLabelNames[] = {"LabelDataSetA", "LabelDataSetB", "LabelDataSetC"};
constexpr const char *kColumns[] = {"DATASET_ID_A", "DATASET_ID_B", "DATASET_ID_C"};

// The points of the card, or the one point asked for when it is the card's.
std::string pointsOfCard(long long pointId)
{
    return std::string("ID IN (SELECT INDICESPI FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ?)") +
           (pointId != 0 ? " AND ID = ?" : "");
}

} // namespace

TFrameDataSet::TFrameDataSet(platform::db::Connection &db, CardFrames &frames, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frame_dataset"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < kLists; ++i) {
        m_labels[i] = makeNamed<QLabel>(this, QLatin1String(kLabelNames[i]),
                                        QStringLiteral("Dataset %1").arg(QChar(u'A' + i)));
        m_lists[i] = makeNamed<QComboBox>(this, QLatin1String(kListNames[i]));
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_lists[i], i, 1);
        connect(m_lists[i], &QComboBox::currentIndexChanged, this, [this] {
            if (m_loading)
                return;
            m_modified = true;
            if (OnChange)
                OnChange();
        });
    }
    frames.dataset = this;
}

void TFrameDataSet::fillList(QComboBox *list)
{
    list->clear();
    list->addItem(QStringLiteral("(none)"), 0LL);
    // The kinds a single point offers: buffered, and buffered with priority.
    auto st = m_db.prepare(
        "SELECT ID, TYPE, INDX FROM DATASET_LIST WHERE TYPE IN (1, 2) ORDER BY TYPE, INDX");
    while (st.step()) {
        const QString kind = st.column(1).toInt() == 1 ? QStringLiteral("Buffered")
                                                       : QStringLiteral("Buffered W. Prio.");
        list->addItem(kind + QLatin1Char(' ') + QString::fromStdString(st.column(2).toText()),
                      static_cast<long long>(st.column(0).toInt()));
    }
}

void TFrameDataSet::selectDataset(QComboBox *list, long long datasetId)
{
    // A dataset that is not listed (a row since removed) leaves the list without a selection.
    list->setCurrentIndex(list->findData(datasetId));
}

void TFrameDataSet::LoadCard(long long cardId, long long pointId)
{
    const FlagScope loading(m_loading);
    m_cardId = cardId;
    for (QComboBox *list : m_lists)
        fillList(list);
    auto st = m_db.prepare("SELECT DATASET_ID_A, DATASET_ID_B, DATASET_ID_C FROM "
                           "SINGLEPOINTINFORMATION WHERE " +
                           pointsOfCard(pointId) + " ORDER BY INDICESPI LIMIT 1");
    if (pointId != 0)
        st.bindAll({cardId, pointId});
    else
        st.bindAll({cardId});
    const bool found = st.step();
    for (int i = 0; i < kLists; ++i)
        selectDataset(m_lists[i], found ? st.column(i).toInt() : 0);
    m_modified = false;
}

bool TFrameDataSet::HasSelections() const
{
    for (const QComboBox *list : m_lists)
        if (!list->isHidden() && list->currentIndex() < 0)
            return false;
    return true;
}

void TFrameDataSet::SaveDatasets(long long pointId)
{
    if (!HasSelections())
        throw platform::SilentAbort();
    std::vector<platform::db::Value> values;
    std::string sql = "UPDATE SINGLEPOINTINFORMATION SET ";
    for (int i = 0; i < kLists; ++i) {
        sql += std::string(i ? ", " : "") + kColumns[i] + " = ?";
        values.emplace_back(m_lists[i]->currentData().toLongLong());
    }
    sql += " WHERE " + pointsOfCard(pointId);
    values.emplace_back(m_cardId);
    if (pointId != 0)
        values.emplace_back(pointId);
    m_db.execute(sql, values);
    m_modified = false;
}

} // namespace plantforge
