// What the IEC 103 measurand messages share on the multi-point base: two pages (the points with
// their descriptions, group and treatment; the 103 block with the data reduction), the point
// rows in MEASUREDNORMALIZEDVALUE with the group and local flags the points share, and the
// delete of an object with its points.
#pragma once

#include "plantforge/points_103/TFormBaseMe_I_103.h"

#include <span>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace plantforge {

class RadioGroup;
class TGestRange;

class TFormMeasurands103 : public TFormBaseMe_I_103
{
    Q_OBJECT
protected:
    // One point per default description.
    TFormMeasurands103(platform::db::Connection &db, QWidget *mdiParent,
                       std::span<const char *const> defaultDescriptions);

    int MeasurandCount() const { return static_cast<int>(m_defaults.size()); }
    // Lays out both pages; `aboveOwnArea`, if given, goes above the points on the first one.
    // Called by the kind's constructor, once its own hooks answer.
    void BuildPages(const QString &generalTitle, QLayout *aboveOwnArea);
    // The shared part of EnableOwnControls: the points, descriptions and group.
    void EnableMeasurandControls(bool enable);
    // The stored description of the point `id`, or the point's default.
    void ShowDescription(int point, long long id);
    // Shows the group and local flags stored with the point `id` (none: an empty group).
    void ShowSharedTreatment(long long id);
    // Deletes the object `key` of `table` with its points and their centre rows.
    void DeleteObjectWithPoints(const QString &table);

    void InsertPointRow(int point, long long id) override;
    void UpdatePointRow(int point, long long id) override;
    void DeletePointRow(int point, long long id) override;

    std::vector<QPlainTextEdit *> m_descr;
    std::vector<QLabel *> m_descrLabels;
    QTabWidget *PageControl1 = nullptr;
    TGestRange *GroupRange = nullptr, *DataRedRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelDataRed = nullptr;
    QLineEdit *EditGroup = nullptr, *EditDataRed = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr, *BtnUpDataRed = nullptr,
                *BtnDwDataRed = nullptr;
    RadioGroup *RadioGroupMeasurType = nullptr;

private:
    std::span<const char *const> m_defaults;
};

} // namespace plantforge
