// The texts each warehouse kind spells its own way: a save without lines, a
// save that fails, and every print of a document without lines.
#include "warehouse_fixture.h"

#include "documents/save.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

namespace warehouse_tests {
namespace {

// Drives each of the six warehouse windows through its refusals and compares the texts word for
// word. The table from kinds() feeds both tests: one empties the work table and tries saving and
// printing, the other makes the save fail halfway through an injected error. That error comes from
// a save probe set through a free function, so it outlasts the test object and TearDown has to
// clear it before other tests save.
class KindTextsTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        documents::setSaveProbe({});
        WarehouseTest::TearDown();
    }
    // The work table emptied, as a document whose lines were all removed.
    void emptyLines(documents::DocumentForm& w)
    {
        conn().exec(QStringLiteral("delete from %1").arg(w.workTable()));
        w.refreshLines();
    }
};

struct Case {
    const char* kind;
    Make make;
    const char* noData;
    // The size counts too: a kind with two print layouts must refuse twice.
    QStringList printRefusals;  // one per print, in order
};

std::vector<Case> kinds()
{
    // The spellings differ on purpose in comma width and the space after it, so they must not be
    // unified here.
    return {
        {"requisition", maker(outform), "没有数据, 不能存盘", {"没有数据，不能打印", "没有数据，不能打印"}},
        {"scrap", maker(badForm), "没有数据,不能存盘", {"没有数据，不能打印"}},
        {"transfer", maker(chgform), "没有数据,不能存盘", {"没有数据，不能打印"}},
        {"return", maker(turnform), "没有数据, 不能存盘", {"没有数据，不能打印", "没有数据，不能打印"}},
        {"loan", maker(loanForm), "没有数据, 不能存盘", {"没有数据, 不能打印"}},
        {"stocktake", maker(checkForm), "没有数据, 不能存盘", {"没有数据, 不能打印"}},
    };
}

TEST_F(KindTextsTest, NoLinesAreRefusedInEachKindsOwnWords)
{
    for (const Case& c : kinds()) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        // The delete goes past the window, so refreshLines has to follow for the window to notice
        // it.
        emptyLines(*w);
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.noData)});
        QStringList refusals;
        for (const documents::PrintLayout& p : w->kind().prints) {
            messages.clear();
            w->print(p);
            // A print that says nothing still adds an empty entry, so a missing refusal shows up
            // in the comparison.
            refusals << messages.texts().join(QLatin1Char('|'));
        }
        EXPECT_EQ(refusals, c.printRefusals);
        EXPECT_TRUE(modals.opened().isEmpty());
    }
}

TEST_F(KindTextsTest, AFailedSaveSaysItCouldNotWriteAndStoresNothing)
{
    setStock("A001", "一号仓", 10);
    documents::setSaveProbe([](const QString& step) {
        if (step == QLatin1String("lines"))
            throw db::Error(QStringLiteral("injected"));
    });
    for (const Case& c : kinds()) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        fillStorableHeader(*w);
        // Two out of a stock of 10, so the quantity gives no reason for a refusal before the
        // write.
        enterLines(*w, {{"A001", 2}});
        messages.clear();
        w->okBitBtn->click();
        ASSERT_FALSE(messages.texts().isEmpty());
        // Only the last text is compared, since a kind may ask a question first, as the
        // requisition does.
        EXPECT_EQ(messages.texts().last(), QStringLiteral("写数据库出错,恢复原来数据库"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w->kind().headerTable)), 0);
        // The stock is set once for the six kinds, so a draw left behind by one would also fail
        // those after it.
        EXPECT_DOUBLE_EQ(stock("A001"), 10);
    }
}

}  // namespace
}  // namespace warehouse_tests
