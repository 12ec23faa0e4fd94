// The customer return: its numbers and checks, the stock it gives back,
// the lines of a sale brought in, and its line dialog.
#include "sales_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "sales/toxf.h"
#include "sales/toxf_in.h"

namespace sales_tests {
namespace {

class ToxfTest : public SalesTest {
protected:
    TtoxfForm& w() { return static_cast<TtoxfForm&>(*window); }
};

TEST_F(ToxfTest, SavingAddsTheStockAndRefusesAStoredNumber)
{
    open<TtoxfForm>();
    fillHeader();
    const QString number = QStringLiteral("xfdmAB-") + today + QStringLiteral("0001");
    EXPECT_EQ(w().CodeEdit->text(), number);
    addLines({{"A1", 4}, {"A2", 0}});
    EXPECT_EQ(w().all_moneyEdit->text(), "9");  // 4 x 2.5 at 90
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select all_money from toxf_name"), QStringList{"9"});
    EXPECT_EQ(column("select xfdm from toxf_name"), QStringList{"C01"});
    EXPECT_EQ(count("select count(*) from toxf_all"), 1);
    EXPECT_DOUBLE_EQ(stock("A1"), 4);
    // The day's first number again.
    w().appendBitBtnClick();
    fillHeader();
    addLines({{"A1", 1}});
    messages.clear();
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"此退货退款单号已经存在，不能存盘"});
    EXPECT_DOUBLE_EQ(stock("A1"), 4);
    messages.clear();
    w().CodeEdit->setText("xfdm00X1");
    w().okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"退货退款单号最后4位必须为数字"});
}

// Checks 1 to 6 stop at the first failure (the existing number first); the
// remark, the number's length and its digits are tested whatever the chain
// gave. A return tests no article names.
TEST_F(ToxfTest, ChecksInTheirOrder)
{
    const struct {
        const char* what;
        std::function<void(TtoxfForm&, db::Connection&)> arrange;
        QStringList expected;
    } cases[] = {
        {"a stored number, no department and a long remark",
         [](TtoxfForm& w, db::Connection& c) {
             c.exec("insert into toxf_name(code) values('xfdm2403059999')");
             w.CodeEdit->setText("xfdm2403059999");
             w.departmentBox->setText(QString());
             w.ExplainEdit->setText(QString(41, QChar(0x8BF4)));
         },
         {"此退货退款单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"no person nor warehouse", [](TtoxfForm& w, db::Connection&) {
             w.name1Box->setText(QString());
             w.storeBox->setText(QString());
         },
         {"经手人不能为空"}},
        {"no number: after the customer, before the warehouse",
         [](TtoxfForm& w, db::Connection&) {
             w.CodeEdit->clear();
             w.storeBox->setText(QString());
         },
         {"退货退款单号不能为空", "退货退款单号长度必须大于4位", "退货退款单号最后4位必须为数字"}},
        {"a number ending 00X1", [](TtoxfForm& w, db::Connection&) { w.CodeEdit->setText("xfdm00X1"); },
         {"退货退款单号最后4位必须为数字"}},
    };
    open<TtoxfForm>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        w().appendBitBtnClick();
        fillHeader();
        addLines({{"A1", 1}});
        w().ExplainEdit->clear();
        messages.clear();
        k.arrange(w(), conn());
        w().okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
    }
    EXPECT_EQ(count("select count(*) from toxf_all"), 0);
    // A line whose article has no name is saved.
    w().appendBitBtnClick();
    fillHeader();
    addLines({{"A1", 1}});
    w().ExplainEdit->clear();
    conn().exec(QStringLiteral("update %1 set wz_name=''").arg(w().workTable()));
    messages.clear();
    w().okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from toxf_all"), 1);
}

// Stored rounded; shown again, the line's amount is recomputed unrounded
// while the total still reads the rounded cents.
TEST_F(ToxfTest, AStoredReturnShowsItsAmountsUnrounded)
{
    open<TtoxfForm>();
    fillHeader();
    const QString number = w().CodeEdit->text();
    addLines({{"A2", 3}});
    setLine("A2", "rate", 100);
    w().okBitBtn->click();
    EXPECT_EQ(column("select wz_money from toxf_all"), QStringList{"0.38"});
    w().CodeEdit->setText(number);
    w().findBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select wz_money from %1 where wz_code='A2'").arg(w().workTable())), QStringList{"0.375"});
    EXPECT_EQ(w().all_moneyEdit->text(), "0.38");
}

TEST_F(ToxfTest, ASaleBroughtInKeepsItsAmounts)
{
    conn().exec("insert into show_name(code, xfdm, type1) values('S-0001', 'C01', '销售')");
    conn().exec("insert into show_all(code, wz_code, wz_num, wz_price, rate, wz_money) values('S-0001', 'A3', 3, 1, 100, 2.99)");
    open<TtoxfForm>();
    fillHeader();
    w().show_codeBoxEnter();
    EXPECT_EQ(w().show_codeBox->items(), QStringList{"S-0001"});
    w().show_codeBox->setText("S-0001");
    w().show_codeBoxChange();
    EXPECT_EQ(w().all_moneyEdit->text(), "2.99");
    w().okBitBtn->click();
    EXPECT_EQ(column("select show_code from toxf_name"), QStringList{"S-0001"});
    EXPECT_DOUBLE_EQ(stock("A3"), 3);
}

TEST_F(ToxfTest, TheLineDialogComputesTheAmountWithoutTax)
{
    open<TtoxfForm>();
    Ttoxf_inForm d(w());
    d.QWidget::show();
    d.wz_codeEdit->setText("A1");
    EXPECT_EQ(d.wz_priceEdit->text(), "2.5");
    EXPECT_EQ(d.rateEdit->text(), "90");
    d.wz_numEdit->setText("3");
    d.wz_numEdit->textEdited("3");
    EXPECT_EQ(d.wz_moneyEdit->text(), "6.75");
}

// Enter or Down in the line dialog's empty code box chooses the article
// with the picker; over a code they only move on.
TEST_F(ToxfTest, EnterOrDownInAnEmptyCodeBoxOpensThePicker)
{
    const struct {
        const char* what;
        Qt::Key key;
        const char* typed;
        const char* code;  // in the code box afterwards
        bool picked;
    } cases[] = {
        {"Enter, empty", Qt::Key_Return, "", "A3", true},
        {"Down, empty", Qt::Key_Down, "", "A3", true},
        {"Enter over a code", Qt::Key_Return, "A1", "A1", false},
    };
    open<TtoxfForm>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picks_.clear();
        pick({"A3"});
        Ttoxf_inForm d(w());
        d.QWidget::show();
        d.wz_codeEdit->setText(c.typed);
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(d.wz_codeEdit, &key);
        EXPECT_EQ(d.wz_codeEdit->text(), c.code);
        EXPECT_EQ(picks_.empty(), c.picked);
        if (c.picked) {
            EXPECT_EQ(d.wz_nameEdit->text(), "果汁");
        }
    }
}

}  // namespace
}  // namespace sales_tests
