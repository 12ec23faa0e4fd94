// The weighed-goods sale: settlement weights, the total after other charges
// and surcharge, the stock it adds, and its own checks.
#include "sales_fixture.h"

#include "sales/show_tie.h"

#include <QFileDialog>

namespace sales_tests {
namespace {

class ShowTieTest : public SalesTest {
protected:
    Tshow_tieForm& w() { return static_cast<Tshow_tieForm&>(*window); }
    void header()
    {
        fillHeader();
        w().bj_codeEdit->setText("BJ01");
        w().fh_nameBox->setText("张三");
        w().zxmtBox->setText("一号码头");
    }
    // Prints with the window's print entry; the texts of the preview's pages.
    QString print()
    {
        QString printed;
        modals.then([this, &printed](QDialog&) {
            ASSERT_NE(w().printing(), nullptr);
            for (const QStringList& page : w().printing()->pageTexts())
                printed += page.join('|') + '|';
        });
        messages.clear();
        w().print(w().kind().prints.first());
        return printed;
    }
};

TEST_F(ShowTieTest, SettlementWeightsMakeTheTotalAndTheStock)
{
    open<Tshow_tieForm>();
    header();
    pick({"A1", "A3"});
    w().DBGrid1DblClick();
    setLine("A1", "jz_num", 10.5);
    setLine("A1", "kz_num", 0.5);
    setLine("A1", "wz_price", 3);
    setLine("A1", "tax_rate", 0);
    setLine("A3", "jz_num", 2);
    setLine("A3", "kz_num", 2);  // settlement weight 0: not saved
    w().qt_moneyEdit->setText("5");
    w().qt_add_moneyEdit->setText("2");
    w().qt_moneyEdit->textEdited("5");
    EXPECT_EQ(column(QStringLiteral("select wz_num from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"10"});
    EXPECT_EQ(column(QStringLiteral("select wz_money from %1 where wz_code='A1'").arg(w().workTable())), QStringList{"30"});
    EXPECT_EQ(w().all_moneyEdit->text(), "27");
    EXPECT_EQ(w().all_wz_numEdit->text(), "10");
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select all_money from show_name"), QStringList{"27"});
    EXPECT_EQ(column("select coalesce(type1,'') from show_name"), QStringList{""});
    EXPECT_EQ(column("select wz_code from show_all"), QStringList{"A1"});
    EXPECT_DOUBLE_EQ(stock("A1"), 10);
    // A new empty document with the saved one's header and the next number.
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0002"));
    EXPECT_EQ(w().bj_codeEdit->text(), "BJ01");
    EXPECT_EQ(w().all_moneyEdit->text(), "");
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w().workTable())), 0);
    EXPECT_TRUE(w().okBitBtn->isEnabled());
}

TEST_F(ShowTieTest, TheDepartmentFillsOnlyAnEmptyNumberAndAScanEmptiesTheBox)
{
    open<Tshow_tieForm>();
    w().CodeEdit->setText("T-0001");
    w().departmentBox->setText("销售部");
    emit w().departmentBox->changed();
    EXPECT_EQ(w().CodeEdit->text(), "T-0001");
    w().CodeEdit->clear();
    emit w().departmentBox->changed();
    EXPECT_EQ(w().CodeEdit->text(), QStringLiteral("AB-") + today + QStringLiteral("0001"));
    w().txm_codeEdit->setText("690001");
    w().txm_codeEditChange();
    EXPECT_EQ(w().txm_codeEdit->text(), "");
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_code='A1'").arg(w().workTable())), 1);
}

// The weighed import asks nothing, empties the lines and always ends with
// "数据导入完毕", also after a cancelled file dialog.
TEST_F(ShowTieTest, AnImportAsksNothingAndAlwaysSaysItIsDone)
{
    open<Tshow_tieForm>();
    header();
    pick({"A1"});
    w().DBGrid1DblClick();
    modals.then<QFileDialog>([](QFileDialog& d) { static_cast<QDialog&>(d).reject(); });
    messages.clear();
    w().in_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"数据导入完毕"});
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w().workTable())), 0);
}

// Checks 1 to 10 stop at the first failure, other charges that are no
// number among them; the remark, the surcharge, the number's length and its
// digits are tested whatever the chain gave. No article names are tested.
TEST_F(ShowTieTest, ChecksInTheirOrder)
{
    const struct {
        const char* what;
        std::function<void(Tshow_tieForm&, db::Connection&)> arrange;
        QStringList expected;
    } cases[] = {
        {"an empty surcharge", [](Tshow_tieForm& w, db::Connection&) { w.qt_add_moneyEdit->clear(); },
         {"其它加款空，不能存盘"}},
        {"other charges that are no number and a surcharge that is none",
         [](Tshow_tieForm& w, db::Connection&) {
             w.qt_moneyEdit->setText("x");
             w.qt_add_moneyEdit->setText("y");
         },
         {"其它用款输入错,不能存盘", "其它加款输入错,不能存盘"}},
        {"no dock and other charges that are no number",
         [](Tshow_tieForm& w, db::Connection&) {
             w.zxmtBox->setText(QString());
             w.qt_moneyEdit->setText("x");
         },
         {"装卸码头空，不能存盘"}},
        {"a stored number of any kind, a long remark, no surcharge and a short number",
         [](Tshow_tieForm& w, db::Connection& c) {
             c.exec("insert into show_name(code, type1) values('A-01', '销售')");
             w.CodeEdit->setText("A-01");
             w.ExplainEdit->setText(QString(41, QChar(0x8BF4)));
             w.qt_add_moneyEdit->clear();
         },
         {"此销售单号已经存在，不能存盘", "说明超过80个字符，不能存盘", "其它加款空，不能存盘",
          "销售单号长度必须大于4位", "销售单号最后4位必须为数字"}},
    };
    open<Tshow_tieForm>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        w().appendBitBtnClick();
        header();
        pick({"A1"});
        w().DBGrid1DblClick();
        setLine("A1", "jz_num", 1);
        w().qt_moneyEdit->setText("0");
        w().qt_add_moneyEdit->setText("0");
        w().ExplainEdit->clear();
        messages.clear();
        k.arrange(w(), conn());
        w().okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
    }
    EXPECT_EQ(count("select count(*) from show_all"), 0);
    // A nameless line is no reason to refuse.
    w().appendBitBtnClick();
    header();
    pick({"A1"});
    w().DBGrid1DblClick();
    setLine("A1", "jz_num", 1);
    w().qt_moneyEdit->setText("0");
    w().qt_add_moneyEdit->setText("0");
    w().ExplainEdit->clear();
    conn().exec(QStringLiteral("update %1 set wz_name=''").arg(w().workTable()));
    messages.clear();
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// A print whose save is refused goes ahead with the document as entered:
// the customer code is that of the customer box, an empty charge box
// prints as 0.
TEST_F(ShowTieTest, APrintRefusedItsSaveShowsTheBoxesAsEntered)
{
    conn().exec("insert into show_all(code, wz_code) values('OLD-0001', 'A1')");
    open<Tshow_tieForm>();
    header();
    addLines({{"A1", 1}});
    setLine("A1", "jz_num", 2);
    w().qt_add_moneyEdit->clear();
    const QString printed = print();
    EXPECT_EQ(messages.texts(), QStringList{"其它加款空，不能存盘"});
    EXPECT_EQ(count("select count(*) from show_name"), 0);
    EXPECT_TRUE(printed.contains("客户编码：C01")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("其它加价|￥0元")) << printed.toStdString();
}

// A stored document without charges (a sale of another kind, listed here as
// every document of the day is) shows them as 0.
TEST_F(ShowTieTest, AStoredDocumentWithoutChargesShowsThemAsZero)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    conn().exec("insert into show_name(code, date1, type1, all_money) values('S-0001', ?, '销售', 5)", {day});
    open<Tshow_tieForm>();
    EXPECT_EQ(w().CodeEdit->text(), "S-0001");
    EXPECT_EQ(w().qt_moneyEdit->text(), "0");
    EXPECT_EQ(w().qt_add_moneyEdit->text(), "0");
}

// The print that stores the document shows the total it stored: the lines'
// total less other charges plus the surcharge, in figures and in words.
TEST_F(ShowTieTest, ThePrintThatSavesShowsTheStoredTotal)
{
    const struct {
        double net, price;
        const char *other, *add;
        const char* total;  // stored and printed
        const char* words;
    } cases[] = {
        {10, 3, "1.5", "2.25", "30.75", "叁拾零元柒角伍分"},
        {0, 3, "1.5", "2.25", "0.75", "零元柒角伍分"},
    };
    conn().exec("insert into show_all(code, wz_code) values('OLD-0001', 'A1')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        conn().exec("delete from show_name");
        open<Tshow_tieForm>();
        header();
        addLines({{"A1", 1}});
        setLine("A1", "jz_num", c.net);
        setLine("A1", "kz_num", 0);
        setLine("A1", "wz_price", c.price);
        w().qt_moneyEdit->setText(c.other);
        w().qt_add_moneyEdit->setText(c.add);
        w().qt_moneyEdit->textEdited(c.other);
        EXPECT_EQ(w().all_moneyEdit->text(), c.total);
        const QString printed = print();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(column("select all_money from show_name"), QStringList{c.total});
        EXPECT_TRUE(printed.contains(QStringLiteral("合计人民币(小写)￥%1元").arg(c.total))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("合计人民币(大写)") + c.words)) << printed.toStdString();
    }
}

// The stored total is the number the save computes, never the text of the
// total box, which shows fifteen significant digits.
TEST_F(ShowTieTest, TheStoredTotalIsTheComputedNumber)
{
    const struct {
        double net;
        const char *other, *add;
        double stored;
    } cases[] = {
        {1234567890123.456, "0", "0", 12345678901234.56},
        {1234567890123.456, "1.5", "2.25", 12345678901234.56 - 1.5 + 2.25},
        {10, "1.5", "2.25", 100.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        conn().exec("delete from show_name");
        conn().exec("delete from show_all");
        open<Tshow_tieForm>();
        header();
        addLines({{"A1", 1}});
        setLine("A1", "jz_num", c.net);
        setLine("A1", "kz_num", 0);
        setLine("A1", "wz_price", 10);
        w().qt_moneyEdit->setText(c.other);
        w().qt_add_moneyEdit->setText(c.add);
        w().qt_moneyEdit->textEdited(c.other);
        messages.clear();
        w().okBitBtn->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        const double lines = conn().scalar("select sum(all_money) from show_all").toDouble();
        const double stored = conn().scalar("select all_money from show_name").toDouble();
        EXPECT_DOUBLE_EQ(stored, lines - QString(c.other).toDouble() + QString(c.add).toDouble());
        EXPECT_NEAR(stored, c.stored, 0.001);
    }
}

}  // namespace
}  // namespace sales_tests
