// The supplier and customer detail per article, and the totals per partner.
#include "support/fixture.h"
#include "support/reports.h"

#include "documents/pickers.h"
#include "platform/ui/controls.h"
#include "statistics/partner_mx.h"
#include "statistics/partner_total.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Fills a test database with suppliers, customers and stock documents, runs the partner report
// windows over a date range, and compares the grid, totals, messages, printout and export with
// figures worked out by hand. A document is a header row carrying the partner and line rows
// carrying the articles, tied together by their code. The tests insert these first, then open a
// window, call tally and read the grid back as joined strings. Since tally reads what is stored
// when it runs, the rows must be in place before it.
class PartnerTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // A001 is the sole article with a master row, so other codes used on lines, such as B002,
        // show an empty name.
        insert("wzdm", {"code", "name", "shape", "units"}, {"A001", QStringLiteral("螺丝"), "M6", QStringLiteral("个")});
        insert("gfdm", {"code", "unitname"}, {"G1", QStringLiteral("华东五金")});
        insert("gfdm", {"code", "unitname"}, {"G2", QStringLiteral("南方机电")});
        insert("xfdm", {"code", "unitname"}, {"C1", QStringLiteral("利民超市")});
    }
    // The same helper serves purchases, sales and returns: partnerColumn is gfdm for a supplier
    // and xfdm for a customer.
    void header(const QString& table, const QString& code, const QString& date, const QString& partnerColumn,
                const QString& partner)
    {
        insert(table, {"code", "date1", partnerColumn}, {code, QDate::fromString(date, Qt::ISODate), partner});
    }
    // Writes no header, so a test can leave a line without one or give the two different dates.
    void line(const QString& table, const QString& code, const QString& date, const QString& article, double num,
              double money)
    {
        // The two supplier tables keep the amount in all_money; show_all and toxf_all keep it in
        // wz_money.
        const QString amount =
            table == QLatin1String("in_all") || table == QLatin1String("togf_all") ? "all_money" : "wz_money";
        insert(table, {"code", "date1", "wz_code", "wz_num", amount},
               {code, QDate::fromString(date, Qt::ISODate), article, num, money});
    }
    // Rows keep the grid's order, so a comparison also checks the sorting. An empty value leaves
    // nothing between its bars, as in "B002||16".
    static QStringList rowsOf(const documents::ReportWindow& w, const QStringList& fields)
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
    // The dates are set after show, so they replace whatever showing the window put in the
    // pickers. The caller still has to run tally.
    template <class W>
    std::unique_ptr<W> open(const QString& from, const QString& to)
    {
        auto w = std::make_unique<W>();
        w->show();
        w->DateTimePicker1->setDate(QDate::fromString(from, Qt::ISODate));
        w->DateTimePicker2->setDate(QDate::fromString(to, Qt::ISODate));
        return w;
    }
};

TEST_F(PartnerTest, SupplierDetailAveragesEachArticleOverThePartnersDocuments)
{
    header("in_name", "P1", "2005-03-01", "gfdm", "G1");
    header("in_name", "P2", "2005-03-02", "gfdm", "G2");
    // Paired with the line of 2005-03-03 below: a line inside the range does not count when its
    // header is dated outside it.
    header("in_name", "P3", "2005-02-20", "gfdm", "G1");  // header before the range
    line("in_all", "P1", "2005-03-01", "A001", 16, 1);     // 0.0625
    line("in_all", "P1", "2005-03-01", "B002", 16, 3);     // 0.1875
    line("in_all", "P1", "2005-03-01", "C003", 0, 4);      // no quantity
    line("in_all", "P2", "2005-03-02", "A001", 5, 50);     // another supplier
    line("in_all", "P3", "2005-03-03", "A001", 7, 70);     // its header lies outside
    line("togf_all", "P1", "2005-03-02", "A001", 1, 1);    // returns never count here
    auto w = open<Tgfdm_mxForm>("2005-03-01", "2005-03-31");
    w->gfmcEdit->setText(QStringLiteral("华东五金"));
    ASSERT_TRUE(w->tally());
    // Prices are amount over quantity, rounded to thousandths with halves going to the even digit:
    // 1/16 = 0.0625 gives 0.062, and 3/16 = 0.1875 gives 0.188. C003 has no quantity, so its price
    // is 0 instead of a division by zero.
    EXPECT_EQ(rowsOf(*w, {"wz_code", "wz_name", "wz_num", "wz_price", "wz_money"}),
              (QStringList{"A001|螺丝|16|0.062|1", "B002||16|0.188|3", "C003||0|0|4"}));
    // The amount of C003 still counts although its quantity is zero: 1 + 3 + 4 = 8, against 16 +
    // 16 + 0 = 32 pieces.
    EXPECT_EQ(w->all_moneyEdit->text(), "8");
    EXPECT_EQ(w->all_numEdit->text(), "32");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PartnerTest, DetailChecksAndTheCasesWithoutBusiness)
{
    header("in_name", "P1", "2005-03-01", "gfdm", "G1");
    // P1 has a header in range but no line there, and P9 has a line but no header. Together they
    // give the last case below, where documents exist and no line qualifies.
    line("in_all", "P1", "2005-02-01", "A001", 1, 1);  // the partner's line lies outside
    line("in_all", "P9", "2005-03-05", "A001", 1, 1);
    struct Case {
        QString name, from, to;
        QStringList messages;
        QString qty;
    };
    // An empty quantity means the tally stopped before writing totals, while "0" means it ran
    // through and found nothing to add.
    const std::vector<Case> cases = {
        {"", "2005-03-01", "2005-03-31", {"供应商不能为空，请选择供应商"}, ""},
        {"华东五金", "2005-03-31", "2005-03-01", {"请重新选择日期"}, ""},
        {"华东五金", "2006-01-01", "2006-01-31", {"统计结果，无业务数据"}, ""},  // no lines at all
        {"无此单位", "2005-03-01", "2005-03-31", {"统计结果，无业务数据"}, ""},  // a name no supplier bears
        {"南方机电", "2005-03-01", "2005-03-31", {"统计结果，无业务数据"}, ""},  // no documents
        {"华东五金", "2005-03-01", "2005-03-31", {}, "0"},  // documents, but none of their lines qualifies
    };
    for (const Case& c : cases) {
        auto w = open<Tgfdm_mxForm>(c.from, c.to);
        w->gfmcEdit->setText(c.name);
        // Cleared after opening, so that just the messages of tally are compared.
        messages.clear();
        w->tally();
        EXPECT_EQ(messages.texts(), c.messages) << c.name.toStdString() << c.from.toStdString();
        EXPECT_EQ(w->rows(), 0);
        EXPECT_EQ(w->all_numEdit->text(), c.qty) << c.name.toStdString();
        EXPECT_EQ(w->all_moneyEdit->text(), "");
    }
}

TEST_F(PartnerTest, CustomerDetailPrintsAndExportsAndThePickerFillsTheName)
{
    insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    header("show_name", "S1", "2005-03-01", "xfdm", "C1");
    line("show_all", "S1", "2005-03-01", "A001", 3, 10);
    // Start and end are the same day, and the sale of that day must still be found.
    auto w = open<Txfdm_mxForm>("2005-03-01", "2005-03-01");
    // The picker's choice becomes the customer's full name; cancelling it
    // changes nothing.
    QString chosen = QStringLiteral("C1");
    // The lambda holds chosen by reference, so each click returns its current value. The picker is
    // reset below, before chosen goes out of scope.
    documents::setCustomerPicker([&chosen] { return chosen; });
    w->NewxfdmBitBtn->click();
    EXPECT_EQ(w->xfmcEdit->text(), QStringLiteral("利民超市"));
    // An empty code stands for a cancelled picker, and the name filled in earlier has to stay.
    chosen.clear();
    w->NewxfdmBitBtn->click();
    documents::setCustomerPicker(nullptr);
    EXPECT_EQ(w->xfmcEdit->text(), QStringLiteral("利民超市"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w, {"wz_code", "wz_price"}), QStringList{"A001|3.333"});

    // The printed text is checked just where a PDF can be read; the export below is checked in any
    // case.
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w->printForm(), path("p.pdf"));
        for (const char* expected : {"宏达商行销售明细表", "客户:利民超市", "统计日期：从2005-03-01到2005-03-01",
                                     "小计：3", "￥10元", "壹拾零元零角零分"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The file name is arranged beforehand because exportData asks for it while it runs.
    testing_support::saveAs(modals, path("mx.csv"));
    w->exportData();
    EXPECT_EQ(testing_support::gbkLines(path("mx.csv")),
              (QStringList{"客户,商品代码,商品名称,规格/型号,计量单位,数量,单价,金额", "利民超市,A001,螺丝,M6,个,3,3.333,10"}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PartnerTest, SupplierTotalsNetTheirReturnsAndKeepLinesWithoutHeader)
{
    header("in_name", "P1", "2005-03-01", "gfdm", "G1");
    header("in_name", "P2", "2005-03-01", "gfdm", "GX");   // a code no supplier bears
    header("togf_name", "R1", "2005-03-02", "gfdm", "G1");
    line("in_all", "P1", "2005-03-01", "A001", 10, 100.125);
    line("in_all", "P1", "2005-02-28", "A001", 99, 99);    // day before
    line("in_all", "P1", "2005-04-01", "A001", 99, 99);    // day after
    line("in_all", "P2", "2005-03-31", "A001", 1, 5);
    // With no header there is no supplier to name, yet the line still counts and forms the row
    // with the empty name.
    line("in_all", "P7", "2005-03-15", "A001", 2, 5.25);   // no header
    line("togf_all", "R1", "2005-03-02", "A001", 1, 10);
    line("toxf_all", "P1", "2005-03-02", "A001", 50, 500);  // a customer return never counts here
    auto w = open<Tgfdm_totalForm>("2005-03-01", "2005-03-31");
    // The second run must give the same figures, which shows that tally replaces its rows and
    // totals instead of adding to them.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(w->tally());
        // G1 nets its return: 10 - 1 = 9 pieces and 100.125 - 10 = 90.125. GX has no master row,
        // so its code stands in for the name.
        EXPECT_EQ(rowsOf(*w, {"gfdm", "wz_num", "wz_money"}),
                  (QStringList{"|2|5.25", "华东五金|9|90.125", "GX|1|5"}));
        // 5.25 + 90.125 + 5 = 100.375, and the half cent goes to the even cent, 100.38.
        EXPECT_EQ(w->all_moneyEdit->text(), "100.38");
        EXPECT_EQ(w->all_numEdit->text(), "12");
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(w->tjLabel->isVisibleTo(w.get())) << "the supplier side shows no status caption";
    EXPECT_FALSE(w->ProgressBar1->isVisibleTo(w.get()));
}

TEST_F(PartnerTest, TotalsTakeTheFirstHeaderAndPartnerRowOfANumberInAnyCase)
{
    // A supplier code stored twice, a header number stored twice, codes in
    // another case on the headers than on the lines and in the master.
    withoutKey("gfdm", "code");
    insert("gfdm", {"code", "unitname"}, {"G3", QStringLiteral("甲厂")});
    insert("gfdm", {"code", "unitname"}, {"G3", QStringLiteral("乙厂")});
    header("in_name", "p1", "2005-03-01", "gfdm", "g1");
    header("in_name", "P5", "2005-03-01", "gfdm", "g3");
    // A second header for P5 under another supplier. Joining both would count the line p5 twice,
    // once for each.
    header("in_name", "P5", "2005-03-01", "gfdm", "G2");
    line("in_all", "P1", "2005-03-01", "A001", 1, 10);
    line("in_all", "p5", "2005-03-02", "A001", 2, 20);
    auto w = open<Tgfdm_totalForm>("2005-03-01", "2005-03-31");
    ASSERT_TRUE(w->tally());
    // P1 finds p1, then g1 and G1. The line p5 takes the first P5 header and the first G3 row, so
    // its 2 pieces appear once, under 甲厂.
    EXPECT_EQ(rowsOf(*w, {"gfdm", "wz_num", "wz_money"}), (QStringList{"华东五金|1|10", "甲厂|2|20"}));
}

TEST_F(PartnerTest, CustomerTotalsLeaveOutLinesWithoutHeaderAndSayWhenTheyAreDone)
{
    header("show_name", "S1", "2005-03-01", "xfdm", "C1");
    header("show_name", "S2", "2005-03-01", "xfdm", "");
    header("toxf_name", "T1", "2005-03-02", "xfdm", "C1");
    line("show_all", "S1", "2005-03-01", "A001", 4, 10.125);
    line("show_all", "S2", "2005-03-01", "A001", 1, 1);
    // Unlike the supplier totals, the customer side drops a line without a header, so these 50
    // pieces must not appear.
    line("show_all", "S9", "2005-03-01", "A001", 50, 50);  // no header
    line("toxf_all", "T1", "2005-03-02", "A001", 1, 2);
    Txfdm_totalForm w;
    w.show();
    EXPECT_EQ(w.tjLabel->text(), "正在统计，请稍候...");
    EXPECT_TRUE(w.WaitPanel->isVisible());
    w.DateTimePicker1->setDate(QDate(2005, 3, 2));
    w.DateTimePicker2->setDate(QDate(2005, 3, 1));
    EXPECT_FALSE(w.tally());
    EXPECT_EQ(messages.texts(), QStringList{"请重新选择日期"});
    w.DateTimePicker1->setDate(QDate(2005, 3, 1));
    w.DateTimePicker2->setDate(QDate(2005, 3, 31));
    messages.clear();
    ASSERT_TRUE(w.tally());
    // The sale whose header has an empty customer keeps a row of its own. C1 nets its return: 4 -
    // 1 = 3 and 10.125 - 2 = 8.125.
    EXPECT_EQ(rowsOf(w, {"xfdm", "wz_num", "wz_money"}), (QStringList{"|1|1", "利民超市|3|8.125"}));
    // 1 + 8.125 = 9.125, whose half cent goes to the even cent, 9.12.
    EXPECT_EQ(w.all_moneyEdit->text(), "9.12");
    EXPECT_EQ(w.tjLabel->text(), "统计完成");
    EXPECT_FALSE(w.WaitPanel->isVisible());

    testing_support::saveAs(modals, path("t.csv"));
    w.exportData();
    EXPECT_EQ(testing_support::gbkLines(path("t.csv")),
              (QStringList{"客户名称,销售数量,销售金额,日期1,日期2", ",1,1,2005-03-01,2005-03-31",
                           "利民超市,3,8.125,2005-03-01,2005-03-31"}));
    testing_support::cancelSave(modals);
    w.exportData();
    // One message for the saved export and one for the cancelled one. Nothing else has come since
    // the list was cleared, so the tally itself was silent.
    EXPECT_EQ(messages.texts(), (QStringList{"数据导出完毕", "数据导出完毕"}));
}

}  // namespace
