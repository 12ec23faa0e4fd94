// Supplier payments: the list of open documents, the amounts, the save
// checks and the save unit, the day's payments and printing.
#include "query_fixture.h"

#include "purchasing/in_fk.h"

#include <QMenu>

namespace query_tests {
namespace {

// Exercises supplier payments from the list of open documents to the stored rows in in_fk.
// Choosing a supplier lists the documents, an amount is entered for the current row, and saving or
// printing runs the checks and stores the rows that have an amount. Tests therefore call fill
// first and pay afterwards, since pay needs the document in the list.
class PaymentTest : public QueryTest {
protected:
    // A complete header for supplier 华达公司.
    void fill(Tin_fkForm& w, const QString& number = QStringLiteral("FK2603100001"))
    {
        w.departmentBox->setText("采购部");
        w.name1Box->setText("李四");
        w.CodeEdit->setText(number);
        w.gfmcEdit->setText("华达公司");
        // Builds the list for the supplier just typed, so it comes after the name is set.
        w.partnerChange();
    }
    QStringList rows(Tin_fkForm& w, const char* column) { return listed(w.listTable(), column); }
    // Enters the amount for the list row of that document.
    void pay(Tin_fkForm& w, const QString& code, const QString& amount)
    {
        // A failed ASSERT leaves only this helper, not the calling test; the document number is
        // added to the message to tell which call it was.
        ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), code)) << code.toStdString();
        w.sfk_moneyEdit->setText(amount);
        w.sfk_moneyEditChange();
    }
    // The window opens on payments of the current date, so those tests need it; the documents
    // themselves carry the fixed day.
    const QDate today = QDate::currentDate();
};

TEST_F(PaymentTest, ListsWhatIsStillOpenNetOfReturnsAndEarlierPayments)
{
    // IN-0001 is 100 less the return of 30, so 70; 50 is paid and 20 stays open. The payment names
    // it in-0001, so letter case must not matter in the match.
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    header("togf_name", "gfdmT-0001", day.addDays(2), "G01", {{"all_money", 30}, {"in_code", "IN-0001"}});
    insert("in_fk", {"code", "fk_date", "in_code", "fk_money"}, {"FK-0009", day, "in-0001", 50});
    header("togf_name", "gfdmT-0002", day.addDays(3), "G01", {{"all_money", 8}});  // names no stock-in
    header("in_name", "IN-0002", day, "G01", {{"all_money", 40}});
    insert("in_fk", {"code", "fk_date", "in_code", "fk_money"}, {"FK-0010", day, "IN-0002", 40});  // paid in full
    header("in_name", "IN-0003", day, "G01", {{"all_money", 0}});
    header("in_name", "IN-0004", day, "G02", {{"all_money", 60}});  // another supplier
    auto& w = open<Tin_fkForm>();
    EXPECT_EQ(w.windowTitle().left(5), QStringLiteral("进货付款-"));
    fill(w);
    // The return of 30 is not listed itself because it is already taken off IN-0001. The one that
    // names no stock-in stands alone, with a negative amount.
    EXPECT_EQ(rows(w, "Code"), (QStringList{"gfdmT-0002", "IN-0001"}));
    EXPECT_EQ(rows(w, "All_money"), (QStringList{"-8", "70"}));
    EXPECT_EQ(rows(w, "Moneyed"), (QStringList{"", "50"}));
    EXPECT_EQ(rows(w, "Unmoney"), (QStringList{"-8", "20"}));
    EXPECT_EQ(rows(w, "Date1").value(0).left(10), day.addDays(3).toString("yyyy-MM-dd"));
    EXPECT_EQ(rows(w, "Date1").value(1).left(10), day.toString("yyyy-MM-dd"));

    // Paid-in-full documents stay out whatever the status box says.
    w.sfk_statusBox->setCurrentIndex(1);
    w.partnerChange();
    EXPECT_EQ(rows(w, "Code"), (QStringList{"gfdmT-0002", "IN-0001"}));
}

TEST_F(PaymentTest, UnpaidIsRoundedToCentsHalfToEven)
{
    // 0.125 has an exact binary form, so this is a true tie: it goes to the even 0.12, where
    // rounding half up would give 0.13.
    header("in_name", "IN-0001", day, "G01", {{"all_money", 0.125}});
    auto& w = open<Tin_fkForm>();
    fill(w);
    EXPECT_EQ(rows(w, "Unmoney"), QStringList{"0.12"});
}

TEST_F(PaymentTest, SaveChecksShowTheirMessagesAndStoreNothing)
{
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    // Gives the taken number something to collide with, and is the single row the count must still
    // find after each refusal.
    insert("in_fk", {"code", "fk_date", "in_code", "fk_money"}, {"FK-0009", day.addDays(-9), "X", 1});
    struct Case {
        const char* what;
        std::function<void(Tin_fkForm&)> arrange;
        QStringList expected;
    };
    // Empty fields are checked as a chain that stops at the first, but the length and the last
    // four digits of the number are tested regardless. An empty number therefore gives three
    // messages, a missing department and handler only one.
    const std::vector<Case> cases = {
        {"short number without digits", [](Tin_fkForm& w) { w.CodeEdit->setText("AB1"); },
         {"付款单号长度必须大于4位", "付款单号最后4位必须为数字"}},
        {"cheque without number", [](Tin_fkForm& w) { w.sfk_typeBox->setText("支票"); }, {"支票号空，不能存盘"}},
        {"no department and no handler", [](Tin_fkForm& w) {
             w.departmentBox->setText("");
             w.name1Box->setText("");
         }, {"付款部门空，不能存盘"}},
        {"empty number", [](Tin_fkForm& w) { w.CodeEdit->clear(); },
         {"付款单号空，不能存盘", "付款单号长度必须大于4位", "付款单号最后4位必须为数字"}},
        {"blank first", [](Tin_fkForm& w) { w.CodeEdit->setText(" FK0001"); }, {"单号不能为空"}},
        {"number taken", [](Tin_fkForm& w) { w.CodeEdit->setText("fk-0009"); }, {"此付款单号已经存在，不能存盘"}},
        {"two suppliers of that name", [this](Tin_fkForm&) {
             // Added after the list was filled, so the name becomes ambiguous only at the save.
             // The row stays in the database, which is why this case is the last.
             insert("gfdm", {"code", "unitname"}, {"G03", "华达公司"});
         }, {"供方单位不存在或不唯一，不能存盘"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        auto& w = open<Tin_fkForm>();
        fill(w);
        pay(w, "IN-0001", "10");
        c.arrange(w);
        w.okBitBtnClick();
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(column("select count(*) from in_fk"), QStringList{"1"});
    }
}

TEST_F(PaymentTest, ANumberThatCannotBeLookedUpIsNotTakenAsFree)
{
    documents::SettlementKind broken = Tin_fkForm::description();
    // Changes a copy of the description so that the lookup of the number fails. The other header
    // fields are filled to keep the remaining checks quiet, leaving the failed lookup as the one
    // message.
    broken.key = QStringLiteral("in_fk_gone");
    documents::SettlementHeader h;
    h.number = QStringLiteral("FK-0001");
    h.department = h.person = h.lx = h.type = h.source = QStringLiteral("x");
    EXPECT_EQ(documents::settlementChecks(conn(), broken, h, QStringLiteral("华达公司"), true),
              QStringList{"数据重复,恢复原来数据库"});
}

TEST_F(PaymentTest, AmountsAreNumbersAndOnlyPaidRowsAreStoredUnderOneNumber)
{
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    header("in_name", "IN-0002", day.addDays(1), "G01", {{"all_money", 20}});
    header("in_name", "IN-0003", day.addDays(2), "G01", {{"all_money", 30}});
    auto& w = open<Tin_fkForm>();
    fill(w);
    pay(w, "IN-0002", "1a");
    EXPECT_EQ(messages.texts(), QStringList{"现付金额错，请重新输入"});
    EXPECT_TRUE(w.sfk_moneyEdit->text().isEmpty());
    pay(w, "IN-0002", "");  // clearing changes nothing
    EXPECT_EQ(rows(w, "Sfk_money"), (QStringList{"", "", ""}));
    // Only 20 is open on IN-0002, so 5 too much is paid.
    pay(w, "IN-0002", "25");  // above what is open: accepted
    EXPECT_EQ(rows(w, "Sfk_money"), (QStringList{"", "25", ""}));
    messages.clear();

    w.okBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"});
    // The other two rows have no amount and are not stored.
    EXPECT_EQ(column("select in_code from in_fk"), QStringList{"IN-0002"});
    EXPECT_EQ(column("select fk_money from in_fk"), QStringList{"25"});
    // all_money keeps the amount of the document, 20, next to the 25 paid.
    EXPECT_EQ(column("select all_money from in_fk"), QStringList{"20"});
    EXPECT_EQ(column("select gfdm from in_fk"), QStringList{"G01"});
    EXPECT_EQ(column("select code from in_fk"), QStringList{"FK2603100001"});
    EXPECT_EQ(column("select fk_type from in_fk"), QStringList{"现金"});
    EXPECT_EQ(column("select fk_lx from in_fk"), QStringList{"应付款"});
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("FK2603100002"));
    EXPECT_EQ(w.list->recordCount(), 0);
    EXPECT_EQ(w.gfmcEdit->text(), QStringLiteral("华达公司"));

    // The next list shows the overpayment as a negative unpaid amount.
    w.appendBitBtnClick();
    // Counts on from the number in the box, 0002, although no payment was stored under it.
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("FK2603100003"));
    EXPECT_EQ(rows(w, "Code"), (QStringList{"IN-0001", "IN-0002", "IN-0003"}));
    // IN-0002 is 20 less 25 paid. It stays in the list because only an open amount of exactly zero
    // drops a document.
    EXPECT_EQ(rows(w, "Unmoney"), (QStringList{"100", "-5", "30"}));

    // Cancelling the question stores nothing.
    pay(w, "IN-0001", "10");
    // Set before the click, as the question is asked and answered inside it.
    messages.answer(false);
    w.okBitBtnClick();
    EXPECT_EQ(column("select count(*) from in_fk"), QStringList{"1"});
}

TEST_F(PaymentTest, DaysPaymentsAreLoadedAndWalkedThrough)
{
    const QStringList columns{"code", "fk_date", "in_code", "in_date", "all_money", "fk_money", "gfdm", "name1",
                              "department", "fk_type", "fk_lx", "fk_source", "input_date"};
    // One payment covering two documents is two rows with the same number; the window shows them
    // as one payment with two list rows.
    insert("in_fk", columns, {"A0001", today, "IN-0001", day, 100, 60, "G01", "李四", "采购部", "支票", "应付款", "银行", today});
    insert("in_fk", columns, {"A0001", today, "IN-0002", day, 20, 20, "G01", "李四", "采购部", "支票", "应付款", "银行", today});
    insert("in_fk", columns, {"B0001", today, "IN-0003", day, 30, 5, "G02", "王五", "销售部", "现金", "应付款", "现金", today});
    auto& w = open<Tin_fkForm>();
    // Opening shows the day's first payment, stored: the save is off.
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("A0001"));
    EXPECT_EQ(w.gfmcEdit->text(), QStringLiteral("华达公司"));
    EXPECT_EQ(w.sfk_typeBox->text(), QStringLiteral("支票"));
    EXPECT_EQ(rows(w, "Code"), (QStringList{"IN-0001", "IN-0002"}));
    EXPECT_EQ(rows(w, "Moneyed"), (QStringList{"60", "20"}));
    EXPECT_FALSE(w.okBitBtn->isEnabled());

    // The message comes on arriving at the last payment, not on trying to go beyond it.
    w.nextBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"这是最后一张单"});
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("B0001"));
    EXPECT_EQ(w.gfmcEdit->text(), QStringLiteral("东方商行"));
    // Back over B to the last row of A: not the first row, no message.
    messages.clear();
    w.priorSpeedButtonClick();
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("A0001"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // Now the first row of A is reached, so the same payment stays on screen and the message
    // appears.
    w.priorSpeedButtonClick();
    EXPECT_EQ(messages.texts(), QStringList{"这是第一张单"});

    // A number that is not stored: an empty list, and the save is on again.
    w.CodeEdit->setText("C0001");
    w.findBitBtnClick();
    EXPECT_EQ(w.list->recordCount(), 0);
    EXPECT_TRUE(w.okBitBtn->isEnabled());
}

TEST_F(PaymentTest, PrintingStoresANewPaymentOnceAndRefusesAFailingOne)
{
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    auto& w = open<Tin_fkForm>();
    // The format menu opens inside the print click, so the choice is made ready before it.
    modals.chooseMenuItem("打印(a4)");
    w.printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});

    messages.clear();
    fill(w, "AB1");
    pay(w, "IN-0001", "40");
    modals.chooseMenuItem("打印(a4)");
    w.printBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{"付款单号长度必须大于4位", "付款单号最后4位必须为数字"}));
    // The failing checks end the print before a dialog is opened, so no paper can exist for a
    // payment that was not stored.
    EXPECT_TRUE(modals.opened().isEmpty());

    w.CodeEdit->setText("FK2603100001");
    QStringList texts;
    // The first print stores the payment and the second finds it stored. The texts are overwritten
    // in each pass, so those checked below come from the a4 print.
    for (const char* item : {"打印(24x9)", "打印(a4)"}) {
        modals.chooseMenuItem(QString::fromUtf8(item));
        modals.then([&](QDialog&) { texts = w.printing()->pageTexts().value(0); });
        w.printBitBtnClick();
    }
    EXPECT_EQ(column("select fk_money from in_fk"), QStringList{"40"});  // stored once
    // Unlike after a save, the payment stays on screen under its number, and with the save off it
    // cannot be stored twice.
    EXPECT_FALSE(w.okBitBtn->isEnabled());
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("FK2603100001"));
    for (const char* text : {"达成商行进货付款单", "付款单号：FK2603100001", "供货单位：华达公司", "IN-0001",
                             "现付合计：￥40元", "大写金额：肆拾零元零角零分", "经手人：李四"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.join('|').toStdString();
}

}  // namespace
}  // namespace query_tests
