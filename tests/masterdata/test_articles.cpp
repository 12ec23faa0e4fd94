// The article master, its exchange file and its search window.
#include "support.h"

#include "masterdata/gfdm_cx.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdm_cx.h"
#include "masterdata/wzdmprint.h"
#include "masterdata/xfdm_cx.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <functional>

namespace {

using masterdata_testing::gbk;
using masterdata_testing::MasterDataTest;

// Fills the category and article tables directly, drives the windows through their fields and
// button handlers, and checks the messages shown and the rows left in wzdm.
class ArticlesTest : public MasterDataTest {
protected:
    void category(const QString& code, const QString& name, const QString& unit = QString(),
                  const QString& shortCode = QString())
    {
        insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("unit"), QStringLiteral("short")},
               {code, name, unit, shortCode});
    }
    void article(const QString& code, const QString& name, const QString& shape = QString(),
                 const QString& barcode = QString())
    {
        insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("shape"), QStringLiteral("txm_code")},
               {code, name, shape, barcode});
    }
    // As the user picks a category in the box.
    static void pickCategory(TWzdmform& w, const QString& name)
    {
        w.wzdmlBox->setText(name);
        // The signal is emitted by hand so that the window's reaction to a pick runs within the
        // test, without a list being opened.
        emit w.wzdmlBox->changed();
    }
};

TEST_F(ArticlesTest, NewArticleCodesFollowTheirCategory)
{
    category(QStringLiteral("C00001"), QStringLiteral("ab"), QStringLiteral("个"), QStringLiteral("AB"));
    TWzdmform w;
    w.show();
    // The codes are compared with their case: ab-00001 first, then AB-00002, so the running number
    // goes on although the prefix is written differently.
    for (const char* expected : {"ab-00001", "AB-00002"}) {
        w.addBitBtnClick();
        // The expected code is made part of the name, because two articles with the same name and
        // 规格 would be refused on saving.
        w.wzmcEdit->setText(QStringLiteral("螺丝") + QString::fromLatin1(expected));
        pickCategory(w, QStringLiteral("ab"));
        EXPECT_EQ(w.wzdmEdit->text(), QString::fromLatin1(expected));
        EXPECT_EQ(w.unitsBox->text(), QStringLiteral("个"));
        EXPECT_TRUE(w.saveBitBtnClick()) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("select code from wzdm")), (QStringList{QStringLiteral("ab-00001"), QStringLiteral("AB-00002")}));
    // A stored article keeps its code when its category changes.
    pickCategory(w, QStringLiteral("ab"));
    // The window still shows the article saved last; picking the same category again must not move
    // it on to number 3.
    EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("AB-00002"));
}

TEST_F(ArticlesTest, UnknownCategoryOpensTheCategoryWindow)
{
    TWzdmform w;
    w.show();
    w.addBitBtnClick();
    // Typed beforehand: with no category of that name there is no prefix to build a code from, so
    // after the message and the category window the field must still hold X1.
    w.wzdmEdit->setText(QStringLiteral("X1"));
    pickCategory(w, QStringLiteral("没有"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先在在商品类别菜单里中，该类别中输入简称")});
    EXPECT_EQ(modals.opened(), QStringList{QStringLiteral("TwzdmlForm")});
    EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("X1"));
}

TEST_F(ArticlesTest, NewArticleChecksShowEveryFailureInOrder)
{
    category(QStringLiteral("C00001"), QStringLiteral("五金"));
    // The stored article that the later cases collide with by name and 规格, by barcode and by code.
    // Barcode and code are then entered in the other case and still count as taken.
    article(QStringLiteral("A001"), QStringLiteral("螺丝"), QStringLiteral("M3"), QStringLiteral("ABC"));
    // fill changes the entry on top of the code and category the loop sets, and shown lists the
    // messages in the order the checks run. An empty list means that saving must succeed.
    struct Case {
        const char* what;
        std::function<void(TWzdmform&)> fill;
        QStringList shown;
    };
    const Case cases[] = {
        {"empty name and category, price abc",
         [](TWzdmform& w) { w.priceEdit->setText(QStringLiteral("abc")); },
         {QStringLiteral("商品名称不能为空"), QStringLiteral("商品类别不能为空"), QStringLiteral("请输入正确的参考进价")}},
        {"same name and 规格",
         [](TWzdmform& w) {
             w.wzmcEdit->setText(QStringLiteral("螺丝"));
             w.shapeEdit->setText(QStringLiteral("M3"));
         },
         {QStringLiteral("商品名称+规格重复,请重新输入")}},
        {"barcode in another case",
         [](TWzdmform& w) {
             w.wzmcEdit->setText(QStringLiteral("螺母"));
             w.txm_codeedit->setText(QStringLiteral("abc"));
         },
         {QStringLiteral("条形码重复，请输入正确的条形码")}},
        {"code taken",
         [](TWzdmform& w) {
             w.wzmcEdit->setText(QStringLiteral("螺母"));
             w.wzdmEdit->setText(QStringLiteral("a001"));
         },
         {QStringLiteral("商品代码重复,请重新输入")}},
        {"same name, other 规格", [](TWzdmform& w) {
             // M4 instead of M3 makes the pair new, so the same name passes. This is the one case
             // that stores a row, which makes two with A001.
             w.wzmcEdit->setText(QStringLiteral("螺丝"));
             w.shapeEdit->setText(QStringLiteral("M4"));
         },
         {}},
    };
    TWzdmform w;
    w.show();
    for (const Case& c : cases) {
        messages.clear();
        // Has to start a blank entry although the one before was refused. If abc stayed in the
        // price or the barcode, the following case would show a message too many.
        w.addBitBtnClick();
        // N0 to N4 by position in the array, so the code check has no reason to fail except where
        // a case enters a001. The subtraction works because c is a reference into cases, not a
        // copy.
        w.wzdmEdit->setText(QStringLiteral("N%1").arg(int(&c - cases)));
        w.wzdmlBox->setText(QStringLiteral("五金"));
        c.fill(w);
        // Goes by the first word of the case's text, so rewording that text changes the test. The
        // category set above must be taken out again to get the second of the three messages.
        if (QString::fromUtf8(c.what).startsWith(QLatin1String("empty")))
            w.wzdmlBox->setText(QString());
        EXPECT_EQ(w.saveBitBtnClick(), c.shown.isEmpty()) << c.what;
        EXPECT_EQ(messages.texts(), c.shown) << c.what;
    }
    EXPECT_EQ(column(QStringLiteral("select count(*) from wzdm")), QStringList{QStringLiteral("2")});
}

TEST_F(ArticlesTest, StoredArticleIsCorrectedInPlaceButNeverWithAWrongNumber)
{
    // A rate of 0 is shown as 100 and goes into the row as 100 with the next successful save,
    // while the price of 1.5 has to survive the refused ones.
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("rate_show"), QStringLiteral("ck_inprice")},
           {QStringLiteral("A001"), QStringLiteral("螺丝"), 0, 1.5});
    TWzdmform w;
    w.show();
    EXPECT_EQ(w.rate_showEdit->text(), QStringLiteral("100"));
    EXPECT_TRUE(w.wzdmEdit->isReadOnly());
    // No number, or one beyond what any amount made from it could hold.
    for (const char* wrong : {"abc", "1e308", "1e309", "1e15", "-2e15"}) {
        // 1e309 is too large for a double, while 1e308, 1e15 and -2e15 fit into one, so those are
        // refused for their size and not for failing to parse.
        messages.clear();
        w.priceEdit->setText(QString::fromLatin1(wrong));
        EXPECT_FALSE(w.saveBitBtnClick()) << wrong;
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入正确的参考进价")}) << wrong;
        EXPECT_EQ(column(QStringLiteral("select ck_inprice from wzdm")), QStringList{QStringLiteral("1.5")}) << wrong;
    }
    messages.clear();
    w.priceEdit->setText(QStringLiteral("2.123456"));
    EXPECT_TRUE(w.saveBitBtnClick());
    // Prices are stored with four decimals here: 2.123456 is rounded to 2.1235.
    EXPECT_EQ(column(QStringLiteral("select ck_inprice from wzdm")), QStringList{QStringLiteral("2.1235")});
    EXPECT_EQ(column(QStringLiteral("select rate_show from wzdm")), QStringList{QStringLiteral("100")});
}

TEST_F(ArticlesTest, UsedArticleIsNotDeleted)
{
    article(QStringLiteral("A001"), QStringLiteral("螺丝"));
    article(QStringLiteral("A002"), QStringLiteral("螺母"));
    // The document line writes the code as a001, so the check for use has to ignore case to find
    // A001.
    insert(QStringLiteral("in_all"), {QStringLiteral("code"), QStringLiteral("wz_code")}, {QStringLiteral("N1"), QStringLiteral("a001")});
    TWzdmform w;
    w.show();
    EXPECT_FALSE(w.deleteBitBtn->isEnabled());
    w.deleteBitBtnClick();  // as Esc would, whatever the button shows
    // The use check comes after the question, which counts as answered yes when no answer is
    // queued.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("确定要删除吗?"), QStringLiteral("该代码已经使用过，不能删除")}));
    EXPECT_EQ(w.countLabel->text(), QStringLiteral("产品目录总数：2")) << "a refusal leaves the labels";
    w.nextBitBtnClick();
    EXPECT_TRUE(w.deleteBitBtn->isEnabled());
    // Holds for the next question alone; the second click below gets the default yes and deletes
    // A002.
    messages.answer(false);
    w.deleteBitBtn->click();
    EXPECT_EQ(w.countLabel->text(), QStringLiteral("产品目录总数：2")) << "a cancel leaves the labels";
    EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("A002"));
    w.deleteBitBtn->click();
    EXPECT_EQ(column(QStringLiteral("select code from wzdm")), QStringList{QStringLiteral("A001")});
    EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("A001"));
    EXPECT_EQ(w.countLabel->text(), QStringLiteral("商品总数：1"));
}

TEST_F(ArticlesTest, EscDeletesWhereDeletingIsOpenElseCloses)
{
    article(QStringLiteral("A001"), QStringLiteral("螺丝"));
    article(QStringLiteral("A002"), QStringLiteral("螺母"));
    // A002 appears in a sales line, which closes deletion for it, while A001 is free, so the same
    // key has to do two different things on the two records.
    insert(QStringLiteral("show_all"), {QStringLiteral("code"), QStringLiteral("wz_code")}, {QStringLiteral("S1"), QStringLiteral("A002")});
    TWzdmform w;
    w.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Without this the question would be answered yes, A001 deleted, and the count at the end
    // would be 1.
    messages.answer(false);
    QApplication::sendEvent(&w, &esc);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定要删除吗?")});
    EXPECT_TRUE(w.isVisible());
    w.lastBitBtnClick();
    QApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible()) << "a used article: Esc is 取消";
    EXPECT_EQ(column(QStringLiteral("select count(*) from wzdm")), QStringList{QStringLiteral("2")});
}

TEST_F(ArticlesTest, ImportAddsNewCodesOnlyAndReportsWhatCannotBeStored)
{
    article(QStringLiteral("A001"), QStringLiteral("旧"));
    const QString title = TWzdmform::exchangeTitles().join(QLatin1Char(','));
    // A003 has one comma, A002 has text where a number is expected, a001 equals the stored A001
    // when case is ignored, and the fourth line has no comma. A004 has 2 + 29 + 1 = 32 commas,
    // hence 33 fields with 7 as the last. It follows the faulty lines, so its arrival shows that
    // they do not stop the import.
    writeFile(QStringLiteral("in.csv"),
              gbk(title + QStringLiteral("\r\nA003,12\r\nA002,螺丝\r\na001,重复\r\n没有逗号\r\n") +
                  QStringLiteral("A004,螺'母,五金") + QString(29, QLatin1Char(',')) + QStringLiteral(",7\r\n")));
    TWzdmform w;
    w.show();
    chooseFile(QStringLiteral("in.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from wzdm")),
              (QStringList{QStringLiteral("A001"), QStringLiteral("A003"), QStringLiteral("A004")}));
    // With one comma the text after it is the last field, the sales tax.
    EXPECT_EQ(column(QStringLiteral("select tax_rate_show from wzdm where code in ('A003', 'A004')")),
              (QStringList{QStringLiteral("12"), QStringLiteral("7")}));
    EXPECT_EQ(column(QStringLiteral("select name from wzdm where code = 'A004'")), QStringList{QStringLiteral("螺'母")});
    const QStringList texts = messages.texts();
    // The taken code and the line without a comma are passed over without a message of their own.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("A002,螺丝"))) << "the line that is no number is reported";
    EXPECT_EQ(texts[1], QStringLiteral("数据导入完毕"));

    messages.clear();
    // A title line that differs from exchangeTitles() is refused, yet the closing message still
    // follows the refusal.
    writeFile(QStringLiteral("bad.csv"), gbk(QStringLiteral("代码,名称\r\nA009,x\r\n")));
    chooseFile(QStringLiteral("bad.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("你导入的文件的格式不正确"), QStringLiteral("数据导入完毕")}));
}

TEST_F(ArticlesTest, ExportWritesThe33FieldsAndImportsBackElsewhere)
{
    // The export writes both ck_inprice and jj_inprice, but of these two the import below takes
    // back just the first, so they get different values.
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("ck_inprice"), QStringLiteral("jj_inprice"), QStringLiteral("tax_rate_show")},
           {QStringLiteral("A001"), QStringLiteral("螺丝"), 1.25, 9, 13});
    {
        TWzdmform w;
        w.show();
        chooseFile(QStringLiteral("out.csv"));
        w.out_dataBitBtnClick();
    }
    const QByteArray bytes = readFile(QStringLiteral("out.csv"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> rows = bytes.split('\n');
    // Splitting at \n gives the title, the article and the empty piece after the last line break;
    // the \r stays on the end of a row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], gbk(TWzdmform::exchangeTitles().join(QLatin1Char(',')) + QStringLiteral("\r")));
    EXPECT_EQ(rows[1].count(','), 32);
    EXPECT_TRUE(rows[1].startsWith(gbk(QStringLiteral("A001,螺丝,"))));
    EXPECT_TRUE(rows[1].contains(",1.25,9,"));

    // Emptied because the import leaves out codes that already exist; with A001 still in place the
    // values checked below would prove nothing.
    conn().exec(QStringLiteral("delete from wzdm"));
    TWzdmform w;
    w.show();
    chooseFile(QStringLiteral("out.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from wzdm")), QStringList{QStringLiteral("A001")});
    EXPECT_EQ(column(QStringLiteral("select ck_inprice from wzdm")), QStringList{QStringLiteral("1.25")});
    EXPECT_EQ(column(QStringLiteral("select tax_rate_show from wzdm")), QStringList{QStringLiteral("13")});
    EXPECT_EQ(column(QStringLiteral("select count(*) from wzdm where jj_inprice is null or jj_inprice = 0")),
              QStringList{QStringLiteral("1")})
        << "what the export only reports is not imported";
}

TEST_F(ArticlesTest, SearchFindsContainedTextAsAValueAndCorrectsTheMatch)
{
    article(QStringLiteral("A001"), QStringLiteral("螺丝 1/2\" 'x' \\ 100%"));
    article(QStringLiteral("B002"), QStringLiteral("螺母"));
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("hw_code")}, {QStringLiteral("C003"), QStringLiteral("K-7")});
    TWzdm_cxform w;
    w.show();
    // The three codes all contain a 0, so 0% taken as a pattern would find B002 and C003 too, and
    // _ as a pattern would match every row. b0 is found in the code and k-7 in hw_code, both
    // whatever the case.
    const std::pair<const char*, QStringList> searches[] = {
        {"'x'", {QStringLiteral("A001")}}, {"\\", {QStringLiteral("A001")}}, {"0%", {QStringLiteral("A001")}},
        {"b0", {QStringLiteral("B002")}},  {"k-7", {QStringLiteral("C003")}}, {"_", {}},
    };
    for (const auto& [text, codes] : searches) {
        messages.clear();
        w.findEdit->setText(QString::fromUtf8(text));
        w.findBitBtnClick();
        QStringList found;
        for (int row = 0; row < w.result->recordCount(); ++row)
            found << w.result->valueAt(row, QStringLiteral("code")).asString();
        EXPECT_EQ(found, codes) << text;
        EXPECT_EQ(messages.texts(), codes.isEmpty() ? QStringList{QStringLiteral("没有符合条件的数据")} : QStringList()) << text;
    }
    // A search with a single match leaves the window on that article, so the edits that follow go
    // to B002.
    w.findEdit->setText(QStringLiteral("b002"));
    w.findBitBtnClick();
    w.pf_showEdit->setText(QStringLiteral("x"));
    messages.clear();
    EXPECT_FALSE(w.saveBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入正确的参考批发价")});
    w.pf_showEdit->setText(QStringLiteral("3.5"));
    w.commentEdit->setText(QStringLiteral("改"));
    EXPECT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select comment from wzdm where code = 'B002'")), QStringList{QStringLiteral("改")});
    EXPECT_EQ(column(QStringLiteral("select pf_show from wzdm where code = 'B002'")), QStringList{QStringLiteral("3.5")});
}

// The article, supplier and customer searches stop without a word on an
// empty master; with rows, a text that matches none says so.
TEST_F(ArticlesTest, SearchOfAnEmptyMasterStopsWithoutAMessage)
{
    // A generic lambda, since the three search windows are separate types that are driven in the
    // same way.
    auto search = [](auto& w) {
        w.show();
        w.findEdit->setText(QStringLiteral("Q9"));
        w.findBitBtnClick();
    };
    struct Case {
        const char* table;
        const char* nameColumn;
        std::function<void()> run;
    };
    // The functions build a new window on every call, so the second search opens after the row has
    // been put in. Q9 occurs in neither A1 nor 甲.
    const std::vector<Case> cases = {
        {"wzdm", "name", [&] { TWzdm_cxform w; search(w); }},
        {"gfdm", "unitname", [&] { Tgfdm_cxForm w; search(w); }},
        {"xfdm", "unitname", [&] { Txfdm_cxForm w; search(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        messages.clear();
        c.run();
        EXPECT_EQ(messages.texts(), QStringList());
        insert(QString::fromLatin1(c.table), {QStringLiteral("code"), QString::fromLatin1(c.nameColumn)},
               {QStringLiteral("A1"), QStringLiteral("甲")});
        c.run();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有符合条件的数据")});
    }
}

TEST_F(ArticlesTest, PrintListsEveryArticleUnderTheCompanysTitle)
{
    {
        // With wzdm still empty the print is refused. The block ends this window before any
        // article is stored, and the one further down is opened after that.
        TWzdmform w;
        w.show();
        w.printBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有数据，不能打印")});
    }
    insert(QStringLiteral("userunit"), {QStringLiteral("userunit")}, {QStringLiteral("东方贸易")});
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("ck_inprice")},
           {QStringLiteral("A001"), QStringLiteral("螺丝"), 1.5});
    // The print form is given a pointer to this query, so the query has to be open by then and
    // outlive the form, which is a temporary that ends with its statement.
    db::Query rows(&conn());
    rows.setSql(QStringLiteral("select code, name, type, short, shape, units, area, ck_inprice, jj_inprice, ck_show from wzdm"));
    rows.open();
    const QStringList texts = TwzdmprintForm(&rows).pageTexts().value(0);
    // The title is the userunit value followed by 商品资料; the others are column headings, values of
    // the article and the page number.
    for (const char* expected : {"东方贸易商品资料", "商品代码", "建议售价", "A001", "螺丝", "1.5", "页码：1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    TWzdmform w;
    w.show();
    w.printBitBtnClick();
    EXPECT_EQ(modals.opened(), QStringList{QStringLiteral("QPrintPreviewDialog")});
}

}  // namespace
