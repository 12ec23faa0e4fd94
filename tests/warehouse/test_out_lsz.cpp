// The requisition journal.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/ui/controls.h"
#include "shell/grobals.h"
#include "warehouse/out_lsz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace warehouse;
using testing_support::CatalogTest;

// Builds a small catalogue and writes requisitions and returns straight into their header and line
// tables, then reads the journal back as rows, totals, print and export. The helpers header() and
// line() write the documents, open() sets the date range and sort order, tally() fills the result
// table and rowsOf() flattens it for comparison. The order matters: a journal needs a sort order
// before it can be tallied, and print and export follow a tally.
class JournalTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        for (const char* s : {"一号库", "二号库"})
            insert("ck", {"storename"}, {QString::fromUtf8(s)});
        insert("department", {"department"}, {QStringLiteral("车间")});
        insert("department", {"department"}, {QStringLiteral("仓储部")});
        insert("name", {"name", "department"}, {QStringLiteral("李四"), QStringLiteral("车间")});
        // Only this article gets a barcode here, so a barcode search can tell the two apart.
        insert("wzdm", {"code", "name", "shape", "units", "txm_code"},
               {"A001", QStringLiteral("螺丝"), "M6", QStringLiteral("个"), "690123"});
        // The quote in the name would break a query that pasted the search text in unescaped.
        insert("wzdm", {"code", "name", "shape", "units"}, {"B002", QStringLiteral("O'Neil垫"), "8mm", QStringLiteral("片")});
    }
    void header(const QString& table, const QString& code, const QString& store, const QString& department,
                const QString& name1)
    {
        insert(table, {"code", "store", "department", "name1", "explain"},
               {code, store, department, name1, QStringLiteral("说明") + code});
    }
    // The line carries a warehouse of its own, which may differ from the header's; left out, it is
    // 一号库.
    void line(const QString& table, const QString& code, const QString& date, const QString& article, double num,
              double price, double money, const QString& remark = QString(), const QString& store = QStringLiteral("一号库"))
    {
        insert(table, {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "remark", "store"},
               {code, QDate::fromString(date, Qt::ISODate), article, num, price, money, remark, store});
    }
    static void choose(ui::ComboBox* box, const QString& text)
    {
        // An unknown text gives index -1, so the box stays without it and the assertion below
        // reports it. That assertion leaves only this helper; the calling test runs on.
        box->setCurrentIndex(box->findText(text));
        ASSERT_EQ(box->text(), text) << text.toStdString();
    }
    std::unique_ptr<Tout_lszForm> open(const QString& from, const QString& to)
    {
        auto w = std::make_unique<Tout_lszForm>();
        w->show();
        w->DateTimePicker1->setDate(QDate::fromString(from, Qt::ISODate));
        w->DateTimePicker2->setDate(QDate::fromString(to, Qt::ISODate));
        // tally() refuses to run without a sort order, so a default one is picked here.
        choose(w->sortBox, QStringLiteral("商品代码"));
        return w;
    }
    // One string per row with the fields in a fixed order, so a failed comparison shows whole
    // rows.
    static QStringList rowsOf(const Tout_lszForm& w)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r) {
            QStringList row;
            for (const char* f : {"date1", "wz_code", "wz_name", "wz_num", "wz_price", "wz_money", "code", "remark"})
                row << w.resultTable->valueAt(r, QString::fromLatin1(f)).asString();
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(JournalTest, ReturnsStandNegativeAndMakeEveryAmountPriceTimesQuantity)
{
    header("out_name", "O1", QStringLiteral("一号库"), QStringLiteral("车间"), QStringLiteral("李四"));
    header("turn_name", "T1", QStringLiteral("一号库"), QStringLiteral("车间"), QStringLiteral("李四"));
    // The stored 6.01 is deliberately not 4 x 1.5 = 6, which shows whether an amount was
    // recomputed or taken as stored.
    line("out_all", "O1", "2005-03-01", "A001", 4, 1.5, 6.01, QStringLiteral("甲"));
    line("out_all", "O1", "2005-02-28", "A001", 9, 1, 9);   // before the range
    line("out_all", "O1", "2005-03-02", "Z999", 9, 1, 9);   // article gone from the master
    line("out_all", "O9", "2005-03-02", "A001", 9, 1, 9);   // no header
    // Stored as a positive 2 and 3; the journal itself has to turn the sign.
    line("turn_all", "T1", "2005-03-03", "A001", 2, 1.5, 3);
    auto w = open("2005-03-01", "2005-03-03");
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(rowsOf(*w), (QStringList{"2005-03-01|A001|螺丝|4|1.5|6|O1|甲", "2005-03-03|A001|螺丝|-2|1.5|-3|T1|"}));
    // 4 - 2 leaves 2 pieces, and 6 - 3 leaves 3 in money, so the total follows the recomputed
    // amount and not 6.01.
    EXPECT_EQ(w->all_numEdit->text(), "2");
    EXPECT_EQ(w->All_MoneyEdit->text(), "3");
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(w->tjLabel->text(), "统计完毕");

    // Without returns in the range the stored amounts stand.
    auto day = open("2005-03-01", "2005-03-01");
    ASSERT_TRUE(day->tally());
    // The same line as above now shows 6.01 instead of 6, only because the range holds no return.
    EXPECT_EQ(rowsOf(*day), QStringList{"2005-03-01|A001|螺丝|4|1.5|6.01|O1|甲"});

    // Inserted after the window was opened and tallied, yet expected in the printed title, so the
    // name must be read later than that.
    insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    // Where PDFs cannot be read the print check is skipped and the rest of the test still runs.
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w->printForm(), path("p.pdf"));
        for (const char* e : {"宏达商行领料流水账", "查询日期： 从2005-03-01", "到2005-03-03", "小计：2", "￥3元",
                              "叁元零角零分"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << text.toStdString();
    }
    // The answer to the file dialog has to be ready before the export asks for a name.
    testing_support::saveAs(modals, path("lsz.csv"));
    w->exportData();
    // The export carries the recomputed 6 and the negative return, the same figures as on the
    // screen, in GBK.
    EXPECT_EQ(testing_support::gbkLines(path("lsz.csv")),
              (QStringList{"出仓日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,金额,出仓仓库,进仓单号,部门,经手人,说明",
                           "2005-03-01,甲,A001,螺丝,M6,个,4,1.5,6,一号库,O1,车间,李四,说明O1",
                           "2005-03-03,,A001,螺丝,M6,个,-2,1.5,-3,一号库,T1,车间,李四,说明T1"}));
    // The list has not been cleared since the start, so this also shows that tallying and printing
    // said nothing.
    EXPECT_EQ(messages.texts(), QStringList{"数据导出完毕"});
}

TEST_F(JournalTest, OpeningFillsCaptionAndStatusPanel)
{
    auto w = open("2005-03-01", "2005-03-01");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("领料流水账-") + grobalsForm->get_software_name());
    EXPECT_EQ(w->signer->text(), grobalsForm->get_print_label1());
    EXPECT_EQ(w->operatorLabel->text(), grobalsForm->get_Operator());
    // The panel shows today, not the range that open() has set.
    EXPECT_EQ(w->now_date->text(), QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(JournalTest, FiltersTestTheHeaderAndSearchesTheArticleMaster)
{
    header("out_name", "O1", QStringLiteral("一号库"), QStringLiteral("车间"), QStringLiteral("李四"));
    header("out_name", "O2", QStringLiteral("二号库"), QStringLiteral("仓储部"), QStringLiteral("王五"));
    line("out_all", "O1", "2005-03-01", "A001", 1, 1, 1, "", QStringLiteral("二号库"));  // the header's warehouse counts
    // Header and line are crossed here as well: the line lies in 一号库, the header in 二号库. A filter
    // on the line's warehouse would list B002 where A001 is expected.
    line("out_all", "O2", "2005-03-01", "B002", 2, 1, 2);
    struct Case {
        bool store;
        bool department;
        QString name1, sele, search;
        QStringList codes;
        // Placed last with a default, so only the case without a warehouse has to name it.
        QString storeName = QStringLiteral("一号库");
    };
    const std::vector<Case> cases = {
        {false, false, "", "", "", {"A001", "B002"}},
        {true, false, "", "", "", {"A001", "B002"}, ""},  // ticked without a warehouse: no condition
        {true, false, "", "", "", {"A001"}},
        {false, true, "", "", "", {"A001"}},
        {false, true, "李四", "", "", {"A001"}},
        {true, true, "王五", "", "", {}},
        {false, false, "", "条形码", "0123", {"A001"}},
        {false, false, "", "商品名称", "o'n", {"B002"}},
        {false, false, "", "", "o'n", {"A001", "B002"}},  // no search column: no search
    };
    // One window serves the whole table of cases, so each round sets every filter again, or the
    // previous case would leak in.
    auto w = open("2005-03-01", "2005-03-01");
    // The Enter handlers are called directly, before anything is picked from these boxes.
    w->storeBoxEnter();
    w->departmentBoxEnter();
    choose(w->departmentBox, QStringLiteral("车间"));
    for (const Case& c : cases) {
        w->ckCheckBox->setChecked(c.store);
        w->storeBox->setCurrentIndex(w->storeBox->findText(c.storeName));
        w->departmentCheckBox->setChecked(c.department);
        w->name1BoxEnter();
        if (!c.name1.isEmpty())
            w->name1Box->setItems({c.name1});
        w->name1Box->setCurrentIndex(c.name1.isEmpty() ? -1 : 0);
        w->seleBoxEnter();
        if (!c.sele.isEmpty())
            choose(w->seleBox, c.sele);
        // The text may stand anywhere and in either case: "0123" finds 690123, and "o'n" finds
        // O'Neil.
        w->nameEdit->setText(c.search);
        ASSERT_TRUE(w->tally());
        QStringList codes;
        for (int r = 0; r < w->rows(); ++r)
            codes << w->resultTable->valueAt(r, "wz_code").asString();
        // The case with 王五 expects no rows: O1 meets warehouse and department but belongs to 李四,
        // and O2 meets only the person. The conditions must hold together.
        EXPECT_EQ(codes, c.codes) << c.store << c.department << c.name1.toStdString() << c.search.toStdString();
    }
}

TEST_F(JournalTest, SortByRemarkAndTheEmptyJournal)
{
    // Department and person are left empty; such a requisition must still be listed.
    header("out_name", "O1", QStringLiteral("一号库"), QString(), QString());
    // Remarks and article codes run in opposite order, so the first row tells which of the two
    // sorted the journal.
    line("out_all", "O1", "2005-03-01", "B002", 1, 1, 1, QStringLiteral("a"));
    line("out_all", "O1", "2005-03-01", "A001", 1, 1, 1, QStringLiteral("b"));
    auto w = open("2005-03-01", "2005-03-01");
    w->sortBox->setCurrentIndex(-1);
    // A refused tally returns false, while the empty journal below returns true: having no rows is
    // a valid result.
    EXPECT_FALSE(w->tally());
    EXPECT_EQ(messages.texts(), QStringList{"请选择排序方式"});
    choose(w->sortBox, QStringLiteral("备注"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(w->resultTable->valueAt(0, "wz_code").asString(), "B002");
    choose(w->sortBox, QStringLiteral("商品代码"));
    ASSERT_TRUE(w->tally());
    EXPECT_EQ(w->resultTable->valueAt(0, "wz_code").asString(), "A001");

    auto empty = open("2006-01-01", "2006-01-01");
    messages.clear();
    ASSERT_TRUE(empty->tally());
    empty->print();
    empty->exportData();
    // Only the print refuses an empty journal; the export reports that it has finished.
    EXPECT_EQ(messages.texts(), (QStringList{"没有数据，不能打印", "数据导出完毕"}));
    // No dialog was opened at all, so the empty export did not ask for a file name either.
    EXPECT_TRUE(modals.opened().isEmpty());
}

}  // namespace
