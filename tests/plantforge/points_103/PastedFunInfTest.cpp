// A function type or information number typed in free entry ("Private" ticked), a common
// address, a centre's IEC address or an automation index pasted, that is no whole number is
// refused on every IEC 103 editor: its message (the free-entry lists take the focus), nothing
// written.
#include "Iec103Fixture.h"

#include "support/PastedNumbers.h"

#include <QApplication>

namespace iec103test {
namespace {

struct EditorCase
{
    const char *name;
    const char *item;                     // the main menu's item
    const char *typeIdent;                // a type identification the editor offers
    const char *table;                    // the object table
    const char *iec = "EditPointIndex";   // the first point's IEC address at the centre shown
    bool iecInCentre = false;             // an edit of the centre tab
    const char *autom = "EditAutomIndex"; // the first point's automation index
};

class PastedFunInf : public Iec103Test, public ::testing::WithParamInterface<EditorCase>
{
protected:
    long long written()
    {
        return count(std::string("SELECT COUNT(*) FROM ") + GetParam().table) +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

TEST_P(PastedFunInf, RefusesEveryTextThatIsNoWholeNumber)
{
    const EditorCase &c = GetParam();
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;");
    // Where the text goes: a free-entry list of the form, an edit of the form or of the centre
    // tab.
    enum class Place { List, Edit, Centre };
    struct Field
    {
        const char *control;
        Place place;
        QString message;
        bool focused; // the refusal puts the focus on the control
    };
    const Field fields[] = {
        {"ComboBoxFunType", Place::List, "Function Type not valid: it must be between 0 and 255",
         true},
        {"ComboBoxInfoNumb", Place::List,
         "Information Number not valid: it must be between 0 and 255", true},
        {"EditCommAddr", Place::Edit, "Common Adress range is from 0 to 255 ", false},
        {c.iec, c.iecInCentre ? Place::Centre : Place::Edit, "Point index must be 1 to 16777215",
         false},
        {c.autom, Place::Edit, "Automation index must be between 1 and 65535", false},
    };
    QWidget *f = added<QWidget>(c.item);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f->window());
    choose(f, "CBLine", kLineEntry);
    choose(f, "CBSlaveAddr", QStringLiteral("3"));
    choose(f, "ComboBoxTypeIdent", QLatin1String(c.typeIdent));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    child<QCheckBox>(f, "CBPrivate")->click();
    QLineEdit *iec = c.iecInCentre ? centre<QLineEdit>(f, c.iec) : child<QLineEdit>(f, c.iec);
    ASSERT_NE(iec, nullptr);
    const QString proposed = iec->text();
    const long long before = written();
    for (const Field &field : fields) {
        SCOPED_TRACE(field.control);
        // Every other control holds a value the checks accept.
        typeIn(f, "ComboBoxFunType", QStringLiteral("200"));
        typeIn(f, "ComboBoxInfoNumb", QStringLiteral("200"));
        setText(f, "EditCommAddr", QStringLiteral("7"));
        iec->setText(proposed);
        setText(f, c.autom, QStringLiteral("0"));
        QWidget *control = field.place == Place::Centre ? centre<QWidget>(f, field.control)
                                                        : child<QWidget>(f, field.control);
        ASSERT_NE(control, nullptr);
        auto *list = qobject_cast<QComboBox *>(control);
        auto *edit = list ? list->lineEdit() : qobject_cast<QLineEdit *>(control);
        ASSERT_NE(edit, nullptr);
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            edit->setText(text);
            child<QWidget>(f, "CBLine")->setFocus();
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(), QStringList{field.message});
            if (field.focused) {
                EXPECT_TRUE(f->focusWidget() == control || f->focusWidget() == edit);
            }
            EXPECT_EQ(written(), before);
            EXPECT_EQ(edit->text(), text.left(edit->maxLength()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, PastedFunInf,
    ::testing::Values(
        EditorCase{"GeneralCommand", "GeneralCommand1", "20", "GC_1_103", "EditPointIndex", true},
        EditorCase{"TimeTaggedMessage", "Timetaggedmessage1", "1", "TI_1_103", "EditPointIndex",
                   true},
        EditorCase{"ProtectionEvent", "Timetaggedmessagewithrelativetime1", "2", "EPE_103"},
        EditorCase{"TimeTaggedMeasurand", "Timetaggedmeasurandswithrelativetime1", "4",
                   "ME_NC_103"},
        EditorCase{"IdentificationMessage", "Identificationmessage1", "5", "BO_103",
                   "EditPointIndex1", false, "EditAutomIndex1"},
        EditorCase{"MeasurandsI", "MeasurandsI1", "3", "ME_I_103", "EditPointIndex1", false,
                   "EditAutomIndex1"},
        EditorCase{"MeasurandsII", "MeasurandsII1", "9", "ME_II_103", "EditPointIndex1", false,
                   "EditAutomIndex1"}),
    [](const ::testing::TestParamInfo<EditorCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace iec103test
