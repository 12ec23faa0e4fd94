// The stock-in save pipeline without its window: everything lands together or
// nothing does.
#include "in_fixture.h"

#include "documents/save.h"
#include "purchasing/inkind.h"

namespace purchasing_tests {
namespace {

// Each test gets a work table of three lines and a Document that refers to it by name, and hands
// both to documents::save() with the stock-in kind. The results are read back from in_name, in_all
// and the stock table kc_name_all. The save probe, called with the name of a step, lets a test
// throw at that step and check that nothing remains.
class InSaveTest : public InTest {
protected:
    void SetUp() override
    {
        InTest::SetUp();
        ASSERT_TRUE(grobalsForm->tonewtable(QStringLiteral("in1"), work));
        doc.number = QStringLiteral("CG-2501010001");
        // The document date and the input date differ on purpose, so that a save that swapped the
        // two columns would be caught.
        doc.date = QDate(2025, 1, 1);
        doc.inputDate = QDate(2025, 1, 2);
        doc.operatorName = QStringLiteral("李四");
        doc.partnerName = QStringLiteral("华达公司");
        doc.controls = {{"department", "采购部"}, {"name1", "李四"}, {"store", "一号仓"}, {"explain", ""},
                        {"buy1_code", ""}};
        doc.workTable = work;
        line("A001", 2, 0.5, 5);
        line("A003", 3, 2.675, 17);
        line("A002", 0, 0.125, 0);  // never stored
    }
    void TearDown() override
    {
        // The probe is set through a free function and not on the document, so it would still
        // throw in later tests if it were not emptied here.
        documents::setSaveProbe({});
        InTest::TearDown();
    }
    // Leaves the amount columns unset: the save has to work them out from quantity, price and
    // rate. The code serves as the name too, since the save refuses an empty name.
    void line(const QString& code, double num, double price, double rate)
    {
        insert(work, {"wz_code", "wz_name", "wz_num", "wz_price", "tax_rate"}, {code, code, num, price, rate});
    }
    // Header, lines and stock are checked together, because a save undone in part would show in
    // just one of them.
    void expectNothingStored()
    {
        EXPECT_EQ(count("select count(*) from in_name"), 0);
        EXPECT_EQ(count("select count(*) from in_all"), 0);
        EXPECT_EQ(count("select count(*) from kc_name_all"), 0);
    }

    QString work;
    documents::Document doc;
};

// A save without a window: the supplier's name becomes the code G01, the document date reaches the
// lines as well, and the line of quantity 0 is left out.
TEST_F(InSaveTest, StoresHeaderLinesAndStockInOneGo)
{
    const documents::SaveResult r = documents::save(conn(), purchasing::inKind(), doc);
    ASSERT_TRUE(r.saved) << r.messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(r.total, 10.43);  // 1 + 0.05 + 8.02 + 1.36
    EXPECT_EQ(column("select date1 from in_name"), QStringList{"2025-01-01"});
    EXPECT_EQ(column("select input_date from in_name"), QStringList{"2025-01-02"});
    EXPECT_EQ(column("select gfdm from in_name"), QStringList{"G01"});
    EXPECT_EQ(column("select wz_code from in_all order by _rid"), (QStringList{"A001", "A003"}));
    EXPECT_EQ(column("select date1 from in_all order by _rid"), (QStringList{"2025-01-01", "2025-01-01"}));
    // A line total is the sum of its rounded parts: 8.02 + 1.36 = 9.38 for A003. Rounding 8.025 x
    // 1.17 = 9.38925 in one go would give 9.39.
    EXPECT_EQ(column("select all_money from in_all order by _rid"), (QStringList{"1.05", "9.38"}));
    EXPECT_DOUBLE_EQ(stock("A001"), 2);
    EXPECT_DOUBLE_EQ(stock("A003"), 3);
    // The same number again is refused before anything is written.
    const documents::SaveResult again = documents::save(conn(), purchasing::inKind(), doc);
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(again.messages, QStringList{"此进仓单号已经存在，不能存盘"});
    // Still 2, not 4: the refused save has not added the quantity a second time.
    EXPECT_DOUBLE_EQ(stock("A001"), 2);
}

// All rounds use the same number and work table. A header left behind by one round would therefore
// also make the next fail, with the message for an existing number instead of the database error.
TEST_F(InSaveTest, AFailureAtAnyStepLeavesNoHeaderNoLineAndNoStock)
{
    for (const char* failing : {"delete", "header", "lines", "stock"}) {
        SCOPED_TRACE(failing);
        // Throws at the named step and lets the others pass, so the later the step, the more has
        // been written that must be undone.
        documents::setSaveProbe([failing](const QString& step) {
            if (step == QLatin1String(failing))
                throw db::Error(QStringLiteral("injected"));
        });
        const documents::SaveResult r = documents::save(conn(), purchasing::inKind(), doc);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.messages, QStringList{"数据库出错,恢复原来数据库"});
        expectNothingStored();
    }
    // A stock table that cannot be written fails the helper, and with it
    // the save.
    documents::setSaveProbe({});
    conn().exec("alter table kc_name_all rename to kc_name_all_gone");
    conn().forgetColumns();
    EXPECT_FALSE(documents::save(conn(), purchasing::inKind(), doc).saved);
    // The table gets its name back before the check, which counts its rows. The columns are
    // forgotten after both renames, so that the connection does not go on with what it knew of the
    // table before.
    conn().exec("alter table kc_name_all_gone rename to kc_name_all");
    conn().forgetColumns();
    expectNothingStored();
    // With nothing failing it all lands.
    EXPECT_TRUE(documents::save(conn(), purchasing::inKind(), doc).saved);
    EXPECT_EQ(count("select count(*) from in_all"), 2);
}

// The same failure seen from the window: one message, and the save button and the line stay as
// they were, so the user can try again.
TEST_F(InSaveTest, TheWindowShowsTheDatabaseErrorAndKeepsTheDocument)
{
    open();
    fillHeader();
    pick({"A001"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 2);
    documents::setSaveProbe([](const QString& step) {
        if (step == QLatin1String("stock"))
            throw db::Error(QStringLiteral("injected"));
    });
    messages.clear();
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"数据库出错,恢复原来数据库"});
    expectNothingStored();
    EXPECT_TRUE(w->okBitBtn->isEnabled());
    EXPECT_EQ(articleLines(), QStringList{"A001"});
}

// Calls the recomputation directly and reads back the three amounts it writes to the line.
TEST_F(InSaveTest, LineAmountsRoundHalfToEven)
{
    struct Case {
        double num, price, rate;
        double money, tax, all;
    };
    // 0.125 and 0.375 are exact in binary, so both are true ties at half a cent: 12.5 goes down to
    // 12 and 37.5 up to 38. Rounding half up would give 0.13 for the first. 2.675 has no exact
    // binary form, so its rows are not ties at all.
    const Case cases[] = {
        {1, 0.125, 0, 0.12, 0, 0.12},  // the tie 12.5 goes to the even 12
        {1, 0.375, 0, 0.38, 0, 0.38},
        {1, 0.5, 5, 0.5, 0.02, 0.52},  // tax tie 2.5 goes to 2
        {3, 2.675, 0, 8.02, 0, 8.02},  // 802.4999... below the tie
        {1, 2.675, 0, 2.67, 0, 2.67},  // the stored 2.675 lies below the tie too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // One line at a time, so that the returned total must equal that line's own amount.
        conn().exec(QStringLiteral("delete from %1").arg(work));
        line("A001", c.num, c.price, c.rate);
        const double total = documents::recomputeWithTax(conn(), work);
        db::Query q(QStringLiteral("select wz_money, tax_money, all_money from %1").arg(work), {}, &conn());
        q.open();
        EXPECT_DOUBLE_EQ(q.field(0).asDouble(), c.money);
        EXPECT_DOUBLE_EQ(q.field(1).asDouble(), c.tax);
        EXPECT_DOUBLE_EQ(q.field(2).asDouble(), c.all);
        EXPECT_DOUBLE_EQ(total, c.all);
    }
}

}  // namespace
}  // namespace purchasing_tests
