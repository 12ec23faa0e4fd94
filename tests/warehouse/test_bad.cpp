// The scrap window and its line editor.
#include "warehouse_fixture.h"

#include "documents/save.h"
#include "warehouse/bad.h"
#include "warehouse/bad_in.h"

namespace warehouse_tests {
namespace {

class BadTest : public WarehouseTest {
protected:
    void TearDown() override
    {
        w.reset();
        WarehouseTest::TearDown();
    }
    std::unique_ptr<TbadForm> w;
};

// The existence check or else the first empty box of three; the empty
// number, its length and digits, the remark and the names always; the
// stock only when all passed, whatever the outbound limit says.
TEST_F(BadTest, TheChecksRunInTheScrapOrder)
{
    setStock("A001", "一号仓", 1);
    setOutLimit("Y");
    const QString number = "CK-" + today + "0001";
    expectRefusals<TbadForm>(badForm, "bad_name", {
        {"stored number, no person, long remark",
         [&](TbadForm& f) {
             storeNumber("bad_name", number);
             f.name1Box->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"此报废单号已经存在，不能存盘", "说明超过80个字符，不能存盘"}},
        {"no number, person nor warehouse, long remark",
         [](TbadForm& f) {
             f.CodeEdit->clear();
             f.name1Box->setText("");
             f.storeBox->setText("");
             f.ExplainEdit->setText(longExplain());
         },
         {"经手人空，不能存盘", "报废单号空，不能存盘", "报废单号长度必须大于4位", "报废单号最后4位必须为数字",
          "说明超过80个字符，不能存盘"}},
        {"no department, a nameless line",
         [this](TbadForm& f) {
             f.departmentBox->setText("");
             nameless(f);
         },
         {"报废部门空，不能存盘", "商品名称不能为空"}},
        {"no warehouse", [](TbadForm& f) { f.storeBox->setText(""); }, {"存储仓库空，不能存盘"}},
        {"one more than the stock", [this](TbadForm& f) { setLine(f, "A001", "wz_num", 2); },
         {"代码A001数量超出库存,不能存盘"}},
    });
}

TEST_F(BadTest, SavingTakesTheStockAndLeavesTheDocumentReadOnly)
{
    setStock("A001", "一号仓", 5);
    w = openForm(badForm);
    fillHeader(*w);
    enterLines(*w, {{"A001", 2}, {"A002", 0}});
    const QString number = w->CodeEdit->text();
    EXPECT_EQ(number, QStringLiteral("CK-") + today + QStringLiteral("0001"));
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(column("select wz_code from bad_all"), QStringList{"A001"});
    EXPECT_DOUBLE_EQ(stock("A001"), 3);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_FALSE(w->writeBitBtn->isEnabled());
    EXPECT_TRUE(w->DBGrid1->isReadOnly());
}

TEST_F(BadTest, ADepartmentProposesTheFirstNumberOnlyIntoAnEmptyBox)
{
    w = openForm(badForm);
    for (const auto& [typed, proposed] : {std::pair{QString(), "CK-" + today + "0001"},
                                          std::pair{QStringLiteral("X-2401010005"), QStringLiteral("X-2401010005")}}) {
        w->CodeEdit->setText(typed);
        w->departmentBox->setText(QString());
        w->departmentBox->setText(QStringLiteral("仓储部"));
        emit w->departmentBox->changed();
        EXPECT_EQ(w->CodeEdit->text(), proposed);
    }
}

// 增加商品 adds a line only when every line has an article, and then
// proposes the department's next number of the date (none: the box stays).
TEST_F(BadTest, AddingALineProposesTheNextNumber)
{
    setStock("A001", "一号仓", 5);
    w = openForm(badForm);
    fillHeader(*w);
    w->CodeEdit->setText(QStringLiteral("X-2401010005"));
    w->addBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), QStringLiteral("X-2401010005"));  // nothing stored yet
    w->CodeEdit->setText("CK-" + today + "0001");
    enterLines(*w, {{"A001", 1}});
    w->okBitBtn->click();
    w->appendBitBtnClick();
    w->CodeEdit->setText(QStringLiteral("X-2401010005"));
    enterLines(*w, {{"A001", 1}});
    w->addBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), "CK-" + today + "0002");
    // A line without an article: nothing is added, the number stays.
    w->CodeEdit->setText(QStringLiteral("X-2401010005"));
    w->addBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), QStringLiteral("X-2401010005"));
    EXPECT_EQ(count("select count(*) from " + w->workTable()), 2);
}

// The window opens only on filled-in master lists: an empty one is named and
// nothing is set up, so nothing can be entered or saved.
TEST_F(BadTest, AnEmptyMasterListKeepsTheWindowFromSettingUp)
{
    conn().exec("delete from color");
    conn().exec("delete from rmb");
    w = openForm(badForm);
    EXPECT_EQ(messages.texts(), (QStringList{"颜色资料未输入,请输入数据", "币种汇率未输入,请输入数据"}));
    EXPECT_TRUE(w->workTable().isEmpty());
    for (QPushButton* b : {w->okBitBtn, w->addBitBtn, w->writeBitBtn, w->deleteBitBtn, w->deleteBitBtn1,
                           w->appendBitBtn})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(count("select count(*) from bad_name"), 0);
}

TEST_F(BadTest, TheLineEditorRefusesADuplicateAndKeepsALongRemark)
{
    w = openForm(badForm);
    fillHeader(*w);
    enterLines(*w, {{"A001", 1}});
    Tbad_inForm d(*w);
    d.QWidget::show();
    d.addBitBtnClick();
    d.wz_codeEdit->setText(QStringLiteral("A001"));
    d.okBitBtnClick();
    EXPECT_EQ(messages.last(), QStringLiteral("商品重复,不能存盘"));
    d.wz_codeEdit->setText(QStringLiteral("A002"));
    d.wz_numEdit->setText(QStringLiteral("3"));
    const QString remark(16, QChar(0x574F));
    d.remarkEdit->setText(remark);
    emit d.remarkEdit->textEdited(remark);
    EXPECT_EQ(messages.last(), QStringLiteral("备注不能超过30个字符或15个字"));
    d.okBitBtnClick();
    EXPECT_EQ(articleLines(*w), (QStringList{"A001", "A002"}));
    EXPECT_EQ(column("select remark from " + w->workTable() + " where wz_code='A002'"), QStringList{remark});
    EXPECT_EQ(w->All_numEdit->text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace warehouse_tests
