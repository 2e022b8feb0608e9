// The life cycle every card parameter form shares: the record editor's single-row mode on the
// card's row of its parameter table (or on none), with the card's diagnostic, treatment and
// service frames loaded with it, checked before any write and saved in the same transaction.
#pragma once

#include "plantforge/cardparams/CardFrames.h"
#include "plantforge/cardparams/CardPointFrame.h"
#include "plantforge/cardparams/Tframe_generic_fault.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QDialog>

#include <vector>

namespace plantforge {

class TFrameDataSet;
class TFrameServiceTc;
class Tframe_dig_diag_treat;

class CardParamForm : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    struct Design
    {
        const char *name; // the form's object name
        QString caption;
        const char *table; // the parameter table; nullptr for a form without a row
        bool askOnCancel;  // question 500 when something changed
    };
    ~CardParamForm() override;

    long long GetCardId() const { return m_cardId; }
    CardFrames &frames() { return m_frames; }
    const QString &ParamTable() const { return m_table; }

signals:
    void closed();

protected:
    CardParamForm(platform::db::Connection &db, long long cardId, const Design &design,
                  QWidget *parent);

    Tframe_generic_fault *addFault(QWidget *parent, const Tframe_generic_fault::Fault &fault);
    Tframe_dig_diag_treat *addTreatment(QWidget *parent, const char *name, bool forCommands);
    TFrameServiceTc *addService(QWidget *parent, const char *name, const QString &caption);
    TFrameDataSet *addDataset(QWidget *parent);

    // Loads the frames, then the parameter row; the last step of a form's constructor.
    // `withDatasets`: the form's dataset frame, when it has one, is loaded and saved too.
    void LoadParams(bool withDatasets = true);
    // The service commands a form links through the card's row: (frame, link column).
    struct ServiceLink
    {
        TFrameServiceTc *frame;
        const char *column;
        int offset;
    };
    void SetServiceLinks(const char *paramTable, std::vector<ServiceLink> links);

    // A form's own checks: before the frames' (Wistan) or after them (every other form).
    virtual bool ValidateBeforeFrames() { return true; }
    virtual bool ValidateParams() { return true; }

    QString GetSelectSql() const override;
    bool Validate() override;
    void AfterSave() override;
    void ReportMainWriteError(const platform::DbError &error) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The ID_SCHEDA column: the opened card, whatever was stored.
    QString CardIdText() { return QString::number(m_cardId); }
    void KeepCardId(const QString &) {}
    void markChanged();

    long long m_cardId;
    QString m_table;
    CardFrames m_frames;
    const char *m_linkTable = nullptr;
    std::vector<ServiceLink> m_links;
    std::vector<CardPointFrame::Held> m_kept;
};

// The modal window around a card form, as the equipment editors show it.
class CardParamDialog : public QDialog
{
    Q_OBJECT
public:
    CardParamDialog(CardParamForm *form, QWidget *parent);
    CardParamForm *form() const { return m_form; }

private:
    CardParamForm *m_form;
};

} // namespace plantforge
