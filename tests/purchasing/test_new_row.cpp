// The new row a typed code leaves in the grid never becomes a line.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/togf.h"
#include "support/newrow.h"

namespace purchasing_tests {
namespace {

// Gives a shared check one function per kind of window, each opening that window afresh, along
// with the two article codes A001 and A002.
TEST_F(InTest, TheUntouchedNewRowAfterATypedCodeIsNoLine)
{
    std::unique_ptr<documents::DocumentForm> form;
    auto opener = [&]<class W>(W*& instance) {
        return [&form, &instance, this]() -> documents::DocumentForm& {
            // The old window is destroyed before its successor is built; assignment alone would
            // open the second while the first still existed.
            form.reset();
            form = openForm(instance);
            return *form;
        };
    };
    const struct {
        const char* kind;
        std::function<documents::DocumentForm&()> open;
    } cases[] = {
        {"stock-in", opener(inForm)},
        {"order", opener(buy1Form)},
        {"return", opener(togfForm)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::expectUntouchedNewRowLeftOut(c.open, "A001", "A002", dir(), modals);
    }
}

}  // namespace
}  // namespace purchasing_tests
