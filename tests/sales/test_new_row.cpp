// The new row a typed code leaves in the grid never becomes a line.
#include "sales_fixture.h"

#include "support/newrow.h"

namespace sales_tests {
namespace {

TEST_F(SalesTest, TheUntouchedNewRowAfterATypedCodeIsNoLine)
{
    for (const NamedKind& c : kSalesKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::expectUntouchedNewRowLeftOut([&]() -> documents::DocumentForm& { return (this->*c.open)(); },
                                                      "A1", "A2", dir(), modals);
    }
}

}  // namespace
}  // namespace sales_tests
