// What a save stores of a document's money, over every kind whose lines
// carry amounts: each stored line's amount follows its stored quantity,
// price and rates, and the stored total (and a sale's receipt row) is the sum
// of exactly the lines stored.
#include "sales_fixture.h"

#include "documents/save.h"
#include "purchasing/buy1kind.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togfkind.h"
#include "sales/saleskinds.h"
#include "sales/show_ls.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shell/grobals.h"

namespace sales_tests {
namespace {

class StoredAmountsTest : public SalesTest {
protected:
    // A line of the work table; columns its template lacks are left out.
    void putLine(const QString& table, const QVariantMap& values)
    {
        QStringList columns;
        QVariantList row;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (conn().hasColumn(table, it.key())) {
                columns << it.key();
                row << it.value();
            }
        insert(table, columns, row);
    }
    QStringList texts(const QString& sql, const QString& number)
    {
        db::Query q(sql, {number}, &conn());
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
};

// Each kind, the line column holding a line's amount and the header column
// holding the document total (none where the window's box gives it).
const struct {
    const char* name;
    const documents::Kind& (*kind)();
    const char* amount;
    const char* total;
    bool receipt;  // a show_sk row of the whole total
} kKinds[] = {
    {"stock-in", &purchasing::inKind, "all_money", "all_money", false},
    {"order-based stock-in", &purchasing::inGyKind, "all_money", "all_money", false},
    {"purchase order", &purchasing::buy1Kind, "all_money", "all_money", false},
    {"return to supplier", &purchasing::togfKind, "wz_money", "all_money", false},
    {"sale", &sales::showKind, "all_money", "wz_money", false},
    {"cash sale", &sales::showXkKind, "all_money", "wz_money", true},
    {"sales order", &sales::reshowKind, "all_money", "wz_money", false},
    {"customer return", &sales::toxfKind, "wz_money", "all_money", false},
    {"retail counter", &sales::showLsKind, "wz_money", "wz_money", true},
    {"weighed sale", &sales::showTieKind, "all_money", nullptr, false},
};

// A line of 5 x 10, a line whose article code was emptied after its amounts
// were computed, an imported line of quantity 0 with an amount: only the
// first is stored, and its 50 is the total, the receipt included.
TEST_F(StoredAmountsTest, TheStoredTotalIsTheSumOfTheStoredLines)
{
    setStock("A1", 100);
    int n = 0;
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.name);
        const documents::Kind& k = c.kind();
        documents::Document doc;
        ASSERT_TRUE(grobalsForm->tonewtable(k.templateTable, doc.workTable));
        const auto line = [](const QVariant& code, double num, double price, double amount) {
            return QVariantMap{{"wz_code", code},   {"wz_name", "可乐"}, {"wz_num", num},      {"jz_num", num},
                               {"kz_num", 0},       {"wz_price", price}, {"rate", 100},        {"tax_rate", 0},
                               {"wz_money", amount}, {"tax_money", 0},   {"all_money", amount}};
        };
        putLine(doc.workTable, line("A1", 5, 10, 50));
        putLine(doc.workTable, line("", 1, 5.26, 5.26));
        putLine(doc.workTable, line("A3", 0, 1, 500));
        doc.number = QStringLiteral("TT-%1%2").arg(today).arg(++n, 4, 10, QLatin1Char('0'));
        doc.date = doc.inputDate = QDate::currentDate();
        doc.partnerName = QStringLiteral("华联超市");
        doc.controls = {{"store", "一号仓"}, {"department", "销售部"}, {"name1", "张三"}, {"sfk", "现金"}};
        double total = 0;
        ASSERT_TRUE(documents::store(conn(), k, doc, &total));
        EXPECT_DOUBLE_EQ(total, 50);
        EXPECT_EQ(texts(QStringLiteral("select wz_code from %1 where code=?").arg(k.lineTable), doc.number),
                  QStringList{"A1"});
        EXPECT_EQ(texts(QStringLiteral("select %1 from %2 where code=?").arg(QLatin1String(c.amount), k.lineTable),
                        doc.number),
                  QStringList{"50"});
        if (c.total) {
            EXPECT_EQ(texts(QStringLiteral("select %1 from %2 where code=?").arg(QLatin1String(c.total), k.headerTable),
                            doc.number),
                      QStringList{"50"});
        }
        const QStringList receipt = c.receipt ? QStringList{"50"} : QStringList();
        EXPECT_EQ(texts("select all_money from show_sk where show_code=?", doc.number), receipt);
        EXPECT_EQ(texts("select sk_money from show_sk where show_code=?", doc.number), receipt);
    }
}

// A quantity typed into the grid over a line whose amount was computed: the
// stored line and the total follow it, in the sales windows whose grid takes
// a quantity (the counter below).
TEST_F(StoredAmountsTest, AQuantityTypedIntoTheGridIsStoredWithItsAmount)
{
    // A1: 2.5 at 90%, and 17% tax where the window takes the article's rate.
    const struct {
        const char* kind;
        Open open;
        const char* lineTable;
        const char* amount;
        const char* headerTable;
        const char* total;
        const char* expected;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, "show_all", "all_money", "show_name", "wz_money", "13.16"},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, "show_all", "all_money", "show_name", "wz_money", "11.25"},
        {"order", &SalesTest::openAs<TreshowForm>, "reshow_all", "all_money", "reshow_name", "wz_money", "13.16"},
        {"return", &SalesTest::openAs<TtoxfForm>, "toxf_all", "wz_money", "toxf_name", "all_money", "11.25"},
    };
    setStock("A1", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const char* t : {c.lineTable, c.headerTable})
            conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        documents::DocumentForm& w = (this->*c.open)();
        fillHeader();
        addLines({{"A1", 1}});
        setLine("A1", "wz_num", 5);
        messages.clear();
        w.okBitBtn->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(column(QStringLiteral("select %1 from %2").arg(QLatin1String(c.amount), QLatin1String(c.lineTable))),
                  QStringList{c.expected});
        EXPECT_EQ(column(QStringLiteral("select %1 from %2").arg(QLatin1String(c.total), QLatin1String(c.headerTable))),
                  QStringList{c.expected});
    }
}

// At the counter: one article scanned, 5 typed into the grid's 数量 cell,
// 存盘: the line, the sale, its receipt and the day's lines all say 62.5.
TEST_F(StoredAmountsTest, AQuantityTypedIntoTheCountersGridIsStoredWithItsAmount)
{
    setStock("A3", 10);
    conn().exec("update department set short='md' where department='销售部'");
    Tshow_lsForm till;
    till.show();
    till.departmentBox->setText("销售部");
    till.departmentBoxChange();
    till.storeBox->setText("一号仓");
    till.xfmcEdit->setText("华联超市");
    till.sfk_lxBox->setText("零售");
    till.sfkBox->setText("现金");
    till.sfk_sourceBox->setText("前台");
    till.txm_codeEdit->setText("A3");
    till.txm_codeEditChange();
    ASSERT_TRUE(till.lines->locate("wz_code", "A3"));
    till.lines->setField("wz_num", 5);
    till.lines->post();
    messages.clear();
    till.okBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_num from show_all"), QStringList{"5"});
    EXPECT_EQ(column("select wz_money from show_all"), QStringList{"62.5"});
    EXPECT_EQ(column("select wz_money from show_name"), QStringList{"62.5"});
    EXPECT_EQ(column("select sk_money from show_sk"), QStringList{"62.5"});
}

}  // namespace
}  // namespace sales_tests
