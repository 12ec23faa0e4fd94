// The one-record windows: categories, departments, warehouses, the company.
#include "support.h"

#include "masterdata/ck.h"
#include "masterdata/department.h"
#include "masterdata/gfdm.h"
#include "masterdata/mycompany.h"
#include "masterdata/name.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdml.h"
#include "masterdata/xfdm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <functional>
#include <memory>

namespace {

using masterdata_testing::gbk;
using masterdata_testing::MasterDataTest;

// Presses the buttons of the master-data windows and checks the messages shown, what the boxes
// hold and what the tables store afterwards. Starting rows are inserted before the window that
// should open on them is built. Many presses call the button's handler directly, which works even
// while the button is disabled, so a refusal then has to come from the handler itself; click() is
// used where the button's own state matters. Messages pile up until clear(), hence the clears
// between steps.
class RecordsTest : public MasterDataTest {};

// What each navigator button says at the ends of a table, and which key the
// boxes show afterwards: the article, partner and employee windows tell only
// on 上一条 / 下一条 and just blank the boxes of an empty table; the category,
// department and warehouse windows tell on 最后一条 too.
TEST_F(RecordsTest, NavigatorAtTheEndsOfTheTable)
{
    using masterdata::RecordWindow;
    // make is a factory because a case needs two windows: one opened on the empty table, one after
    // the rows are in. keyBox is the object name findChild looks up, so it must match the name set
    // on the widget.
    struct Case {
        const char* table;
        const char* keyColumn;
        const char* otherColumn;
        const char* keyBox;
        std::function<std::unique_ptr<RecordWindow>()> make;
        bool lastTells;
    };
    const Case cases[] = {
        {"wzdm", "code", "name", "wzdmEdit", [] { return std::make_unique<TWzdmform>(); }, false},
        {"gfdm", "code", "unitname", "codeEdit", [] { return std::make_unique<TgfdmForm>(); }, false},
        {"xfdm", "code", "unitname", "codeEdit", [] { return std::make_unique<TxfdmForm>(); }, false},
        {"name", "code", "name", "codeEdit", [] { return std::make_unique<TNameForm>(); }, false},
        {"wzdml", "code", "name", "codeEdit", [] { return std::make_unique<TwzdmlForm>(); }, true},
        {"department", "department", "short", "departmentEdit", [] { return std::make_unique<TdepartmentForm>(); }, true},
        {"ck", "storename", "storeplace", "ckEdit", [] { return std::make_unique<TckForm>(); }, true},
    };
    const QString first = QStringLiteral("这是第一条记录");
    const QString last = QStringLiteral("这是最后一条记录");
    using Button = void (RecordWindow::*)();
    // Each press's messages, then the key shown after it.
    auto press = [this](RecordWindow& w, const char* keyBox, std::initializer_list<Button> buttons) {
        // One entry per press: the messages joined with |, a slash, then the key box's text. A
        // silent press that ends on K2 gives "/K2", a step back from the first row gives
        // "这是第一条记录/K1", and a silent press over blank boxes a bare "/".
        QStringList seen;
        for (Button b : buttons) {
            messages.clear();
            (w.*b)();
            seen << messages.texts().join(QLatin1Char('|')) + QLatin1Char('/') +
                        masterdata::boxText(w.findChild<QWidget*>(QString::fromLatin1(keyBox)));
        }
        return seen;
    };
    for (const Case& c : cases) {
        {
            // The block ends this window's life before the rows are inserted, so the second window
            // opens on a filled table and this one need not notice new rows.
            const std::unique_ptr<RecordWindow> w = c.make();
            w->show();
            const QStringList seen = press(*w, c.keyBox,
                                           {&RecordWindow::firstBitBtnClick, &RecordWindow::priorBitBtnClick,
                                            &RecordWindow::nextBitBtnClick, &RecordWindow::lastBitBtnClick});
            const QStringList expected = c.lastTells ? QStringList{QStringLiteral("/"), first + QStringLiteral("/"),
                                                                   last + QStringLiteral("/"), last + QStringLiteral("/")}
                                                     : QStringList{QStringLiteral("/"), QStringLiteral("/"),
                                                                   QStringLiteral("/"), QStringLiteral("/")};
            EXPECT_EQ(seen, expected) << c.table << " empty";
        }
        const QString table = QString::fromLatin1(c.table);
        const QStringList columns{QString::fromLatin1(c.keyColumn), QString::fromLatin1(c.otherColumn)};
        insert(table, columns, {QStringLiteral("K1"), QStringLiteral("甲")});
        insert(table, columns, {QStringLiteral("K2"), QStringLiteral("乙")});
        const std::unique_ptr<RecordWindow> w = c.make();
        w->show();
        // The walk over K1 and K2: last moves to K2, a second last stays there, next cannot go
        // past it, first moves to K1, prior cannot go before it. Only the second press differs
        // between the windows: where lastTells is false it gives "/K2" without a text.
        const QStringList seen = press(*w, c.keyBox,
                                       {&RecordWindow::lastBitBtnClick, &RecordWindow::lastBitBtnClick,
                                        &RecordWindow::nextBitBtnClick, &RecordWindow::firstBitBtnClick,
                                        &RecordWindow::priorBitBtnClick});
        EXPECT_EQ(seen, (QStringList{QStringLiteral("/K2"), (c.lastTells ? last : QString()) + QStringLiteral("/K2"),
                                     last + QStringLiteral("/K2"), QStringLiteral("/K1"), first + QStringLiteral("/K1")}))
            << c.table;
    }
}

// The faulty cases show how the checks rank. With the boxes empty only the name is reported, so it
// is looked at first and its absence ends the checks. Code 0 without a short code gives two
// messages: the missing short code is reported and the check of the first digit still runs.
TEST_F(RecordsTest, CategorySaveChecksInOrder)
{
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
           {QStringLiteral("C00001"), QStringLiteral("五金")});
    struct Case {
        const char* code;
        const char* name;
        const char* shortCode;
        QStringList shown;
    };
    // c00001 counts as a repeat of the stored C00001, so case is ignored. Only the last case is
    // stored.
    const Case cases[] = {
        {"0123", "电器", "DQ", {QStringLiteral("单号第一位不能为0")}},
        {"c00001", "电器", "DQ", {QStringLiteral("单号重复,请重新输入一个单号")}},
        {"", "", "", {QStringLiteral("名称不能为空")}},
        {"", "电器", "DQ", {QStringLiteral("单号不能为空")}},
        {"0", "电器", "", {QStringLiteral("简称不能为空"), QStringLiteral("单号第一位不能为0")}},
        {"C0100", "电器", "dq", {}},
    };
    TwzdmlForm w;
    w.show();
    for (const Case& c : cases) {
        messages.clear();
        w.addBitBtnClick();
        w.codeEdit->setText(QString::fromUtf8(c.code));
        w.nameEdit->setText(QString::fromUtf8(c.name));
        // Set after the name, because a change of name fills in the short code. In the other order
        // 电器 would put DQ into the box, and the case with an empty short code would lose its first
        // message.
        w.shortEdit->setText(QString::fromUtf8(c.shortCode));
        EXPECT_EQ(w.saveBitBtnClick(), c.shown.isEmpty()) << c.code;
        EXPECT_EQ(messages.texts(), c.shown) << c.code;
    }
    EXPECT_EQ(column(QStringLiteral("select short from wzdml where code='C0100'")), QStringList{QStringLiteral("DQ")});
    // The category just saved shows as stored, and is not saved again.
    EXPECT_FALSE(w.saveBitBtn->isEnabled());
    EXPECT_TRUE(w.boxesReadOnly());
    messages.clear();
    // Called past the disabled button: the handler finds C0100 already stored and refuses, so the
    // count stays at two, C00001 and C0100.
    w.saveBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("单号重复,请重新输入一个单号")});
    EXPECT_EQ(column(QStringLiteral("select count(*) from wzdml")), QStringList{QStringLiteral("2")});
}

// With no category stored the window opens ready to add and proposes C00001; after a save the next
// proposal is one higher. With a category stored it opens on that row, locked.
TEST_F(RecordsTest, CategoryCodesAreProposedAndStoredOnesOnlyShown)
{
    {
        TwzdmlForm w;
        w.show();
        EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001"));
        EXPECT_TRUE(w.saveBitBtn->isEnabled());
        w.nameEdit->setText(QStringLiteral("电器"));
        EXPECT_EQ(w.shortEdit->text(), QStringLiteral("DQ")) << "the short code follows the name";
        ASSERT_TRUE(w.saveBitBtnClick());
        w.addBitBtnClick();
        EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00002"));
    }
    TwzdmlForm w;
    w.show();
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001"));
    EXPECT_EQ(w.nameEdit->text(), QStringLiteral("电器"));
    EXPECT_FALSE(w.saveBitBtn->isEnabled());
    EXPECT_TRUE(w.boxesReadOnly());
    w.priorBitBtnClick();
    w.lastBitBtnClick();
    // The single stored row is both first and last, so each press speaks once. Nothing was cleared
    // earlier, so the list also shows that the save and both openings were silent.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("这是第一条记录"), QStringLiteral("这是最后一条记录")}));
}

TEST_F(RecordsTest, CategoryNamedByAnArticleIsNotDeleted)
{
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
           {QStringLiteral("C00001"), QStringLiteral("五金")});
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
           {QStringLiteral("C00002"), QStringLiteral("电器")});
    // An article refers to its category by name: type holds 五金, not C00001. That blocks the first
    // delete, while 电器 has no article and can go.
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("type")},
           {QStringLiteral("A001"), QStringLiteral("五金")});
    TwzdmlForm w;
    w.show();
    w.deleteBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("确定要删除吗?"), QStringLiteral("该代码已经在商品资料里使用过，不能删除")}));
    w.nextBitBtnClick();
    w.deleteBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from wzdml")), QStringList{QStringLiteral("C00001")});
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001")) << "the last row left is shown";
}

TEST_F(RecordsTest, CategoryImportTakesNewCodesWithNewNamesAsTheyCome)
{
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
           {QStringLiteral("C00001"), QStringLiteral("五金")});
    // Outcome by line: C00001 is a stored code and 五金 a stored name, so those two lines are
    // skipped, as is the one without a comma. 0123 is taken although a save by hand refuses it,
    // and sp keeps its small letters. Its remark is everything after the fourth comma, so 备注,含逗号
    // stays whole. 布料 has just two fields; the others are stored empty.
    writeFile(QStringLiteral("in.csv"),
              gbk(QStringLiteral("商品类别代码,商品类别名称,简称,计量单位,备注\r\n"
                                 "C00001,电器\r\nC00009,五金\r\n没有逗号\r\n"
                                 "0123,食品,sp,个,备注,含逗号\r\nC00003,布料\r\n")));
    TwzdmlForm w;
    w.show();
    chooseFile(QStringLiteral("in.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code || '|' || name || '|' || short || '|' || unit || '|' || remark "
                                    "from wzdml where code <> 'C00001'")),
              (QStringList{QStringLiteral("0123|食品|sp|个|备注,含逗号"), QStringLiteral("C00003|布料|||")}));

    chooseFile(QStringLiteral("out.csv"));
    w.out_dataBitBtnClick();
    // The export writes the header the import skips and leaves the comma in the remark unquoted,
    // so the import can read the line back.
    EXPECT_EQ(readFile(QStringLiteral("out.csv")),
              gbk(QStringLiteral("商品类别代码,商品类别名称,简称,计量单位,备注\r\nC00001,五金,,,\r\n"
                                 "0123,食品,sp,个,备注,含逗号\r\nC00003,布料,,,\r\n")));
}

// Enter in the category's 备注 and the warehouse's 位置 goes on to 存盘.
TEST_F(RecordsTest, EnterInTheLastBoxGoesToSave)
{
    auto enterGoesToSave = [](masterdata::RecordWindow& w, QLineEdit* last) {
        w.show();
        // focusWidget() reports the focus of the active window, so without activation the result
        // could not be read.
        QApplication::setActiveWindow(&w);
        last->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers at once and leaves the event with the caller, so one on the stack
        // will do and the focus can be read right after. The save button can take the focus
        // because it is enabled: both windows open on an empty table, ready to add.
        QApplication::sendEvent(last, &enter);
        return QApplication::focusWidget() == w.saveBitBtn;
    };
    TwzdmlForm categories;
    EXPECT_TRUE(enterGoesToSave(categories, categories.remarksEdit));
    categories.close();
    TckForm warehouses;
    EXPECT_TRUE(enterGoesToSave(warehouses, warehouses.placeEdit));
}

TEST_F(RecordsTest, DepartmentSaveChecks)
{
    insert(QStringLiteral("department"), {QStringLiteral("department"), QStringLiteral("short")},
           {QStringLiteral("销售部"), QStringLiteral("XS")});
    struct Case {
        const char* name;
        const char* shortCode;
        QStringList shown;
    };
    // The four-byte limit counts a Chinese character as two, as GBK does: 销售部 makes 6 and is
    // refused, 销售 makes 4 and passes, though UTF-8 would need 6. xs repeats the stored XS, so case
    // is ignored here too.
    const Case cases[] = {
        {"", "AB", {QStringLiteral("部门不能为空")}},
        {"采购部", "", {QStringLiteral("简称不能为空")}},
        {"销售部", "AB", {QStringLiteral("部门重复,请重新输入部门")}},
        {"采购部", "xs", {QStringLiteral("简称重复,请重新输入简称")}},
        {"采购部", "ABCDE", {QStringLiteral("简称不能超过4个字节")}},
        {"采购部", "销售部", {QStringLiteral("简称不能超过4个字节")}},
        {"采购部", "销售", {}},
        {"仓储部", "ABCD", {}},
    };
    TdepartmentForm w;
    w.show();
    for (const Case& c : cases) {
        messages.clear();
        w.addBitBtnClick();
        w.departmentEdit->setText(QString::fromUtf8(c.name));
        w.shortEdit->setText(QString::fromUtf8(c.shortCode));
        w.saveBitBtnClick();
        EXPECT_EQ(messages.texts(), c.shown) << c.name << " " << c.shortCode;
    }
    EXPECT_EQ(column(QStringLiteral("select short from department")),
              (QStringList{QStringLiteral("XS"), QStringLiteral("销售"), QStringLiteral("ABCD")}));
    // Typing a stored name already disables 存盘.
    w.addBitBtnClick();
    w.departmentEdit->setText(QStringLiteral("销售部"));
    EXPECT_FALSE(w.saveBitBtn->isEnabled());
}

TEST_F(RecordsTest, SavedDepartmentShowsAsStoredSoNoRefusalFollowsTheSave)
{
    insert(QStringLiteral("department"), {QStringLiteral("department"), QStringLiteral("short")},
           {QStringLiteral("销售部"), QStringLiteral("XS")});
    TdepartmentForm w;
    w.show();
    for (const char* name : {"采购部", "生产部"}) {
        // click() does nothing on a disabled button, unlike a direct call of the handler, so the
        // second press in this loop acts as a user's would.
        w.addBitBtn->click();
        // No short code is typed: it follows from the name, 采购部 giving CGB and 生产部 SCB, the first
        // letters of the pinyin.
        w.departmentEdit->setText(QString::fromUtf8(name));
        w.saveBitBtn->click();
        // A second press finds the button off: no duplicate message about
        // the row just stored.
        EXPECT_FALSE(w.saveBitBtn->isEnabled()) << name;
        EXPECT_TRUE(w.boxesReadOnly()) << name;
        w.saveBitBtn->click();
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("select department || short from department")),
              (QStringList{QStringLiteral("销售部XS"), QStringLiteral("采购部CGB"), QStringLiteral("生产部SCB")}));
}

TEST_F(RecordsTest, SecondWarehouseWithoutLocationIsRefused)
{
    TckForm w;
    w.show();
    EXPECT_TRUE(w.saveBitBtn->isEnabled()) << "an empty list starts a new warehouse";
    w.ckEdit->setText(QStringLiteral("一号仓"));
    ASSERT_TRUE(w.saveBitBtnClick());
    w.addBitBtnClick();
    // The location stays empty, as it was for 一号仓. An empty location is compared like any other,
    // so the second one is a repeat.
    w.ckEdit->setText(QStringLiteral("二号仓"));
    EXPECT_FALSE(w.saveBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("位置重复,请重新输入位置")});
    messages.clear();
    w.ckEdit->setText(QStringLiteral("一号仓"));
    w.placeEdit->setText(QStringLiteral("东区"));
    EXPECT_FALSE(w.saveBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("仓库名重复,请重新输入仓库名")});
    EXPECT_EQ(column(QStringLiteral("select storename from ck")), QStringList{QStringLiteral("一号仓")});
}

TEST_F(RecordsTest, CompanyStartsAsZudovAndSavesWholeOrNothing)
{
    insert(QStringLiteral("userunit"), {QStringLiteral("userunit")}, {QStringLiteral("旧名")});
    TmycompanyForm w;
    w.show();
    EXPECT_EQ(w.unitnameEdit->text(), QStringLiteral("zudov"));
    EXPECT_EQ(column(QStringLiteral("select unitname from mycompany")), QStringList{QStringLiteral("zudov")});
    w.unitnameEdit->setText(QStringLiteral("东方贸易"));
    w.telEdit->setText(QStringLiteral("123"));
    ASSERT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select unitname || tel from mycompany")), QStringList{QStringLiteral("东方贸易123")});
    EXPECT_EQ(column(QStringLiteral("select userunit from userunit")), QStringList{QStringLiteral("东方贸易")});

    // The print title cannot be set: nothing of the save lands.
    conn().exec(QStringLiteral("drop table userunit"));
    conn().forgetColumns();
    w.unitnameEdit->setText(QStringLiteral("新名"));
    // The company row and the title are saved as one unit: the failure on userunit also takes 新名
    // back out of mycompany, which still reads 东方贸易.
    EXPECT_FALSE(w.saveBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库出错,恢复原来数据库")});
    EXPECT_EQ(column(QStringLiteral("select unitname from mycompany")), QStringList{QStringLiteral("东方贸易")});
}

TEST_F(RecordsTest, RefreshEndsAddingInTheArticleAndPartnerWindows)
{
    insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("A1"), QStringLiteral("螺丝")});
    insert(QStringLiteral("gfdm"), {QStringLiteral("code"), QStringLiteral("unitname")},
           {QStringLiteral("C00001"), QStringLiteral("甲公司")});
    {
        TWzdmform w;
        w.show();
        w.addBitBtnClick();
        w.wzdmEdit->setText(QStringLiteral("X9"));
        w.wzmcEdit->setText(QStringLiteral("新品"));
        w.refreshBitBtn->click();
        EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("A1"));
        EXPECT_TRUE(w.wzdmEdit->isReadOnly());
        EXPECT_EQ(w.positionLabel->text(), QStringLiteral("当前记录数：1"));
        // Concerns A1, the article now on screen. Were the window still adding, X9 would turn up
        // among the codes read at the end.
        w.saveBitBtnClick();
    }
    {
        TgfdmForm w;
        w.show();
        w.addBitBtnClick();
        EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00002"));
        w.unitnameEdit->setText(QStringLiteral("乙公司"));
        w.refreshBitBtn->click();
        EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001"));
        EXPECT_TRUE(w.codeEdit->isReadOnly());
        EXPECT_EQ(w.now_numLabel->text(), QStringLiteral("当前记录数：1"));
        w.saveBitBtnClick();
    }
    EXPECT_EQ(column(QStringLiteral("select code from wzdm")), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(column(QStringLiteral("select code from gfdm")), QStringList{QStringLiteral("C00001")});
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RecordsTest, QueryOnlyOperatorSeesCategoriesReadOnly)
{
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
           {QStringLiteral("C00001"), QStringLiteral("五金")});
    logInWith(QStringLiteral("张三"), {{QStringLiteral("wzdml"), QStringLiteral("查询")}});
    TwzdmlForm w;
    w.show();
    for (QPushButton* b : {w.saveBitBtn, w.addBitBtn, w.deleteBitBtn, w.in_dataBitBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.out_dataBitBtn->isEnabled());
    // setText works on a read-only box, which only stops typing. A code that is not stored must
    // not switch this operator's window to adding.
    w.codeEdit->setText(QStringLiteral("C00002"));
    EXPECT_TRUE(w.boxesReadOnly());
    w.nameEdit->setText(QStringLiteral("电器"));
    // Both handlers are called past their disabled buttons, so they have to refuse by themselves.
    EXPECT_FALSE(w.saveBitBtnClick());
    w.deleteBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from wzdml")), QStringList{QStringLiteral("C00001")});
}

}  // namespace
