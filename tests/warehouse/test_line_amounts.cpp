// One rounding for every kind's line amounts: the product of the line's
// values taken in extended precision, rounded to the cent, halves to even.
// 0.25 x 0.1 lies just above 0.025 and gives 0.03 in every kind; a product
// taken in double comes out as exactly 0.025 and gives 0.02.
#include "warehouse_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in.h"
#include "purchasing/togf.h"
#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_ls.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "shell/rounding.h"

namespace warehouse_tests {
namespace {

template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}

using LineAmountTest = WarehouseTest;

TEST_F(LineAmountTest, TheRuleOnTheProductsThatTellItApart)
{
    // Cents of q x p x 100, q x p x a percentage, scaled for four places.
    EXPECT_EQ(helpers::lineAmount(0.25L * 0.1 * 100), 0.03);
    EXPECT_EQ(helpers::lineAmount(1.0L * 2.675 * 100), 2.67);
    EXPECT_EQ(helpers::lineAmount(3.0L * 0.125 * 100), 0.38);  // a true half: to the even cent
    EXPECT_EQ(helpers::lineAmount(1.0L * 0.125 * 100), 0.12);
    EXPECT_EQ(helpers::lineAmount(-0.001L * 100), 0.0);
    EXPECT_FALSE(std::signbit(helpers::lineAmount(-0.001L * 100)));
    EXPECT_EQ(helpers::lineAmount(0.25L * 0.001 * 10000, 4), 0.0003);
}

// Each kind's window: a line of quantity 0.25 at 0.1 (full price, no tax)
// entered in the grid; the amount the work table holds for the save, after
// the kind's own recomputation as the save runs it.
TEST_F(LineAmountTest, EveryKindsLineAmountIsRoundedFromTheExactProduct)
{
    const struct {
        const char* kind;
        std::unique_ptr<documents::DocumentForm> (*make)();
        const char* quantityField;  // the weighed sale weighs
        QStringList amountFields;
    } kinds[] = {
        {"stock-in", &make<TinForm>, "wz_num", {"wz_money", "all_money"}},
        {"purchase order", &make<Tbuy1Form>, "wz_num", {"wz_money", "all_money"}},
        {"return to supplier", &make<TtogfForm>, "wz_num", {"wz_money"}},
        {"sale", &make<TshowForm>, "wz_num", {"wz_money", "all_money"}},
        {"cash sale", &make<Tshow_xkForm>, "wz_num", {"wz_money", "all_money"}},
        {"sales order", &make<TreshowForm>, "wz_num", {"wz_money", "all_money"}},
        {"customer return", &make<TtoxfForm>, "wz_num", {"wz_money"}},
        {"weighed sale", &make<Tshow_tieForm>, "jz_num", {"wz_money", "all_money"}},
        {"requisition", &make<Toutform>, "wz_num", {"wz_money"}},
        {"material return", &make<Tturnform>, "wz_num", {"wz_money"}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        std::unique_ptr<documents::DocumentForm> w = k.make();
        w->show();
        w->appendBitBtnClick();
        fillHeader(*w);
        picks_.push_back({QStringLiteral("A001")});
        w->DBGrid1DblClick();
        db::Table& t = *w->lines;
        const QString code = QStringLiteral("A001");
        if (t.fieldDef(QStringLiteral("rate")))
            setLine(*w, code, QStringLiteral("rate"), 100);
        if (t.fieldDef(QStringLiteral("tax_rate")))
            setLine(*w, code, QStringLiteral("tax_rate"), 0);
        setLine(*w, code, QString::fromLatin1(k.quantityField), 0.25);
        setLine(*w, code, QStringLiteral("wz_price"), 0.1);
        if (t.editing())
            t.post();
        if (w->kind().recompute)
            w->kind().recompute(conn(), w->workTable());
        for (const QString& field : k.amountFields)
            EXPECT_EQ(column(QStringLiteral("select %1 from %2 where wz_code='A001'").arg(field, w->workTable())),
                      QStringList{"0.03"})
                << field.toStdString();
    }
}

TEST_F(LineAmountTest, TheRetailCountersLineAndReceipt)
{
    Tshow_lsForm till;
    till.show();
    till.wz_numEdit->setText("0.25");
    till.wz_priceEdit->setText("0.1");
    till.show_rateEdit->setText("100");
    till.cacu1();
    EXPECT_EQ(till.moneyEdit->text(), QStringLiteral("0.03"));
}

}  // namespace
}  // namespace warehouse_tests
