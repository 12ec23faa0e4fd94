// How lines enter and leave the stock-in window: pickers, barcode, typed
// codes, blank lines, deleting, orders, exchange files and the line dialog.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in_in.h"
#include "purchasing/togf.h"
#include "shell/grobals.h"

#include <QFile>
#include <QFileDialog>
#include <QTextStream>

#include "platform/os/files.h"

namespace purchasing_tests {
namespace {

// Drives the stock-in window through the ways a line can be added, changed or removed, and reads
// the result back from the work table behind the grid. Most tests open the window as w, queue a
// selection or a dialog action, call the button's handler and then compare articles, single
// columns and messages. The queueing must come first, because the dialog runs inside the handler.
// This helper reads one column of an article's line as text, so null and empty both compare as "",
// and it suits articles that have a single line.
QString lineValue(db::Connection& c, const QString& table, const QString& code, const QString& column)
{
    return db::FieldValue(c.scalar(QStringLiteral("select %1 from %2 where wz_code=?").arg(column, table), {code}))
        .asString();
}

// Follows the picker through its three outcomes: a new line, a replaced article and an empty
// selection. Each pick() serves one double click, so the last call finds nothing chosen.
TEST_F(InTest, ThePickerReplacesTheCurrentLinesArticleAndRefusesOnesAlreadyThere)
{
    open();
    pick({"A001"});
    w->DBGrid1DblClick();
    // Gives the line a quantity that the master data would not supply, so that a kept quantity can
    // be told from a new line.
    setLine("A001", "wz_num", 5);
    // On the A001 line: the first code replaces it (quantity kept), the
    // duplicate is refused, the rest become new lines.
    pick({"A002", "A002", "A003"});
    messages.clear();
    w->DBGrid1DblClick();
    EXPECT_EQ(messages.texts(), QStringList{"A002数据重复,不能存盘"});
    EXPECT_EQ(articleLines(), (QStringList{"A002", "A003"}));
    // The 5 was entered for A001. Finding it on A002 shows that the line was rewritten in place,
    // not deleted and added again.
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A002", "wz_num"), "5");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "wz_name"), "垫片");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "wz_price"), "2.675");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "tax_rate"), "17");
    messages.clear();
    w->DBGrid1DblClick();  // nothing picked
    EXPECT_EQ(messages.texts(), QStringList{"你没有选择商品"});
}

// Setting the text is followed by an explicit call of the handler, which looks the text up as a
// barcode or as an article code. A repeated scan neither adds a line nor raises the quantity, and
// the text stays in the box.
TEST_F(InTest, TheBarcodeBoxAddsANewArticleOnceWithQuantityOne)
{
    open();
    w->txm_codeEdit->setText("690001");
    w->txm_codeEditChange();
    EXPECT_EQ(articleLines(), QStringList{"A001"});
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_num"), "1");
    EXPECT_EQ(w->All_MoneyEdit->text(), "0");  // amounts wait for the next recomputation
    w->txm_codeEditChange();  // again: already on the document
    EXPECT_EQ(articleLines(), QStringList{"A001"});
    EXPECT_EQ(w->txm_codeEdit->text(), "690001");
    w->txm_codeEdit->setText("a002");  // an article code, in any case
    w->txm_codeEditChange();
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A002"}));
    // The new line is the last one and also the current one, so whatever acts on the current line
    // next will act on it.
    EXPECT_EQ(w->inADOTable->currentIndex(), w->inADOTable->recordCount() - 1);
}

TEST_F(InTest, TypingACodeIntoTheGridFillsThatLineFromTheMaster)
{
    open();
    // Starts on the blank line that the window opens with, so the code fills that line and no
    // second one appears.
    w->inADOTable->first();
    w->inADOTable->setField("wz_code", "A003");
    EXPECT_EQ(articleLines(), QStringList{"A003"});
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "wz_unit"), "片");
    // Changing the quantity recomputes the amounts and the total.
    setLine("A003", "wz_num", 3);
    // 3 × 2.675 is 8.025, held as 8.02; the 17 percent tax on it is 1.36, and together they make
    // 9.38. Taxing the unrounded amount, 8.025 × 1.17, would have given 9.39.
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "all_money"), "9.38");
    EXPECT_EQ(w->All_MoneyEdit->text(), "9.38");
    // Without an order the total is computed from the lines and cannot be typed over. Importing an
    // order lifts this.
    EXPECT_TRUE(w->All_MoneyEdit->isReadOnly());
}

TEST_F(InTest, AQuantityCellRefusesWhatIsNoNumberOrWhoseAmountWouldOverflow)
{
    open();
    pick({"A001", "A002"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 5);
    setLine("A001", "wz_price", 1e10);
    ASSERT_TRUE(w->inADOTable->locate("wz_code", "A001"));
    // A plain model index is valid only while the rows stay as they are. It can be used throughout
    // the loop because a refused value must neither add, remove nor reload rows.
    const QModelIndex quantity =
        w->DBGrid1->model()->index(w->inADOTable->currentIndex(), w->DBGrid1->datasetModel()->columnOf("wz_num"));
    // "1e6" fits, but 1e6 × 1e10 with tax does not.
    for (const char* typed : {"abc", "1e309", "1e308", "1e6"}) {
        messages.clear();
        EXPECT_FALSE(w->DBGrid1->model()->setData(quantity, QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(messages.texts(), QStringList{"请输入数字"}) << typed;
        EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2) << typed;
        EXPECT_EQ(articleLines(), (QStringList{"A001", "A002"})) << typed;
        EXPECT_EQ(quantity.data().toString(), "5") << typed;
        EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_num"), "5") << typed;
    }
    messages.clear();
    // 7 × 1e10 is 7e10, which fits, so the same cell takes a valid value after the refusals.
    EXPECT_TRUE(w->DBGrid1->model()->setData(quantity, QStringLiteral("7")));
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_money"), "70000000000");
}

// An article typed twice into the grid gives two lines of it. A price typed
// on one reaches both: alone on the stock-in, with the line's quantity and
// tax rate on the order and the supplier return (whose amount includes
// the tax).
TEST_F(InTest, AValueTypedOnOneLineHoldsForEveryLineOfTheArticle)
{
    using Open = std::function<std::unique_ptr<documents::DocumentForm>()>;
    // The edited line has quantity 3, the other 5, and the price becomes 2. The stock-in keeps
    // both quantities and gets 6 and 10. The order copies the 3 and gets 6 twice. The supplier
    // return copies it too and includes 17 percent tax: 2 × 3 × 1.17 = 7.02.
    const struct {
        const char* kind;
        Open open;
        QStringList quantities, money;
    } cases[] = {
        {"stock-in", [this] { return std::unique_ptr<documents::DocumentForm>(openForm(inForm)); }, {"3", "5"}, {"6", "10"}},
        {"order", [this] { return std::unique_ptr<documents::DocumentForm>(openForm(buy1Form)); }, {"3", "3"}, {"6", "6"}},
        {"supplier return", [this] { return std::unique_ptr<documents::DocumentForm>(openForm(togfForm)); }, {"3", "3"}, {"7.02", "7.02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> form = c.open();
        db::Table& t = *form->lines;
        // Document kinds differ in whether they open with a blank row, so the first code needs
        // either an appended row or the existing one.
        if (t.isEmpty())
            t.append();
        else
            t.first();
        t.setField("wz_code", "A003");
        // The second code goes to a new row, the kind's own or one begun.
        if (!t.field("wz_code").asString().isEmpty())
            t.append();
        t.setField("wz_code", "A003");
        form->refreshLines();
        ASSERT_EQ(articleLines(*form), (QStringList{"A003", "A003"}));
        // Written by SQL, past the form, so the two lines can differ in quantity without any value
        // being carried across first. The line with the lowest _rid gets 3 and the other 5.
        conn().exec(QStringLiteral("update %1 set tax_rate=17, wz_num=case when _rid=(select min(_rid) from %1) then 3 "
                                   "else 5 end where wz_code='A003'")
                        .arg(form->workTable()));
        // Brings the quantities written by SQL into the form before the price is edited.
        form->refreshLines();
        setLine(*form, "A003", "wz_price", 2);
        // arg() replaces the lowest-numbered placeholder, here %1 with the table. %2 stays open
        // for the column names filled in below.
        const QString lines = QStringLiteral("select %2 from %1 where wz_code='A003' order by _rid").arg(form->workTable());
        EXPECT_EQ(column(lines.arg("wz_price")), (QStringList{"2", "2"}));
        EXPECT_EQ(column(lines.arg("wz_num")), c.quantities);
        EXPECT_EQ(column(lines.arg("wz_money")), c.money);
    }
}

TEST_F(InTest, BlankLinesAndDeletingTheCurrentLine)
{
    open();
    // A second blank line is not added while one is still without an article, so the count stays
    // at 1.
    w->addBitBtnClick();  // the opening blank line has no article yet
    EXPECT_EQ(w->inADOTable->recordCount(), 1);
    pick({"A001", "A002"});
    w->DBGrid1DblClick();
    w->addBitBtnClick();
    // The first article used the blank line and the second got its own, so the new blank line is
    // the third.
    EXPECT_EQ(w->inADOTable->recordCount(), 3);
    // Makes A001 the current line again; after the add, deleting would otherwise act on the blank
    // one.
    setLine("A001", "wz_num", 0);
    w->txm_codeEdit->setText("x");
    w->deleteBitBtnClick();
    EXPECT_EQ(articleLines(), QStringList{"A002"});
    EXPECT_TRUE(w->txm_codeEdit->text().isEmpty());
}

// The bill's prices differ from the master's, 0.45 against 0.5 for A001 and 2.5 against 2.675 for
// A003, so the test can tell which source was used. The quantity stays empty and has to be entered
// by the user.
TEST_F(InTest, BillOfMaterialsLinesArePricedFromItWithNoQuantity)
{
    insert("bom", {"code", "wz_code", "wz_name", "wz_type", "wz_unit", "in_price"}, {"B1", "A001", "螺丝", "M6", "个", 0.45});
    insert("bom", {"code", "wz_code", "wz_name", "wz_type", "wz_unit", "in_price"}, {"B1", "A003", "垫片", "6mm", "片", 2.5});
    open();
    pickBom({"A001", "A003"});
    messages.clear();
    w->in_bomBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A003"}));
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_price"), "0.45");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "wz_price"), "2.5");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A003", "wz_num"), "");
}

TEST_F(InTest, AnOrderReplacesTheLinesAndLocksThePricesForTheWindowsLife)
{
    insert("buy1_name", {"code", "gfdm", "status"}, {"DD-0001", "G01", "未发货"});
    insert("buy1_name", {"code", "gfdm", "status"}, {"DD-0002", "G01", "已发货"});
    insert("buy1_all", {"code", "wz_code", "wz_num", "wz_price", "tax_rate"}, {"DD-0001", "A002", 8, 0.375, 0});
    insert("buy1_all", {"code", "wz_code", "wz_num", "wz_price", "tax_rate"}, {"DD-0001", "A003", 1, 2, 10});
    open();
    fillHeader();
    // This line is here to be lost: importing the order must replace the lines, not add to them.
    pick({"A001"});
    w->DBGrid1DblClick();
    w->orderBoxEnter();
    EXPECT_EQ(w->buy1_codeBox->items(), QStringList{"DD-0001"});
    w->buy1_codeBox->setText("DD-0001");
    w->orderBoxChange();
    EXPECT_EQ(articleLines(), (QStringList{"A002", "A003"}));
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A002", "wz_name"), "螺母");
    // 8 × 0.375 without tax is 3, and 1 × 2 with 10 percent is 2.2, together 5.2. Price and tax
    // rate come from the order, while the name comes from the master, since the order rows have
    // none.
    EXPECT_EQ(w->All_MoneyEdit->text(), "5.2");
    EXPECT_FALSE(w->All_MoneyEdit->isReadOnly());
    EXPECT_TRUE(w->inADOTable->fieldDef("wz_price")->readOnly);
    // A new document in the same window does not unlock the price.
    w->appendBitBtnClick();
    EXPECT_TRUE(w->inADOTable->fieldDef("wz_price")->readOnly);
    // The order number is saved with the header.
    w->buy1_codeBox->setText("DD-0001");
    w->orderBoxChange();
    w->CodeEdit->setText("CG-0001");
    w->okBitBtn->click();
    EXPECT_EQ(column("select buy1_code from in_name"), QStringList{"DD-0001"});
}

// Adds the choice of a file to the stock-in fixture. choose() must be called before the import or
// export handler, because the dialog opens within that call.
class InFileTest : public InTest {
protected:
    // The next file dialog chooses this file.
    void choose(const QString& file)
    {
        // The file name is captured by value, since the action runs only later, when the dialog
        // appears.
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
    }
};

TEST_F(InFileTest, ImportTakesNamesFromTheMasterAndSkipsRepeatsAndUnknownCodesFailTheSave)
{
    const QString file = path("lines.csv");
    // Each row tests one rule. Text after the tenth comma belongs to the remark, commas included;
    // the second A001 is skipped; the short A002 row is accepted with quantity 0; ZZZ is taken
    // without a name because the master does not know it.
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注",
                          "A001,别名,X,Y,0.5,2,1,5,0.05,1.05,备注,含逗号",
                          "A001,again,,,,1,,,,,",
                          "A002,,,,,",
                          "ZZZ,无此物,,,1,1,1,0,0,1,"});
    open();
    fillHeader();
    // The answer has to be ready before the import asks for confirmation.
    messages.answer(true);
    choose(file);
    w->in_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{"确定要导入数据吗?", "提示：导入数据后，请运行 系统维护-〉库存校验",
                                             "数据导入完毕，请运行 系统维护-〉库存校验"}));
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A002", "ZZZ"}));
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_name"), "螺丝");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "remark"), "备注,含逗号");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A002", "wz_num"), "0");
    EXPECT_EQ(lineValue(conn(), w->workTable(), "ZZZ", "wz_name"), "");
    messages.clear();
    w->okBitBtn->click();
    // The unknown article blocks the whole document: the valid lines A001 and A002 are not stored
    // either.
    EXPECT_EQ(messages.texts(), QStringList{"商品名称不能为空"});
    EXPECT_EQ(count("select count(*) from in_name"), 0);
}

TEST_F(InFileTest, ImportWithoutTheTitleLineLeavesTheDocumentEmpty)
{
    const QString file = path("bad.csv");
    os::writeLines(file, {"code,name", "A001,x,,,1,1,1,0,0,1,"});
    open();
    pick({"A003"});
    w->DBGrid1DblClick();
    messages.answer(true);
    choose(file);
    w->in_dataBitBtnClick();
    EXPECT_EQ(messages.last(), "你导入的文件的格式不正确");
    // The lines are gone even though nothing was imported: neither the A003 picked before nor a
    // blank line is left.
    EXPECT_EQ(w->inADOTable->recordCount(), 0);
}

TEST_F(InFileTest, ExportWritesTheTitleLineAndOneLinePerDocumentLine)
{
    open();
    pick({"A001", "A003"});
    w->DBGrid1DblClick();
    setLine("A003", "wz_num", 3);
    const QString file = path("out.csv");
    choose(file);
    w->out_dataBitBtnClick();
    EXPECT_EQ(messages.last(), "数据导出完毕");
    const QStringList text = os::readLines(file);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0], "商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注");
    // The amounts are written as rounded, 8.02 + 1.36 = 9.38, and the closing comma stands for the
    // empty remark. The title line is the same one the import expects, with the full-width percent
    // sign.
    EXPECT_EQ(text[2], "A003,垫片,6mm,片,2.675,3,8.02,17,1.36,9.38,");
}

// Runs a test's actions inside the modal line dialog. inDialog() returns only once the dialog has
// closed, so the document's lines can be checked straight after it. The current line decides the
// mode: one with an article is edited, a blank one leads to adding.
class InDialogTest : public InTest {
protected:
    // Opens the line dialog from the window and acts inside it.
    void inDialog(std::function<void(Tin_inForm&)> act)
    {
        modals.then<Tin_inForm>(std::move(act));
        w->writeBitBtnClick();
    }
};

TEST_F(InDialogTest, EditingALineReplacesItAtTheEnd)
{
    open();
    pick({"A001", "A002"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 5);
    ASSERT_TRUE(w->inADOTable->locate("wz_code", "A001"));
    inDialog([](Tin_inForm& d) {
        EXPECT_TRUE(d.lineShown());
        EXPECT_EQ(d.wz_codeEdit->text(), "A001");
        EXPECT_EQ(d.wz_numEdit->text(), "5");
        EXPECT_FALSE(d.wz_nameEdit->isEnabled());
        d.wz_numEdit->setText("7");
        d.okBitBtnClick();
    });
    // The edited line is removed and added again, so A001 moves behind A002. Anything that
    // remembers a row position must look the line up again, as the second edit does with locate().
    EXPECT_EQ(articleLines(), (QStringList{"A002", "A001"}));
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_num"), "7");
    // 7 × the master price of 0.5. The amount follows from the new quantity without a separate
    // recomputation.
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "wz_money"), "3.5");
    // Quantity "0" removes the edited line and adds nothing.
    ASSERT_TRUE(w->inADOTable->locate("wz_code", "A001"));
    inDialog([](Tin_inForm& d) {
        d.wz_numEdit->setText("0");
        d.okBitBtnClick();
    });
    EXPECT_EQ(articleLines(), QStringList{"A002"});
}

TEST_F(InDialogTest, NumbersWhoseAmountsWouldOverflowAreRefusedAndNothingIsAdded)
{
    open();
    w->inADOTable->last();  // the blank line: the dialog adds
    inDialog([this](Tin_inForm& d) {
        d.wz_codeEdit->setText("A001");
        struct Case {
            const char* quantity;
            const char* price;
        };
        // Typed: refused at once, and the amounts never show what no column holds.
        for (const Case& c : {Case{"1e308", "1"}, Case{"1e309", "1"}, Case{"1e10", "1e10"}, Case{"2", "1e15"}}) {
            messages.clear();
            d.wz_priceEdit->setText(QString::fromLatin1(c.price));
            d.wz_numEdit->setText(QString::fromLatin1(c.quantity));
            // setText() does not raise textEdited, which Qt sends only for typing by the user, so
            // the signal is sent by hand.
            emit d.wz_numEdit->textEdited(d.wz_numEdit->text());
            EXPECT_EQ(messages.texts(), QStringList{"请输入数字"}) << c.quantity << " " << c.price;
            for (QLineEdit* amount : {d.wz_moneyEdit, d.tax_moneyEdit, d.all_moneyEdit})
                EXPECT_TRUE(grobalsForm->isfloat(amount->text()) || amount->text().isEmpty())
                    << c.quantity << " " << c.price << " " << amount->text().toStdString();
        }
        // Saved with a box out of bounds: refused, nothing added.
        for (QLineEdit* box : {d.wz_numEdit, d.wz_priceEdit, d.tax_rateEdit}) {
            d.wz_numEdit->setText("1");
            d.wz_priceEdit->setText("1");
            d.tax_rateEdit->setText("0");
            box->setText("1e308");
            messages.clear();
            d.okBitBtnClick();
            EXPECT_EQ(messages.texts(), QStringList{"请输入数字"}) << box->objectName().toStdString();
        }
    });
    EXPECT_EQ(articleLines(), QStringList());
}

TEST_F(InDialogTest, AddingComputesAmountsAndRefusesAnArticleAlreadyThere)
{
    open();
    pick({"A002"});
    w->DBGrid1DblClick();
    w->addBitBtnClick();
    w->inADOTable->last();  // the blank line: the dialog adds
    inDialog([this](Tin_inForm& d) {
        EXPECT_FALSE(d.lineShown());
        // Entering the code is enough to fill in name and price from the master. The price is then
        // overwritten, and the amounts must follow the typed value.
        d.wz_codeEdit->setText("A001");
        EXPECT_EQ(d.wz_nameEdit->text(), "螺丝");
        EXPECT_EQ(d.wz_priceEdit->text(), "0.5");
        d.wz_numEdit->setText("2");
        d.wz_priceEdit->setText("1.25");
        d.tax_rateEdit->setText("10");
        emit d.tax_rateEdit->textEdited("10");
        // 2 × 1.25 is 2.5; 10 percent of it is 0.25; the sum is 2.75.
        EXPECT_EQ(d.wz_moneyEdit->text(), "2.5");
        EXPECT_EQ(d.tax_moneyEdit->text(), "0.25");
        EXPECT_EQ(d.all_moneyEdit->text(), "2.75");
        d.wz_numEdit->setText("2..");
        emit d.wz_numEdit->textEdited("2..");
        EXPECT_EQ(messages.last(), "请输入数字");
        d.wz_numEdit->setText("2");
        // Saves A001 and leaves the dialog open; addBitBtnClick then prepares it for another
        // article. A002 is already on the document, so the second save is refused.
        d.okBitBtnClick();
        d.addBitBtnClick();
        d.wz_codeEdit->setText("A002");
        d.wz_numEdit->setText("1");
        d.okBitBtnClick();
        EXPECT_EQ(messages.last(), "商品重复,不能存盘");
        // 16 Chinese characters count as 32, two over the limit of 30.
        d.remarkEdit->setText(QString(16, QChar(0x5907)));
        emit d.remarkEdit->textEdited(d.remarkEdit->text());
        EXPECT_EQ(messages.last(), "备注不能超过30个字符或15个字");
    });
    EXPECT_EQ(articleLines(), (QStringList{"A002", "A001"}));
    EXPECT_EQ(lineValue(conn(), w->workTable(), "A001", "all_money"), "2.75");
    // The total is that of A001 alone, since A002 was picked without a quantity and the refused
    // second entry adds nothing.
    EXPECT_EQ(w->All_MoneyEdit->text(), "2.75");
}

}  // namespace
}  // namespace purchasing_tests
