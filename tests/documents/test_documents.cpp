// The document layer on its own: print layouts as data, and a kind other
// than stock-in saved by the same pipeline from its description alone.
#include "support/fixture.h"

#include "documents/printlayout.h"
#include "documents/save.h"
#include "platform/db/table.h"

#include <ostream>

// Exercises the document layer from two ends: marks and layouts turned into report pages, and a
// warehouse issue kind taken through check, save and remove against the fixture's catalog.
// issueKind() supplies the description the saving tests share; they fill a Document with a work
// table, a number and control values, then read messages and stored rows back. The printer here
// sits outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup and
// shows QString values as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testing_support::CatalogTest;

TEST(PrintLayout, MarksAreFilledAndUnknownOnesPrintEmpty)
{
    const QHash<QString, QString> values{{"header.code", "CG-0001"}, {"total", "12.5"}};
    EXPECT_EQ(documents::expand("进仓单号 {header.code}", values), "进仓单号 CG-0001");
    EXPECT_EQ(documents::expand("￥{total}元", values), "￥12.5元");
    // Neither mark has a value, so both vanish and the text between them stays.
    EXPECT_EQ(documents::expand("{missing}说明：{header.explain}", values), "说明：");
    // The blanks inside the braces keep this from being a mark: it is copied through, braces
    // included, instead of printing empty.
    EXPECT_EQ(documents::expand("{ not a mark }", values), "{ not a mark }");
}

class DocumentsTest : public CatalogTest {};

TEST_F(DocumentsTest, ALayoutPrintsItsBandsInOrderOnItsPaper)
{
    createTable("lines_t", {{"wz_name"}, {"wz_num", db::ColumnType::Float}});
    // Thirty rows are more than one sheet of height 140 holds, which forces the page break checked
    // below. Their quantities add up to 30 * 31 / 2 = 465, the figure handed in as total.
    for (int i = 1; i <= 30; ++i)
        insert("lines_t", {"wz_name", "wz_num"}, {QStringLiteral("物%1").arg(i), i});
    db::Table lines(&conn(), "lines_t");
    lines.open();
    documents::PrintLayout layout;
    layout.caption = "打印";
    layout.paperHeight = 140;
    layout.title = "{company}单";
    layout.titleRows = {{{"单号 {code}"}, {"仓库：{store}"}}};
    layout.headerRows = {{{"部门：{department}"}}};
    layout.columns = {{"名称", "wz_name", 100, documents::ColumnText::Name},
                      {"数量", "wz_num", 90, documents::ColumnText::Figure}};
    // The second string names the cell, so that label("all_money1") can find it in the finished
    // report.
    layout.summaryRows = {{{"合计："}, {"￥{total}元", "all_money1"}}};
    const QHash<QString, QString> values{{"company", "本公司"}, {"code", "X-0001"}, {"store", "一号仓"},
                                         {"department", "采购部"}, {"total", "465"}};
    const auto report = documents::buildReport(layout, values, &lines);
    EXPECT_EQ(report->page.paper, QSizeF(210, 140));
    EXPECT_EQ(report->label("all_money1")->text, "￥465元");
    const QList<QStringList> pages = report->pageTexts();
    ASSERT_GE(pages.size(), 2);
    const QStringList& first = pages.first();
    EXPECT_EQ(first.mid(0, 6), (QStringList{"本公司单", "单号 X-0001", "仓库：一号仓", "部门：采购部", "名称", "数量"}));
    EXPECT_TRUE(first.contains("物1"));
    // Later pages repeat the page header and the column header, not the title.
    EXPECT_EQ(pages[1].mid(0, 4), (QStringList{"本公司单", "部门：采购部", "名称", "数量"}));
    EXPECT_TRUE(pages.last().contains("￥465元"));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("页码 %1").arg(pages.size())));
}

// A warehouse issue kind: no partner, no stored total, stock taken out.
documents::Kind issueKind()
{
    using documents::Source;
    documents::Kind k;
    k.key = "out";
    k.headerTable = "out_name";
    k.lineTable = "out_all";
    k.templateTable = "out1";
    // An entry without a source takes the control of the same name: name1 = 张三 in doc.controls
    // ends up in out_name.name1.
    k.header = {{"code", Source::Number}, {"date1", Source::Date}, {"input_date", Source::InputDate},
                {"name1"}, {"input_name", Source::Operator}, {"store"}, {"explain"}, {"department"}};
    k.lines = {{"code", ""}, {"date1", ""}, {"wz_code", "wz_code"}, {"wz_num", "wz_num"}, {"remark", "remark"},
               {"store", ""}, {"wz_price", "wz_price"}, {"wz_money", "wz_money"}};
    // Quantities leave the stock: with 10 on hand and 4 issued, the save leaves 10 - 4 = 6.
    k.stockSign = -1;
    using enum documents::Run;
    // The order decides which message is seen. A duplicate number hides the empty boxes after it,
    // and an empty name1 hides an overlong explain. The two number checks report beside whatever
    // the chain gave.
    k.checks = {documents::exists(InChain, "此领料单号已经存在，不能存盘"),
                documents::required(InChain, "name1", "领料人不能为空"),
                documents::required(InChain, "department", "领料部门不能为空"),
                documents::required(InChain, "store", "领料仓库不能为空"),
                documents::explainAtMost(InChain, 80, "说明超过80个字符，不能存盘"),
                documents::numberLength(Always, "领料单号长度必须大于4位"),
                documents::numberDigits(Always, "领料单号最后4位必须为数字")};
    k.scan = documents::Scan::QuantityOne;
    k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                       documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
    k.deletion = documents::Deletion::GivesStockBack;
    k.afterDeletion = documents::AfterDeletion::TheDay;
    k.import = documents::Import{true, false, "数据导入完毕", documents::Import::Names::FromMaster, false, true,
                                 documents::Import::ShortLine::InOrder};
    k.afterPreview = documents::AfterPreview::Stays;
    k.afterSave = documents::AfterSave::TotalEmpty;
    k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
    k.emptyDay = documents::EmptyDay::BlankLine;
    k.addedLine = documents::AddedLine::TheNumber;
    k.headerReset = documents::HeaderReset{.keeps = {}};
    k.storedGrid = documents::StoredGrid::Writable;
    k.captionSuffix = ui::CaptionSuffix::ProductName;
    k.noData = "没有数据, 不能存盘";
    k.saveFailed = "写数据库出错,恢复原来数据库";
    return k;
}

// The chain stops at its first failure, an Always check runs whatever the
// chain gave, a WhenClean check only when everything before it passed.
TEST_F(DocumentsTest, ChecksRunInTheirOrderByTheirRule)
{
    using enum documents::Run;
    insert("out_name", {"code"}, {"LL-2501010001"});
    documents::Kind kind = issueKind();
    // This check fails whenever it is run, so 库存不足 in a result shows that it was reached, and its
    // absence that an earlier failure held it back.
    kind.checks << documents::ownCheck(WhenClean, [](db::Connection&, const documents::Document&) {
        return QStringList{"库存不足"};
    });
    struct Case {
        const char* number;
        const char* name1;
        const char* explain;
        QStringList messages;
    };
    // 41 characters at two bytes each exceed the limit of 80; counted as characters they would
    // pass.
    const QString longExplain(41, QChar(0x4e00));  // 82 bytes
    // LL-250101000A gives two messages: the empty name1 ends the chain, and the last four
    // characters, 000A, are not all digits. LL is too short and fails the digit check as well. The
    // first case alone passes everything and reaches the appended check.
    const Case cases[] = {
        {"LL-2501010002", "张三", "", {"库存不足"}},
        {"LL-2501010001", "", "", {"此领料单号已经存在，不能存盘"}},
        {"LL-250101000A", "", "", {"领料人不能为空", "领料单号最后4位必须为数字"}},
        {"LL", "张三", "", {"领料单号长度必须大于4位", "领料单号最后4位必须为数字"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        documents::Document doc;
        // Makes a work table from the template out1 and puts its name in doc.workTable, so it has
        // to come before any use of the document.
        ASSERT_TRUE(grobalsForm->tonewtable("out1", doc.workTable));
        doc.number = c.number;
        doc.controls = {{"name1", c.name1}, {"department", "生产部"}, {"store", "一号仓"}, {"explain", c.explain}};
        EXPECT_EQ(documents::check(conn(), kind, doc), c.messages);
    }
    // A remark over the limit is in the chain here: an empty box before it hides it.
    documents::Document doc;
    ASSERT_TRUE(grobalsForm->tonewtable("out1", doc.workTable));
    doc.number = "LL-2501010003";
    doc.controls = {{"name1", ""}, {"department", "生产部"}, {"store", "一号仓"}, {"explain", longExplain}};
    EXPECT_EQ(documents::check(conn(), kind, doc), QStringList{"领料人不能为空"});
    // With name1 filled the chain moves on to the explain limit. The appended check still says
    // nothing, since a failure came before it.
    doc.controls["name1"] = "张三";
    EXPECT_EQ(documents::check(conn(), kind, doc), QStringList{"说明超过80个字符，不能存盘"});
}

TEST_F(DocumentsTest, AnotherKindSavesFromItsDescriptionAlone)
{
    insert("wzdm", {"code", "name"}, {"A001", "螺丝"});
    insert("kc_name_all", {"code1", "store", "num"}, {"A001", "一号仓", 10});
    const documents::Kind kind = issueKind();
    documents::Document doc;
    ASSERT_TRUE(grobalsForm->tonewtable("out1", doc.workTable));
    insert(doc.workTable, {"wz_code", "wz_name", "wz_num", "wz_price"}, {"A001", "螺丝", 4, 1.5});
    doc.number = "LL-2501010001";
    doc.date = QDate(2025, 1, 1);
    doc.inputDate = doc.date;
    doc.controls = {{"name1", ""}, {"department", "生产部"}, {"store", "一号仓"}};

    documents::SaveResult r = documents::save(conn(), kind, doc);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.messages, QStringList{"领料人不能为空"});

    // The refused save must leave the work table alone: the retry uses the same document, and its
    // line has to arrive in out_all with the price 1.5.
    doc.controls["name1"] = "张三";
    r = documents::save(conn(), kind, doc);
    ASSERT_TRUE(r.saved) << r.messages.join('|').toStdString();
    EXPECT_EQ(column("select name1 from out_name"), QStringList{"张三"});
    EXPECT_EQ(column("select wz_price from out_all"), QStringList{"1.5"});
    EXPECT_EQ(column("select num from kc_name_all where code1='A001'"), QStringList{"6"});

    // The exists check has to ignore case, otherwise ll- and LL- would become two documents.
    doc.number = "ll-2501010001";  // the same number in other case
    r = documents::save(conn(), kind, doc);
    EXPECT_EQ(r.messages, QStringList{"此领料单号已经存在，不能存盘"});
    // Removal finds the document by the lower-case number too, deletes its line and gives the 4
    // back: 6 + 4 = 10.
    EXPECT_TRUE(documents::remove(conn(), kind, doc.number));
    EXPECT_EQ(column("select count(*) from out_all"), QStringList{"0"});
    EXPECT_EQ(column("select num from kc_name_all where code1='A001'"), QStringList{"10"});
}

}  // namespace
