// renew1: a newer program file replaces the one of the program folder; a
// wrong choice or a failed copy leaves everything as it was.
#include "support/fixture.h"

#include "companions/renew1/renew1.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>

namespace {

using testing_support::ScriptedMessages;
using testing_support::ScriptedModals;

// Sets up a program folder, made the current one, and a second folder for the new file. Tests put
// a file in the second, call update() and compare what the program folder holds afterwards.
class Renew1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        before_ = QDir::currentPath();
        program_ = QDir(folder_.path()).filePath("程序");
        elsewhere_ = QDir(folder_.path()).filePath("新版");
        QDir().mkpath(program_);
        QDir().mkpath(elsewhere_);
        QDir::setCurrent(program_);
        write(inProgram("storeman"), "old");
        // The owner's execute right is set here so that a test can see whether it survives the
        // replacement.
        QFile::setPermissions(inProgram("storeman"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Leaves the program folder before folder_ is destroyed and deletes it.
    void TearDown() override { QDir::setCurrent(before_); }
    QString inProgram(const QString& name) const { return QDir(program_).filePath(name); }
    QString inElsewhere(const QString& name) const { return QDir(elsewhere_).filePath(name); }
    // The assertion ends this helper alone, not the test that called it, and it requires a
    // function returning void. The file is closed, and its text flushed, when f goes out of scope.
    static void write(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Opens the window (its step runs) choosing `file`, or cancelling when empty.
    void update(const QString& file)
    {
        // The reply to the file dialog is queued before show, because the dialog runs inside that
        // call.
        if (!file.isEmpty())
            modals.then<QFileDialog>([file](QFileDialog& d) {
                QDir::setCurrent(QFileInfo(file).absolutePath());  // as a dialog that browsed away
                d.selectFile(file);
                // accept is protected in QFileDialog but public in QDialog; as it is virtual, the
                // file dialog's own version still runs.
                static_cast<QDialog&>(d).accept();
            });
        Trenew1Form w;
        w.show();
        // Read while the window exists, since w is gone when update() returns.
        labelShown = w.Label1->isVisible();
    }

    ScriptedMessages messages;
    ScriptedModals modals;
    bool labelShown = false;
    const QString ask = "确定要更新吗?如果要更新,请先关闭主程序";
    const QString choose = "请选择更新文件(解压后的exe文件)";

private:
    QTemporaryDir folder_;
    QString before_;
    QString program_;
    QString elsewhere_;
};

TEST_F(Renew1Test, AFileOfTheSameNameReplacesTheProgramsAndKeepsItRunnable)
{
    write(inElsewhere("storeman"), "new");
    update(inElsewhere("storeman"));
    // No answer is queued for the question, and the update goes ahead: an unscripted box counts as
    // yes.
    EXPECT_EQ(messages.texts(), (QStringList{ask, choose, "软件更新完毕"}));
    EXPECT_TRUE(labelShown) << "the reminder of the data check";
    EXPECT_EQ(read(inProgram("storeman")), "new");
    // The new file was written without setting an execute right, so the right found here comes
    // from the program it replaced.
    EXPECT_TRUE(QFile::permissions(inProgram("storeman")) & QFile::ExeOwner);
    // The dialog had moved the current folder away, and the window has to move it back. The
    // canonical path is compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir::currentPath(), QDir(inProgram("")).canonicalPath());
}

TEST_F(Renew1Test, AWrongChoiceOrACancelChangesNothing)
{
    write(inElsewhere("other"), "x");
    struct Case {
        const char* what;
        bool confirmed;
        QString file;
        QStringList shown;
    };
    // A file is refused when the program folder has none of its name, and also when it is the
    // program's own file. Cancelling the dialog ends without a further message, and refusing the
    // question ends before the notice to choose.
    const std::vector<Case> cases{
        {"no such program", true, inElsewhere("other"), {ask, choose, "更新文件选择错误，请重新选择"}},
        {"the program itself", true, inProgram("storeman"), {ask, choose, "更新文件选择错误，请重新选择"}},
        {"dialog cancelled", true, "", {ask, choose}},
        {"question cancelled", false, "", {ask}},
    };
    for (const Case& c : cases) {
        // Cleared first, so that texts() holds this case's messages alone.
        messages.clear();
        messages.answer(c.confirmed);
        update(c.file);
        EXPECT_EQ(messages.texts(), c.shown) << c.what;
        EXPECT_EQ(read(inProgram("storeman")), "old") << c.what;
        // The refused file must not have been copied in under its own name either.
        EXPECT_FALSE(QFile::exists(inProgram("other"))) << c.what;
        EXPECT_EQ(QDir::currentPath(), QDir(inProgram("")).canonicalPath()) << c.what;
    }
}

TEST_F(Renew1Test, ACopyThatCannotBeMadeKeepsTheOldFile)
{
    // A source that cannot be copied (a folder stands for an unreadable file).
    QDir().mkpath(inElsewhere("folder/storeman"));
    EXPECT_FALSE(Trenew1Form::replaceFile(inElsewhere("folder/storeman"), inProgram("storeman")));
    EXPECT_EQ(read(inProgram("storeman")), "old");
    // The program folder holds the program alone, so a leftover copy under any name would show.
    EXPECT_EQ(QDir(inProgram("")).entryList(QDir::Files), QStringList{"storeman"}) << "no partial copy left";

    // Through the window: the new file cannot be read.
    write(inElsewhere("storeman"), "new");
    QFile::setPermissions(inElsewhere("storeman"), QFile::Permissions());
    // An administrator account may read the file despite the removed permissions. The failure
    // could not be produced then, so the rest is skipped.
    if (QFile(inElsewhere("storeman")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    update(inElsewhere("storeman"));
    // The beginning is compared, up to the program's path; text after it is left open.
    EXPECT_TRUE(messages.last().startsWith("软件更新失败，原来的文件没有改变\n" + inProgram("storeman")));
    EXPECT_EQ(read(inProgram("storeman")), "old");
    EXPECT_EQ(QDir(inProgram("")).entryList(QDir::Files), QStringList{"storeman"}) << "no partial copy left";
}

TEST_F(Renew1Test, ReplacingAFileInAFolderThatCannotBeWrittenKeepsIt)
{
    write(inElsewhere("storeman"), "new");
    // Replacing into a folder that does not exist stands for one that cannot be written.
    EXPECT_FALSE(Trenew1Form::replaceFile(inElsewhere("storeman"), inProgram("gone/storeman")));
    // The same source succeeds with a folder that exists, which shows that the refusal above came
    // from the target and not from the source.
    EXPECT_TRUE(Trenew1Form::replaceFile(inElsewhere("storeman"), inProgram("storeman")));
    EXPECT_EQ(read(inProgram("storeman")), "new");
}

}  // namespace
