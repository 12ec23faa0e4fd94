// Suppliers and customers: master windows, search, pickers and quick add.
#include "support.h"

#include "masterdata/gfdm.h"
#include "masterdata/gfdm_add.h"
#include "masterdata/gfdm_cx.h"
#include "masterdata/gfdmsel.h"
#include "masterdata/pickers.h"
#include "masterdata/xfdm.h"
#include "masterdata/xfdm_add.h"
#include "masterdata/xfdm_cx.h"
#include "masterdata/xfdmsel.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <memory>

namespace {

using masterdata_testing::gbk;
using masterdata_testing::MasterDataTest;

// Drives the supplier windows (table gfdm) and the customer windows (table xfdm) against the test
// database. Rows are put in directly or saved through a window, then the tests press the window's
// buttons by calling their click methods and compare three things: the messages shown, the edit
// boxes and the stored rows. Dialogs that open inside a call are served by handlers queued in
// modals beforehand, and a picked code comes back both as a return value and in code.txt. The
// messages pile up during a test, so they are cleared before a step whose texts are compared
// exactly.
class PartnersTest : public MasterDataTest {
protected:
    // Writes the row straight to the table, past the checks of the windows, so the caller must
    // choose codes and names that do not clash. One helper serves both tables because they share
    // these three columns.
    void partner(const QString& table, const QString& code, const QString& name, const QString& address = QString())
    {
        insert(table, {QStringLiteral("code"), QStringLiteral("unitname"), QStringLiteral("address")}, {code, name, address});
    }
};

TEST_F(PartnersTest, FirstSupplierIsC00001AndNewOnesPassTheChecks)
{
    TgfdmForm w;
    w.show();
    // The window proposes the code itself when the table is empty; the test types only the name.
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001"));
    w.unitnameEdit->setText(QStringLiteral("中国银行"));
    // The short form follows from the name as soon as the text is set, before any save: the pinyin
    // initials of 中国银行 (zhong guo yin hang) give ZGYH.
    EXPECT_EQ(w.shortEdit->text(), QStringLiteral("ZGYH"));
    ASSERT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select code from gfdm")), QStringList{QStringLiteral("C00001")});
    // Once stored, the code is locked, so a later correction cannot change the key of the row.
    EXPECT_TRUE(w.codeEdit->isReadOnly());

    // One attempt to save: what is typed and which messages must follow. An empty list of messages
    // means that the save must succeed.
    struct Case {
        const char* code;
        const char* name;
        QStringList shown;
    };
    // All cases run against the one stored row, C00001 中国银行, and only the last one saves, so it
    // has to stay last. The first shows that codes are compared without regard to case. With both
    // boxes empty the two messages come together, not one at a time.
    const Case cases[] = {
        {"c00001", "华东", {QStringLiteral("代码重复，请输入正确的代码")}},
        {"C00002", "中国银行", {QStringLiteral("全称重复，请输入正确的全称")}},
        {" C2", "华东", {QStringLiteral("代码第一位不能为空")}},
        {"C00002", " 华东", {QStringLiteral("名称第一位不能为空")}},
        {"", "", {QStringLiteral("代码不能为空"), QStringLiteral("全称不能为空")}},
        {"C00002", "华东", {}},
    };
    for (const Case& c : cases) {
        messages.clear();
        w.addBitBtnClick();
        // The same proposal in every round shows that a refused entry left no row behind and used
        // up no number.
        EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00002"));
        w.codeEdit->setText(QString::fromUtf8(c.code));
        w.unitnameEdit->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(w.saveBitBtnClick(), c.shown.isEmpty()) << c.code;
        EXPECT_EQ(messages.texts(), c.shown) << c.code;
    }
    // A stored partner is corrected in place.
    w.TelEdit->setText(QStringLiteral("123"));
    // The record's own code and name must not count as duplicates of themselves here. The save
    // updates the row, so the count below stays at 2.
    EXPECT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select tel from gfdm where code = 'C00002'")), QStringList{QStringLiteral("123")});
    EXPECT_EQ(column(QStringLiteral("select count(*) from gfdm")), QStringList{QStringLiteral("2")});
}

// A 全称 far longer than one index entry of the server holds is stored by
// the supplier and the customer windows alike, and found again by the
// duplicate check in the other case.
TEST_F(PartnersTest, ALongFullNameIsStoredAndCheckedForDuplicates)
{
    // Since 41 and 20000 share no factor, the 1000 characters all differ; the highest possible is
    // 0x4E00 + 19999 = 0x9C1F, still a Chinese character. In UTF-8 the name takes 3000 bytes.
    QString name;
    for (int i = 0; i < 1000; ++i)
        name += QChar(0x4E00 + (i * 41) % 20000);
    // Works on the common base class, so both windows go through the same steps, each with its own
    // empty table. A failed ASSERT leaves only this lambda, and the other window is still tested.
    const auto check = [&](masterdata::PartnerMaster& w, const QString& table) {
        SCOPED_TRACE(table.toStdString());
        messages.clear();
        w.show();
        w.unitnameEdit->setText(name + QStringLiteral("ｍ"));
        ASSERT_TRUE(w.saveBitBtnClick());
        EXPECT_EQ(column(QStringLiteral("select unitname from %1").arg(table)), QStringList{name + QStringLiteral("ｍ")});
        w.addBitBtnClick();
        // The two names differ only in the case of the last, full-width letter, so the duplicate
        // check must fold letters beyond ASCII and compare the text to its very end.
        w.unitnameEdit->setText(name + QStringLiteral("Ｍ"));
        EXPECT_FALSE(w.saveBitBtnClick());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("全称重复，请输入正确的全称")});
    };
    TgfdmForm suppliers;
    check(suppliers, QStringLiteral("gfdm"));
    TxfdmForm customers;
    check(customers, QStringLiteral("xfdm"));
}

TEST_F(PartnersTest, SupplierOfAStockInIsNotDeleted)
{
    partner(QStringLiteral("gfdm"), QStringLiteral("C00001"), QStringLiteral("甲"));
    // The stock-in refers to the supplier by its code in the gfdm column; this one row is what
    // makes the supplier count as used.
    insert(QStringLiteral("in_name"), {QStringLiteral("code"), QStringLiteral("gfdm")}, {QStringLiteral("N1"), QStringLiteral("C00001")});
    TgfdmForm w;
    w.show();
    EXPECT_FALSE(w.deleteBitBtn->isEnabled());
    // Calling the method directly gets past the disabled button and reaches the check inside. The
    // question comes first and the refusal after it, and the row must survive.
    w.deleteBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("确定要删除吗?"), QStringLiteral("该代码已经使用过，不能删除")}));
    EXPECT_EQ(column(QStringLiteral("select count(*) from gfdm")), QStringList{QStringLiteral("1")});
}

TEST_F(PartnersTest, ExchangeFileRoundTripsAndShortLinesFillTheLastField)
{
    insert(QStringLiteral("xfdm"), {QStringLiteral("code"), QStringLiteral("unitname"), QStringLiteral("card"), QStringLiteral("card_rate")},
           {QStringLiteral("C00001"), QStringLiteral("甲"), QStringLiteral("K1"), 95});
    {
        // The inner block ends the exporting window before the table is emptied and a second
        // window imports the file.
        TxfdmForm w;
        w.show();
        chooseFile(QStringLiteral("x.csv"));
        w.out_dataBitBtnClick();
    }
    // The row has 6 fields up to the 95, and the 15 commas add 15 empty ones, 21 in all. Text is
    // GBK and lines end in CR LF, so the comparison is made on bytes.
    EXPECT_EQ(readFile(QStringLiteral("x.csv")),
              gbk(masterdata::PartnerKind::customer().exchangeHeader + QStringLiteral("\r\nC00001,甲,,,K1,95") +
                  QString(15, QLatin1Char(',')) + QStringLiteral("\r\n")));
    conn().exec(QStringLiteral("delete from xfdm"));
    QByteArray bytes = readFile(QStringLiteral("x.csv"));
    // The first added line has just two fields. The second has text in its sixth field, which is
    // card_rate, a number.
    bytes += gbk(QStringLiteral("C00002,乙公司\r\nC00003,丙,,,,打折,\r\n"));
    writeFile(QStringLiteral("x.csv"), bytes);
    TxfdmForm w;
    w.show();
    chooseFile(QStringLiteral("x.csv"));
    w.in_dataBitBtnClick();
    // C00003 is not among the stored rows, while the import still ends with its closing message.
    EXPECT_EQ(column(QStringLiteral("select code from xfdm")), (QStringList{QStringLiteral("C00001"), QStringLiteral("C00002")}));
    EXPECT_EQ(column(QStringLiteral("select card_rate from xfdm where code = 'C00001'")), QStringList{QStringLiteral("95")});
    // On a short line the last value present goes to the last column: 乙公司 is the second field, yet
    // it lands in bankcode2 and not in unitname.
    EXPECT_EQ(column(QStringLiteral("select bankcode2 from xfdm where code = 'C00002'")), QStringList{QStringLiteral("乙公司")});
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("恢复原来数据库"), QStringLiteral("数据导入完毕")}));
}

TEST_F(PartnersTest, SearchFindsByTextAndSavesTheMatch)
{
    // Only this row has an address, so the hit for 北京 shows that the search looks beyond code and
    // name.
    partner(QStringLiteral("gfdm"), QStringLiteral("C00001"), QStringLiteral("甲"), QStringLiteral("北京路"));
    partner(QStringLiteral("gfdm"), QStringLiteral("C00002"), QStringLiteral("乙"));
    partner(QStringLiteral("gfdm"), QStringLiteral("C00003"), QStringLiteral("丙"));
    Tgfdm_cxForm w;
    w.show();
    w.findBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入要查找的代码")});
    // The search's own % still matches anything.
    const std::pair<const char*, int> searches[] = {{"%", 3}, {"北京", 1}, {"c0000", 3}, {"没有", 0}};
    // The order matters: the search without a hit comes last, so its message is the last one when
    // it is checked after the loop.
    for (const auto& [text, found] : searches) {
        w.findEdit->setText(QString::fromUtf8(text));
        w.findBitBtnClick();
        EXPECT_EQ(w.result->recordCount(), found) << text;
    }
    EXPECT_EQ(messages.last(), QStringLiteral("没有符合条件的数据"));
    w.findEdit->setText(QStringLiteral("c"));
    w.findBitBtnClick();
    // The position counts from zero: "c" finds all three rows, and 2 is C00003.
    w.moveInResult(2);
    w.remarkEdit->setText(QStringLiteral("改"));
    messages.clear();
    // The save writes the row moved to and then shows the first match again. The remark is
    // therefore read from the database by code and not from the edit box.
    EXPECT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("存盘成功")});
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001")) << "the first match again";
    EXPECT_EQ(column(QStringLiteral("select remark from gfdm where code = 'C00003'")), QStringList{QStringLiteral("改")});
}

// Enter in the search box and keys in the grid: the supplier window searches
// only while rows were found and shows the grid's row on any key; the
// customer window always searches on Enter in the box, searches again on
// Enter in the grid and leaves the boxes alone on other keys.
TEST_F(PartnersTest, SearchWindowKeys)
{
    // One window kind for the shared steps. make builds the right class behind the common base,
    // and customer picks the expected value wherever the two kinds differ.
    struct Case {
        const char* table;
        std::function<std::unique_ptr<masterdata::PartnerSearch>()> make;
        bool customer;
    };
    const Case cases[] = {
        {"gfdm", [] { return std::make_unique<Tgfdm_cxForm>(); }, false},
        {"xfdm", [] { return std::make_unique<Txfdm_cxForm>(); }, true},
    };
    // Sends both halves of a keystroke, so it does not matter which of them a window acts on.
    // sendEvent returns only after delivery, so the result can be checked on the next line.
    auto key = [](QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        partner(table, QStringLiteral("K1"), QStringLiteral("甲公司"));
        partner(table, QStringLiteral("K2"), QStringLiteral("乙公司"));
        const std::unique_ptr<masterdata::PartnerSearch> w = c.make();
        w->show();
        // The fixture's messages outlast the window of the previous round; the exact comparisons
        // below need an empty list.
        messages.clear();
        // Before any search, and after one that found nothing.
        w->findEdit->setText(QStringLiteral("公司"));
        // No rows have been found yet, so Enter does nothing in the supplier window, while the
        // customer window searches and shows K1.
        key(w->findEdit, Qt::Key_Return);
        EXPECT_EQ(w->codeEdit->text(), c.customer ? QStringLiteral("K1") : QString()) << c.table;
        w->findEdit->setText(QStringLiteral("没有"));
        // The button searches in both windows. It leaves an empty result, the state in which Enter
        // is tried once more.
        w->findBitBtnClick();
        w->findEdit->setText(QStringLiteral("公司"));
        key(w->findEdit, Qt::Key_Return);
        EXPECT_EQ(w->codeEdit->text(), c.customer ? QStringLiteral("K1") : QString()) << c.table;
        // Both windows now hold K1 and K2, which the grid steps below rely on. The single message
        // dates from the search for 没有.
        w->findBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有符合条件的数据")}) << c.table;

        // A key in the grid.
        key(w->DBGrid1, Qt::Key_Down);
        // The grid's row moves in both windows; only the supplier window copies it to the boxes,
        // so the customer window still shows K1.
        EXPECT_EQ(w->result->currentIndex(), 1) << c.table;
        EXPECT_EQ(w->codeEdit->text(), c.customer ? QStringLiteral("K1") : QStringLiteral("K2")) << c.table;
        emit w->DBGrid1->cellClicked(1, QStringLiteral("code"));
        EXPECT_EQ(w->codeEdit->text(), QStringLiteral("K2")) << c.table << ": a click shows the grid's row";
        // Up goes back to K1, then Enter separates the two: the customer window searches for 乙 and
        // is left with K2 alone, while the supplier window keeps its two rows and shows the
        // current one, K1.
        w->findEdit->setText(QStringLiteral("乙"));
        key(w->DBGrid1, Qt::Key_Up);
        key(w->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(w->result->recordCount(), c.customer ? 1 : 2) << c.table;
        EXPECT_EQ(w->codeEdit->text(), c.customer ? QStringLiteral("K2") : QStringLiteral("K1")) << c.table;

        // Enter in the box while rows were found searches in both.
        w->findEdit->setText(QStringLiteral("甲"));
        key(w->findEdit, Qt::Key_Return);
        EXPECT_EQ(w->result->recordCount(), 1) << c.table;
        EXPECT_EQ(w->codeEdit->text(), QStringLiteral("K1")) << c.table;
        // Still the one message from 没有: every search after it found something.
        EXPECT_EQ(messages.texts().size(), 1) << c.table;
    }
}

TEST_F(PartnersTest, CustomerSearchNeedsTheLoggedInOperatorsQueryRight)
{
    const std::pair<const char*, bool> cases[] = {{"录入", false}, {"查询", true}};
    for (const auto& [level, opens] : cases) {
        // Clears the rights of the previous round, so that each level is tested alone. The entry
        // right 录入 does not include the search.
        conn().exec(QStringLiteral("delete from empowers"));
        logInWith(QStringLiteral("张三"), {{QStringLiteral("xfdm"), QString::fromUtf8(level)}});
        messages.clear();
        TxfdmForm w;
        w.show();
        // The list of opened dialogs grows over both rounds, so only the difference tells what
        // this click opened.
        const qsizetype before = modals.opened().size();
        w.seek_cxBitBtnClick();
        EXPECT_EQ(modals.opened().size() - before, opens ? 1 : 0) << level;
        EXPECT_EQ(messages.texts(), opens ? QStringList() : QStringList{QStringLiteral("对不起,你无权使用")}) << level;
    }
}

TEST_F(PartnersTest, PickerHandsBackExactlyTheChosenCode)
{
    // C1 is the beginning of C10 and is stored after it, so a picker that matched by prefix or
    // took the first row would hand back C10.
    partner(QStringLiteral("gfdm"), QStringLiteral("C10"), QStringLiteral("A公司"));
    partner(QStringLiteral("gfdm"), QStringLiteral("C1"), QStringLiteral("B公司"));
    modals.then<TgfdmselForm>([](TgfdmselForm& w) {
        // Setting the text is enough to move to the match, with no key or button, and the
        // lower-case b finds B公司.
        w.findEdit->setText(QStringLiteral("b公"));
        w.okBitBtnClick();
    });
    EXPECT_EQ(masterdata::pickSupplier(), QStringLiteral("C1"));
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray("C1\r\n"));
    // 确定 untouched: the first full name; 取消: nothing, the file untouched.
    modals.then<TgfdmselForm>([](TgfdmselForm& w) { w.okBitBtnClick(); });
    EXPECT_EQ(masterdata::pickSupplier(), QStringLiteral("C10"));
    // No handler is queued for this call, which stands for 取消. The file keeps the C10 of the pick
    // before.
    EXPECT_EQ(masterdata::pickSupplier(), QString());
    EXPECT_EQ(readFile(QStringLiteral("code.txt")), QByteArray("C10\r\n"));
}

TEST_F(PartnersTest, QuickAddStaysOpenOnAFailedCheckAndHandsBackOnlyASave)
{
    partner(QStringLiteral("xfdm"), QStringLiteral("C00001"), QStringLiteral("甲"));
    insert(QStringLiteral("xfdm"), {QStringLiteral("code"), QStringLiteral("unitname"), QStringLiteral("card")},
           {QStringLiteral("C00002"), QStringLiteral("乙"), QStringLiteral("K1")});
    // Handlers are used in the order of opening: the picker takes the first, and its click opens
    // the quick add, which takes the second while the picker is still open. Both must be queued
    // before pickCustomer is called.
    modals.then<TxfdmselForm>([](TxfdmselForm& w) { w.addBitBtnClick(); });
    modals.then<Txfdm_addForm>([this](Txfdm_addForm& add) {
        EXPECT_EQ(add.codeEdit->text(), QStringLiteral("C00003"));
        EXPECT_EQ(add.card_rateEdit->text(), QStringLiteral("100"));
        // The steps build on each other in the same window: the third still has the name cleared
        // by the second, and the fourth keeps the code C00003 set by the third. The card k1
        // clashes with the stored K1, so cards too are compared without regard to case.
        const std::pair<std::function<void()>, QStringList> steps[] = {
            {[&] { add.codeEdit->setText(QStringLiteral("c00001")); }, {QStringLiteral("代码重复，请重新输入代码")}},
            {[&] { add.codeEdit->clear(); add.unitnameEdit->clear(); },
             {QStringLiteral("代码不能为空"), QStringLiteral("全称不能为空")}},
            {[&] { add.codeEdit->setText(QStringLiteral("C00003")); }, {QStringLiteral("全称不能为空")}},
            {[&] { add.unitnameEdit->setText(QStringLiteral("甲")); }, {QStringLiteral("全称重复，请输入正确的全称")}},
            {[&] { add.unitnameEdit->setText(QStringLiteral("丙")); add.cardEdit->setText(QStringLiteral("k1")); },
             {QStringLiteral("卡号重复，请输入正确的卡号")}},
        };
        for (const auto& [act, shown] : steps) {
            messages.clear();
            act();
            EXPECT_FALSE(add.saveBitBtnClick());
            EXPECT_EQ(messages.texts(), shown);
            EXPECT_TRUE(add.isVisible());
        }
        add.cardEdit->setText(QStringLiteral("K2"));
        // A rate that is not a number does not stop the save; the row is stored with 100, as
        // checked below.
        add.card_rateEdit->setText(QStringLiteral("x"));
        EXPECT_TRUE(add.saveBitBtnClick());
    });
    // The new code passes through the picker to the caller without the row being picked by hand.
    EXPECT_EQ(masterdata::pickCustomer(), QStringLiteral("C00003"));
    EXPECT_EQ(column(QStringLiteral("select card_rate from xfdm where code = 'C00003'")), QStringList{QStringLiteral("100")});

    // 退出 from the quick add hands nothing over.
    modals.then<TxfdmselForm>([](TxfdmselForm& w) { w.addBitBtnClick(); });
    // The quick add had no handler of its own and closed without a save, so the picker has no code
    // to return.
    EXPECT_EQ(masterdata::pickCustomer(), QString());
}

TEST_F(PartnersTest, QuickAddNeedsTheEntryRight)
{
    logInWith(QStringLiteral("张三"), {{QStringLiteral("gfdm"), QStringLiteral("查询")}});
    TgfdmselForm picker;
    picker.show();
    EXPECT_FALSE(picker.addBitBtn->isEnabled());
    // Opens the quick add directly, past the picker's disabled button: the save itself has to
    // refuse as well, and the table stays empty.
    Tgfdm_addForm add;
    add.show();
    add.unitnameEdit->setText(QStringLiteral("甲"));
    EXPECT_FALSE(add.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select count(*) from gfdm")), QStringList{QStringLiteral("0")});
}

}  // namespace
