// The article picker and its hand-over files, driven the way a document
// window calls it; quick add from the picker.
#include "support.h"

#include "masterdata/pickers.h"
#include "masterdata/wzdm_add.h"
#include "masterdata/wzdmsel3.h"
#include "platform/os/files.h"

namespace {

using masterdata_testing::MasterDataTest;

class PickerTest : public MasterDataTest {
protected:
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
};

TEST_F(PickerTest, PagesOfThirtyWithTheirLabels)
{
    articles(30);
    TwzdmselForm3 w;
    w.show();
    EXPECT_EQ(w.pagesLabel->text(), QStringLiteral("共2页"));
    EXPECT_EQ(w.pageLabel->text(), QStringLiteral("第1页"));
    EXPECT_EQ(w.StringGrid1->text(29, 1), QStringLiteral("A030"));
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
    EXPECT_EQ(w.resultSize(), 15);
    EXPECT_EQ(w.StringGrid1->text(0, 1), QStringLiteral("A002"));
}

TEST_F(PickerTest, OkWithoutATickHandsNothingBack)
{
    articles(3);
    writeFile(QStringLiteral("code.txt"), "OLD\r\n");
    TwzdmselForm3 w;
    w.show();
    EXPECT_EQ(codeFile(), QByteArray()) << "emptied on opening";
    w.StringGrid1->setTicked(5, true);  // an empty row
    w.okBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有选择商品")});
    EXPECT_TRUE(w.isVisible()) << "the picker stays open";
    EXPECT_EQ(codeFile(), QByteArray());
}

TEST_F(PickerTest, StockComesFromTheCallersWarehouseInOneLook)
{
    articles(2);
    stock(QStringLiteral("A001"), QStringLiteral("二号仓"), 7);
    stock(QStringLiteral("A001"), QStringLiteral("三号仓"), 9);
    stock(QStringLiteral("a002"), QStringLiteral("一号仓"), 2.5);
    const std::pair<const char*, QStringList> cases[] = {
        {"一号仓", {QStringLiteral("0"), QStringLiteral("2.5")}},
        {"", {QStringLiteral("7"), QStringLiteral("2.5")}},
    };
    for (const auto& [store, shown] : cases) {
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
        w.StringGrid1->setTicked(2, true);
        w.StringGrid1->setTicked(0, true);
        w.okBitBtnClick();
    });
    EXPECT_EQ(masterdata::pickArticles(QStringLiteral("一号仓")), (QStringList{QStringLiteral("A031"), QStringLiteral("A033")}));
    EXPECT_EQ(os::readLines(path(QStringLiteral("code1.txt"))), QStringList{QStringLiteral("一号仓")});
    // Cancelled: nothing.
    EXPECT_TRUE(masterdata::pickArticles(QString()).isEmpty());
}

TEST_F(PickerTest, SearchTextIsAValueNotSyntax)
{
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("A1"), QStringLiteral("O'Neil \\ 50%")});
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("A2"), QStringLiteral("500")});
    TwzdmselForm3 w;
    w.show();
    for (const char* text : {"'", "\\", "0%", "o'n"}) {
        w.findEdit->setText(QString::fromUtf8(text));
        EXPECT_EQ(w.resultSize(), 1) << text;
        EXPECT_EQ(w.StringGrid1->text(0, 1), QStringLiteral("A1")) << text;
    }
    w.findEdit->setText(QString());
    EXPECT_EQ(w.resultSize(), 1) << "an emptied search keeps what is shown";
    EXPECT_EQ(w.pagesLabel->text(), QStringLiteral("共1页"));
}

TEST_F(PickerTest, QuickAddHandsTheNewCodeBack)
{
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("C00001"), QStringLiteral("五金")});
    articles(1);
    modals.then<TwzdmselForm3>([](TwzdmselForm3& w) { w.addBitBtnClick(); });
    modals.then<TWzdm_addform>([this](TWzdm_addform& add) {
        add.wzdmEdit->setText(QStringLiteral("a001"));
        add.wzmcEdit->setText(QStringLiteral("螺丝"));
        add.wzdmlBox->setText(QStringLiteral("五金"));
        EXPECT_FALSE(add.saveBitBtnClick());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("商品代码重复，请重新输入商品代码")});
        EXPECT_TRUE(add.isVisible()) << "a refused check keeps the window";
        add.wzdmEdit->setText(QStringLiteral("B001"));
        add.priceEdit->setText(QStringLiteral("1.23456"));
        EXPECT_TRUE(add.saveBitBtnClick());
    });
    EXPECT_EQ(masterdata::pickArticles(QString()), QStringList{QStringLiteral("B001")});
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray("B001\r\n"));
    EXPECT_EQ(column(QStringLiteral("select ck_inprice from wzdm where code = 'B001'")), QStringList{QStringLiteral("1.2346")});

    // Left without saving: nothing comes back.
    modals.then<TwzdmselForm3>([](TwzdmselForm3& w) { w.addBitBtnClick(); });
    EXPECT_TRUE(masterdata::pickArticles(QString()).isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray());
}

TEST_F(PickerTest, QuickAddNeedsTheEntryRight)
{
    logInWith(QStringLiteral("张三"), {{QStringLiteral("wzdm"), QStringLiteral("查询")}});
    TwzdmselForm3 w;
    w.show();
    EXPECT_FALSE(w.addBitBtn->isEnabled());
    w.addBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty());
}

}  // namespace
