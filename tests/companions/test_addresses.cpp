// setaddr and autoaddr: what they write into ip.txt, and installkit's ip1.txt.
#include "support/fixture.h"

#include "companions/autoaddr/autoaddr.h"
#include "companions/servers/servers.h"
#include "companions/setaddr/setaddr.h"
#include "platform/os/files.h"
#include "support/filelimit.h"

#include <QFile>
#include <QLineEdit>

namespace {

using testing_support::ScriptedMessages;

// A scratch working folder, no catalog needed.
class AddressTest : public ::testing::Test {
protected:
    // The test works in the scratch folder, so ip.txt is written there. TearDown leaves that
    // folder before work_ is destroyed and deletes it.
    void SetUp() override
    {
        before_ = QDir::currentPath();
        QDir::setCurrent(work_.path());
    }
    void TearDown() override
    {
        servers::setLister(std::move(previous_));
        QDir::setCurrent(before_);
    }
    void announce(const QStringList& names)
    {
        // The names are captured by value, because the lister is called after announce has
        // returned.
        previous_ = servers::setLister([names] { return names; });
    }
    QByteArray ipFile() const
    {
        QFile f(os::workFile("ip.txt"));
        // The marker keeps an absent file apart from an empty one in the comparisons.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    ScriptedMessages messages;
    QTemporaryDir work_;

private:
    QString before_;
    servers::Lister previous_;
};

TEST_F(AddressTest, SetaddrWritesTheTypedTextAsTheOnlyLineAndRefusesAnEmptyBox)
{
    os::writeLines(os::workFile("ip.txt"), {"old"});
    TsetaddrForm w;
    w.show();
    // The box starts with a dot, although the file holds "old".
    EXPECT_EQ(w.ipEdit->text(), ".");
    struct Case {
        QString typed;
        QString shown;
        QByteArray file;
    };
    // The cases share one window and one file, so their order counts: the empty box comes first,
    // while the file still holds "old". Two spaces are not empty and are written as they stand.
    const std::vector<Case> cases{
        {"", "ip地址不能为空", "old\r\n"},
        {"  ", "ip地址修改完毕", "  \r\n"},
        {"192.168.1.9:5433", "ip地址修改完毕", "192.168.1.9:5433\r\n"},
        {"服务器", "ip地址修改完毕", QByteArray("\xb7\xfe\xce\xf1\xc6\xf7\r\n")},  // GBK
    };
    for (const Case& c : cases) {
        w.ipEdit->setText(c.typed);
        w.setaddr();
        EXPECT_EQ(messages.last(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(ipFile(), c.file) << c.typed.toStdString();
    }
}

TEST_F(AddressTest, SetaddrRefusesTextThatIsNotOneLineAndWritesNothing)
{
    os::writeLines(os::workFile("ip.txt"), {"old"});
    TsetaddrForm w;
    w.show();
    // A line feed inside, a CR LF at the end, a Unicode line separator and a null character are
    // all refused. The length 9 (4 + 1 + 4) is given so that the text does not end at the null.
    for (const QString& typed : {QStringLiteral("srv1\nsrv2"), QStringLiteral("srv1\r\n"), QStringLiteral("srv1\u2028srv2"),
                                 QString::fromUtf16(u"srv1\0srv2", 9)}) {
        messages.clear();
        w.ipEdit->setText(typed);
        w.setaddr();
        EXPECT_EQ(messages.texts(),
                  QStringList{"无法写入文件 " + os::workFile("ip.txt") + "\n内容含有换行符，不能写成一行"})
            << typed.toStdString();
        EXPECT_EQ(ipFile(), "old\r\n") << typed.toStdString();
    }
}

TEST_F(AddressTest, ADiskFullMidwayKeepsTheOlderAddressFileAndNothingSaysDone)
{
    announce({"db1", "db2"});
    struct Case {
        const char* writer;
        std::function<void()> act;
    };
    // autoaddr takes the two names announced above; setaddr writes the typed text.
    const std::vector<Case> cases{
        {"setaddr",
         [] {
             TsetaddrForm w;
             w.show();
             w.ipEdit->setText("192.168.1.9:5433");
             w.setaddr();
         }},
        {"autoaddr", [] { TautoaddrForm().FormCreate(); }},
    };
    for (const Case& c : cases) {
        // Written anew for each writer and before the limit applies, so both start from the same
        // complete file.
        os::writeLines(os::workFile("ip.txt"), {"old"});
        const auto shown = testing_support::underFileLimit(3, c.act);
        ASSERT_TRUE(shown.has_value()) << c.writer;
        // Exactly one message means that no "done" follows the failure. The size is asserted
        // because first() needs an element.
        ASSERT_EQ(shown->size(), 1) << c.writer;
        EXPECT_TRUE(shown->first().startsWith("无法写入文件 " + os::workFile("ip.txt") + "\n")) << c.writer;
        EXPECT_EQ(ipFile(), "old\r\n") << c.writer;
        // No temporary file may stay beside ip.txt after the failed write.
        EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files), QStringList{"ip.txt"}) << c.writer;
    }
}

TEST_F(AddressTest, AutoaddrWritesTheServersSeenThenAnEmptyLineAndAlwaysSaysItIsDone)
{
    // "(local)" is written as this machine's name, so the expected bytes are worked out at run
    // time.
    const QByteArray host = servers::hostName().toLocal8Bit();
    struct Case {
        QStringList announced;
        QByteArray file;
    };
    // Of "db1", "", "x/y" and "db2:5433", the empty name and the one with a slash are dropped and
    // the port is kept. With nothing announced, the file is just the closing empty line.
    const std::vector<Case> cases{
        {{"(local)"}, host + "\r\n\r\n"},
        {{"db1", "", "x/y", "db2:5433"}, "db1\r\ndb2:5433\r\n\r\n"},
        {{}, "\r\n"},
    };
    for (const Case& c : cases) {
        messages.clear();
        announce(c.announced);
        TautoaddrForm form;
        form.FormCreate();
        EXPECT_EQ(ipFile(), c.file) << c.announced.join(',').toStdString();
        EXPECT_EQ(messages.texts(), QStringList{"软件安装完毕"});
    }
}

TEST_F(AddressTest, TheSecondListKeepsEveryNameAsListed)
{
    // Listed as is, "(local)" and "x/y" stay unchanged. The empty name between them is still left
    // out; the empty entry read back last is the closing line.
    ASSERT_TRUE(servers::writeList(os::workFile("ip1.txt"), {"(local)", "", "x/y"}, servers::Listing::AsListed));
    EXPECT_EQ(os::readLines(os::workFile("ip1.txt")), (QStringList{"(local)", "x/y", ""}));
}

}  // namespace
