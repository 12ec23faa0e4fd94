// The open accounts of every customer and every supplier.
#include "support/fixture.h"
#include "support/reports.h"

#include "statistics/un_account.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Runs the receivables window Tun_skForm and the payables window Tun_fkForm over a few hand-made
// documents and checks rows, totals and messages. The rows go straight into the tables, mostly
// through sale, back and receipt, and have to be there before tally() builds the list. An open
// account is what was billed, less returns, less what was paid. rowsOf and totals read the result
// back as text, so an expected value is compared digit for digit. The fixture's messages and
// modals catch what the windows show, and messages is cleared where a later check must start from
// none.
class UnAccountTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
        insert("xfdm", {"code", "unitname"}, {"C1", QStringLiteral("A超市")});
        insert("xfdm", {"code", "unitname"}, {"C2", QStringLiteral("B商店")});
        insert("xfdm", {"code", "unitname"}, {"C3", QStringLiteral("C商行")});
        insert("xfdm", {"code", "unitname"}, {"C4", QStringLiteral("D公司")});
        insert("gfdm", {"code", "unitname"}, {"G1", QStringLiteral("A五金")});
    }
    void sale(const QString& code, const QString& customer, double money)
    {
        insert("show_name", {"code", "xfdm", "wz_money"}, {code, customer, money});
    }
    void back(const QString& code, const QString& customer, double money)
    {
        insert("toxf_name", {"code", "xfdm", "all_money"}, {code, customer, money});
    }
    void receipt(const QString& code, const QString& customer, double money)
    {
        insert("show_sk", {"code", "xfdm", "sk_money"}, {code, customer, money});
    }
    // Puts a partner's name and its three amounts into one string, so "A超市|100|40|60" reads as
    // billed, settled and open. A partner without a record shows up as a string that starts with
    // the bar.
    static QStringList rowsOf(const TunAccountForm& w, const QString& partner)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const QString& f : {partner, QStringLiteral("all_money"), QStringLiteral("moneyed"),
                                     QStringLiteral("unmoney")})
                row << w.resultTable->valueAt(r, f).asString();
            out << row.join('|');
        }
        return out;
    }
    static QStringList totals(const TunAccountForm& w)
    {
        return {w.all_moneyEdit->text(), w.all_moneyedEdit->text(), w.all_unmoneyEdit->text()};
    }
};

TEST_F(UnAccountTest, ReceivablesListBilledPartiesByNameWithOrWithoutTheSettled)
{
    sale("S1", "C1", 100);
    receipt("K1", "C1", 40);       // 100 / 40 / 60
    sale("S2", "C2", 100);
    back("T2", "C2", 100);
    receipt("K2", "C2", 10);       // sales and returns cancel out: dropped
    receipt("K3", "C3", 30);       // receipts only: never listed
    sale("S4", "C4", 30);
    sale("S5", "C4", 20);
    receipt("K4", "C4", 50);       // fully settled
    sale("S6", "CX", 10.125);      // no customer record: empty name, first; rounded once
    Tun_skForm w;
    w.show();
    ASSERT_TRUE(w.tally()) << messages.texts().join("|").toStdString();
    // Three of the five parties remain: C2 comes to 100 - 100 = 0 and is dropped in spite of its
    // receipt of 10. The value 10.125 is exact in binary, so it is a real tie, and the lower, even
    // digit is expected here, not 10.13.
    EXPECT_EQ(rowsOf(w, "Xfdm"), (QStringList{"|10.12|0|10.12", "A超市|100|40|60", "D公司|50|50|0"}));
    // The totals cover the listed rows: 10.12 + 100 + 50 = 160.12 billed, 40 + 50 = 90 received
    // and 160.12 - 90 = 70.12 open. Counting the receipts of C2 and C3 as well would give 130
    // instead of 90.
    EXPECT_EQ(totals(w), (QStringList{"160.12", "90", "70.12"}));
    EXPECT_EQ(w.tjLabel->text(), "统计完成");

    // This choice leaves out a party with nothing open, here D公司. Billed and received both fall by
    // its 50, and the open total stays the same.
    w.not_allButton->setChecked(true);
    ASSERT_TRUE(w.tally()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(rowsOf(w, "Xfdm"), (QStringList{"|10.12|0|10.12", "A超市|100|40|60"}));
    EXPECT_EQ(totals(w), (QStringList{"110.12", "40", "70.12"}));
    EXPECT_TRUE(messages.texts().isEmpty());

    if (testing_support::canReadPdf()) {
        // The print follows the latest tally, hence 110.12 and 40 below and not the 160.12 and 90
        // of the first one.
        const QString text = testing_support::pdfText(*w.printForm(), path("un.pdf"));
        for (const char* expected : {"宏达商行未收款金额汇总表", "客户名称", "未收金额合计：￥70.12元",
                                     "应收金额合计：￥110.12元", "已收金额合计：￥40元", "本单位地址："})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
}

TEST_F(UnAccountTest, PayablesRoundEachPartialAndPrintingClosesTheWindow)
{
    insert("in_name", {"code", "gfdm", "all_money"}, {"P1", "G1", 10.125});  // enters as 10.12
    insert("togf_name", {"code", "gfdm", "all_money"}, {"R1", "G1", 2});
    insert("in_fk", {"code", "gfdm", "fk_money"}, {"F1", "G1", 3});
    Tun_fkForm w;
    w.show();
    ASSERT_TRUE(w.tally()) << messages.texts().join("|").toStdString();
    // The return comes off the rounded purchase, 10.12 - 2 = 8.12, and the payment off that, 8.12
    // - 3 = 5.12.
    EXPECT_EQ(rowsOf(w, "Gfdm"), QStringList{"A五金|8.12|3|5.12"});
    EXPECT_EQ(totals(w), (QStringList{"8.12", "3", "5.12"}));
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w.printForm(), path("fk.pdf"));
        for (const char* expected : {"宏达商行未付款金额汇总表", "供应商", "未付金额合计：￥5.12元"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    w.printBitBtn->click();  // the preview closes at once under the script
    EXPECT_EQ(modals.opened().size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(UnAccountTest, NoDocumentsSayNoBusinessAndPrintNothing)
{
    // A receipt alone does not count as business: without a sale or a return the tally reports
    // that there is no data.
    receipt("K1", "C1", 40);
    Tun_skForm w;
    w.show();
    w.printBitBtn->click();  // before any tally
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    messages.clear();
    w.tally();
    EXPECT_EQ(messages.texts(), QStringList{"统计结果，无业务数据"});
    // The totals stay blank when nothing was found, unlike the "0" shown when documents exist but
    // all their parties drop out.
    EXPECT_EQ(totals(w), (QStringList{"", "", ""}));
    messages.clear();
    w.printBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(modals.opened().isEmpty());
}

TEST_F(UnAccountTest, BilledPartiesAllDroppedLeaveAnEmptyListWithZeroTotalsAndNoMessage)
{
    sale("S2", "C2", 100);
    back("T2", "C2", 100);  // cancels out
    receipt("K2", "C2", 10);
    sale("S4", "C4", 50);
    receipt("K4", "C4", 50);  // fully settled
    Tun_skForm w;
    w.show();
    w.not_allButton->setChecked(true);
    // The tally succeeds because there are documents, although no row is left. C2 goes because its
    // sales and returns cancel out, C4 because 50 - 50 leaves nothing open and not_allButton is
    // checked.
    ASSERT_TRUE(w.tally());
    EXPECT_EQ(w.rows(), 0);
    EXPECT_EQ(totals(w), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    // Printing depends on listed rows, so totals of "0" are not enough to allow it.
    w.printBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
}

}  // namespace
