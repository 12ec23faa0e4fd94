// A picked or typed code is matched as text: '_' and '%' in it are no
// wildcards, and a picked partner is the one of that whole code, in every
// window that looks one up.
#include "sales_fixture.h"

#include "masterdata/gfdm_cx.h"
#include "masterdata/xfdmsel.h"
#include "purchasing/gfdm_price.h"
#include "purchasing/in.h"
#include "purchasing/in_cx.h"
#include "purchasing/in_fk.h"
#include "sales/show_ls.h"
#include "sales/show_sk.h"

#include <functional>

namespace sales_tests {
namespace {

// Checks that partner codes holding '_' or '%' are compared literally when a window looks them up.
// The fixture stores partners whose codes a pattern would confuse, and replaces the supplier and
// customer pickers with functions that return one fixed code. The tests then read the name a
// window shows, the code a saved stock-in keeps, and the codes a typed search returns. Pickers are
// set after the base set-up and must be in place before a window's pick button is used.
class PickedCodeTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // The rows a pattern would also match are stored first.
        const QStringList partner{"code", "unitname"};
        // As a pattern, G_1 also fits GX1, so a lookup that took the first match would show 南山五金
        // instead of 北方五金. G_10 catches a lookup that accepts a longer code.
        insert("gfdm", partner, {"GX1", "南山五金"});
        insert("gfdm", partner, {"G_1", "北方五金"});
        insert("gfdm", partner, {"G_10", "长城五金"});
        insert("xfdm", partner, {"PX2", "东方商场"});
        insert("xfdm", partner, {"P%", "西城商店"});
        documents::setSupplierPicker([] { return QStringLiteral("G_1"); });
        documents::setCustomerPicker([] { return QStringLiteral("P%"); });
    }
    void TearDown() override
    {
        // The picker is held outside the fixture, so it is emptied here to keep G_1 from answering
        // in a later test.
        documents::setSupplierPicker({});
        SalesTest::TearDown();
    }
    // The caller owns the window, which closes with the returned pointer; texts must be read
    // before that.
    template <class W>
    std::unique_ptr<W> shown()
    {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
};

TEST_F(PickedCodeTest, EveryPartnerLookupShowsThePartnerOfTheWholeCode)
{
    // Each window: pick (G_1 or P%), then the name the window shows.
    const std::pair<const char*, std::function<QString()>> cases[] = {
        {"进仓单 选择", [this] { auto w = shown<TinForm>(); w->partnerButton->click(); return w->partnerEdit->text(); }},
        {"销售单 选择", [this] { auto w = shown<TshowForm>(); w->partnerButton->click(); return w->partnerEdit->text(); }},
        {"客户退货 选择", [this] { auto w = shown<TtoxfForm>(); w->partnerButton->click(); return w->partnerEdit->text(); }},
        {"零售 客户", [this] { auto w = shown<Tshow_lsForm>(); w->xfdmBitBtnClick(); return w->xfmcEdit->text(); }},
        {"进仓单查询 选择", [this] { auto w = shown<Tin_cxForm>(); w->selegfdmBitBtn->click(); return w->gfmcEdit->text(); }},
        {"进货价格 选择", [this] { auto w = shown<Tgfdm_priceForm>(); w->selegfdmBitBtn->click(); return w->gfmcEdit->text(); }},
        {"付款 选择", [this] { auto w = shown<Tin_fkForm>(); w->selectPartner(); return w->gfmcEdit->text(); }},
        {"收款 选择", [this] { auto w = shown<Tshow_skForm>(); w->selectPartner(); return w->partnerEdit->text(); }},
    };
    // Matched to the cases by position: a new window needs its name at the same index here.
    const QStringList expected{"北方五金", "西城商店", "西城商店", "西城商店", "北方五金", "北方五金", "北方五金", "西城商店"};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].second(), expected.at(int(i))) << cases[i].first;
}

TEST_F(PickedCodeTest, TheStockInStoresThePickedSupplier)
{
    insert("department", {"department", "short"}, {"采购部", "CG"});
    insert("name", {"name", "department"}, {"李四", "采购部"});
    auto w = shown<TinForm>();
    // Borrowed from w, which keeps ownership; the pointer is cleared at the end while the window
    // still exists.
    inForm = w.get();
    w->departmentBox->setText("采购部");
    w->departmentBoxChange();
    w->name1Box->setText("李四");
    w->storeBox->setText("一号仓");
    w->selegfdmBitBtn->click();
    pick({"A1"});
    w->DBGrid1DblClick();
    // The quantity goes to the current line, so the cursor must stand on A1 first.
    ASSERT_TRUE(w->lines->locate(QStringLiteral("wz_code"), QStringLiteral("A1")));
    w->lines->setField(QStringLiteral("wz_num"), 2);
    w->okBitBtn->click();
    EXPECT_EQ(column("select gfdm from in_name"), QStringList{"G_1"});
    inForm = nullptr;
}

TEST_F(PickedCodeTest, TypedSearchesTakeWildcardsAsText)
{
    // Each search: the text typed, the codes found.
    const auto supplierSearch = [this](const QString& text) {
        auto w = shown<Tgfdm_cxForm>();
        w->findEdit->setText(text);
        w->findBitBtnClick();
        QStringList codes;
        // active() is tested before the rows are counted, so a search that opened no result yields
        // an empty list.
        for (int row = 0; w->result->active() && row < w->result->recordCount(); ++row)
            codes << w->result->valueAt(row, QStringLiteral("code")).asString();
        return codes;
    };
    const auto customerPicker = [this](const QString& text) {
        auto w = shown<TxfdmselForm>();
        // Typing alone filters this list; no button is pressed.
        w->findEdit->setText(text);
        QStringList codes;
        for (int row = 0; row < w->list->recordCount(); ++row)
            codes << w->list->valueAt(row, QStringLiteral("code")).asString();
        return codes;
    };
    const auto seek1 = [](const QString& text) {
        QStringList codes;
        // The matches are read from the shared ADOQuery1, so they must be collected before another
        // search reuses it.
        if (grobalsForm->seek1(QStringLiteral("gfdm"), QStringLiteral("code"), text))
            for (int row = 0; row < grobalsForm->ADOQuery1->recordCount(); ++row)
                codes << grobalsForm->ADOQuery1->valueAt(row, QStringLiteral("code")).asString();
        return codes;
    };
    // The partner search window alone keeps its pattern characters.
    EXPECT_EQ(supplierSearch("G_1"), (QStringList{"GX1", "G_1", "G_10"}));
    // A bare % matches every supplier, GX1 included.
    EXPECT_EQ(supplierSearch("%"), (QStringList{"GX1", "G_1", "G_10"}));
    // PX2 would appear too if % were a wildcard.
    EXPECT_EQ(customerPicker("P%"), QStringList{"P%"});
    EXPECT_EQ(customerPicker("_"), QStringList());
    // Case is ignored and longer codes count, so g_1 finds G_10, but the literal underscore keeps
    // GX1 out.
    EXPECT_EQ(seek1("g_1"), (QStringList{"G_1", "G_10"}));
    // A trailing backslash is ordinary text too: no code contains it, and the search comes back
    // empty.
    EXPECT_EQ(seek1("X\\"), QStringList());
}

}  // namespace
}  // namespace sales_tests
