// The new row a typed code leaves in the grid never becomes a line.
#include "warehouse_fixture.h"

#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"
#include "support/newrow.h"

namespace warehouse_tests {
namespace {

// Runs the shared new-row check on the six warehouse windows, handing it a callback that opens a
// fresh window each time it is called.
TEST_F(WarehouseTest, TheUntouchedNewRowAfterATypedCodeIsNoLine)
{
    const struct {
        const char* kind;
        Make make;
    } cases[] = {
        {"requisition", maker(outform)}, {"material return", maker(turnform)}, {"scrap", maker(badForm)},
        {"transfer", maker(chgform)},    {"loan", maker(loanForm)},            {"stocktake", maker(checkForm)},
    };
    // Owned out here because the callback returns a reference that has to stay valid after it
    // ends.
    std::unique_ptr<documents::DocumentForm> form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::expectUntouchedNewRowLeftOut(
            [&]() -> documents::DocumentForm& {
                // Assignment alone would build the new window while the old one still exists; the
                // reset closes the old one first.
                form.reset();
                form = c.make();
                form->show();
                return *form;
            },
            "A001", "A002", dir(), modals);
    }
}

}  // namespace
}  // namespace warehouse_tests
