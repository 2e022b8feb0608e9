// A host asks plantforge for the RTU's CID file (_GenerateCid) with the program's own editors:
// with the ask flag, the IED parameters dialog comes first, so a plant whose names are still
// empty gets them and then its file; Cancel, or no names, writes nothing.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/shell/ExportedEntryPoints.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL">
<Header id="template"/>
<Communication><SubNetwork name="LAN" type="8-MMS"><ConnectedAP iedName="TEMPLATE" apName="S1">
<Address><P type="IP">192.168.1.1</P></Address></ConnectedAP></SubNetwork></Communication>
<IED name="TEMPLATE"><AccessPoint name="S1"><Server><LDevice inst="LDev">
<LN0 lnClass="LLN0" inst="" lnType="LLN0_T"/>
<LN lnClass="LPHD" inst="1" lnType="LPHD00"/>
</LDevice></Server></AccessPoint></IED>
<DataTypeTemplates>
<LNodeType id="LLN0_T" lnClass="LLN0"><DO name="Mod" type="INC_T"/></LNodeType>
<LNodeType id="LPHD00" lnClass="LPHD"><DO name="PhyHealth" type="INS_T"/></LNodeType>
<DOType id="INC_T" cdc="INC"><DA name="stVal" fc="ST" bType="INT32"/></DOType>
<DOType id="INS_T" cdc="INS"><DA name="stVal" fc="ST" bType="INT32"/></DOType>
</DataTypeTemplates>
</SCL>
)";

class GenerateCidRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        plantforge::SessionValues::reset();
        QFile cid(tree.path(QStringLiteral("Template/template_goose.cid")));
        ASSERT_TRUE(cid.open(QIODevice::WriteOnly));
        cid.write(kTemplate);
        cid.close();
        plantforge::setHostedShellOptions(tree.options());
        _CfgDllInit(nullptr);
        ASSERT_NE(plantforge::hostedMainWindow(), nullptr);
        plantforge::registerAllEditors(plantforge::hostedMainWindow()->editors());
        ASSERT_NE(_GetMainMenuPtr(), nullptr); // as a host does: it sets the CID template's path
    }
    void TearDown() override
    {
        plantforge::releaseHostedMainWindow();
        plantforge::setCidGenerator({});
        plantforge::setIedParametersDialog({});
        plantforge::SessionValues::reset();
    }
    std::string names(const QString &plant)
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        return db
            .scalar("SELECT COALESCE(IED_NAME, '') || '|' || COALESCE(AP_NAME, '') "
                    "FROM PARAMETRI_GENERALI")
            .toText();
    }

    shelltest::ProgramTree tree;
};

TEST_F(GenerateCidRoad, TheAskFlagShowsTheIedParametersBeforeTheNamesAreChecked)
{
    struct Case
    {
        const char *name;
        const char *stored; // the plant's IED_NAME and AP_NAME before the call
        const char *typed;  // names typed in the dialog; null: the dialog is cancelled
        bool ask;
        bool written;
        const char *after;
    } cases[] = {
        {"EmptyNamesAskedAndTyped", "UPDATE PARAMETRI_GENERALI SET IED_NAME = NULL, AP_NAME = ''",
         "RTU7|AP1", true, true, "RTU7|AP1"},
        {"EmptyNamesCancelled", "UPDATE PARAMETRI_GENERALI SET IED_NAME = NULL, AP_NAME = ''",
         nullptr, true, false, "|"},
        {"NamedCancelled", "UPDATE PARAMETRI_GENERALI SET IED_NAME = 'R', AP_NAME = 'A'", nullptr,
         true, false, "R|A"},
        {"EmptyNamesNotAsked", "UPDATE PARAMETRI_GENERALI SET IED_NAME = NULL, AP_NAME = ''",
         nullptr, false, false, "|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString plant = tree.makePlant(QString::fromLatin1(c.name) + ".mdb", c.stored);
        const QString out = tree.path(QString::fromLatin1(c.name) + ".cid");
        platform::ui::MessageBoxHook boxes;
        support::DialogAnswers answers;
        answers.on(QStringLiteral("form_ied_parm"), [&c](QDialog &d) {
            if (!c.typed) {
                d.findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
                return;
            }
            const QString typed = QString::fromLatin1(c.typed);
            d.findChild<QLineEdit *>(QStringLiteral("EditNameIED"))
                ->setText(typed.section(u'|', 0, 0));
            d.findChild<QLineEdit *>(QStringLiteral("EditNameAP"))
                ->setText(typed.section(u'|', 1, 1));
            d.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        });
        EXPECT_EQ(
            _GenerateCid(plant.toLocal8Bit().constData(), out.toLocal8Bit().constData(), c.ask),
            c.written);
        EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(answers.seen().size(), c.ask ? 1 : 0);
        EXPECT_EQ(QFile::exists(out), c.written);
        EXPECT_EQ(names(plant), c.after);
        EXPECT_FALSE(plantforge::hostedMainWindow()->PlantOpen());
        if (c.written) {
            QFile written(out);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll().contains("name=\"RTU7\""))
                << "the IED under its new name";
        }
    }
}

} // namespace
