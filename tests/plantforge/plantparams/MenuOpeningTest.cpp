// The forms as the main window opens them from their menu items, over a plant of the template.
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/plantparams/PlantParamEditors.h"
#include "plantforge/shell/ShellOptions.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/PastedNumbers.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

class MenuOpening : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir root(m_dir.path());
        for (const char *sub : {"bin", "Template", "ImpiantiRTU", "Temp", "settings"})
            root.mkpath(QString::fromLatin1(sub));
        qputenv("VRNO_SETTINGS_DIR", root.filePath(QStringLiteral("settings")).toLocal8Bit());
        m_plant = root.filePath(QStringLiteral("ImpiantiRTU/a.mdb"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(support::templatePath().string()), m_plant));
        QFile::setPermissions(m_plant, QFile::ReadOwner | QFile::WriteOwner);
        plantforge::ShellOptions o;
        o.folders = plantforge::ProgramFolders(root.filePath(QStringLiteral("bin")));
        o.sharedBlockName.clear();
        o.passwordIterations = 1000;
        o.traceHooks.beep = [] {};
        o.traceHooks.terminate = [] { ADD_FAILURE() << "the program would have ended"; };
        m_main = std::make_unique<plantforge::TFormMain>(std::move(o));
        plantforge::registerPlantParamEditors(m_main->editors());
        ASSERT_TRUE(m_main->OpenPlant(m_plant));
    }
    void TearDown() override
    {
        MessageBoxHook hook(Answer::Yes);
        m_main.reset();
    }
    QWidget *openEditor(const char *item)
    {
        if (!m_main->OpenEditorForm(QString::fromLatin1(item)))
            return nullptr;
        const auto windows = m_main->mdiArea()->subWindowList();
        return windows.isEmpty() ? nullptr : windows.constLast()->widget();
    }
    platform::db::Value read(const std::string &sql)
    {
        auto other = platform::db::Connection::open(m_plant.toStdString());
        return other.scalar(sql);
    }

    QTemporaryDir m_dir;
    QString m_plant;
    std::unique_ptr<plantforge::TFormMain> m_main;
};

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        ADD_FAILURE() << "no control " << name;
    return c;
}

TEST_F(MenuOpening, EachItemOpensItsFormWhichSavesAndFreesItself)
{
    struct Case
    {
        const char *item, *className;
        std::function<void(QWidget *)> edit;
        const char *check;
        const char *expected;
    } const cases[] = {
        {"Identification", "plantforge::Tform_intestazione",
         [](QWidget *f) { child<QLineEdit>(f, "EditImp")->setText("Nord"); },
         "SELECT Impianto FROM PARAMETRIGENERALI_IDENTIFICAZIONE", "Nord"},
        {"General", "plantforge::Tform_cell_parm",
         [](QWidget *f) { child<QComboBox>(f, "ComboBoxLocalScada")->setCurrentIndex(4); },
         "SELECT Scada_locale FROM PARAMETRI_GENERALI", "4"},
        {"PlantZones1", "plantforge::TFrmCnfZone",
         [](QWidget *f) {
             child<QCheckBox>(f, "CheckBoxAbil")->click();
             child<QCheckBox>(f, "CheckBoxTCRem")->click();
             child<QLineEdit>(f, "EditAddrTSRem")->setText("33");
         },
         "SELECT ZONA || '/' || ID_TS FROM ZONE", "0/33"},
        {"IECProcedures1", "plantforge::Tfrm_conf_proc",
         [](QWidget *f) { child<QComboBox>(f, "ComboBoxEoi")->setCurrentIndex(2); },
         "SELECT EOI FROM CONF_PROC WHERE Centro = 1", "2"},
        {"Authentication", "plantforge::TFormAuthetication",
         [](QWidget *f) {
             for (const char *n :
                  {"EditPwd1", "EditRePwd1", "EditPwd2", "EditRePwd2", "EditPwd3", "EditRePwd3"})
                 child<QLineEdit>(f, n)->setText("pw");
             child<QLineEdit>(f, "EditUser3")->setText("ops");
         },
         "SELECT User3 FROM PARAMETRI_GENERALI", "ops"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QWidget *form = openEditor(c.item);
        ASSERT_NE(form, nullptr);
        EXPECT_STREQ(form->metaObject()->className(), c.className);
        QPointer<QWidget> alive(form);
        c.edit(form);
        MessageBoxHook hook(Answer::Yes);
        child<QPushButton>(form, "ButtonOk")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the form stayed open";
        EXPECT_TRUE(m_main->mdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(read(c.check).toText(), c.expected);
    }
}

// The test-frame interval and the four ports are number columns, written whether a multicast
// role is on or not. Their edits take digits as keys, but a program's text (or a text the
// plant held) can be anything: only a whole number is written, and as that number.
TEST_F(MenuOpening, GeneralWritesTheIntervalAndThePortsOnlyAsNumbers)
{
    const std::string stored =
        "SELECT quote(Scada_locale) || ' ' || quote(ZEKA_TYPE) || ' ' || quote(TEST_FRAME_INTERV) "
        "|| ' ' || quote(MULTICAST_PORTNUM) || ' ' || quote(UNICAST_PORTNUM) || ' ' || "
        "quote(MULTICAST_PORTNUM_ETH2) || ' ' || quote(UNICAST_PORTNUM_ETH2) FROM "
        "PARAMETRI_GENERALI";
    const char *edits[] = {"EditTestFrameInterv", "EditMulticPN", "EditUnicPN", "EditMulticPN_ETH2",
                           "EditUnicPN_ETH2"};
    struct Role
    {
        const char *name;
        bool listener;
        std::size_t edits; // the first `edits` edits: with a role on the ports have their own check
    } const roles[] = {{"NoRole", false, 5}, {"Listener", true, 1}};
    for (const Role &role : roles) {
        SCOPED_TRACE(role.name);
        const std::string before = read(stored).toText();
        QWidget *form = openEditor("General");
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(child<QCheckBox>(form, "CBListener")->isChecked());
        if (role.listener) {
            child<QCheckBox>(form, "CBListener")->click();
            child<QLineEdit>(form, "FrameEditIpListener_1")->setText("239");
            for (const char *n :
                 {"FrameEditIpListener_2", "FrameEditIpListener_3", "FrameEditIpListener_4"})
                child<QLineEdit>(form, n)->setText("1");
            for (std::size_t p = 1; p < 5; ++p)
                child<QLineEdit>(form, edits[p])->setText(QString::number(5000 + p));
        }
        // A change of its own that a refused save must not write either.
        child<QComboBox>(form, "ComboBoxLocalScada")->setCurrentIndex(4);
        for (std::size_t i = 0; i < role.edits; ++i) {
            SCOPED_TRACE(edits[i]);
            QLineEdit *edit = child<QLineEdit>(form, edits[i]);
            for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
                SCOPED_TRACE(name);
                edit->setText(pasted);
                // The edit keeps five characters: the long texts come in as the number 99999.
                if (edit->text() != pasted)
                    continue;
                child<QComboBox>(form, "ComboBoxLocalScada")->setFocus();
                MessageBoxHook hook(Answer::Yes);
                child<QPushButton>(form, "ButtonOk")->click();
                ASSERT_EQ(hook.boxes().size(), 1u);
                EXPECT_EQ(hook.boxes()[0].text,
                          QStringLiteral("'%1' is not a valid integer value").arg(pasted));
                // A disabled edit takes no focus; the interval is enabled with "Listener".
                if (edit->isEnabled()) {
                    EXPECT_EQ(form->focusWidget(), edit);
                }
                EXPECT_EQ(read(stored).toText(), before);
                EXPECT_EQ(m_main->mdiArea()->subWindowList().size(), 1);
            }
            edit->setText(QStringLiteral("+0%1").arg(21 + i));
        }
        MessageBoxHook hook(Answer::Yes);
        child<QPushButton>(form, "ButtonOk")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(hook.boxes().empty());
        ASSERT_TRUE(m_main->mdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(read("SELECT typeof(TEST_FRAME_INTERV) || ' ' || TEST_FRAME_INTERV || ' ' || "
                       "typeof(UNICAST_PORTNUM_ETH2) || ' ' || UNICAST_PORTNUM_ETH2 FROM "
                       "PARAMETRI_GENERALI")
                      .toText(),
                  role.listener ? "integer 21 integer 5004" : "integer 21 integer 25");
    }
}

TEST_F(MenuOpening, ClosingTheFrameAsksAndNoKeepsTheForm)
{
    QWidget *form = openEditor("General");
    ASSERT_NE(form, nullptr);
    child<QCheckBox>(form, "CheckBoxSpont")->click();
    MessageBoxHook hook(Answer::No);
    m_main->mdiArea()->subWindowList().constFirst()->close();
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text,
              "Actual record has been modified but not saved.\nClose the window?");
    EXPECT_EQ(m_main->mdiArea()->subWindowList().size(), 1);
    hook.setAnswer(Answer::Yes);
    m_main->mdiArea()->subWindowList().constFirst()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MenuOpening, AboutShowsVersionAndProductCode)
{
    QString version, code;
    QTimer::singleShot(0, [&] {
        QWidget *about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        version = child<QLabel>(about, "LabelVersion")->text();
        code = child<QLabel>(about, "LabelProductCode")->text();
        child<QPushButton>(about, "ButtonOk")->click();
    });
    EXPECT_TRUE(m_main->OpenEditorForm(QStringLiteral("About1")));
    EXPECT_EQ(version, "1.12.00");
    EXPECT_EQ(code, "418.903.725-B2-KX");
}

TEST_F(MenuOpening, EveryFormNamesItsControlsOnce)
{
    for (const char *item :
         {"Identification", "General", "PlantZones1", "IECProcedures1", "Authentication"}) {
        SCOPED_TRACE(item);
        QWidget *form = openEditor(item);
        ASSERT_NE(form, nullptr);
        QSet<QString> seen;
        for (QObject *o : form->findChildren<QObject *>()) {
            const QString name = o->objectName();
            // Qt's own parts (tab bar scroll buttons, viewports) are not the form's controls.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
                qobject_cast<QTabBar *>(o->parent()))
                continue;
            EXPECT_FALSE(seen.contains(name)) << name.toStdString();
            seen.insert(name);
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("ButtonOk")));
        EXPECT_TRUE(seen.contains(QStringLiteral("ButtonCancel")));
        MessageBoxHook hook(Answer::Yes);
        m_main->mdiArea()->subWindowList().constFirst()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(hook.boxes().empty()) << "closing an unchanged form asked";
        EXPECT_TRUE(m_main->mdiArea()->subWindowList().isEmpty());
    }
}

} // namespace
