// The texts each purchasing kind spells its own way for a document without
// lines: its save, and each of its prints.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"

namespace purchasing_tests {
namespace {

using Make = std::function<std::unique_ptr<documents::DocumentForm>()>;

class KindTextsTest : public InTest {
protected:
    template <class W>
    Make maker(W*& instance)
    {
        return [this, &instance]() -> std::unique_ptr<documents::DocumentForm> { return openForm(instance); };
    }
    // What each print of the window does with no lines: its message, or
    // "(printed)" when a preview opened.
    QStringList printsOfNothing(documents::DocumentForm& w)
    {
        QStringList outcomes;
        for (const documents::PrintLayout& p : w.kind().prints) {
            conn().exec(QStringLiteral("delete from %1").arg(w.workTable()));
            w.refreshLines();
            messages.clear();
            const qsizetype previews = modals.opened().size();
            w.print(p);
            outcomes << (modals.opened().size() > previews ? QStringLiteral("(printed)")
                                                           : messages.texts().join(QLatin1Char('|')));
        }
        return outcomes;
    }
};

TEST_F(KindTextsTest, NoLinesAreRefusedInEachKindsOwnWords)
{
    // Some stock-in line is stored (the order-based prints test that first).
    insert("in_all", {"code", "wz_code", "wz_num"}, {"X1", "A001", 1});
    const struct {
        const char* kind;
        Make make;
        const char* noData;
        QStringList prints;
    } cases[] = {
        {"stock-in", maker(inForm), "没有数据, 不能存盘",
         {"没有数据，不能打印", "没有数据，不能打印", "没有数据，不能打印"}},
        {"order-based stock-in", maker(in_gyForm), "没有数据, 不能存盘", {"没有数据，不能打印", "没有数据,不能打印"}},
        {"purchase order", maker(buy1Form), "没有数据, 不能存盘", {"没有数据不能打印"}},
        {"return to supplier", maker(togfForm), "没有数据,不能存盘", {"没有数据，不能打印", "没有数据，不能打印"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
        w->refreshLines();
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.noData)});
        EXPECT_EQ(printsOfNothing(*w), c.prints);
    }
}

// Before any stock-in line is stored, both order-based prints refuse, lines
// on screen or not.
TEST_F(KindTextsTest, OrderBasedPrintsRefuseWhileNoStockInLineIsStoredAtAll)
{
    std::unique_ptr<documents::DocumentForm> w = maker(in_gyForm)();
    conn().exec(QStringLiteral("insert into %1(wz_code,wz_num) values('A001',1)").arg(w->workTable()));
    w->refreshLines();
    for (const documents::PrintLayout& p : w->kind().prints) {
        SCOPED_TRACE(p.menuText.toStdString());
        messages.clear();
        w->print(p);
        EXPECT_EQ(messages.texts(), QStringList{"没有数据不能打印"});
    }
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_EQ(count("select count(*) from in_name"), 0);
}

}  // namespace
}  // namespace purchasing_tests
