// What each purchasing kind leaves in its header boxes when 查找单号 finds
// nothing, and the closing message of an export that writes nothing.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"
#include "support/headerboxes.h"

namespace purchasing_tests {
namespace {

using Make = std::function<std::unique_ptr<documents::DocumentForm>()>;

// Runs the same check over several kinds of purchasing window, each table row naming a kind, a
// function that opens its window and what is expected of it. The window is opened inside the loop
// and destroyed at the end of each pass, so kinds do not influence each other.
class FindExportTest : public InTest {
protected:
    template <class W>
    Make maker(W*& instance)
    {
        // The window is made when a case calls this, not when the table is built. The captured
        // reference leads to the caller's own pointer, so it stays valid after maker has returned.
        return [this, &instance]() -> std::unique_ptr<documents::DocumentForm> { return openForm(instance); };
    }
};

TEST_F(FindExportTest, AnUnknownNumberEmptiesTheHeaderBoxesBarThoseTheKindKeeps)
{
    const struct {
        const char* kind;
        Make make;
        // The two lists run in parallel: a box that keeps its text is expected to hold its own
        // name, an emptied one an empty text.
        QStringList boxes, after;
    } cases[] = {
        // The order box keeps the order last chosen.
        {"stock-in", maker(inForm), {"buy1_codeBox"}, {"buy1_codeBox"}},
        {"order-based stock-in", maker(in_gyForm), {"buy1_codeBox"}, {"buy1_codeBox"}},
        {"order", maker(buy1Form), {"statusBox", "gfdmEdit"}, {"", ""}},
        {"return", maker(togfForm), {"in_codeBox", "gfdmEdit"}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = c.make();
        messages.clear();
        QStringList keptBase;
        EXPECT_EQ(testing_support::afterUnknownNumber(*form, c.boxes, &keptBase), c.after);
        EXPECT_EQ(keptBase, QStringList());
        EXPECT_EQ(messages.texts(), QStringList{"没有你要查找的进货单"});
    }
}

// The return's stock-in number comes with the stored return; the
// stock-in's order box is neither loaded nor emptied.
TEST_F(FindExportTest, LoadingFillsTheOrderBoxOnlyWhereTheResetEmptiesIt)
{
    insert("in_name", {"code", "buy1_code"}, {"CG-2612140001", "B-7"});
    insert("togf_name", {"code", "in_code"}, {"gfdmCG-2612140001", "CG-0007"});
    const struct {
        const char* kind;
        Make make;
        QString number, after;
    } cases[] = {
        {"stock-in", maker(inForm), "CG-2612140001", "B-1"},
        {"return", maker(togfForm), "gfdmCG-2612140001", "CG-0007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = c.make();
        // B-1 differs from both stored numbers. The stock-in still shows it although its row says
        // B-7; the return replaces it with CG-0007.
        form->orderBox->setText("B-1");
        form->CodeEdit->setText(c.number);
        form->findBitBtnClick();
        EXPECT_EQ(form->orderBox->text(), c.after);
    }
}

TEST_F(FindExportTest, AnExportThatWritesNothingStillEndsWithItsMessage)
{
    const struct {
        const char* kind;
        Make make;
    } cases[] = {
        {"stock-in", maker(inForm)},
        {"order-based stock-in", maker(in_gyForm)},
        {"order", maker(buy1Form)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Nothing is stored or picked beforehand.
        auto form = c.make();
        testing_support::expectExportMessageWhenNothingIsWritten(*form, messages, modals);
    }
}

}  // namespace
}  // namespace purchasing_tests
