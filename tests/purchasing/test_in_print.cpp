// The three stock-in prints: saving before printing, and what each prints,
// read back from its PDF.
#include "in_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace purchasing_tests {
namespace {

// A test calls enterDocument() to fill a window with two lines, then print() with a menu text.
// print() lets the window open its preview and leaves the result of that run in pages and pdf.
// Tests then compare the page texts directly, or read the PDF back with the poppler tools through
// run().
class InPrintTest : public InTest {
protected:
    // Chooses the menu item; the preview writes its report to a PDF and
    // keeps the texts of its pages.
    void print(const QString& item)
    {
        // Both the menu choice and the preview handler are queued before the click below, because
        // the handler runs while the preview is open, the time when printing() has a report to
        // give. A failed ASSERT in the handler leaves just the lambda, so pages and pdf would then
        // still hold the previous print.
        modals.chooseMenuItem(item);
        modals.then([this](QDialog&) {
            ASSERT_NE(w->printing(), nullptr);
            pages = w->printing()->pageTexts();
            // The counter gives every preview its own file, print1.pdf, print2.pdf and so on, and
            // also tells a test how many previews really opened.
            pdf = path(QStringLiteral("print%1.pdf").arg(++printed));
            EXPECT_TRUE(w->printing()->writePdf(pdf));
        });
        w->printBitBtnClick();
    }
    // Blocks without a time limit until the tool ends, then returns its standard output read as
    // UTF-8. The tool has to be installed, so the caller looks for it first.
    QString run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(tool), args);
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // A document of two lines, total 11.48 - 1.05 ... as entered.
    void enterDocument()
    {
        open();
        fillHeader();
        w->ExplainEdit->setText(QStringLiteral("急用"));
        pick({"A001", "A003"});
        w->DBGrid1DblClick();
        // With these quantities A001 comes to 1 + 0.05 and A003 to 8.02 + 1.36, so the document
        // totals 10.43.
        setLine("A001", "wz_num", 2);
        setLine("A003", "wz_num", 3);
    }

    // Page texts of the latest print, outer list by page and inner list by drawn text; the next
    // print replaces them.
    QList<QStringList> pages;
    QString pdf;
    int printed = 0;
};

// Printing an unsaved document stores it first, which the header count, the stock and the disabled
// save button show. The second print finds it saved already: still one header, and stock 2 rather
// than 4.
TEST_F(InPrintTest, PrintingANewDocumentSavesItOnceAndPrintsItsOwnNumber)
{
    enterDocument();
    print(QStringLiteral("打印(A4)"));
    EXPECT_EQ(modals.menus().first(), (QStringList{"打印(A4)", "打印(22X14)", "打印(22X9)"}));
    EXPECT_EQ(count("select count(*) from in_name"), 1);
    EXPECT_DOUBLE_EQ(stock("A001"), 2);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    ASSERT_FALSE(pages.isEmpty());
    // After a save the number box may already propose the next number, so the page is checked for
    // 0001, the number this document was stored under.
    const QString number = QStringLiteral("CG-") + today + QStringLiteral("0001");
    EXPECT_TRUE(pages[0].contains(QStringLiteral("进仓单号 ") + number));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("经手人：李四")));
    print(QStringLiteral("打印(22X9)"));
    EXPECT_EQ(count("select count(*) from in_name"), 1);
    EXPECT_DOUBLE_EQ(stock("A001"), 2);
    // Two handler runs prove that the second print did open a preview and was not silently
    // refused.
    EXPECT_EQ(printed, 2);
}

// Covers two refusals: a failed save check, here the empty buyer, stops the print before any
// preview and stores nothing, and a document without lines is refused with a message of its own.
TEST_F(InPrintTest, AFailingCheckOrNoLinesPrintNothing)
{
    enterDocument();
    w->name1Box->setText(QString());
    messages.clear();
    modals.chooseMenuItem(QStringLiteral("打印(A4)"));
    w->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"采购人空，不能存盘"});
    EXPECT_TRUE(modals.opened().isEmpty());
    EXPECT_EQ(count("select count(*) from in_name"), 0);
    conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
    // The delete went straight to the database, so the window's table has to read its rows again
    // to notice that they are gone.
    w->inADOTable->refresh();
    modals.chooseMenuItem(QStringLiteral("打印(A4)"));
    w->printBitBtnClick();
    EXPECT_EQ(messages.last(), QStringLiteral("没有数据，不能打印"));
    EXPECT_TRUE(modals.opened().isEmpty());
}

TEST_F(InPrintTest, EachLayoutReadsBackFromItsPdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    enterDocument();
    w->okBitBtn->click();  // saved; the total box is left empty
    w->lastBitBtnClick();
    // With the box empty, the 10.43 expected on paper can't have been taken from it.
    w->All_MoneyEdit->clear();
    struct Case {
        const char* item;
        const char* title;
        QStringList columns;
        const char* height;  // points: 297 mm or 140 mm
        bool taxColumn;
    };
    // Heights in points: 297 mm / 25.4 x 72 = 841.9 and 140 mm gives 396.9, and the patterns
    // accept either neighbouring whole number. The 22X9 row must stay last, since the checks after
    // the loop read the pages it leaves behind.
    const Case cases[] = {
        {"打印(A4)", "进仓单", {"商品代码", "商品名称", "规格/型号", "单位", "数量", "单价", "税率(%)", "金额"}, "84[12]", true},
        {"打印(22X14)", "达成商行进仓单", {"商品名称", "规格/型号", "单位", "数量", "单价", "税率(%)", "金额", "备注"}, "39[67]", true},
        {"打印(22X9)", "本公司进仓单", {"商品名称", "商品规格", "单位", "数量", "单价", "金额", "备注"}, "39[67]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        print(QString::fromUtf8(c.item));
        const QString text = run("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        // Each heading is searched for from the place of the one before, so the headings must
        // follow in the listed order. A missing one returns -1, and qMax then keeps the old place
        // for the rest.
        int at = 0;
        for (const QString& col : c.columns) {
            const int found = int(text.indexOf(col, at));
            EXPECT_GE(found, 0) << col.toStdString();
            at = qMax(at, found);
        }
        EXPECT_EQ(text.contains(QStringLiteral("税率(%)")), c.taxColumn);
        EXPECT_TRUE(text.contains(QStringLiteral("￥10.43元"))) << text.toStdString();
        // The same 10.43 in words: one ten, a written-out zero before the yuan, four jiao, three
        // fen.
        EXPECT_TRUE(text.contains(QStringLiteral("壹拾零元肆角叁分")));
        EXPECT_TRUE(text.contains(QStringLiteral("垫片")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("进仓单号 CG-") + today + QStringLiteral("0001")));
        // Every text drawn can be found and copied from the PDF, the digits
        // and letters of mixed texts included.
        auto squeezed = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        // White space is taken out of both sides, as the extracted text may have gaps and line
        // breaks where the drawn text has none.
        const QString flat = squeezed(run("pdftotext", {pdf, "-"}));
        for (const QString& drawn : pages.value(0))
            EXPECT_TRUE(flat.contains(squeezed(drawn))) << drawn.toStdString() << "\n" << flat.toStdString();
        const QString info = run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x %1(\\.\\d+)? pts")
                                                         .arg(QString::fromUtf8(c.height)))))
            << info.toStdString();
    }
    // The 22X9 layout shows the document date and the purpose.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("日期：") + QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("用途：急用")));
    // Three prints of a saved document have added no second header.
    EXPECT_EQ(count("select count(*) from in_name"), 1);
}

// Twenty-five lines overflow the 22X14 page. The column headings must be repeated on page two,
// while the grand total appears there and not on page one.
TEST_F(InPrintTest, ALongDocumentContinuesOnAShortSecondPage)
{
    QStringList codes;
    for (int i = 1; i <= 25; ++i) {
        const QString code = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
        insert("wzdm", {"code", "name", "ck_inprice"}, {code, QStringLiteral("物品%1").arg(i), 1});
        codes << code;
    }
    open();
    fillHeader();
    pick(codes);
    w->DBGrid1DblClick();
    // Sets every quantity to 1 at price 1 behind the window's back, so the 25 expected at the end
    // has to come from the work table's lines.
    conn().exec(QStringLiteral("update %1 set wz_num=1").arg(w->workTable()));
    print(QStringLiteral("打印(22X14)"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("商品名称")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("物品25")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("金额合计：")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("金额合计：")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("页码 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("￥25元")));
}

}  // namespace
}  // namespace purchasing_tests
