// The texts each sales kind spells its own way: its caption, and for a
// document without lines its save and each of its prints.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"

namespace sales_tests {
namespace {

class KindTextsTest : public SalesTest {
protected:
    // What each print of the window does with no lines: its messages, then
    // "(printed)" when a preview opened. A menu item without a form is
    // never connected and is left out.
    QStringList printsOfNothing(documents::DocumentForm& w)
    {
        QStringList outcomes;
        for (const documents::PrintLayout& p : w.kind().prints) {
            if (p.formName.isEmpty())
                continue;
            conn().exec(QStringLiteral("delete from %1").arg(w.workTable()));
            w.refreshLines();
            messages.clear();
            const qsizetype previews = modals.opened().size();
            w.print(p);
            QStringList shown = messages.texts();
            if (modals.opened().size() > previews)
                shown << QStringLiteral("(printed)");
            outcomes << shown.join(QLatin1Char('|'));
        }
        return outcomes;
    }
};

TEST_F(KindTextsTest, EachKindSpeaksInItsOwnWords)
{
    // Some sales line is stored (the weighed sale's print tests that first).
    insert("show_all", {"code", "wz_code", "wz_num"}, {"X1", "A001", 1});
    const QString a = QStringLiteral("没有数据, 不能打印"), b = QStringLiteral("没有数据,不能打印"),
                  c = QStringLiteral("没有数据，不能打印"), printed = QStringLiteral("(printed)");
    const struct {
        const char* kind;
        Open open;
        const char* caption;
        const char* noData;
        QStringList prints;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, "销售单--Zarvel进销存", "没有数据, 不能存盘",
         {a, b, a, a, printed, b}},  // A4, 22X14, 22X15, 22X9, with tax, 22x14_1
        {"cash", &SalesTest::openAs<Tshow_xkForm>, "现款销售单", "没有数据,不能存盘",
         {a, a, a, b, printed, b}},  // A4, 22X9, 22X15, English, with tax, 22X14_1
        // The order's print saves first whatever its lines; the others save
        // only a document with lines.
        {"order", &SalesTest::openAs<TreshowForm>, "销售订单--Zarvel进销存", "没有数据, 不能存盘",
         {"没有数据, 不能存盘|" + printed}},
        {"return", &SalesTest::openAs<TtoxfForm>, "销售退货退款单--Zarvel进销存", "没有数据,不能存盘", {c, c}},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, "销售单--Zarvel进销存", "没有数据, 不能存盘", {c}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        documents::DocumentForm& w = (this->*k.open)();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(k.caption));
        conn().exec(QStringLiteral("delete from %1").arg(w.workTable()));
        w.refreshLines();
        messages.clear();
        w.okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(k.noData)});
        EXPECT_EQ(printsOfNothing(w), k.prints);
    }
}

// Before any sales line is stored the weighed sale's print refuses, lines on
// screen or not.
TEST_F(KindTextsTest, TheWeighedSalePrintRefusesWhileNoSalesLineIsStoredAtAll)
{
    documents::DocumentForm& w = open<Tshow_tieForm>();
    conn().exec(QStringLiteral("insert into %1(wz_code,wz_num) values('A001',1)").arg(w.workTable()));
    w.refreshLines();
    messages.clear();
    w.print(w.kind().prints.first());
    EXPECT_EQ(messages.texts(), QStringList{"没有数据不能打印"});
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_EQ(count("select count(*) from show_name"), 0);
}

}  // namespace
}  // namespace sales_tests
