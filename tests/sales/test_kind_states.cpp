// What each sales window leaves enabled when 查找单号 finds nothing: the
// kinds differ, each as its own window states it.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"

namespace sales_tests {
namespace {

class KindStatesTest : public SalesTest {
public:
    template <class W>
    documents::DocumentForm& openAs()
    {
        return open<W>();
    }
};

TEST_F(KindStatesTest, ANumberNotFoundLeavesEachWindowAsItsKindSays)
{
    using Open = documents::DocumentForm& (KindStatesTest::*)();
    const struct {
        const char* kind;
        Open open;
        bool save, removeLine, discard, addLine;
    } cases[] = {
        {"sale", &KindStatesTest::openAs<TshowForm>, false, false, false, false},
        {"cash", &KindStatesTest::openAs<Tshow_xkForm>, false, false, false, false},
        {"order", &KindStatesTest::openAs<TreshowForm>, false, false, false, false},
        {"return", &KindStatesTest::openAs<TtoxfForm>, true, true, true, true},
        {"weighed", &KindStatesTest::openAs<Tshow_tieForm>, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        w.CodeEdit->setText("NOPE-0001");
        messages.clear();
        w.findBitBtnClick();
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(w.okBitBtn->isEnabled(), c.save);
        EXPECT_EQ(w.deleteBitBtn->isEnabled(), c.removeLine);
        EXPECT_EQ(w.deleteBitBtn1->isEnabled(), c.discard);
        EXPECT_EQ(w.addBitBtn->isEnabled(), c.addLine);
    }
}

}  // namespace
}  // namespace sales_tests
