// The imports under a fuzzing engine (libFuzzer): the first byte picks the
// import, the rest is the file. A crash, a hang (the engine's timeout), a
// file that ends without a message or a changed stored row stops the run.
// Built by scripts/prove with clang; not part of the suite.
//
// STOREMAN_FUZZ_PLANTED_HANG set makes every input an import that never
// ends (the same file imported over and over), for scripts/prove to show
// that its fuzzing step still fails on a hang.
#include "common/imports.h"
#include "common/proof.h"

#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"
#include "platform/os/files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Everything a process writes outside its working folder goes to folders
// of its own: the file dialogs store Qt's settings under the home folder
// when they close, and processes sharing that file wait on its lock.
void ownHome(const QString& root)
{
    const auto own = [&root](const char* variable, const QString& name) {
        const QString dir = QDir(root).filePath(name);
        QDir().mkpath(dir);
        qputenv(variable, QFile::encodeName(dir));
    };
    own("HOME", QStringLiteral("home"));
    own("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    own("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    own("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    own("TMPDIR", QStringLiteral("tmp"));
}

struct Environment {
    QTemporaryDir process;
    QString work;
    Tdm1* dm = nullptr;
    TgrobalsForm* helpers = nullptr;
    proof::StoredRows before;
    long runs = 0;
};
Environment* env = nullptr;

[[noreturn]] void fail(const proof::Import& import, const char* why)
{
    std::fprintf(stderr, "import fault: %s (%s)\n", why, qPrintable(import.key));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the engine ends the process with exit(), after which
    // no widget may outlive its application.
    env = new Environment;
    // Before the application, which reads the folders once.
    ownHome(env->process.path());
    env->work = QDir(env->process.path()).filePath(QStringLiteral("work"));
    QDir().mkpath(env->work);
    new QApplication(*argc, *argv);
    QDir::setCurrent(env->work);
    os::writeLines(QDir(env->work).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")});
    schema::installCatalogInitializer();
    env->dm = new Tdm1;
    dm1 = env->dm;
    dm1->ADOConnection1->connect();
    env->helpers = new TgrobalsForm;
    grobalsForm = env->helpers;
    proof::seedMasterData(*dm1->ADOConnection1);
    proof::registerAllWindows();
    session::setOperatorName(session::kSuperUser);
    env->before = proof::storedRows(*dm1->ADOConnection1);
    // Finding the imports opens every window: done here, not in the first
    // input, whose time limit it would use up on a busy machine.
    proof::imports();
    // The seed files, written where scripts/prove asks for them.
    const QByteArray seeds = qgetenv("STOREMAN_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(seeds));
        int i = 0;
        for (size_t k = 0; k < proof::imports().size(); ++k) {
            for (const QByteArray& s : proof::seedFiles(proof::imports()[k], true)) {
                if (s.size() > 1024 * 1024)
                    continue;  // the engine's inputs stay small; the suite feeds the long line
                QFile f(QDir(QString::fromLocal8Bit(seeds)).filePath(QStringLiteral("seed%1").arg(++i)));
                if (f.open(QIODevice::WriteOnly))
                    f.write(QByteArray(1, char(k)) + s);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const proof::Import& import = proof::imports()[data[0] % proof::imports().size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString file = QDir(env->work).filePath(QStringLiteral("fuzz.csv"));
    static const bool hang = qEnvironmentVariableIsSet("STOREMAN_FUZZ_PLANTED_HANG");
    while (hang)
        proof::runImport(import, bytes, file);
    const proof::ImportRun run = proof::runImport(import, bytes, file);
    if (!run.opened || !run.fileChosen)
        fail(import, "the import did not reach its file");
    if (!proof::endedWithItsMessage(import, bytes, run))
        fail(import, "the file ended without a message");
    if (++env->runs % 200 == 0 && !proof::changedStoredRows(*dm1->ADOConnection1, env->before).isEmpty())
        fail(import, "stored rows changed");
    return 0;
}
