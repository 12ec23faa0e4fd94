// Workstations changing the same stock row at once: every change lands.
#include "support/fixture.h"

#include <QCoreApplication>
#include <QProcess>

using testing_support::CatalogTest;

namespace {

class Concurrency : public CatalogTest {};

TEST_F(Concurrency, FourWorkstationsChangingOneStockRowLoseAndRefuseNothing)
{
    insert("wzdm", {"code", "name"}, {"A1", "螺丝"});
    conn().disconnect();  // the workers hold the catalog now
    const int workers = 4;
    const int each = 150;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/stock_worker");
    std::vector<std::unique_ptr<QProcess>> running;
    // Start the whole group before waiting for one of them; otherwise they would run in turn and
    // not meet at the row.
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(program, {dir(), catalog(), QStringLiteral("A1"), QStringLiteral("一仓"), QString::number(each)});
        running.push_back(std::move(p));
    }
    int refused = 0;
    for (auto& p : running) {
        // The exit code comes before the output, because toInt() turns missing or garbled text
        // into 0, which would pass for no refusals.
        ASSERT_TRUE(p->waitForFinished(-1));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        refused += p->readAllStandardOutput().trimmed().toInt();
    }
    EXPECT_EQ(refused, 0);
    conn().connect();
    EXPECT_EQ(conn().scalar("select num from kc_name_all where code1='A1' and store='一仓'").toInt(), workers * each);
    // Only the article was inserted above, so the workers make the stock row themselves and must
    // end up sharing one.
    EXPECT_EQ(conn().scalar("select count(*) from kc_name_all").toInt(), 1);
}

}  // namespace
