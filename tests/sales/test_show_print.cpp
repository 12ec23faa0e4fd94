// The sales prints: the menu, padding rows, the tax list's page count and
// the texts read back from the report.
#include "sales_fixture.h"

#include "sales/show.h"
#include "sales/show_xk.h"

namespace sales_tests {
namespace {

class ShowPrintTest : public SalesTest {
protected:
    TshowForm& w() { return static_cast<TshowForm&>(*window); }
    // Lines straight into the work table.
    void lines(int n)
    {
        conn().exec(QStringLiteral("delete from %1").arg(w().workTable()));
        for (int i = 0; i < n; ++i)
            conn().exec(QStringLiteral("insert into %1(wz_code, wz_name, wz_num, wz_price, rate, wz_money) "
                                       "values(?, ?, 1, 2, 100, 2)")
                            .arg(w().workTable()),
                        {QStringLiteral("P%1").arg(i, 2, 10, QChar('0')), QStringLiteral("货%1").arg(i)});
        w().refreshLines();
    }
    // Prints with the menu item; the rows of the work table and the texts
    // of the pages while the preview is open.
    void print(const QString& item)
    {
        modals.chooseMenuItem(item);
        modals.then([this](QDialog&) {
            ASSERT_NE(w().printing(), nullptr);
            pages = w().printing()->pageTexts();
            rows = count(QStringLiteral("select count(*) from %1").arg(w().workTable()));
        });
        w().printBitBtnClick();
    }
    QString text() const
    {
        QStringList all;
        for (const QStringList& p : pages)
            all << p;
        return all.join('|');
    }
    QList<QStringList> pages;
    int rows = 0;
};

TEST_F(ShowPrintTest, PaddedLayoutsRuleTheirPagesToTheEnd)
{
    struct Case {
        const char* item;
        int lines;
        int rows;
    };
    const Case cases[] = {{"打印(22X14)", 11, 20}, {"打印(22x14_1)", 11, 20}, {"打印(22X9)", 11, 12},
                          {"打印(A4)", 11, 11}, {"打印(含税a4)", 11, 26}, {"打印(含税a4)", 27, 52}};
    open<TshowForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.lines));
        w().okBitBtn->setEnabled(false);  // as for a stored document: nothing to save
        lines(c.lines);
        print(QString::fromUtf8(c.item));
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(modals.menus().first(), (QStringList{"打印(A4)", "打印(22X14)", "打印(22X15)", "打印(22X9)",
                                                   "打印(含税a4)", "打印(22x14_1)"}));
    EXPECT_TRUE(text().contains("共2页"));
}

TEST_F(ShowPrintTest, TheA4AndTaxListCarryTheDocumentAndTheCustomer)
{
    open<TshowForm>();
    fillHeader();
    w().DateTimePicker1->setDate(QDate(2024, 1, 5));
    w().CodeEdit->setText("AB-2401050001");
    addLines({{"A1", 3}});
    setStock("A1", 10);
    print("打印(A4)");
    EXPECT_EQ(count("select count(*) from show_name"), 1);  // saved once by the print
    const QString a4 = text();
    for (const char* expected : {"达成商行销售单", "销售单号：AB-2401050001", "销售日期：2024-01-05", "客户单位:华联超市",
                                 "电话传真:8801/8802", "联系人:王五", "可乐", "金额合计：￥7.9元"})
        EXPECT_TRUE(a4.contains(QString::fromUtf8(expected))) << expected;
    // The preview closed: the window opened again on today.
    EXPECT_EQ(w().DateTimePicker1->date(), QDate::currentDate());
    w().DateTimePicker1->setDate(QDate(2024, 1, 5));
    w().okBitBtn->setEnabled(false);
    addLines({{"A1", 3}});
    w().xfmcEdit->setText("华联超市");
    print("打印(含税a4)");
    const QString tax = text();
    for (const char* expected : {"销售货物或者提供应税劳务清单", "购买方名称:华联超市", "销售日期：2024年1月5日", "共1页"})
        EXPECT_TRUE(tax.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(count("select count(*) from show_name"), 1);
}

// Column captions, detail fields and the tax list's sums: each form has its
// own wording and fields, and the sums stand under their columns without a
// caption of their own.
TEST_F(ShowPrintTest, EachFormPrintsItsOwnColumns)
{
    struct Case {
        const char* item;
        QStringList present;
        QStringList absent;
    };
    open<TshowForm>();
    fillHeader();
    auto oneLine = [this] {
        addLines({{"A1", 3}});
        setLine("A1", "wz_type", "M8X20");
        setLine("A1", "remark", "加急");
    };
    oneLine();
    const QString goods = w().wz_MoneyEdit->text();
    const QString tax = w().tax_moneyEdit->text();
    const Case cases[] = {
        {"打印(A4)", {"商品规格", "折扣(%)", "备注", "M8X20", "加急", "页码 1"}, {"规格/型号"}},
        {"打印(22X14)", {"规格/型号", "备注", "M8X20"}, {"商品规格", "加急"}},
        {"打印(22x14_1)", {"规格/型号", "备注", "M8X20"}, {"加急"}},
        {"打印(22X15)", {"规格/型号", "备注", "M8X20", "加急"}, {}},
        {"打印(22X9)", {"单位", "备注", "M8X20"}, {"规格/型号", "加急", "页码"}},
        {"打印(含税a4)", {"合计", goods, tax}, {"金额" + goods, "税额" + tax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        w().okBitBtn->setEnabled(false);  // nothing to save
        print(QString::fromUtf8(c.item));
        QStringList cells;
        for (const QStringList& p : pages)
            cells << p;
        for (const QString& t : c.present)
            EXPECT_TRUE(cells.contains(t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(text().contains(t)) << t.toStdString();
        oneLine();  // the preview closed: the window opened again
    }
}

// The save each print entry runs first, with no outbound-limit row and a
// quantity above the stock: most entries test the stock whatever the limit
// and refuse; the sale's 22X15 runs the save steps alone, whose stock test
// follows the limit, and saves; 22X9 saves nothing. Every one prints.
TEST_F(ShowPrintTest, EachEntrySavesByItsOwnRouteBeforePrinting)
{
    const QStringList refused{"代码A1数量超出库存,不能存盘"};
    const struct {
        bool cash;
        const char* item;
        bool saved;
        QStringList messages;
    } cases[] = {
        {false, "打印(A4)", false, refused},       {false, "打印(22X14)", false, refused},
        {false, "打印(22X15)", true, {}},          {false, "打印(22X9)", false, {}},
        {false, "打印(含税a4)", false, refused},   {false, "打印(22x14_1)", false, refused},
        {true, "打印(A4)", false, refused},        {true, "打印(22X9)", false, refused},
        {true, "打印(22X15)", false, refused},     {true, "打印(英文)", false, refused},
        {true, "打印(含税)", false, refused},      {true, "打印(22X14_1)", false, refused},
    };
    setStock("A1", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cash ? "cash " : "sale ") + c.item);
        conn().exec("delete from show_all");
        conn().exec("delete from show_name");
        conn().exec("delete from show_sk");
        c.cash ? static_cast<documents::DocumentForm&>(open<Tshow_xkForm>()) : open<TshowForm>();
        fillHeader();
        addLines({{"A1", 2}});
        messages.clear();
        pages.clear();
        print(QString::fromUtf8(c.item));
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(count("select count(*) from show_name"), c.saved ? 1 : 0);
        EXPECT_FALSE(pages.isEmpty());
    }
}

}  // namespace
}  // namespace sales_tests
