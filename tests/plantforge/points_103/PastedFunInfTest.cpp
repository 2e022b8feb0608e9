// A function type or information number typed in free entry ("Private" ticked) that is no whole
// number is refused on every IEC 103 editor: its message, the focus on its list, nothing written.
#include "Iec103Fixture.h"

#include "support/PastedNumbers.h"

#include <QApplication>

namespace iec103test {
namespace {

struct EditorCase
{
    const char *name;
    const char *item;      // the main menu's item
    const char *typeIdent; // a type identification the editor offers
    const char *table;     // the object table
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
    struct Field
    {
        const char *combo;
        const char *other;
        QString message;
    };
    const Field fields[] = {
        {"ComboBoxFunType", "ComboBoxInfoNumb",
         "Function Type not valid: it must be between 0 and 255"},
        {"ComboBoxInfoNumb", "ComboBoxFunType",
         "Information Number not valid: it must be between 0 and 255"},
    };
    QWidget *f = added<QWidget>(c.item);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f->window());
    choose(f, "CBLine", kLineEntry);
    choose(f, "CBSlaveAddr", QStringLiteral("3"));
    setText(f, "EditCommAddr", QStringLiteral("7"));
    choose(f, "ComboBoxTypeIdent", QLatin1String(c.typeIdent));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    child<QCheckBox>(f, "CBPrivate")->click();
    const long long before = written();
    for (const Field &field : fields) {
        SCOPED_TRACE(field.combo);
        typeIn(f, field.other, QStringLiteral("200"));
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            typeIn(f, field.combo, text);
            child<QWidget>(f, "CBLine")->setFocus();
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(), QStringList{field.message});
            QComboBox *combo = child<QComboBox>(f, field.combo);
            EXPECT_TRUE(f->focusWidget() == combo || f->focusWidget() == combo->lineEdit());
            EXPECT_EQ(written(), before);
            EXPECT_EQ(combo->currentText(), text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, PastedFunInf,
    ::testing::Values(EditorCase{"GeneralCommand", "GeneralCommand1", "20", "GC_1_103"},
                      EditorCase{"TimeTaggedMessage", "Timetaggedmessage1", "1", "TI_1_103"},
                      EditorCase{"ProtectionEvent", "Timetaggedmessagewithrelativetime1", "2",
                                 "EPE_103"},
                      EditorCase{"TimeTaggedMeasurand", "Timetaggedmeasurandswithrelativetime1",
                                 "4", "ME_NC_103"},
                      EditorCase{"IdentificationMessage", "Identificationmessage1", "5",
                                 "BO_103"},
                      EditorCase{"MeasurandsI", "MeasurandsI1", "3", "ME_I_103"},
                      EditorCase{"MeasurandsII", "MeasurandsII1", "9", "ME_II_103"}),
    [](const ::testing::TestParamInfo<EditorCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace iec103test
