// "Associazione carico-goose": for each arming row (by place, beside the load-shedding point
// 200001 + place), whether its load is published by GOOSE and through which control block.
// Reads everything when created, writes the arming rows at Ok.
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <array>
#include <map>

class QLabel;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrameAssociazioneCaricoGoose;

class TFrmCaricoGoose : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 16, kPages = 4, kPlaces = 64;

    explicit TFrmCaricoGoose(platform::db::Connection &db, QWidget *parent = nullptr);

    struct TRecAsso
    {
        bool enabled = false;
        QString block, loadIndex, tsIndex;
    };

    void LoadRows();
    void ShowPage();
    bool StorePage();
    void SaveRows();

    TFrameAssociazioneCaricoGoose *frame(int i) const { return m_frames[std::size_t(i)]; }
    int page() const { return m_page; }

    QPushButton *BtnOk, *BtnCancel, *BtnDown, *BtnUp;
    QLabel *LabelPage;

public slots:
    void BtnOkClick();
    void BtnCancelClick();
    void BtnDownClick();
    void BtnUpClick();

private:
    platform::db::Connection &m_db;
    std::array<TFrameAssociazioneCaricoGoose *, kRowsPerPage> m_frames{};
    std::map<int, TRecAsso> m_rows;
    QHash<long long, QString> m_descr;
    QStringList m_blocks;
    bool m_testBlock = false;
    long long m_testCommand = -1;
    int m_page = 0;
};

} // namespace plantforge
