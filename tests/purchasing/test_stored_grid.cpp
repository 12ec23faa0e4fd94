// Whether each purchasing window's grid takes edits while a stored document
// is shown, as its own kind says.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in.h"
#include "purchasing/togf.h"

#include "support/storedgrid.h"

#include <QPushButton>

namespace purchasing_tests {
namespace {

class StoredGridTest : public InTest {
protected:
    void TearDown() override
    {
        form.reset();
        InTest::TearDown();
    }
    // Opens a fresh window of the kind in place of the one before.
    template <class W>
    std::function<documents::DocumentForm&()> opener(W*& instance)
    {
        return [this, &instance]() -> documents::DocumentForm& {
            form.reset();
            form = openForm(instance);
            return *form;
        };
    }
    std::unique_ptr<documents::DocumentForm> form;
};

// The stock-in and the return leave it writable (edits reach a print only);
// so does an open order, which may be saved again.
TEST_F(StoredGridTest, AStoredDocumentsGridIsWritable)
{
    const struct {
        const char* kind;
        std::function<documents::DocumentForm&()> open;
        QString prefix;
    } cases[] = {
        {"stock-in", opener(inForm), QString()},
        {"return to supplier", opener(togfForm), QStringLiteral("gfdm")},
        {"purchase order", opener(buy1Form), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::checkStoredGrid(
            c.open,
            [&](documents::DocumentForm& w) {
                fillHeader(w);
                if (auto* order = dynamic_cast<Tbuy1Form*>(&w))
                    order->statusBox->setText(QStringLiteral("未到货"));
                pick({"A001"});
                w.DBGrid1DblClick();
                setLine(w, "A001", "wz_num", 2);
                messages.clear();
                w.okBitBtn->click();
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
                return c.prefix + "CG-" + today + "0001";
            },
            false);
    }
}

}  // namespace
}  // namespace purchasing_tests
