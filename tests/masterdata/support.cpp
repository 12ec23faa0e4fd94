/*
 * Prepares a catalog test for the master-data windows: SetUp logs in the super user and registers
 * the windows once the base fixture is ready, and TearDown clears the operator before the base is
 * torn down. The helpers supply files, rights rows and a queued answer to a file dialog.
 */
#include "support.h"

#include "masterdata/register.h"
#include "platform/os/gbk.h"
#include "shell/session.h"

#include <QFile>
#include <QFileDialog>

namespace masterdata_testing {

void MasterDataTest::SetUp()
{
    CatalogTest::SetUp();
    session::setOperatorName(session::kSuperUser);
    masterdata::registerWindows();
}

void MasterDataTest::TearDown()
{
    session::setOperatorName(QString());
    CatalogTest::TearDown();
}

void MasterDataTest::chooseFile(const QString& name)
{
    const QString file = path(name);
    // Queued, so it has to be called before the click that opens the dialog.
    modals.then<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        // QFileDialog::accept is protected, the one in QDialog is public; the call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
}

void MasterDataTest::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray MasterDataTest::readFile(const QString& name)
{
    QFile f(path(name));
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MasterDataTest::logInWith(const QString& op, const QList<std::pair<QString, QString>>& rights)
{
    for (const auto& [key, level] : rights)
        insert(QStringLiteral("empowers"), {QStringLiteral("name"), QStringLiteral("menu2"), QStringLiteral("empowers")},
               {op, key, level});
    session::setOperatorName(op);
}

QByteArray gbk(const QString& text) { return os::toGbk(text); }

}  // namespace masterdata_testing
