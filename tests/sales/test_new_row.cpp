// The new row a typed code leaves in the grid never becomes a line.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "support/newrow.h"

namespace sales_tests {
namespace {

TEST_F(SalesTest, TheUntouchedNewRowAfterATypedCodeIsNoLine)
{
    const struct {
        const char* kind;
        Open open;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>},       {"cash", &SalesTest::openAs<Tshow_xkForm>},
        {"order", &SalesTest::openAs<TreshowForm>},    {"return", &SalesTest::openAs<TtoxfForm>},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::expectUntouchedNewRowLeftOut([&]() -> documents::DocumentForm& { return (this->*c.open)(); },
                                                      "A1", "A2", dir(), modals);
    }
}

}  // namespace
}  // namespace sales_tests
