// The article picker and its hand-over files, driven the way a document
// window calls it; quick add from the picker.
#include "support.h"

#include "masterdata/pickers.h"
#include "masterdata/wzdm_add.h"
#include "masterdata/wzdmsel3.h"
#include "platform/os/files.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "schema/upgrade.h"

#include <QSqlQuery>

namespace {

using masterdata_testing::MasterDataTest;

// Tests the article picker TwzdmselForm3 on rows written to wzdm, either shown on its own or run
// as a dialog through pickArticles. The caller's warehouse goes in through code1.txt, and the
// ticked codes come back through code.txt and as the return value. For the search, plain()
// computes the expected codes with an ordinary LIKE statement and expectPlainRows compares them
// with the grid, before and after changes to the table and its search index. Some results are also
// checked against fixed lists, because two equal lists could both be wrong.
class PickerTest : public MasterDataTest {
protected:
    // Odd numbers become 五金 and even ones 电器, so 30 articles give 15 of each. The padding to three
    // digits (A002, A010) makes the order of the codes as text equal to their order as numbers.
    void articles(int count)
    {
        for (int i = 1; i <= count; ++i)
            insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("type")},
                   {QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("件%1").arg(i),
                    i % 2 ? QStringLiteral("五金") : QStringLiteral("电器")});
    }
    void stock(const QString& code, const QString& store, double num)
    {
        insert(QStringLiteral("kc_name_all"), {QStringLiteral("code1"), QStringLiteral("store"), QStringLiteral("num")},
               {code, store, num});
    }
    QByteArray codeFile() { return readFile(QStringLiteral("code.txt")); }

    // Serves both as the column list for inserts and as the columns that plain() compares, so the
    // values of a test row must stand in this order.
    const QStringList searched{"code", "name", "type", "shape", "short", "txm_code"};
    // The codes of the rows where a searched column contains the text in
    // any case: the plain LIKE statement, no index.
    QStringList plain(const QString& text)
    {
        QString escaped;
        // Wildcards and the escape sign are escaped one character at a time, so they match only
        // themselves: "0%" becomes the pattern %0\%%. The text is folded here and the columns by
        // upper() in the statement. toUpper() may lengthen a text, as ß turns into SS.
        for (const QChar ch : text.toUpper()) {
            if (ch == '\\' || ch == '%' || ch == '_')
                escaped += '\\';
            escaped += ch;
        }
        QStringList any;
        QVariantList values;
        for (const QString& c : searched) {
            // Each column gets its own placeholder, so the same value is added once per column to
            // keep both lists equally long.
            any << QStringLiteral("upper(%1) like ? escape '\\'").arg(c);
            values << QStringLiteral("%") + escaped + QStringLiteral("%");
        }
        QStringList codes;
        conn().withRows(QStringLiteral("select code from wzdm where %1 order by code").arg(any.join(" or ")), values,
                        [&](QSqlQuery& q) {
                            while (q.next())
                                codes << q.value(0).toString();
                        });
        return codes;
    }
    // Reads column 1, the code, for as many rows as were found. The tests that use it keep ten
    // articles or fewer, so everything fits on the first page.
    static QStringList shown(TwzdmselForm3& w)
    {
        QStringList codes;
        for (int i = 0; i < w.resultSize(); ++i)
            codes << w.StringGrid1->text(i, 1);
        return codes;
    }
    void expectPlainRows(TwzdmselForm3& w, const QStringList& texts)
    {
        for (const QString& text : texts) {
            // Setting the text starts the search at once, so the grid can be read on the next
            // line. The same window is used for all texts, which also shows that no result lingers
            // from the one before.
            w.findEdit->setText(text);
            EXPECT_EQ(shown(w), plain(text)) << text.toStdString();
        }
    }
};

TEST_F(PickerTest, PagesOfThirtyWithTheirLabels)
{
    // Exactly one full page. The labels fit count / 30 + 1 in whole numbers: 30 articles give 2
    // pages, the second one empty, and the single hit further down gives 1.
    articles(30);
    TwzdmselForm3 w;
    w.show();
    EXPECT_EQ(w.pagesLabel->text(), QStringLiteral("共2页"));
    EXPECT_EQ(w.pageLabel->text(), QStringLiteral("第1页"));
    EXPECT_EQ(w.StringGrid1->text(29, 1), QStringLiteral("A030"));
    // At either end the button only shows its message and the page stays, so the first click here
    // does not disturb the second.
    w.priorBitBtnClick();
    w.nextBitBtnClick();
    EXPECT_EQ(w.pageLabel->text(), QStringLiteral("第2页"));
    EXPECT_EQ(w.StringGrid1->text(0, 1), QString()) << "page 2 of 30 articles is empty";
    w.nextBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("这是第一页"), QStringLiteral("这是最后一页")}));

    // A filter shows its first page; ticks go with a page change.
    w.findEdit->setText(QStringLiteral("a03"));
    EXPECT_EQ(w.pagesLabel->text(), QStringLiteral("共1页"));
    EXPECT_EQ(w.StringGrid1->text(0, 1), QStringLiteral("A030"));
    w.wzdmlBox->setText(QStringLiteral("电器"));
    emit w.wzdmlBox->changed();
    // The category replaces the text search and does not narrow it: a03 is still in the box, yet
    // all 15 even articles are listed and not A030 alone.
    EXPECT_EQ(w.resultSize(), 15);
    EXPECT_EQ(w.StringGrid1->text(0, 1), QStringLiteral("A002"));
}

// Pages follow the engine's own order of the codes: case ignored, Chinese
// by pinyin, and codes longer than any index entry (alike for hundreds of
// characters) taken and placed by their whole text.
TEST_F(PickerTest, PagesFollowTheCodeOrderWhateverTheCodesLength)
{
    // With the six codes added below there are 32 articles, so the order is also checked across a
    // page break.
    articles(26);
    QString noise;  // no compressor shortens it
    // A fixed seed gives the same text on every run. The multiplication wraps at 32 bits by design
    // of the unsigned type, and the upper half of the seed is used because the low bits of such a
    // generator repeat quickly.
    quint32 seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += QChar(0x4E00 + int((seed >> 16) % 20000));
    }
    // b2 goes in before B1 and 张 before 阿, so the order of insertion cannot pass for the right
    // one. The two long codes are alike for 3000 characters and differ only in the last.
    for (const QString& code : {QStringLiteral("b2"), QStringLiteral("B1"), QStringLiteral("张"), QStringLiteral("阿"),
                                noise + QStringLiteral("b"), noise + QStringLiteral("A")})
        insert(QStringLiteral("wzdm"), {QStringLiteral("code")}, {code});
    TwzdmselForm3 w;
    w.show();
    QStringList pages;
    for (int page = 1; page <= w.pages(); ++page) {
        // An empty code cell marks the end of a page that is not full; the limit of 30 ends a full
        // one.
        for (int row = 0; row < 30 && !w.StringGrid1->text(row, 1).isEmpty(); ++row)
            pages << w.StringGrid1->text(row, 1);
        w.nextBitBtnClick();
    }
    const QStringList ordered = column(QStringLiteral("select code from wzdm order by code"));
    // Guards the comparison: all 32 rows must be stored, or two equal but shorter lists would
    // pass.
    ASSERT_EQ(ordered.size(), 32);
    EXPECT_EQ(pages, ordered);
    EXPECT_LT(ordered.indexOf(noise + QStringLiteral("A")), ordered.indexOf(noise + QStringLiteral("b")));
}

TEST_F(PickerTest, OkWithoutATickHandsNothingBack)
{
    articles(3);
    // A leftover of an earlier pick. Opening the picker has to empty the file, or leaving without
    // a choice would hand the old code to the caller.
    writeFile(QStringLiteral("code.txt"), "OLD\r\n");
    TwzdmselForm3 w;
    w.show();
    EXPECT_EQ(codeFile(), QByteArray()) << "emptied on opening";
    // Rows count from zero and only 0 to 2 hold articles, so this tick has no code behind it and
    // must count as no choice.
    w.StringGrid1->setTicked(5, true);  // an empty row
    w.okBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有选择商品")});
    EXPECT_TRUE(w.isVisible()) << "the picker stays open";
    EXPECT_EQ(codeFile(), QByteArray());
}

TEST_F(PickerTest, StockComesFromTheCallersWarehouseInOneLook)
{
    articles(2);
    // A001 has no stock in 一号仓, the warehouse asked for first. The stock row for A002 is written
    // with a small letter and must still be found for it.
    stock(QStringLiteral("A001"), QStringLiteral("二号仓"), 7);
    stock(QStringLiteral("A001"), QStringLiteral("三号仓"), 9);
    stock(QStringLiteral("a002"), QStringLiteral("一号仓"), 2.5);
    // A001 shows 0 for 一号仓, where it has no row. With no warehouse named it shows 7, the amount of
    // one row and not the sum of 16.
    const std::pair<const char*, QStringList> cases[] = {
        {"一号仓", {QStringLiteral("0"), QStringLiteral("2.5")}},
        {"", {QStringLiteral("7"), QStringLiteral("2.5")}},
    };
    for (const auto& [store, shown] : cases) {
        // The file must be there before the picker is built, as the warehouse is handed over in
        // it. An empty name still writes a line, consisting of the line end alone.
        writeFile(QStringLiteral("code1.txt"), masterdata_testing::gbk(QString::fromUtf8(store) + QStringLiteral("\r\n")));
        TwzdmselForm3 w;
        w.show();
        EXPECT_EQ((QStringList{w.StringGrid1->text(0, 5), w.StringGrid1->text(1, 5)}), shown) << store;
    }
}

TEST_F(PickerTest, DocumentWindowsGetTheTickedCodesOfThePageShown)
{
    articles(40);
    modals.then<TwzdmselForm3>([](TwzdmselForm3& w) {
        w.StringGrid1->setTicked(0, true);  // gone with the page change
        w.nextBitBtnClick();
        // Page 2 starts at A031, so row 2 is A033. The rows are ticked in reverse, yet the codes
        // come back in the order of the page.
        w.StringGrid1->setTicked(2, true);
        w.StringGrid1->setTicked(0, true);
        w.okBitBtnClick();
    });
    EXPECT_EQ(masterdata::pickArticles(QStringLiteral("一号仓")), (QStringList{QStringLiteral("A031"), QStringLiteral("A033")}));
    // pickArticles wrote the warehouse here for the picker; the test did not create this file.
    EXPECT_EQ(os::readLines(path(QStringLiteral("code1.txt"))), QStringList{QStringLiteral("一号仓")});
    // Cancelled: nothing.
    EXPECT_TRUE(masterdata::pickArticles(QString()).isEmpty());
}

TEST_F(PickerTest, SearchTextIsAValueNotSyntax)
{
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("A1"), QStringLiteral("O'Neil \\ 50%")});
    // The counterpart for "0%": taken as a wildcard, the % would let 500 match as well and give
    // two rows.
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("A2"), QStringLiteral("500")});
    TwzdmselForm3 w;
    w.show();
    // Each text occurs in A1 only. The quote would end a literal if the text were pasted into the
    // statement, and the backslash is the escape sign of the comparison.
    for (const char* text : {"'", "\\", "0%", "o'n"}) {
        w.findEdit->setText(QString::fromUtf8(text));
        EXPECT_EQ(w.resultSize(), 1) << text;
        EXPECT_EQ(w.StringGrid1->text(0, 1), QStringLiteral("A1")) << text;
    }
    w.findEdit->setText(QString());
    EXPECT_EQ(w.resultSize(), 1) << "an emptied search keeps what is shown";
    EXPECT_EQ(w.pagesLabel->text(), QStringLiteral("共1页"));
}

// Whatever the text's length, the search lists the rows of the plain
// LIKEs over the six columns (an index answers the longer texts), and
// follows the articles through saves, but not through one rolled back.
TEST_F(PickerTest, SearchListsTheRowsOfThePlainLikesAndFollowsSaves)
{
    // The rows are picked for the texts below: codes and names in mixed case, the wildcards % and
    // _ as ordinary characters, empty columns, and 丝 at the end of a name whose next column begins
    // with 五.
    const QList<QStringList> rows{{"AB-100", "不锈钢螺丝", "五金", "M6x20", "BXG", "6901234567890"},
                                  {"ab-200", "螺丝刀", "工具", "十字", "LSD", "6907654321000"},
                                  {"Xyz", "O'Neil 垫片 50%", "五金", "m6X", "", ""},
                                  {"C_1", "钢丝", "", "", "GS", "123"}};
    for (const QStringList& r : rows)
        insert(QStringLiteral("wzdm"), searched, QVariantList(r.begin(), r.end()));
    TwzdmselForm3 w;
    w.show();
    expectPlainRows(w, {"a", "6", "ab", "丝", "AB-", "b-1", "螺丝", "不锈钢", "锈钢螺", "m6X", "M6X2", "90123", "o'n",
                        "50%", "0%", "c_1", "_1", "丝M6", "丝五", "zzz", "钢丝", "1 0"});
    // Fixed results for plain() itself, so that the comparison with the grid does not rest on a
    // reference that finds nothing.
    EXPECT_EQ(plain("螺丝"), (QStringList{"AB-100", "ab-200"}));
    EXPECT_EQ(plain("丝M6"), QStringList{}) << "a text never spans two columns";
    EXPECT_EQ(plain("丝五"), QStringList{});

    {
        // The block ends without a commit, and the destructor of the transaction then undoes the
        // three changes. The index has to go back with them.
        db::Transaction unit(conn());
        conn().exec(QStringLiteral("update wzdm set name = ? where code = ?"), {QStringLiteral("扳手"), QStringLiteral("ab-200")});
        conn().exec(QStringLiteral("delete from wzdm where code = ?"), {QStringLiteral("C_1")});
        conn().exec(QStringLiteral("insert into wzdm (code, name) values (?, ?)"), {QStringLiteral("D1"), QStringLiteral("钢丝钳")});
    }  // rolled back
    // 扳手 must find nothing now, and 钢丝 must find the restored C_1 and not the D1 that was undone.
    expectPlainRows(w, {"螺丝刀", "钢丝", "扳手"});
    EXPECT_EQ(plain("钢丝"), (QStringList{"C_1"}));
    {
        // The same update, delete and insert once more, this time committed, so the picker must
        // show the opposite of the check above.
        db::Transaction unit(conn());
        conn().exec(QStringLiteral("update wzdm set name = ? where code = ?"), {QStringLiteral("扳手"), QStringLiteral("ab-200")});
        conn().exec(QStringLiteral("delete from wzdm where code = ?"), {QStringLiteral("C_1")});
        conn().exec(QStringLiteral("insert into wzdm (code, name) values (?, ?)"), {QStringLiteral("D1"), QStringLiteral("钢丝钳")});
        unit.commit();
    }
    expectPlainRows(w, {"螺丝刀", "钢丝", "扳手", "丝钳"});
    EXPECT_EQ(plain("钢丝"), (QStringList{"D1"}));
    EXPECT_EQ(plain("扳手"), (QStringList{"ab-200"}));

    // The table is emptied with the dialect's own statement and not with a plain delete, so the
    // search has to follow this way of removing rows too.
    conn().exec(conn().dialect().emptyTableSql(QStringLiteral("wzdm")));
    w.findEdit->setText(QStringLiteral("丝"));
    EXPECT_EQ(w.resultSize(), 0) << "an emptied table leaves nothing to find";
}

// Letters whose upper case is longer (ß, ﬁ), is ASCII (ı, ſ), or that a
// tokenizer folds otherwise than upper() (ς, µ, İ, Georgian, Cherokee,
// full-width): whatever is typed, the picker lists the rows of the
// comparison itself, short texts and long, and the Weißbier for each way
// of typing it.
TEST_F(PickerTest, SearchListsTheComparisonsRowsForLettersThatFoldApart)
{
    // Most rows carry one letter that folds in an unusual way. P1 holds a plain SS, which a typed
    // ß must also find, since both are compared as SS.
    const QList<QStringList> rows{{"W1", "Weißbier 白啤", "", "", "", ""},      {"F1", "ﬁlter 滤网", "", "", "", ""},
                                  {"T1", "İstanbul", "", "", "", ""},          {"T2", "ıspanak", "", "ſtraße", "", ""},
                                  {"G1", "λόγος", "ΜΙΚΡΌΣ", "", "", ""},       {"M1", "µm 微米", "", "", "", ""},
                                  {"Z1", "ＡＢＣｍ全角", "", "", "", ""},        {"K1", "მარილი", "", "", "ꭰꭱꭲ", ""},
                                  {"J1", "ǰab", "", "", "", ""},              {"P1", "plain", "", "", "SS", ""}};
    for (const QStringList& r : rows)
        insert(QStringLiteral("wzdm"), searched, QVariantList(r.begin(), r.end()));
    TwzdmselForm3 w;
    w.show();
    for (const char* typed : {"weiß", "WEIß", "eißb", "weiss", "WEISS", "ss", "ß", "s", "ßb", "fil", "FI", "ﬁl", "ﬁ",
                              "f", "ist", "İst", "İ", "i", "isp", "ıs", "ı", "ISP", "γος", "ΓΟΣ", "ος", "ς", "κρός",
                              "µm", "μm", "ΜM", "µ", "ａｂｃ", "ＡＢＣＭ", "bcm", "ｍ全", "stra", "ſtr", "STRASSE", "ſ",
                              "მარ", "ᲛᲐᲠ", "ი", "ꭰꭱ", "ᎠᎡᎢ", "j", "ǰa", "JAB", "ǰ", "lai", "白啤"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        w.findEdit->setText(text);
        EXPECT_EQ(shown(w), plain(text));
    }
    // The check above would also pass if both lists missed the row, so W1 is asked for by name.
    // All four texts fold into a piece of WEISSBIER: eißb, for one, becomes EISSB.
    for (const char* typed : {"weiß", "WEIß", "eißb", "weiss"}) {
        w.findEdit->setText(QString::fromUtf8(typed));
        EXPECT_TRUE(shown(w).contains(QStringLiteral("W1"))) << typed;
    }
}

TEST_F(PickerTest, SearchOnACatalogFromBeforeItsIndexAndAfterTheUpgrade)
{
    // A catalog made before the search index: the rows were written
    // without it.
    const QStringList dropped =
        testing_support::onPostgres()
            ? QStringList{"DROP TRIGGER wzdm_search_insert ON wzdm", "DROP TRIGGER wzdm_search_update ON wzdm",
                          "DROP TRIGGER wzdm_search_delete ON wzdm", "DROP TRIGGER wzdm_search_truncate ON wzdm",
                          "DROP TABLE wzdm_search", "DROP INDEX ix_wzdm_search"}
            : QStringList{"DROP TRIGGER wzdm_search_insert", "DROP TRIGGER wzdm_search_update",
                          "DROP TRIGGER wzdm_search_delete", "DROP TABLE wzdm_search"};
    // The triggers go before the table they write to. If one were left, the inserts below would
    // fail on a table that is gone.
    for (const QString& sql : dropped)
        conn().exec(sql);
    insert(QStringLiteral("wzdm"), searched, {"AB-100", "不锈钢螺丝", "五金", "M6x20", "BXG", "6901234567890"});
    insert(QStringLiteral("wzdm"), searched, {"ab-200", "螺丝刀", "工具", "十字", "LSD", "6907654321000"});
    const QStringList texts{"a", "丝", "螺丝", "AB-", "丝刀", "6x2", "lsd", "zz"};
    TwzdmselForm3 w;
    w.show();
    // Without an index the picker has to answer the long texts as well as the short ones.
    expectPlainRows(w, texts);
    // The upgrade builds the index while the picker is open. No trigger saw the two rows being
    // written, so the upgrade must take them in itself.
    schema::addfield(conn());
    expectPlainRows(w, texts);
    // Changes a row after the upgrade, which shows that the new index also follows later saves and
    // does not just hold the rows it was built from.
    conn().exec(QStringLiteral("update wzdm set name = ? where code = ?"), {QStringLiteral("扳手"), QStringLiteral("ab-200")});
    expectPlainRows(w, {"丝刀", "扳手", "扳"});
    EXPECT_EQ(plain("扳"), QStringList{"ab-200"});
}

// An index made by an earlier release read the texts as stored and folded
// them its own way: the upgrade makes it anew, and the search finds what
// that index dropped.
TEST_F(PickerTest, SearchIndexOfAnEarlierReleaseIsMadeAnew)
{
    if (testing_support::onPostgres())
        GTEST_SKIP() << "the server's index always held the texts as compared";
    for (const char* sql : {"DROP TRIGGER wzdm_search_insert", "DROP TRIGGER wzdm_search_update",
                            "DROP TRIGGER wzdm_search_delete", "DROP TABLE wzdm_search"})
        conn().exec(QString::fromLatin1(sql));
    const QString columns = searched.join(QStringLiteral(", "));
    // This index keeps no texts of its own but reads them from wzdm by _rid, just as they are
    // stored. The trigram tokenizer cuts them into pieces of three characters.
    conn().exec(QStringLiteral("CREATE VIRTUAL TABLE wzdm_search USING fts5(%1, content='wzdm', content_rowid='_rid', "
                               "tokenize='trigram')")
                    .arg(columns));
    // Joining the columns with ", new." puts the prefix on every name after the first, which gets
    // its own in the statement: new.code, new.name and so on. The insert trigger alone is enough,
    // as the test only adds a row before the upgrade.
    conn().exec(QStringLiteral("CREATE TRIGGER wzdm_search_insert AFTER INSERT ON wzdm BEGIN "
                               "INSERT INTO wzdm_search(rowid, %1) VALUES (new._rid, new.%2); END")
                    .arg(columns, searched.join(QStringLiteral(", new."))));
    // Must come before the upgrade, so that the row enters the old index with its ß unfolded.
    insert(QStringLiteral("wzdm"), searched, {"W1", "Weißbier 白啤", "", "", "", ""});
    schema::addfield(conn());
    TwzdmselForm3 w;
    w.show();
    expectPlainRows(w, {"eißb", "WEIß", "weiss"});
    EXPECT_EQ(plain("eißb"), QStringList{"W1"});
    // The old index had no trigger for deletes, so this one depends on what the upgrade created.
    conn().exec(QStringLiteral("delete from wzdm"));
    expectPlainRows(w, {"eißb"});
    EXPECT_EQ(plain("eißb"), QStringList{});
}

TEST_F(PickerTest, QuickAddHandsTheNewCodeBack)
{
    // The category has to exist, because the quick add below names it in its category box.
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("C00001"), QStringLiteral("五金")});
    articles(1);
    // The picker opens first and the quick add from within it, so the handlers are queued in that
    // order.
    modals.then<TwzdmselForm3>([](TwzdmselForm3& w) { w.addBitBtnClick(); });
    modals.then<TWzdm_addform>([this](TWzdm_addform& add) {
        // Differs from the stored A001 only in case and must still count as a duplicate.
        add.wzdmEdit->setText(QStringLiteral("a001"));
        add.wzmcEdit->setText(QStringLiteral("螺丝"));
        add.wzdmlBox->setText(QStringLiteral("五金"));
        EXPECT_FALSE(add.saveBitBtnClick());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("商品代码重复，请重新输入商品代码")});
        EXPECT_TRUE(add.isVisible()) << "a refused check keeps the window";
        add.wzdmEdit->setText(QStringLiteral("B001"));
        // Five decimals are typed and four are stored, rounded: 1.23456 becomes 1.2346.
        add.priceEdit->setText(QStringLiteral("1.23456"));
        EXPECT_TRUE(add.saveBitBtnClick());
    });
    EXPECT_EQ(masterdata::pickArticles(QString()), QStringList{QStringLiteral("B001")});
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray("B001\r\n"));
    EXPECT_EQ(column(QStringLiteral("select ck_inprice from wzdm where code = 'B001'")), QStringList{QStringLiteral("1.2346")});

    // Left without saving: nothing comes back.
    modals.then<TwzdmselForm3>([](TwzdmselForm3& w) { w.addBitBtnClick(); });
    EXPECT_TRUE(masterdata::pickArticles(QString()).isEmpty());
    // The file held B001 from the first pick. It is empty now because the picker clears it on
    // opening and nothing was saved.
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray());
}

TEST_F(PickerTest, QuickAddNeedsTheEntryRight)
{
    logInWith(QStringLiteral("张三"), {{QStringLiteral("wzdm"), QStringLiteral("查询")}});
    TwzdmselForm3 w;
    w.show();
    EXPECT_FALSE(w.addBitBtn->isEnabled());
    // Calls the method past the disabled button, so the right must be checked inside it too. The
    // picker is shown without a modal call and does not appear in the list itself.
    w.addBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty());
}

}  // namespace
