#include "platform/os/desktop.h"
#include "platform/os/inputmethod.h"
#include "platform/os/instance.h"

#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Program Run Once Test");

// A second copy of the program: takes the guard in a child process, says so
// through a pipe, then waits to be killed.
pid_t startHolder(const QString& folder)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The child never leaves the loop below, so this guard's destructor does not run and the
        // hold ends only with the process.
        os::SingleInstance guard(kKey, folder);
        const char answer = guard.alreadyRunning() ? 'n' : 'y';
        if (write(fds[1], &answer, 1) != 1)
            _exit(2);
        for (;;)
            pause();
    }
    // With the parent's own write end closed, a child that dies early makes read return 0 instead
    // of blocking for ever, and the caller gets -1.
    close(fds[1]);
    char answer = 0;
    const bool ok = pid > 0 && read(fds[0], &answer, 1) == 1 && answer == 'y';
    close(fds[0]);
    return ok ? pid : -1;
}

TEST(SingleInstance, RefusesASecondCopyUntilTheFirstEndsEvenByACrash)
{
    QTemporaryDir dir;
    const pid_t holder = startHolder(dir.path());
    ASSERT_GT(holder, 0);
    {
        os::SingleInstance second(kKey, dir.path());
        EXPECT_TRUE(second.alreadyRunning());
        EXPECT_TRUE(second.lockFile().startsWith(dir.path()));
    }
    // Killed without any chance to clean up.
    kill(holder, SIGKILL);
    int status = 0;
    // Waiting until the child is really gone keeps the next guard from racing with its death.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);

    // Held by pointer so that reset() can release it midway. Until then a second guard is refused
    // even inside the same process.
    auto first = std::make_unique<os::SingleInstance>(kKey, dir.path());
    EXPECT_FALSE(first->alreadyRunning());
    EXPECT_TRUE(os::SingleInstance(kKey, dir.path()).alreadyRunning());
    // Another program's name is not this one.
    EXPECT_FALSE(os::SingleInstance(QStringLiteral("Another Program"), dir.path()).alreadyRunning());
    first.reset();
    EXPECT_FALSE(os::SingleInstance(kKey, dir.path()).alreadyRunning());
}

TEST(Desktop, TrayIconOnlyWhereTheDesktopHasANotificationArea)
{
    QObject owner;
    QSystemTrayIcon* tray = os::addTrayIcon(QIcon(), QStringLiteral("ZarvelERP专业版"), &owner);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->toolTip(), QStringLiteral("ZarvelERP专业版"));
        EXPECT_EQ(tray->parent(), &owner);
    } else {
        EXPECT_EQ(tray, nullptr);
    }
}

TEST(Desktop, AddressesGoToTheDesktopHandler)
{
    QList<QUrl> opened;
    // The handler refers to the local list, so the previous opener has to be back in place before
    // the test returns.
    os::UrlOpener previous = os::setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    struct Case {
        const char* address;
        const char* url;
    };
    for (const Case& c : {Case{"www.example.cn", "http://www.example.cn"},
                          Case{"https://example.cn/a?b=1", "https://example.cn/a?b=1"},
                          Case{" sales@example.cn ", "mailto:sales@example.cn"},
                          Case{"mailto:sales@example.cn", "mailto:sales@example.cn"}}) {
        opened.clear();
        EXPECT_TRUE(os::openAddress(QString::fromUtf8(c.address)));
        ASSERT_EQ(opened.size(), 1) << c.address;
        EXPECT_EQ(opened[0].toString(), QString::fromUtf8(c.url));
    }
    opened.clear();
    EXPECT_FALSE(os::openAddress(QString()));
    EXPECT_TRUE(opened.isEmpty());
    os::setUrlOpener(std::move(previous));
}

TEST(InputMethods, OfferWhatThePlatformReports)
{
    const QStringList methods = os::inputMethods();
    ASSERT_FALSE(methods.isEmpty());
    EXPECT_FALSE(methods.first().isEmpty());
    QStringList unique = methods;
    // removeDuplicates returns how many entries it took out, so 0 means the names were distinct.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    EXPECT_TRUE(os::activateInputMethod(methods.first()));
    EXPECT_FALSE(os::activateInputMethod(QStringLiteral("五笔型输入法")));
    EXPECT_FALSE(os::activateInputMethod(QString()));
}

}  // namespace
