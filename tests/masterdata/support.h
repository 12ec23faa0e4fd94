#pragma once
// What the master-data tests share: the super user logged in, the windows
// registered, files chosen in the file dialogs.
#include "support/fixture.h"

#include <QByteArray>
#include <QString>

namespace masterdata_testing {

class MasterDataTest : public testing_support::CatalogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next file dialog chooses this file of the working folder.
    void chooseFile(const QString& name);
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name);
    // Logs an operator in holding these rights ("查询" / "录入") on keys.
    void logInWith(const QString& op, const QList<std::pair<QString, QString>>& rights);
};

// GBK bytes of a text.
QByteArray gbk(const QString& text);

}  // namespace masterdata_testing
