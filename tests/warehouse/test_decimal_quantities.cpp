// Quantities compare as the decimals they stand for in every check: what an
// order leaves open and whether it is received whole, the stock checks of
// the sales and of the warehouse kinds, the alarm and value reports.
#include "support/fixture.h"

#include "documents/save.h"
#include "platform/db/number.h"
#include "platform/ui/controls.h"
#include "purchasing/in_gy.h"
#include "warehouse/kc_alarm.h"
#include "warehouse/kc_money.h"

#include <functional>

namespace {

using testing_support::CatalogTest;

// Prepares stock whose binary sums miss their decimal values by a hair, and a work table for the
// checks that read their lines from one. A check using plain double comparison would go wrong on
// these amounts.
class DecimalQuantities : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("ck", {"storename"}, {"一号库"});
        // Both alarm points of A1 are 0.3, so a stock of 0.3 sits exactly on the lower and the
        // upper one.
        insert("wzdm", {"code", "name", "alarm_point", "alarm_point_hight"}, {"A1", "螺丝", 0.3, 0.3});
        insert("wzdm", {"code", "name", "alarm_point", "alarm_point_hight"}, {"B2", "螺母", 0, 0});
        // Stock summed as the saves sum it: 0.3 - 0.1 of A1 (0.19999999999999998)
        // and 0.3 - 0.1 - 0.2 of B2 (-2.8e-17).
        for (const auto& [article, moves] : {std::pair{"A1", QList<double>{0.3, -0.1}},
                                              std::pair{"B2", QList<double>{0.3, -0.1, -0.2}}})
            for (double move : moves)
                EXPECT_TRUE(grobalsForm->inserttokc_name_all(article, "一号库", move));
        // Makes a work table from the in1 template and puts its name into work, which line() and
        // the checks then use.
        EXPECT_TRUE(grobalsForm->tonewtable("in1", work));
    }
    // The work table holding one line of A1.
    void line(double quantity)
    {
        // The old line goes first, so each check sees a single quantity.
        conn().exec("delete from " + work);
        conn().exec(QStringLiteral("insert into %1(wz_code, wz_num) values('A1', ?)").arg(work), {quantity});
    }
    // Finds only texts already in the box's list, so the report cases call the boxes' Enter
    // handlers before choosing.
    static void choose(ui::ComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    static QStringList codes(const documents::ReportWindow& w)
    {
        QStringList out;
        for (int r = 0; r < w.rows(); ++r)
            out << w.resultTable->valueAt(r, QStringLiteral("code1")).asString();
        return out;
    }
    QString work;
};

// The cases share one catalog and run in the listed order, so their order matters: the stock
// checks need A1 at 0.2, the alarm case then raises it to 0.3, and the value report reads what is
// left.
TEST_F(DecimalQuantities, EveryCheckComparesDecimals)
{
    // The message must show the open quantity as 0.2, although 0.3 - 0.1 gives 0.19999999999999998
    // in doubles.
    const QString over = QStringLiteral("商品代码=A1已进货数超过订单数，可进仓数是0.2,不能存盘");
    const QString short1 = QStringLiteral("代码A1数量超出库存,不能存盘");
    struct Case {
        const char* what;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"the comparison itself",
         [] {
             // The sum is 0.30000000000000004 in doubles. The lines below apply the same rule near
             // zero and to an amount of fourteen digits, while a difference of 0.0001 must still
             // count.
             EXPECT_TRUE(db::sameNumber(0.1 + 0.2, 0.3));
             EXPECT_TRUE(db::sameNumber(0.3 - 0.1 - 0.2, 0));
             EXPECT_TRUE(db::sameNumber(123456789012.34 + 0.01, 123456789012.35));
             EXPECT_FALSE(db::numberExceeds(0.2, 0.3 - 0.1));
             EXPECT_TRUE(db::numberExceeds(0.0001, 0));
             EXPECT_EQ(db::compareNumbers(-0.0001, 0), -1);
         }},
        {"what an order leaves open",
         [&] {
             // Of the 0.3 ordered 0.1 has come in, so 0.2 is open. A line of exactly 0.2 passes,
             // though it is greater than the double difference; 0.25 is refused.
             insert("buy1_all", {"code", "wz_code", "wz_num"}, {"O1", "A1", 0.3});
             insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"R1", "A1", 0.1, "O1"});
             line(0.2);
             EXPECT_EQ(purchasing::cacu_can_in(conn(), "O1", work), QStringList());
             line(0.25);
             EXPECT_EQ(purchasing::cacu_can_in(conn(), "O1", work), QStringList{over});
         }},
        {"an order received whole",
         [&] {
             // Both orders are for 0.9 and get 0.3 from R2. R3 adds 0.6 to O2, whose double sum
             // 0.8999999999999999 must count as whole, but only 0.5 to O3, which stays open at
             // 0.8.
             for (const char* order : {"O2", "O3"}) {
                 insert("buy1_name", {"code", "status"}, {order, "进行中"});
                 insert("buy1_all", {"code", "wz_code", "wz_num"}, {order, "A1", 0.9});
                 insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"R2", "A1", 0.3, order});
             }
             insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"R3", "A1", 0.6, "O2"});
             insert("in_all", {"code", "wz_code", "wz_num", "buy1_code"}, {"R3", "A1", 0.5, "O3"});
             purchasing::cacu_buy1_status(conn(), "O2");
             purchasing::cacu_buy1_status(conn(), "O3");
             EXPECT_EQ(column("select status from buy1_name order by code"), (QStringList{"已交货", "进行中"}));
         }},
        {"a sale's stock check (equal to the stock passes)",
         [&] {
             for (const auto& [quantity, passes] : {std::pair{0.2, true}, std::pair{0.21, false}}) {
                 conn().exec("delete from in1");
                 insert("in1", {"wz_code", "wz_num"}, {"A1", quantity});
                 // Reopening makes the data module's table read the row just written to in1, as
                 // check_num takes its lines from that table.
                 dm1->inADOTable->close();
                 dm1->inADOTable->open();
                 messages.clear();
                 EXPECT_EQ(grobalsForm->check_num(dm1->inADOTable, "一号库"), passes) << quantity;
                 EXPECT_EQ(messages.texts(), passes ? QStringList() : QStringList{short1});
             }
         }},
        {"the warehouse kinds' stock check",
         [&] {
             // The same limits as for the sale, but this check reads the work table and returns
             // its messages instead of showing them.
             line(0.2);
             EXPECT_EQ(documents::stockShortage(conn(), work, "一号库"), QStringList());
             line(0.21);
             EXPECT_EQ(documents::stockShortage(conn(), work, "一号库"), QStringList{short1});
         }},
        {"the alarm report: A1 at its point, B2 empty",
         [&] {
             warehouse::Tkc_alarmForm w;
             w.show();
             w.storeBoxEnter();
             w.seek_typeBoxEnter();
             w.num_typeBoxEnter();
             choose(w.storeBox, "全部仓库明细");
             // A1 must appear as having stock and B2 as empty, though B2's stored sum is -2.8e-17
             // and not exactly 0.
             const struct {
                 const char* kind;
                 const char* form;
                 QStringList codes;
             } reports[] = {{"下限告警", "数量包含0", {"A1"}},
                            {"上限告警", "数量为0", {"B2"}},
                            {"上限告警", "数量不包含0", {"A1"}}};
             // Adding in two steps leaves A1 a hair above 0.3, so a plain comparison would no
             // longer find it at its lower point.
             conn().exec("update kc_name_all set num=0.1 where code1='A1'");
             conn().exec("update kc_name_all set num=num+0.2 where code1='A1'");  // 0.30000000000000004
             for (const auto& r : reports) {
                 SCOPED_TRACE(std::string(r.kind) + r.form);
                 choose(w.seek_typeBox, r.kind);
                 choose(w.num_typeBox, r.form);
                 // A failed ASSERT leaves only this lambda, so the cases after it still run.
                 ASSERT_TRUE(w.tally());
                 EXPECT_EQ(codes(w), r.codes);
             }
         }},
        {"the value report over all warehouses leaves out what sums to 0",
         [&] {
             // B2's tiny remainder counts as 0 and drops out; A1 stays with the 0.3 set by the
             // alarm case.
             warehouse::Tkc_moneyForm w;
             w.show();
             w.storeBoxEnter();
             w.sortComboBoxEnter();
             choose(w.sortComboBox, "按库存量排序");
             choose(w.storeBox, "全部仓库汇总");
             ASSERT_TRUE(w.tally());
             EXPECT_EQ(codes(w), QStringList{"A1"});
         }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, as all cases report under one test.
        SCOPED_TRACE(c.what);
        c.check();
    }
}

}  // namespace
