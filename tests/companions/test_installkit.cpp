// installkit: the set-up steps start in their order, with the questions and
// waits between them, whatever is answered.
#include "support/fixture.h"

#include "companions/installkit/installkit.h"
#include "companions/servers/servers.h"
#include "platform/os/files.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace {

using testing_support::ScriptedMessages;

// Runs the installer window in a scratch folder with two announced servers; log takes the starts
// and waits in the order they happen.
class InstallkitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        before_ = QDir::currentPath();
        QDir::setCurrent(work_.path());
        os::writeLines(os::workFile("setup.ini"), {"[engine]"});
        previous_ = servers::setLister([] { return QStringList{"(local)", "db2"}; });
    }
    void TearDown() override
    {
        servers::setLister(std::move(previous_));
        QDir::setCurrent(before_);
    }
    // The window with its starts and waits recorded as "start X" / "wait N".
    void prepare(TinstallkitForm& w)
    {
        // Replaced before the window is shown, so no script really runs and the wait of 180000 ms,
        // three minutes, takes no time. The file name alone is logged, which keeps the scratch
        // path out of the comparison.
        w.start = [this](const QString& p) { log << "start " + QFileInfo(p).fileName(); };
        w.wait = [this](int ms) { log << QString("wait %1").arg(ms); };
        w.show();
    }

    ScriptedMessages messages;
    QStringList log;
    QTemporaryDir work_;

private:
    QString before_;
    servers::Lister previous_;
};

TEST_F(InstallkitTest, TheNetworkInstallFollowsTheAnswers)
{
    const QString more = "是否继续?";
    const QString attach = "是否进行附加数据库操作?初次安装请选择确定，注：如果附加会覆盖原来的数据库";
    struct Case {
        std::vector<bool> answers;
        QStringList log;
        QStringList shown;
        bool listed;
    };
    // In the first case the attach question is the fourth box and two answers are queued, yet
    // dbinstall starts: a box without a scripted answer counts as yes. The second case queues a no
    // for that box, which drops dbinstall but not the wait after it. In the third, the engine
    // script has already started when the first question is refused, and nothing follows.
    const std::vector<Case> cases{
        {{true, true},
         {"start install-engine.sh", "start setup.sh", "wait 180000", "start dbinstall", "wait 20000",
          "start install-client.sh"},
         {more, "安装时间较长，请耐心等待...", "SQL安装完成", attach, "数据库安装完成"},
         true},
        {{true, true, true, false},  // each box takes an answer; the attach question's is no
         {"start install-engine.sh", "start setup.sh", "wait 180000", "wait 20000", "start install-client.sh"},
         {more, "安装时间较长，请耐心等待...", "SQL安装完成", attach, "数据库安装完成"},
         true},
        {{false}, {"start install-engine.sh"}, {more}, false},
    };
    for (const Case& c : cases) {
        // Removed each time, or the file of an earlier case would hide that the refused install
        // writes none.
        QFile::remove(os::workFile("ip1.txt"));
        log.clear();
        messages.clear();
        for (bool a : c.answers)
            messages.answer(a);
        TinstallkitForm w;
        prepare(w);
        w.all_setupSpeedButton1->click();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(messages.texts(), c.shown);
        EXPECT_EQ(w.Label2->text(), QString());
        EXPECT_EQ(os::fileExists(os::workFile("ip1.txt")), c.listed);
    }
    // The setup.ini that SetUp put in the working folder has reached engine-setup with its content
    // unchanged.
    EXPECT_EQ(os::readLines(os::workFile("engine-setup/setup.ini")), QStringList{"[engine]"});
}

TEST_F(InstallkitTest, TheStepsAreNamedInTheSettingsFileAndTheClientInstallStartsOnlyTheClient)
{
    {
        // The inner block ends the life of the settings object, which writes the file to disk
        // before the window is made.
        QSettings ini(os::workFile("installkit.ini"), QSettings::IniFormat);
        ini.setValue("steps/client", "client-kit.run");
    }
    TinstallkitForm w;
    prepare(w);
    w.clientSpeedButton->click();
    EXPECT_EQ(log, QStringList{"start client-kit.run"});
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(os::fileExists(os::workFile("ip1.txt")));
}

TEST_F(InstallkitTest, TheServersSeenGoToIp1AsListed)
{
    TinstallkitForm w;
    prepare(w);
    w.GetSQLServerList();
    // Here "(local)" is not turned into the machine's name; the last, empty entry is the closing
    // line.
    EXPECT_EQ(os::readLines(os::workFile("ip1.txt")), (QStringList{"(local)", "db2", ""}));
}

}  // namespace
