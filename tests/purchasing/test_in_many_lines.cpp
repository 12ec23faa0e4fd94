// A stock-in document of many lines: each step of its window sends the
// engine about as many statements for ten times the lines, so that its
// time on a shared server follows the work, not the round trips.
#include "in_fixture.h"

#include "platform/db/statements.h"
#include "platform/os/files.h"
#include "support/reports.h"

#include <array>

namespace purchasing_tests {
namespace {

class InManyLinesTest : public InTest {
protected:
    // The next file dialog chooses this file.
    void choose(const QString& file) { testing_support::saveAs(modals, file); }

    // An exchange file of n lines over n articles of the master.
    QString fileOf(int n)
    {
        QStringList text{"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注"};
        db::Transaction tx(conn());
        for (int i = 0; i < n; ++i) {
            const QString code = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
            if (!conn().scalar("select 1 from wzdm where code=?", {code}).isValid())
                insert("wzdm", {"code", "name", "shape", "units"}, {code, "件" + code, "S", "个"});
            // Amounts the window must compute again: 3 x 0.35 at 17%.
            text << code + ",,,,0.35,3,0,17,0,0,第" + QString::number(i);
        }
        tx.commit();
        const QString file = path(QStringLiteral("lines%1.csv").arg(n));
        os::writeLines(file, text);
        return file;
    }

    // Statements of 导入数据, 存盘, 查找单号, the A4 preview and 删除本单 of
    // a document of n lines.
    std::array<qint64, 5> stepsFor(int n, const QString& number)
    {
        const QString file = fileOf(n);
        std::array<qint64, 5> sent{};
        int step = 0;
        const auto counted = [&](const std::function<void()>& f) {
            const qint64 before = db::statementsRun();
            f();
            sent[size_t(step++)] = db::statementsRun() - before;
        };
        w->appendBitBtn->click();
        fillHeader();
        w->CodeEdit->setText(number);
        messages.answer(true);
        choose(file);
        counted([&] { w->in_dataBitBtnClick(); });
        EXPECT_EQ(articleLines().size(), n);
        counted([&] { w->okBitBtn->click(); });
        EXPECT_EQ(count("select count(*) from in_all where code=?", {number}), n);
        EXPECT_EQ(count("select count(*) from in_all where code=? and abs(all_money-1.23)<0.001", {number}), n);
        w->CodeEdit->setText(number);
        counted([&] { w->findBitBtnClick(); });
        EXPECT_EQ(articleLines().size(), n);
        modals.then([](QDialog&) {});
        counted([&] { w->print(w->kind().prints.first()); });
        messages.answer(true);
        counted([&] { w->deleteBitBtn1Click(); });
        EXPECT_EQ(count("select count(*) from in_all where code=?", {number}), 0);
        return sent;
    }
};

TEST_F(InManyLinesTest, TenTimesTheLinesCostNoMoreStatementsInAnyStep)
{
    open();
    const std::array<qint64, 5> few = stepsFor(30, "cg-" + today + "0001");
    const std::array<qint64, 5> many = stepsFor(300, "cg-" + today + "0002");
    const char* names[] = {"导入数据", "存盘", "查找单号", "print preview", "删除本单"};
    // A few more for the rows written a few hundred values at a time.
    for (size_t s = 0; s < few.size(); ++s)
        EXPECT_LE(many[s], few[s] + 12) << names[s] << ": " << few[s] << " statements at 30 lines";
}

TEST_F(InManyLinesTest, ImportKeepsTheFirstLineOfAnArticleAndNamesOnlyUnreadLinesOfArticlesNotYetIn)
{
    const QString file = path("repeats.csv");
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注",
                          "A001,,,,0.5,2,,,,,first",
                          "a001,,,,9,9,,,,,same article in lower case",
                          "A002,,,,abc,1,,,,,unread",
                          "A002,,,,1,3,,,,,second",
                          "A002,,,,xyz,1,,,,,unread but on the document",
                          "A003,,,,1,1,,,,,third"});
    open();
    messages.answer(true);
    choose(file);
    w->in_dataBitBtnClick();
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A002", "A003"}));
    EXPECT_EQ(column(QStringLiteral("select remark from %1 order by _rid").arg(w->workTable())),
              (QStringList{"first", "second", "third"}));
    EXPECT_EQ(column(QStringLiteral("select wz_name from %1 order by _rid").arg(w->workTable())),
              (QStringList{"螺丝", "螺母", "垫片"}));
    EXPECT_TRUE(messages.texts().contains("以下数据无法导入,已跳过:\nA002,,,,abc,1,,,,,unread")) << messages.texts().join('|').toStdString();
}

}  // namespace
}  // namespace purchasing_tests
