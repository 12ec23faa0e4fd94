// Customer receipts: what differs from supplier payments; the status line
// of these windows and of the retail counter.
#include "purchasing/query_fixture.h"

#include "purchasing/in_fk.h"
#include "sales/show_ls.h"
#include "sales/show_sk.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <functional>

namespace query_tests {
namespace {

// Four sales to one customer stand for the four states of a balance: reduced by a return, received
// in full, smaller than a cent can express, and over-received.
class ReceiptTest : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        // The return below names this sale, so 100 - 30 = 70 remains to be received.
        header("show_name", "XS-0001", day, "G01", {{"wz_money", 100}});
        header("show_name", "XS-0002", day, "G01", {{"wz_money", 40}});   // received in full
        header("show_name", "XS-0003", day, "G01", {{"wz_money", 0.125}});
        header("show_name", "XS-0004", day, "G01", {{"wz_money", 10}});   // over-received
        header("toxf_name", "TH-0001", day.addDays(1), "G01", {{"all_money", 30}, {"show_code", "XS-0001"}});
        const QStringList c{"code", "sk_date", "show_code", "sk_money"};
        insert("show_sk", c, {"SK-0001", day, "XS-0002", 40});
        insert("show_sk", c, {"SK-0002", day, "XS-0004", 12});
    }
    // Reads one column of the open documents, row by row, to keep the comparisons short.
    QStringList rows(Tshow_skForm& w, const char* column) { return listed(w.listTable(), column); }
};

TEST_F(ReceiptTest, OpenDocumentsOfTheCustomer)
{
    auto& w = open<Tshow_skForm>();
    EXPECT_EQ(w.windowTitle().left(5), QStringLiteral("销售收款-"));
    // The handler is called directly after the box is set, here and below, so the list is refilled
    // at a known moment.
    w.partnerChange();  // an empty box lists nothing
    EXPECT_EQ(w.list->recordCount(), 0);
    w.xfmcEdit->setText("华达公司");
    w.partnerChange();
    // XS-0002 is missing because its balance is 40 - 40 = 0. An over-received document stays
    // listed, since its balance is not zero either.
    EXPECT_EQ(rows(w, "Code"), (QStringList{"XS-0001", "XS-0003", "XS-0004"}));
    // All_money is net of returns but not of receipts: XS-0001 shows 100 - 30 = 70, and XS-0004
    // shows 10 although 12 has been received.
    EXPECT_EQ(rows(w, "All_money"), (QStringList{"70", "0.125", "10"}));
    // Unmoney also takes off the receipts, 10 - 12 = -2, and is rounded to two decimals. The tie
    // 0.125 becomes 0.12, while All_money beside it keeps three decimals.
    EXPECT_EQ(rows(w, "Unmoney"), (QStringList{"70", "0.12", "-2"}));

    w.sfk_statusBox->setCurrentIndex(1);  // 包括已收齐款
    w.partnerChange();
    EXPECT_EQ(rows(w, "Code"), (QStringList{"XS-0001", "XS-0002", "XS-0003", "XS-0004"}));
    EXPECT_EQ(rows(w, "Unmoney").value(1), QStringLiteral("0"));
}

// The chain stops at its first failure; the number's length, its last four
// digits and a leading blank are tested whatever the chain gave.
TEST_F(ReceiptTest, ChecksInTheirOrder)
{
    // An empty number appears twice: in the first case the chain stops at the department and does
    // not mention it, in the third it is the chain's own failure. Both times the length and digit
    // tests add their messages. 0001 passes the digit test but has just four characters, where
    // more than four are needed.
    const struct {
        const char* department;
        const char* person;
        const char* number;
        const char* type;
        QStringList expected;
    } cases[] = {
        {"", "", "", "现金", {"收款部门空，不能存盘", "收款单号长度必须大于4位", "收款单号最后4位必须为数字"}},
        {"销售部", "", "SK-0009", "现金", {"经手人空，不能存盘"}},
        {"销售部", "王五", "", "现金", {"收款单号空，不能存盘", "收款单号长度必须大于4位", "收款单号最后4位必须为数字"}},
        {"销售部", "王五", "0001", "现金", {"收款单号长度必须大于4位"}},
        {"销售部", "王五", "SK-0001", "现金", {"此收款单号已经存在，不能存盘"}},
        {"销售部", "王五", "SK-000A", "支票", {"支票号空，不能存盘", "收款单号最后4位必须为数字"}},
        {"销售部", "王五", " K-0009", "现金", {"单号不能为空"}},
    };
    // The rest of the form is filled correctly in each case, with 70 as the exact balance of
    // XS-0001, so the messages come from the department, person, number and payment type under
    // test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        messages.clear();
        auto& w = open<Tshow_skForm>();
        w.departmentBox->setText(QString::fromUtf8(c.department));
        w.name1Box->setText(QString::fromUtf8(c.person));
        w.xfmcEdit->setText("华达公司");
        w.partnerChange();
        // The amount belongs to the current row of the list, so the row must be found before the
        // amount is entered.
        ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), QStringLiteral("XS-0001")));
        w.sfk_moneyEdit->setText("70");
        w.sfk_moneyEditChange();
        w.CodeEdit->setText(QString::fromUtf8(c.number));
        w.sfk_typeBox->setText(QString::fromUtf8(c.type));
        w.okBitBtnClick();
        EXPECT_EQ(messages.texts(), c.expected);
    }
    // The two receipts stored by SetUp are still the whole table, so none of the refused forms
    // wrote a row.
    EXPECT_EQ(column("select count(*) from show_sk"), QStringList{"2"});
}

// Two receipts are saved from one window. The first pays off XS-0001 and the second relies on what
// the window kept from the first.
TEST_F(ReceiptTest, SavedReceiptClosesTheDocument)
{
    auto& w = open<Tshow_skForm>();
    w.departmentBox->setText("销售部");
    w.name1Box->setText("王五");
    w.CodeEdit->setText("SK-0003");
    w.xfmcEdit->setText("华达公司");
    w.partnerChange();
    ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), QStringLiteral("XS-0001")));
    w.sfk_moneyEdit->setText("70");
    w.sfk_moneyEditChange();
    w.okBitBtnClick();
    EXPECT_EQ(column("select sk_money from show_sk where code='SK-0003'"), QStringList{"70"});
    // The form was given the customer's name; the stored row holds the customer's code.
    EXPECT_EQ(column("select xfdm from show_sk where code='SK-0003'"), QStringList{"G01"});
    EXPECT_EQ(column("select sk_lx from show_sk where code='SK-0003'"), QStringList{"应收款"});
    // The next number is proposed by counting up the one just saved, SK-0003 to SK-0004, and the
    // second receipt is stored under it.
    EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("SK-0004"));
    // The header stays for the next receipt, which saves without retyping it.
    EXPECT_EQ(w.departmentBox->text(), QStringLiteral("销售部"));
    EXPECT_EQ(w.name1Box->text(), QStringLiteral("王五"));
    EXPECT_EQ(w.sfk_typeBox->text(), QStringLiteral("现金"));
    w.partnerChange();
    // 100 - 30 - 70 = 0, so XS-0001 has left the list of open documents.
    EXPECT_EQ(rows(w, "Code"), (QStringList{"XS-0003", "XS-0004"}));
    ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), QStringLiteral("XS-0003")));
    // The balance is shown as 0.12 for a stored 0.125, and the rounded amount is what gets
    // entered.
    w.sfk_moneyEdit->setText("0.12");
    w.sfk_moneyEditChange();
    messages.clear();
    w.okBitBtnClick();
    // The confirmation question is the sole message. A header field lost after the first save
    // would show up here as a refusal.
    EXPECT_EQ(messages.texts(), QStringList{"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"});
    EXPECT_EQ(column("select department from show_sk where code='SK-0004'"), QStringList{"销售部"});
}

// Entering 经手人 without a department: the payments ask for one, the
// receipts do nothing; with one, typed text finds every employee holding it.
TEST_F(ReceiptTest, ThePersonBoxOfEachSettlementKind)
{
    // Both windows are driven through the shared base documents::SettlementWindow, so one loop can
    // compare them and the flag holds the one difference.
    const struct {
        const char* kind;
        std::function<documents::SettlementWindow&()> make;
        bool asksForDepartment;
    } cases[] = {
        {"payments", [this]() -> documents::SettlementWindow& { return open<Tin_fkForm>(); }, true},
        {"receipts", [this]() -> documents::SettlementWindow& { return open<Tshow_skForm>(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::SettlementWindow& w = c.make();
        w.departmentBox->setText(QString());
        w.name1Box->setText("王");
        messages.clear();
        // Emitting the signal, rather than calling a handler, also tests that the box is connected
        // in both windows.
        emit w.name1Box->entered();
        EXPECT_EQ(messages.texts(), c.asksForDepartment ? QStringList{"请先选择部门"} : QStringList());
        // Typed text must survive an entry that could not fill the list, because the next step
        // searches with it.
        EXPECT_EQ(w.name1Box->text(), "王");
        w.departmentBox->setText("采购部");
        emit w.name1Box->entered();
        // The single letter typed, 王, is enough to find 王五.
        EXPECT_EQ(w.name1Box->items(), QStringList{"王五"});
    }
}

// The status line: the operator and today's date, after the footer text
// where the window has one.
TEST_F(ReceiptTest, TheStatusLineOfEachWindow)
{
    // The flag says whether the window shows the footer text. It is compared for equality below,
    // so a footer that appears in the payments window fails as well.
    const struct {
        const char* window;
        std::function<ui::Window&()> make;
        bool footer;
    } cases[] = {
        {"payments", [this]() -> ui::Window& { return open<Tin_fkForm>(); }, false},
        {"receipts", [this]() -> ui::Window& { return open<Tshow_skForm>(); }, true},
        {"retail counter", [this]() -> ui::Window& { return open<Tshow_lsForm>(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Window& w = c.make();
        QStringList texts;
        // The captions are looked up by their text among all labels, while the operator and the
        // date are found by object name.
        for (const QLabel* l : w.findChildren<QLabel*>())
            texts << l->text();
        auto* op = w.findChild<QLabel*>(QStringLiteral("operator"));
        auto* date = w.findChild<QLabel*>(QStringLiteral("now_date"));
        // Both pointers are dereferenced next, so the test must stop here if a label is missing.
        ASSERT_TRUE(op && date);
        EXPECT_EQ(op->text(), session::operatorName());
        // The status line shows the real date of the computer and not the fixed day used for the
        // seeded documents.
        EXPECT_EQ(date->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_TRUE(texts.contains(QStringLiteral("操作员：")) && texts.contains(QStringLiteral("日期：")));
        EXPECT_EQ(texts.contains(grobalsForm->get_print_label1()), c.footer);
    }
}

// A print lists every row of the list; a row not paid now shows 现付金额 0
// on a payment and nothing on a receipt.
TEST_F(ReceiptTest, ThePrintsShowTheRowsNotPaidNow)
{
    // The payments window needs two purchases: one is paid in part, and the other remains as the
    // row that prints 0. The receipts window takes its rows from the sales stored by SetUp.
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    header("in_name", "IN-0002", day, "G01", {{"all_money", 50}});
    const struct {
        const char* kind;
        std::function<documents::SettlementWindow&()> make;
        const char* paid;
        const char* number;
        qsizetype zeros;
    } cases[] = {
        {"payments", [this]() -> documents::SettlementWindow& { return open<Tin_fkForm>(); }, "IN-0001", "FK2603100001", 1},
        {"receipts", [this]() -> documents::SettlementWindow& { return open<Tshow_skForm>(); }, "XS-0001", "SK2603100001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::SettlementWindow& w = c.make();
        w.departmentBox->setText("销售部");
        w.name1Box->setText("王五");
        w.CodeEdit->setText(QString::fromUtf8(c.number));
        w.partnerEdit->setText("华达公司");
        w.partnerChange();
        ASSERT_TRUE(w.list->locate(QStringLiteral("Code"), QString::fromUtf8(c.paid)));
        w.sfk_moneyEdit->setText("40");
        w.sfk_moneyEditChange();
        QStringList texts;
        modals.chooseMenuItem("打印(a4)");
        // The texts are taken while the dialog is open and kept in a local list, so the checks can
        // run after the print handler has returned.
        modals.then([&](QDialog&) { texts = w.printing()->pageTexts().value(0); });
        messages.clear();
        w.printBitBtnClick();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("40")));
        // Whole texts are counted, so the 0 in 40 does not match. Payments have one unpaid row,
        // IN-0002, and so one 0; receipts have two unpaid rows, XS-0003 and XS-0004, and still
        // none.
        EXPECT_EQ(texts.count(QStringLiteral("0")), c.zeros) << texts.join('|').toStdString();
    }
}

// Printing while 存盘 is off for an operator without the entry right: a
// payment under a number not stored prints as it stands, such a receipt
// prints nothing; neither stores a row.
TEST_F(ReceiptTest, PrintingANumberNotStoredWithoutTheEntryRight)
{
    header("in_name", "IN-0001", day, "G01", {{"all_money", 100}});
    const struct {
        const char* kind;
        std::function<documents::SettlementWindow&()> make;
        const char* table;
        bool prints;
    } cases[] = {
        {"payments", [this]() -> documents::SettlementWindow& { return open<Tin_fkForm>(); }, "in_fk", true},
        {"receipts", [this]() -> documents::SettlementWindow& { return open<Tshow_skForm>(); }, "show_sk", false},
    };
    // The operator is changed before the windows are opened, and the assertion in the loop
    // confirms that 存盘 is off in both.
    session::setOperatorName(QStringLiteral("王五"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::SettlementWindow& w = c.make();
        ASSERT_FALSE(w.okBitBtn->isEnabled());
        w.partnerEdit->setText("华达公司");
        w.partnerChange();
        // With an empty list a missing print would prove nothing, so there must be rows before the
        // button is pressed.
        ASSERT_GT(w.list->recordCount(), 0);
        w.CodeEdit->setText("NEW-0001");
        messages.clear();
        // The windows opened so far may already be in this list, so the count is taken just before
        // the click and only growth after it is judged.
        const qsizetype before = modals.opened().size();
        modals.chooseMenuItem("打印(a4)");
        w.printBitBtnClick();
        EXPECT_EQ(modals.opened().size() > before, c.prints);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        // The typed number stays: printing neither replaces it with a proposed one nor clears it.
        EXPECT_EQ(w.CodeEdit->text(), QStringLiteral("NEW-0001"));
        EXPECT_EQ(column(QStringLiteral("select count(*) from %1 where code='NEW-0001'").arg(c.table)), QStringList{"0"});
    }
}

}  // namespace
}  // namespace query_tests
