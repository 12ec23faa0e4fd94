// Files the program writes: whole or not at all, and one-line files of one
// line.
#include "platform/os/files.h"
#include "platform/os/gbk.h"
#include "platform/ui/messages.h"
#include "support/filelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::underFileLimit;

// A file that cannot be opened reads as "<missing>", so one comparison tells an absent file from
// an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The mask 07777 drops the file type bits, so the result compares directly with a mode such as
// 0600. A failed stat gives 0.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Each test gets its own temporary folder, removed with the fixture. Hidden files are listed too,
// so a leftover side file shows even under a dot name.
class WholeFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // Removing the file first lets a read-only one be replaced. The mode is set after closing, so
    // the umask does not alter it and even a 0444 file can be filled.
    void put(const QString& file, const QByteArray& bytes, mode_t mode = 0644)
    {
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ::chmod(QFile::encodeName(file).constData(), mode);
    }
    QTemporaryDir dir;
};

// Each limit is tried with and without an older file. The write runs in a child process, and this
// process then inspects the folder it left behind.
TEST_F(WholeFiles, ADiskFullAtAnyByteKeepsTheOlderFileAndReportsTheFailure)
{
    const QString file = path("out.csv");
    QStringList lines{QStringLiteral("商品代码,商品名称,数量")};
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("A%1,螺丝,%2").arg(i, 3, 10, QLatin1Char('0')).arg(i * 7);
    QByteArray whole;
    for (const QString& l : lines)
        whole += os::toGbk(l) + "\r\n";
    const QByteArray older(134, 'o');
    struct Case {
        long long limit;
        bool written;
    };
    // The GBK text is 307 bytes: 24 for the heading line and 13 to 15 for each row. A limit of 48
    // stops just before the line end of the second row, and size - 1 loses only the last byte.
    const Case cases[] = {{0, false}, {1, false}, {48, false}, {whole.size() - 1, false}, {whole.size(), true}, {-1, true}};
    for (const Case& c : cases) {
        for (const bool existed : {true, false}) {
            QFile::remove(file);
            if (existed)
                put(file, older, 0600);
            // The child tells its outcome as a message: empty when written.
            const auto shown = underFileLimit(c.limit, [&] { ui::inform(os::writeLines(file, lines).why); });
            ASSERT_TRUE(shown.has_value()) << c.limit;
            ASSERT_EQ(shown->size(), 1) << c.limit;
            EXPECT_EQ(shown->first().isEmpty(), c.written) << c.limit << " " << shown->first().toStdString();
            const QByteArray expected = c.written ? whole : existed ? older : QByteArray("<missing>");
            EXPECT_EQ(bytesOf(file), expected) << "limit " << c.limit << (existed ? ", older file" : ", no file");
            EXPECT_EQ(folder(), existed || c.written ? QStringList{"out.csv"} : QStringList{})
                << "no side file is left, limit " << c.limit;
            if (existed) {
                EXPECT_EQ(modeOf(file), mode_t(0600)) << "the file keeps its owner-only mode, limit " << c.limit;
            }
        }
    }
}

TEST_F(WholeFiles, ANewFileTakesItsModeAndAReadOnlyFileStaysAsItIs)
{
    // The umask belongs to the whole process, so it is pinned for these checks and put back after
    // them: 0666 less 022 gives 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(os::writeLines(path("shared.txt"), {"a"}));
    EXPECT_EQ(modeOf(path("shared.txt")), mode_t(0644));
    ASSERT_TRUE(os::writeLines(path("storeman.ini"), {"[database]"}, os::NewFile::OwnerOnly));
    EXPECT_EQ(modeOf(path("storeman.ini")), mode_t(0600));
    ::umask(mask);

    EXPECT_FALSE(os::writeLines(path("no-such-folder/x.txt"), {"new"}));
    // A rename needs rights on the folder only, so the mode 0444 would not stop a file from being
    // replaced that way. The refusal has to come from writeLines.
    put(path("kept.txt"), "old\r\n", 0444);
    if (::access(QFile::encodeName(path("kept.txt")).constData(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that write any file";
    EXPECT_FALSE(os::writeLines(path("kept.txt"), {"new"}));
    EXPECT_EQ(bytesOf(path("kept.txt")), "old\r\n");
    EXPECT_EQ(folder(), (QStringList{"kept.txt", "shared.txt", "storeman.ini"}));
}

// A rename onto the link's own path would leave a plain file where the link was.
TEST_F(WholeFiles, ALinkedFileIsReplacedThroughItsLink)
{
    put(path("real.txt"), "old\r\n");
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    ASSERT_TRUE(os::writeLines(path("link.txt"), {"new"}));
    EXPECT_EQ(bytesOf(path("real.txt")), "new\r\n");
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
}

TEST_F(WholeFiles, AOneLineFileRefusesTextThatIsNotOneLine)
{
    const QString file = path("ip.txt");
    struct Case {
        QString text;
        bool written;
    };
    // Vertical tab, form feed, U+0085, U+2028, U+2029 and NUL are refused like CR and LF.
    // fromUtf16 is given the length 3, as it would otherwise stop at the NUL. A null string is
    // accepted and gives a bare CR LF.
    const Case cases[] = {
        {QStringLiteral("srv1\nsrv2"), false},
        {QStringLiteral("srv1\r"), false},
        {QStringLiteral("srv1\r\nsrv2"), false},
        {QStringLiteral("a\vb"), false},
        {QStringLiteral("a\fb"), false},
        {QStringLiteral("a\u0085b"), false},
        {QStringLiteral("a\u2028b"), false},
        {QStringLiteral("a\u2029b"), false},
        {QString::fromUtf16(u"a\0b", 3), false},
        {QStringLiteral("  "), true},
        {QStringLiteral("服务器:5433"), true},
        {QString(), true},
    };
    for (const Case& c : cases) {
        put(file, "older\r\n");
        const os::Written w = os::writeLine(file, c.text);
        EXPECT_EQ(bool(w), c.written) << c.text.toStdString();
        EXPECT_EQ(bytesOf(file), c.written ? os::toGbk(c.text) + "\r\n" : QByteArray("older\r\n")) << c.text.toStdString();
        EXPECT_EQ(w.why.isEmpty(), c.written);
    }
}

}  // namespace
