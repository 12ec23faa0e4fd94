// The loan window: 借出 lowers the stock without a check, 借入 raises it,
// numbers are unique over both kinds.
#include "warehouse_fixture.h"

#include "documents/save.h"
#include "warehouse/loan.h"

#include <QRadioButton>

namespace warehouse_tests {
namespace {

class LoanTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    std::unique_ptr<TloanForm> w;
};

TEST_F(LoanTest, ALoanOutMayTakeTheStockBelowZeroAndALoanInBringsItBack)
{
    setStock("A001", "一号仓", 2);
    w = openForm(loanForm);
    EXPECT_TRUE(w->loan_outButton->isChecked());
    fillHeader(*w);
    enterLines(*w, {{"A001", 5}});
    const QString number = w->CodeEdit->text();
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stock("A001"), -3);
    EXPECT_EQ(column("select type1 from loan_all"), QStringList{"借出"});

    // The same number as the other kind is refused.
    w->loan_inButton->click();
    EXPECT_TRUE(articleLines(*w).isEmpty());  // the day has no 借入 yet
    EXPECT_FALSE(w->okBitBtn->isEnabled());   // the stored loan out left it read-only
    w->appendBitBtnClick();
    fillHeader(*w);
    enterLines(*w, {{"A001", 5}});
    w->CodeEdit->setText(number);
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"此单号已经存在，不能存盘"});
    messages.clear();
    w->CodeEdit->setText(number.left(number.size() - 4) + "0002");
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stock("A001"), 2);

    // Each kind lists only its own documents.
    w->loan_outButton->click();
    w->firstBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), number);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
}

// The existence check or else the first empty box of four; the remark, the
// number's length (5 to 20) and digits and the names always.
TEST_F(LoanTest, TheChecksRunInTheLoansOrder)
{
    const QString number = "CK-" + today + "0001";
    expectRefusals<TloanForm>(loanForm, "loan_name", {
        {"stored number, no warehouse, long remark",
         [&](TloanForm& f) {
             storeNumber("loan_name", number);
             f.storeBox->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"no warehouse nor person, long remark, a nameless line",
         [this](TloanForm& f) {
             f.storeBox->setText("");
             f.name1Box->setText("");
             f.ExplainEdit->setText(longExplain());
             nameless(f);
         },
         {"存储仓库空，不能存盘", "说明超过80个字符，不能存盘", "商品名称不能为空"}},
        {"no number nor person",
         [](TloanForm& f) {
             f.CodeEdit->clear();
             f.name1Box->setText("");
         },
         {"借出单号不能为空", "单号长度必须在5到20位之间", "单号最后4位必须为数字"}},
        {"no department", [](TloanForm& f) { f.departmentBox->setText(""); }, {"经手部门空，不能存盘"}},
    });
}

TEST_F(LoanTest, ANumberOfMoreThanTwentyCharactersIsRefused)
{
    w = openForm(loanForm);
    fillHeader(*w);
    enterLines(*w, {{"A001", 1}});
    const QString tooLong = QStringLiteral("LOAN-12345678-90123-0001");  // 24
    for (const QString& number : {tooLong, tooLong.right(20)}) {
        SCOPED_TRACE(number.toStdString());
        messages.clear();
        w->CodeEdit->setText(number);
        w->okBitBtn->click();
        const bool refused = number.size() > 20;
        EXPECT_EQ(messages.texts(), refused ? QStringList{"单号长度必须在5到20位之间"} : QStringList());
        EXPECT_EQ(count("select count(*) from loan_name"), refused ? 0 : 1);
    }
}

TEST_F(LoanTest, AClosingPreviewLeavesTheLoanInOnScreen)
{
    w = openForm(loanForm);
    w->loan_inButton->click();
    fillHeader(*w);
    enterLines(*w, {{"A001", 5}});
    w->okBitBtn->click();
    const QString shown = w->CodeEdit->text();
    modals.then([](QDialog&) {});  // the preview, closed at once
    const int opened = w->activations();
    w->printBitBtnClick();
    EXPECT_EQ(modals.opened().size(), 1);
    EXPECT_EQ(w->activations(), opened);
    EXPECT_TRUE(w->loan_inButton->isChecked());
    EXPECT_EQ(w->CodeEdit->text(), shown);
    EXPECT_EQ(articleLines(*w), QStringList{"A001"});
}

TEST_F(LoanTest, WithoutTheEntryRightNoPathEnablesEditing)
{
    session::setOperatorName(QStringLiteral("王五"));
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'loan', '查询')");
    w = openForm(loanForm);
    for (const char* step : {"opened", "other kind", "new"}) {
        SCOPED_TRACE(step);
        for (QPushButton* b : {w->okBitBtn, w->addBitBtn, w->writeBitBtn, w->deleteBitBtn, w->deleteBitBtn1})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        // A new document is open to him, read-only as the rest.
        EXPECT_TRUE(w->appendBitBtn->isEnabled());
        if (QByteArray(step) == "opened")
            w->loan_inButton->click();
        else
            w->appendBitBtnClick();
    }
}

}  // namespace
}  // namespace warehouse_tests
