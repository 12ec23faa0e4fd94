// One customer's receipts and one supplier's payments, document by document.
#include "support/fixture.h"
#include "support/reports.h"

#include "documents/pickers.h"
#include "platform/ui/controls.h"
#include "shell/openers.h"
#include "shell/session.h"
#include "statistics/account_mx.h"
#include "statistics/registration.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Expects yyyy-MM-dd; other text gives an invalid QDate instead of an error.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Seeds two customers, one supplier and the company name that heads the printed titles. The second
// customer exists so that the tests can show that documents of others stay out of the list.
class AccountMxTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
        insert("xfdm", {"code", "unitname"}, {"C1", QStringLiteral("A超市")});
        insert("xfdm", {"code", "unitname"}, {"C2", QStringLiteral("B商店")});
        insert("gfdm", {"code", "unitname"}, {"G1", QStringLiteral("A五金")});
    }
    // Flattens the result table to one string per row. An empty cell leaves two bars side by side,
    // and the table's order is kept, so comparing lists also checks the sorting.
    static QStringList rowsOf(const TaccountMxForm& w, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const QString& f : fields)
                row << w.resultTable->valueAt(r, f).asString();
            out << row.join('|');
        }
        return out;
    }
    // Fills the fields only after show(), because opening the window sets its default dates and
    // would overwrite earlier ones. The caller owns the window and still has to call tally().
    template <class W>
    std::unique_ptr<W> open(const QString& name, const QString& status, const char* from, const char* to)
    {
        auto w = std::make_unique<W>();
        w->show();
        w->partnerEdit->setText(name);
        w->statusBox->setText(status);
        w->DateTimePicker1->setDate(d(from));
        w->DateTimePicker2->setDate(d(to));
        return w;
    }
};

TEST_F(AccountMxTest, ReceiptsOfThePeriodAndUnreceivedDocumentsByStatus)
{
    // These three documents bill 100 + 80 + 50 = 230, the billed total expected in each case
    // below.
    for (const auto& [code, money] : std::vector<std::pair<const char*, double>>{{"S1", 100}, {"S2", 80}, {"S3", 50}})
        insert("show_name", {"code", "date1", "xfdm", "wz_money"}, {code, d("2004-12-01"), "C1", money});
    // Belongs to the other customer, so its 7 must appear neither in the rows nor in the totals.
    insert("show_name", {"code", "date1", "xfdm", "wz_money"}, {"S9", d("2005-03-05"), "C2", 7});
    // This return names S1 and lowers that row from 100 to 70. The next one names no document, so
    // it gets a row of its own with -5. Neither lowers the billed total of 230.
    insert("toxf_name", {"code", "date1", "xfdm", "show_code", "all_money"}, {"T1", d("2005-03-02"), "C1", "S1", 30});
    insert("toxf_name", {"code", "date1", "xfdm", "show_code", "all_money"}, {"T2", d("2005-03-02"), "C1", "", 5});
    // The all argument is the document amount recorded with the receipt and sk is the money
    // received; the customer is fixed to C1.
    auto receipt = [this](const char* code, const char* date, const char* doc, double all, double sk) {
        insert("show_sk", {"code", "sk_date", "show_code", "all_money", "sk_money", "xfdm"},
               {code, d(date), doc, all, sk, "C1"});
    };
    receipt("K0", "2005-02-01", "S1", 100, 40);  // before the period, still counts toward settling
    receipt("K1", "2005-03-01", "S1", 100, 60);  // on the start date
    receipt("K2", "2005-01-15", "S2", 80, 80);   // fully received before the period
    receipt("K3", "2005-03-31", "S3", 50, 10);   // on the end date
    receipt("K4", "2005-04-01", "S3", 50, 30);   // the day after: counts toward settling only
    struct Case {
        QString status;
        QStringList rows;
        QStringList totals;  // billed, received, open
    };
    // S1 counts as settled because 40 from K0 and 60 from K1 make 100, although only K1 is listed.
    // S3 has 10 + 30 = 40 of 50 and stays open. S2 has no receipt inside the period, so it is
    // listed with nothing received and as open.
    const QString all = "S1|70|60|2005-03-01|K1|已结帐";
    const QString s3 = "S3|50|10|2005-03-31|K3|未结帐";
    const QString s2 = "S2|80|0|||未结帐";
    const QString t2 = "T2|-5|0|||未结帐";
    // The status narrows the rows and the received sum but not the billed sum. With both statuses
    // 60 + 10 = 70 is received and 230 - 70 = 160 is open; with the open ones alone it is 10 and
    // 220, with the settled one 60 and 170.
    const std::vector<Case> cases = {
        {"全部", {all, s3, s2, t2}, {"230", "70", "160"}},
        {"未结帐", {s3, s2, t2}, {"230", "10", "220"}},
        {"已结帐", {all}, {"230", "60", "170"}},
    };
    for (const Case& c : cases) {
        auto w = open<Tshow_sk_mxForm>(QStringLiteral("A超市"), c.status, "2005-03-01", "2005-03-31");
        ASSERT_TRUE(w->tally());
        QStringList rows = rowsOf(*w, {"show_code", "all_money", "sk_money", "sk_date", "sk_code", "status"});
        // Date cells read back as text with a midnight time, which is cut off so that the expected
        // rows can hold plain dates.
        for (QString& r : rows)
            r.replace(QStringLiteral("T00:00:00"), QString());
        EXPECT_EQ(rows, c.rows) << c.status.toStdString();
        EXPECT_EQ((QStringList{w->all_moneyEdit->text(), w->sk_moneyEdit->text(), w->un_moneyEdit->text()}),
                  c.totals)
            << c.status.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty());

    // A new window limited to open documents, so the printed received sum must be 10 and not 70.
    auto w = open<Tshow_sk_mxForm>(QStringLiteral("A超市"), "未结帐", "2005-03-01", "2005-03-31");
    ASSERT_TRUE(w->tally());
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w->printForm(), path("sk.pdf"));
        for (const char* expected : {"宏达商行应收款明细帐", "客户名称：A超市", "收款日期：从2005-03-01至2005-03-31",
                                     "单据状态:未结帐", "应收金额合计：￥230元", "已收金额合计：￥10元"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
}

// Each row of a document is tested against the document's settlements, and
// the last test sets the status of all its rows: one status per document.
TEST_F(AccountMxTest, EveryRowOfADocumentTakesItsLastRowsStatus)
{
    // The same scenario runs on both sides of the books. This table holds the names that differ:
    // settlement table, result columns, partner and document table.
    const struct {
        const char* side;
        const char* settlements;
        const char* code;
        const char* doc;
        const char* partnerColumn;
        const char* partner;
        const char* name;
        const char* docTable;
        const char* docAmount;
    } sides[] = {
        {"receivable", "show_sk", "sk_code", "show_code", "xfdm", "C1", "A超市", "show_name", "wz_money"},
        {"payable", "in_fk", "fk_code", "in_code", "gfdm", "G1", "A五金", "in_name", "all_money"},
    };
    const struct {
        // Payments are 60 + 40 = 100 in both cases. A last recorded amount of 100 equals that and
        // settles the document; a last amount of 90 leaves it open even though more than 90 was
        // paid. The first row's amount has no say in the result.
        double first, last;  // the amounts recorded with the two settlements (60 + 40 paid)
        const char* status;
    } cases[] = {{100, 90, "未结帐"}, {90, 100, "已结帐"}};
    for (const auto& s : sides) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(s.side) + " " + std::to_string(c.last));
            // Both tables are emptied because each pass stores D1, R1 and R2 again, and leftover
            // payments would add to the sum that decides the status.
            conn().exec(QStringLiteral("delete from %1").arg(s.settlements));
            conn().exec(QStringLiteral("delete from %1").arg(s.docTable));
            insert(s.docTable, {"code", "date1", s.partnerColumn, s.docAmount}, {"D1", d("2005-01-05"), s.partner, 100});
            // The money and date columns carry the prefix of their side, sk_ for receipts and fk_
            // for payments.
            const QString money = QString::fromLatin1(s.settlements) == "show_sk" ? "sk_money" : "fk_money";
            const QString date = QString::fromLatin1(s.settlements) == "show_sk" ? "sk_date" : "fk_date";
            insert(s.settlements, {"code", date, s.doc, "all_money", money, s.partnerColumn},
                   {"R1", d("2005-03-02"), "D1", c.first, 60, s.partner});
            insert(s.settlements, {"code", date, s.doc, "all_money", money, s.partnerColumn},
                   {"R2", d("2005-03-03"), "D1", c.last, 40, s.partner});
            // Held by the common base type, so that tally() and rowsOf() serve both windows.
            std::unique_ptr<TaccountMxForm> w;
            if (QString::fromLatin1(s.side) == "receivable")
                w = open<Tshow_sk_mxForm>(QString::fromUtf8(s.name), "全部", "2005-03-01", "2005-03-31");
            else
                w = open<Tin_fk_mxForm>(QString::fromUtf8(s.name), "全部", "2005-03-01", "2005-03-31");
            ASSERT_TRUE(w->tally());
            EXPECT_EQ(rowsOf(*w, {s.code, "status"}),
                      (QStringList{QStringLiteral("R1|") + c.status, QStringLiteral("R2|") + c.status}));
        }
    }
}

TEST_F(AccountMxTest, ChecksComeInOrderAndAnUnknownNameListsNothing)
{
    // The last case below enters a name that is not in the customer table. It must not pick up
    // this receipt, which has no customer either.
    insert("show_sk", {"code", "sk_date", "show_code", "all_money", "sk_money", "xfdm"},
           {"K1", d("2005-03-01"), "S1", 1, 1, ""});  // a receipt without customer
    struct Case {
        QString name, status;
        const char* from;
        QStringList messages;
    };
    // Each case repairs one input so that the next check is reached: name, then status, then
    // dates. The first two also have a start date after the end date, yet only the earlier
    // complaint appears, so checking stops at the first failure. An unknown name passes without a
    // message.
    const std::vector<Case> cases = {
        {"", "", "2005-04-01", {"客户不能为空，请选择客户"}},
        {"A超市", "", "2005-04-01", {"单据状态不能为空,，请选择单据状态"}},
        {"A超市", "全部", "2005-04-01", {"请重新选择日期"}},
        {"无此客户", "全部", "2005-03-01", {}},
    };
    for (const Case& c : cases) {
        auto w = open<Tshow_sk_mxForm>(c.name, c.status, c.from, "2005-03-31");
        // Cleared after opening, so that only messages from tally() are compared.
        messages.clear();
        w->tally();
        EXPECT_EQ(messages.texts(), c.messages) << c.name.toStdString();
        EXPECT_EQ(w->rows(), 0);
        EXPECT_EQ(w->all_moneyEdit->text(), "");
        EXPECT_EQ(w->un_moneyEdit->text(), "");
    }
    // The other fields are valid here, which leaves the missing supplier as the only complaint.
    auto w = open<Tin_fk_mxForm>("", "全部", "2005-03-01", "2005-03-31");
    messages.clear();
    EXPECT_FALSE(w->tally());
    EXPECT_EQ(messages.texts(), QStringList{"供应商不能为空，请选择供应商"});
}

TEST_F(AccountMxTest, PayablesNetReturnsOnTheRowsButNotInTheStockInTotal)
{
    // P1 is listed at 500 - 100 = 400 because of the return, while the total keeps the full 500 +
    // 300 = 800. F0 lies before the period, so P2 shows no payment and only F1's 200 counts as
    // paid, leaving 600 open.
    insert("in_name", {"code", "date1", "gfdm", "all_money"}, {"P1", d("2005-03-01"), "G1", 500});
    insert("in_name", {"code", "date1", "gfdm", "all_money"}, {"P2", d("2005-01-01"), "G1", 300});
    insert("togf_name", {"code", "date1", "gfdm", "in_code", "all_money"}, {"R1", d("2005-03-02"), "G1", "P1", 100});
    insert("in_fk", {"code", "fk_date", "in_code", "all_money", "fk_money", "gfdm"},
           {"F1", d("2005-03-05"), "P1", 500, 200, "G1"});
    insert("in_fk", {"code", "fk_date", "in_code", "all_money", "fk_money", "gfdm"},
           {"F0", d("2005-01-05"), "P2", 300, 300, "G1"});
    auto w = open<Tin_fk_mxForm>("", "全部", "2005-03-01", "2005-03-31");
    // The scripted picker answers the button with a supplier code, and the window looks up the
    // name for it. It is removed right after the click so that it cannot answer in later tests.
    documents::setSupplierPicker([] { return QStringLiteral("G1"); });
    w->NewgfdmBitBtn->click();
    documents::setSupplierPicker(nullptr);
    EXPECT_EQ(w->gfmcEdit->text(), QStringLiteral("A五金"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w, {"in_code", "all_money", "fk_money", "fk_code", "status"}),
              (QStringList{"P1|400|200|F1|未结帐", "P2|300|0||未结帐"}));
    EXPECT_EQ((QStringList{w->all_moneyEdit->text(), w->fk_moneyEdit->text(), w->un_moneyEdit->text()}),
              (QStringList{"800", "200", "600"}));
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w->printForm(), path("fk.pdf"));
        for (const char* expected : {"宏达商行应付款明细帐", "供应商：A五金", "付款日期：从2005-03-01至2005-03-31",
                                     "进仓单号", "应付金额合计：￥800元"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(AccountMxTest, TheMainWindowOpensTheAccountWindowsUnderTheirKeys)
{
    statistics::registerWindows();
    session::setOperatorName(session::kSuperUser);
    const std::vector<std::pair<QString, QString>> keys = {
        {"un_sk", "应收帐汇总"}, {"un_fk", "应付帐汇总"}, {"show_sk_mx", "应收帐明细表"}, {"in_fk_mx", "应付帐明细表"}};
    for (const auto& [key, caption] : keys) {
        // Reset for each key, so a window that never appears leaves an empty caption and fails the
        // comparison.
        QString shown;
        // Queued before open(), because the handler must be waiting when the modal window comes
        // up.
        modals.then([&shown](QDialog& dialog) { shown = dialog.windowTitle(); });
        EXPECT_TRUE(openers::open(key)) << key.toStdString();
        EXPECT_EQ(shown, caption) << key.toStdString();
    }
    // An ordinary operator without rights is refused: open() returns false and a message is shown
    // instead of the window.
    session::setOperatorName(QStringLiteral("张三"));
    messages.clear();
    EXPECT_FALSE(openers::open("in_fk_mx"));
    EXPECT_EQ(messages.last(), "对不起,你无权使用");
    // Registered windows and the operator name live outside the fixture, so both are put back for
    // the tests that follow.
    for (const auto& k : keys)
        openers::unregisterWindow(k.first);
    session::setOperatorName(QString());
}

}  // namespace
