// What each warehouse kind leaves in its header boxes when 查找单号 finds
// nothing, and the closing message of an export that writes nothing.
#include "warehouse_fixture.h"

#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"
#include "support/headerboxes.h"

namespace warehouse_tests {
namespace {

class FindExportTest : public WarehouseTest {};

// The totals read 0 (the quantity total included) and the number box stays
// empty: no number is proposed by the reset.
TEST_F(FindExportTest, AnUnknownNumberEmptiesTheHeaderBoxesAndTheTotals)
{
    const struct {
        const char* kind;
        Make make;
        QStringList boxes, after;
        const char* message;
    } cases[] = {
        {"requisition", maker(outform), {"All_numEdit", "All_MoneyEdit"}, {"0", "0"}, "没有你要查找的领料单"},
        {"material return", maker(turnform), {"All_numEdit", "All_MoneyEdit"}, {"0", "0"}, "没有你要查找的退料单"},
        {"scrap", maker(badForm), {"All_MoneyEdit"}, {"0"}, "没有你要查找的报废单"},
        {"transfer", maker(chgform), {"in_storeBox", "in_codeEdit", "All_MoneyEdit"}, {"", "", "0"}, "没有你要查找的转仓单"},
        {"loan", maker(loanForm), {"All_MoneyEdit"}, {"0"}, "没有你要查找的借出单号"},
        {"stocktake", maker(checkForm), {"All_numEdit", "All_MoneyEdit"}, {"0", "0"}, "没有你要查找的盘赢单号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = c.make();
        form->show();
        fillHeader(*form);
        enterLines(*form, {{QStringLiteral("A001"), 2}});
        messages.clear();
        QStringList keptBase;
        EXPECT_EQ(testing_support::afterUnknownNumber(*form, c.boxes, &keptBase), c.after);
        EXPECT_EQ(keptBase, QStringList());
        EXPECT_EQ(messages.texts(), QStringList{c.message});
    }
}

TEST_F(FindExportTest, AnExportThatWritesNothingStillEndsWithItsMessage)
{
    for (const Make& make : {maker(outform), maker(turnform)}) {
        auto form = make();
        form->show();
        SCOPED_TRACE(form->kind().key.toStdString());
        enterLines(*form, {{QStringLiteral("A001"), 1}});
        testing_support::expectExportMessageWhenNothingIsWritten(*form, messages, modals);
    }
}

}  // namespace
}  // namespace warehouse_tests
