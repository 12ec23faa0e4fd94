/*
 * Checks printed reports from page layout to finished PDF. A fixture fills a table and builds one
 * stock-in form on short paper, whose band heights decide how many rows fit a page. The tests read
 * the result as lists of texts, as placed items in millimetres, through the preview dialog, or
 * from a PDF read back with the poppler tools. The PDF tests that need those tools skip themselves
 * where they are missing. The last tests make saving fail and expect a reported failure with any
 * older PDF left intact.
 */
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/report/textjob.h"
#include "platform/ui/window.h"
#include "support/filelimit.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace report;
using testing_support::CatalogTest;

namespace {

// The wait has no time limit. Only standard output is returned, so a program that fails to start
// gives an empty string.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A document print in the shape of the short stock-in layout: 210 x 140 mm,
// 10 mm margins, so 120 mm of body.
class ReportTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        createTable(
            QStringLiteral("print_lines"), {{QStringLiteral("wz_name"), db::ColumnType::Text},
                                            {QStringLiteral("wz_num"), db::ColumnType::Float},
                                            {QStringLiteral("all_money"), db::ColumnType::Float}});
    }

    // Names in an order that no sort would give, so table order shows.
    QStringList addLines(int count)
    {
        // With 25 rows the step of 7 visits each number once: 01, 08, 15, 22, 04 and so on. A
        // count divisible by 7 repeats names, so the 28-row case serves for counting pages and not
        // for comparing names.
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("商品%1").arg((i * 7) % count + 1, 2, 10, QLatin1Char('0'));
            // The first amount is NULL, so the empty cell is covered as well. Row i = 1 gets the
            // quantity 2 and the amount 12.5, which the format checks rely on.
            conn().exec(QStringLiteral("insert into print_lines(wz_name,wz_num,all_money) values(?,?,?)"),
                        {name, i + 1, i == 0 ? QVariant() : QVariant(12.5 * i)});
            names << name;
        }
        // The table is opened only after the rows are stored. A test that calls this again closes
        // the table first.
        lines.setTableName(QStringLiteral("print_lines"));
        lines.open();
        return names;
    }

    // The band heights are the basis of the page arithmetic in the tests: header 10, title 12,
    // column header 8, row 6, summary 10, footer 8. Changing one of them shifts the expected row
    // and page counts. The title is printed on the first page only.
    void buildStockInForm(Report& r)
    {
        r.caption = QStringLiteral("进仓单打印");
        r.page = PageSetup::paper210x140();
        const TextStyle big{16, true, Qt::AlignCenter};
        const TextStyle cell{9, false, Qt::AlignLeft | Qt::AlignVCenter, AllSides};
        const TextStyle number{9, false, Qt::AlignRight | Qt::AlignVCenter, AllSides};
        r.pageHeader().height = 10;
        r.pageHeader().addLabel({0, 0, 190, 10}, QStringLiteral("进仓单"), Fit::Shrink, big,
                                QStringLiteral("titlename"));
        r.title().height = 12;
        r.title().addLabel({0, 0, 95, 6}, QStringLiteral("进仓单号"), Fit::Shrink, {}, QStringLiteral("code"));
        r.columnHeader().height = 8;
        r.columnHeader().addLabel({0, 0, 90, 8}, QStringLiteral("商品名称"), Fit::Shrink, cell);
        r.columnHeader().addLabel({90, 0, 40, 8}, QStringLiteral("数量"), Fit::Shrink, cell);
        r.columnHeader().addLabel({130, 0, 60, 8}, QStringLiteral("金额"), Fit::Shrink, cell);
        r.detail().height = 6;
        r.detail().addField({0, 0, 90, 6}, QStringLiteral("wz_name"), Fit::Cut, cell);
        r.detail().addField({90, 0, 40, 6}, QStringLiteral("wz_num"), Fit::Shrink, number);
        r.detail().addField({130, 0, 60, 6}, QStringLiteral("all_money"), Fit::Shrink, number)->decimals = 2;
        r.summary().height = 10;
        r.summary().addLabel({0, 0, 190, 10}, QStringLiteral("金额合计："), Fit::Shrink, {}, QStringLiteral("all_money1"));
        r.pageFooter().height = 8;
        r.pageFooter().addPageNumber({150, 0, 40, 8}, {9, false, Qt::AlignRight | Qt::AlignVCenter});
        // The report gets the address of the fixture's table, which outlives the reports that the
        // tests create locally.
        r.setDataset(&lines);
    }

    db::Table lines;
};

// Row names share their first two characters with the heading of the name column, so that heading
// is excluded by its full text.
QStringList detailNames(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(QStringLiteral("商品")) && t != QStringLiteral("商品名称"))
            out << t;
    return out;
}

TEST_F(ReportTest, TwoPagesOnShortPaperWithHeadersRepeatedAndRowsInTableOrder)
{
    // Page 1: 120 - 10 - 12 - 8 - 8 = 82 mm, 13 rows; page 2: 94 mm, 12 rows and the summary.
    const QStringList names = addLines(25);
    Report r;
    buildStockInForm(r);
    // The label is found by the name given when the form was built, and its text is replaced
    // before the layout is made.
    r.label(QStringLiteral("code"))->setText(QStringLiteral("进仓单号 JC-2403050001"));

    const QList<QStringList> pages = r.pageTexts();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(detailNames(pages[0]).size(), 13);
    // Joining both pages and comparing with the inserted order catches a lost, doubled or
    // re-sorted row at the page break.
    EXPECT_EQ(detailNames(pages[0]) + detailNames(pages[1]), names);

    for (const QStringList& p : pages) {
        EXPECT_EQ(p.count(QStringLiteral("进仓单")), 1);
        EXPECT_EQ(p.count(QStringLiteral("商品名称")), 1);
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("进仓单号 JC-2403050001")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("进仓单号 JC-2403050001")));
    EXPECT_EQ(pages[0].last(), QStringLiteral("页码 1"));
    EXPECT_EQ(pages[1].last(), QStringLiteral("页码 2"));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("金额合计：")));
    // The summary follows the last row.
    EXPECT_EQ(pages[1].indexOf(QStringLiteral("金额合计：")), pages[1].lastIndexOf(names.last()) + 3);

    // Number format and NULL: the first row has no amount.
    EXPECT_EQ(pages[0][pages[0].indexOf(names[0]) + 2], QString());
    // A NULL amount still takes its place in the list as an empty text, so the offsets +1 and +2
    // hold for every row. Two decimals turn 12.5 into "12.50", while the quantity has no such
    // setting and shows as "2".
    EXPECT_EQ(pages[0][pages[0].indexOf(names[1]) + 2], QStringLiteral("12.50"));
    EXPECT_EQ(pages[0][pages[0].indexOf(names[1]) + 1], QStringLiteral("2"));

    // Everything lies on the sheet, the footer at its foot.
    const QList<Page> laid = r.layout();
    for (const Page& p : laid)
        for (const Drawn& d : p.items) {
            // Line items are exempt, because QRectF counts a rectangle of zero width or height as
            // contained in nothing.
            if (d.kind != Drawn::Line) {
                EXPECT_TRUE(QRectF(0, 0, 210, 140).contains(d.rect)) << d.text.toStdString();
            }
        }
    // The sheet is 140 mm high and the bottom margin takes 10, so the footer ends at 130 even
    // though the rows stop well above it.
    EXPECT_DOUBLE_EQ(laid[1].items.last().rect.bottom(), 130.0);
}

TEST_F(ReportTest, PageBreaksAroundTheSummary)
{
    struct Case {
        int rows;
        int pages;
        int summaryPage;  // 1-based
    };
    // 13 rows fill page 1, leaving 4 mm: the summary moves on. 28 rows fill both pages.
    for (const Case& c : {Case{0, 1, 1}, Case{12, 1, 1}, Case{13, 2, 2}, Case{28, 3, 3}}) {
        SCOPED_TRACE(c.rows);
        conn().exec(QStringLiteral("delete from print_lines"));
        // The table is still open from the round before, and addLines opens it again after storing
        // the new rows.
        lines.close();
        addLines(c.rows);
        Report r;
        buildStockInForm(r);
        const QList<QStringList> pages = r.pageTexts();
        ASSERT_EQ(pages.size(), c.pages);
        for (int i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].contains(QStringLiteral("金额合计：")), i + 1 == c.summaryPage);
            // The column headings are expected even on a page that holds nothing but the summary.
            EXPECT_TRUE(pages[i].contains(QStringLiteral("商品名称")));
            EXPECT_EQ(pages[i].last(), QStringLiteral("页码 %1").arg(i + 1));
        }
    }
}

TEST_F(ReportTest, FooterAndHeaderCanStayOffTheirPages)
{
    addLines(25);
    Report r;
    buildStockInForm(r);
    r.pageHeader().onFirstPage = false;
    r.pageFooter().onLastPage = false;
    const QList<QStringList> pages = r.pageTexts();
    ASSERT_EQ(pages.size(), 2);
    // The list is searched for a whole text, so the title label, which merely begins with the same
    // characters, does not count as the page header.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("进仓单")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("进仓单")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("页码 1")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("页码 2")));
}

TEST_F(ReportTest, UnknownColumnIsAnError)
{
    addLines(1);
    Report r;
    buildStockInForm(r);
    // Adding the field must succeed, since it stands outside the expectation. The column name is
    // checked only when the layout is made.
    r.detail().addField({0, 0, 10, 6}, QStringLiteral("no_such_column"), Fit::Cut);
    EXPECT_THROW(r.layout(), db::Error);
}

TEST(ReportPaper, SizesOfThePrintJob)
{
    struct Case {
        PageSetup setup;
        QSizeF mm;
        QPageLayout::Orientation orientation;
    };
    // The short papers are wider than high and still count as portrait, because their sizes are
    // given as they lie. Only A4 landscape gets its 297 x 210 by turning the sheet.
    for (const Case& c : {Case{PageSetup::a4Portrait(), {210, 297}, QPageLayout::Portrait},
                          Case{PageSetup::a4Landscape(), {297, 210}, QPageLayout::Landscape},
                          Case{PageSetup::paper210x140(), {210, 140}, QPageLayout::Portrait},
                          Case{PageSetup::paper210x90(), {210, 90}, QPageLayout::Portrait},
                          Case{PageSetup::paper240x93(), {240, 93.3}, QPageLayout::Portrait}}) {
        const QPageLayout l = c.setup.pageLayout();
        const QRectF full = l.fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(full.width(), c.mm.width(), 0.1);
        EXPECT_NEAR(full.height(), c.mm.height(), 0.1);
        EXPECT_EQ(l.orientation(), c.orientation);
    }
    // The named size is checked besides the measures, as a custom size of 210 x 297 would pass the
    // loop above.
    EXPECT_EQ(PageSetup::a4Portrait().pageLayout().pageSize().id(), QPageSize::A4);
    PageSetup narrow = PageSetup::paper240x93();
    // The margins go left, top, right, bottom. The body is then 240 - 5 - 8 = 227 wide and 93.3 -
    // 8 - 4 = 81.3 high, starting at (5, 8).
    narrow.withMargins(5, 8, 8, 4);
    EXPECT_EQ(narrow.body(), QRectF(5, 8, 227, 81.3));
}

TEST_F(ReportTest, PdfHoldsTheChineseTextAndTheShortPaper)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    const QStringList names = addLines(25);
    Report r;
    buildStockInForm(r);
    const QString pdf = path(QStringLiteral("print.pdf"));
    ASSERT_TRUE(r.writePdf(pdf));
    // The options -f 2 and -l 2 limit the text to the second page, and the final dash sends it to
    // standard output.
    const QString page2 = run(pdftotext, {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                          QStringLiteral("2"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // 金 and 页 share their glyphs with radicals in CJK fonts: they must still read back as themselves.
    EXPECT_TRUE(page2.contains(QStringLiteral("进仓单"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("商品名称")));
    EXPECT_TRUE(page2.contains(names.last()));
    EXPECT_TRUE(page2.contains(QStringLiteral("金额合计：")));
    EXPECT_TRUE(page2.contains(QStringLiteral("页码 2")));

    // The word boundary after the 2 keeps a count such as 20 from matching. At 72 points to 25.4
    // mm the sheet is 595.28 x 396.85 points, so the height may be printed as 396 or 397.
    const QString info = run(pdfinfo, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
    // 210 x 140 mm in points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 39[67](\\.\\d+)? pts"))))
        << info.toStdString();
}

TEST_F(ReportTest, PlainTextPdfReadsBackEveryCharacter)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // This local list hides the fixture's table of the same name. The plain text writer needs no
    // table.
    const QStringList lines{QStringLiteral("零售单号 LS-2612170001"), QStringLiteral("金额 12.50 页码 1"),
                            QStringLiteral("可乐 330ml A1 x2")};
    const QString pdf = path(QStringLiteral("receipt.pdf"));
    ASSERT_TRUE(writeTextPdf(lines, pdf));
    // Each line must come back in one piece with its blanks, which is why the layout option is
    // used.
    const QString text = run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(ReportTest, PreviewIsModalOnTheShortPaperAndTellsItsWindowWhenClosed)
{
    addLines(25);
    Report r;
    buildStockInForm(r);
    ui::Window owner;
    owner.setReactivateAfterPreview(true);
    owner.show();
    // Showing the window may already have activated it, so the count is taken afterwards and only
    // the change is compared.
    const int activations = owner.activations();

    int pagesShown = 0;
    // The handler is registered before preview() is called, because that call returns only after
    // the dialog has closed. If the handler never ran, pagesShown would stay 0 and fail the check
    // below.
    modals.then<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("进仓单打印"));
        const QRectF sheet = d.printer()->pageLayout().fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(sheet.width(), 210, 0.1);
        EXPECT_NEAR(sheet.height(), 140, 0.1);
        auto* view = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(view, nullptr);
        // The preview is rebuilt first so that the page count belongs to the finished pages.
        view->updatePreview();
        pagesShown = view->pageCount();
        EXPECT_EQ(owner.activations(), activations);  // not before it closes
    });
    r.preview(&owner);
    EXPECT_EQ(modals.opened(), QStringList{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_EQ(pagesShown, 2);
    EXPECT_EQ(owner.activations(), activations + 1);
}

// The boxes of words on the PDF's first page, in millimetres, by their text
// (pdftotext -bbox).
QMultiHash<QString, QRectF> pdfWords(const QString& pdf)
{
    const QString html = run(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QMultiHash<QString, QRectF> out;
    // PDF measures are in points, 72 to the inch, so 72 becomes 25.4 mm. The boxes are measured
    // from the top left corner, like the rectangles of the layout.
    const double mm = 25.4 / 72.0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm)));
    }
    return out;
}

// A figure or code wider than its box is set smaller until the paper shows
// all of it inside the box; a name that may be cut keeps its size.
TEST(ReportFit, AFigureWiderThanItsBoxIsSetSmallerUntilItFits)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // None of these texts contains a blank, so each comes back from pdfWords as a single word.
    const struct {
        const char* text;
        double width;  // mm
        Qt::Alignment align;
        double size;
        bool bold;
    } cases[] = {
        {"1234567890.55", 18.8, Qt::AlignRight, 9, false},             // a price cell from ten whole digits
        {"销售单号：YW-2612180001", 36.8, Qt::AlignLeft, 10, false},  // a number in a header row
        {"大写金额：壹千贰佰叁拾肆万伍仟陆百柒拾捌元玖角壹分", 60, Qt::AlignLeft, 10, false},
        {"FP01", 4, Qt::AlignLeft, 10, false},                         // a code in a box far too small
        {"12345678901234.56", 30, Qt::AlignCenter, 16, true},
    };
    Report r;
    r.page = PageSetup::a4Portrait();
    // The header band alone carries all the labels, without a dataset. They are 6 mm high and
    // start 10 mm apart, so their boxes do not touch.
    r.pageHeader().height = 200;
    double y = 0;
    for (const auto& c : cases) {
        r.pageHeader().addLabel({0, y, c.width, 6}, QString::fromUtf8(c.text), Fit::Shrink,
                                {c.size, c.bold, c.align | Qt::AlignVCenter, AllSides});
        y += 10;
    }
    // A name that may be cut stays at its size.
    r.pageHeader().addLabel({0, y, 10, 6}, QStringLiteral("很长很长的商品名称"), Fit::Cut, {});
    const QList<Page> pages = r.layout();
    ASSERT_EQ(pages.size(), 1);
    const QList<Drawn>& drawn = pages[0].items;
    // The cut label was added last and has no borders, so it is the last item drawn. It keeps its
    // size of 10 and its full text in the layout.
    EXPECT_EQ(drawn.last().style.size, 10.0);
    EXPECT_EQ(drawn.last().text, QStringLiteral("很长很长的商品名称"));

    // The process id in the name keeps test processes running side by side from overwriting each
    // other's PDF.
    const QString pdf = QDir::temp().filePath(QStringLiteral("storeman-fit-%1.pdf").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(r.writePdf(pdf));
    const QMultiHash<QString, QRectF> words = pdfWords(pdf);
    QFile::remove(pdf);
    for (const Drawn& d : drawn) {
        if (d.kind != Drawn::Text || d.fit != Fit::Shrink)
            continue;
        SCOPED_TRACE(d.text.toStdString());
        EXPECT_LT(d.style.size, 10.0);  // every case is too wide at its own size
        ASSERT_TRUE(words.contains(d.text));
        const QRectF printed = words.value(d.text);
        // The printed word must stay 0.3 mm clear of both sides. A box 18.8 mm wide therefore
        // leaves at most 18.2 mm for the price.
        EXPECT_GE(printed.left(), d.rect.left() + 0.3);
        EXPECT_LE(printed.right(), d.rect.right() - 0.3);
    }
}

TEST(ReportPdf, UnwritablePathFails)
{
    Report r;
    r.pageHeader().height = 10;
    r.pageHeader().addLabel({0, 0, 50, 10}, QStringLiteral("标题"), Fit::Shrink);
    // A folder that does not exist makes writePdf return a false result and not throw.
    EXPECT_FALSE(r.writePdf(QStringLiteral("/nonexistent-dir/x.pdf")));
}

TEST(ReportPdf, ADiskFullWhileSavingKeepsTheOlderPdf)
{
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("saved.pdf"));
    Report r;
    r.pageHeader().height = 10;
    r.pageHeader().addLabel({0, 0, 50, 10}, QStringLiteral("标题"), Fit::Shrink);
    ASSERT_TRUE(r.writePdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray older = f.readAll();
    f.close();
    // A complete PDF ends with this marker, so the reference copy is known to be whole before
    // later reads are compared with it.
    ASSERT_TRUE(older.trimmed().endsWith("%%EOF"));
    // Both ways of writing a PDF aim at the same file. Each returns the reason for failure, which
    // is empty after success.
    const std::function<QString()> writers[] = {
        [&] { return r.writePdf(pdf).why; },
        [&] { return writeTextPdf({QStringLiteral("零售单号 LS-1")}, pdf).why; },
    };
    for (const auto& write : writers) {
        // Well short of either PDF: its embedded font alone is larger.
        for (const long long limit : {0LL, 1LL, 600LL, 3000LL}) {
            const auto shown = testing_support::underFileLimit(limit, [&] { ui::inform(write()); });
            ASSERT_TRUE(shown.has_value()) << limit;
            // value(0) gives an empty string when there was no message at all, so silence fails
            // the check just like a reported success.
            EXPECT_FALSE(shown->value(0).isEmpty()) << "reported as written at " << limit;
            // The file is opened anew by name each time, so a replacement under the same name
            // would be noticed.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), older) << limit;
            f.close();
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saved.pdf"}) << limit;
        }
    }
}

}  // namespace
