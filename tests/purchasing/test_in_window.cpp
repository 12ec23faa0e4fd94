// The stock-in window driven as a user would: opening, numbering, line entry,
// saving, navigation, deleting and closing.
#include "in_fixture.h"
#include "purchasing/buy1.h"
#include "purchasing/in_gy.h"

#include "documents/save.h"
#include "purchasing/register.h"
#include "shell/openers.h"

#include <QCoreApplication>
#include <functional>
#include <QDate>
#include <QKeyEvent>

namespace purchasing_tests {
namespace {

// No number is proposed on opening; it appears once a department is chosen, as the department's
// prefix, today's date and a counter from 0001. The supplier box is read-only, so the name comes
// from the picker.
TEST_F(InTest, OpensOnAnEmptyDayWithOneBlankLineAndProposesTheDepartmentsFirstNumber)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("进仓单--Zarvel进销存"));
    // The one record is a blank line waiting for an article, not a stored one.
    EXPECT_EQ(w->inADOTable->recordCount(), 1);
    EXPECT_TRUE(w->CodeEdit->text().isEmpty());
    EXPECT_TRUE(w->okBitBtn->isEnabled());
    w->departmentBox->setText(QStringLiteral("采购部"));
    w->departmentBoxChange();
    EXPECT_EQ(w->CodeEdit->text(), QStringLiteral("CG-") + today + QStringLiteral("0001"));
    w->selegfdmBitBtn->click();
    EXPECT_EQ(w->gfmcEdit->text(), QStringLiteral("华达公司"));
    EXPECT_TRUE(w->gfmcEdit->isReadOnly());
}

TEST_F(InTest, SavingStoresHeaderLinesAndStockThenShowsItAndProposesTheNextNumber)
{
    open();
    fillHeader();
    w->ExplainEdit->setText(QStringLiteral("首批"));
    pick({"A001", "A002", "A003"});
    // pick() prepares the choice and the double click on the grid then takes it, so the two keep
    // this order throughout these tests. Quantities can be set after that, when the lines exist.
    w->DBGrid1DblClick();
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A002", "A003"}));
    setLine("A001", "wz_num", 4);
    setLine("A002", "wz_num", 0);  // a quantity-0 line is not stored
    setLine("A003", "wz_num", 3);
    // A001 gives 4 x 0.5 = 2 and 0.1 tax, A003 gives 8.02 and 1.36, and A002 with quantity 0 adds
    // nothing.
    EXPECT_EQ(w->All_MoneyEdit->text(), QStringLiteral("11.48"));  // 2 + 0.1 + 8.02 + 1.36

    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const QString number = QStringLiteral("CG-") + today + QStringLiteral("0001");
    EXPECT_EQ(column("select gfdm from in_name"), QStringList{"G01"});
    // The input name is the operator of the session, not the buyer typed in the header.
    EXPECT_EQ(column("select input_name from in_name"), QStringList{session::kSuperUser});
    EXPECT_EQ(column("select all_money from in_name"), QStringList{"11.48"});
    EXPECT_EQ(column("select wz_code from in_all order by _rid"), (QStringList{"A001", "A003"}));
    // The store is chosen once in the header and copied to each stored line.
    EXPECT_EQ(column("select store from in_all order by _rid"), (QStringList{"一号仓", "一号仓"}));
    EXPECT_EQ(column("select tax_money from in_all order by _rid"), (QStringList{"0.1", "1.36"}));
    EXPECT_DOUBLE_EQ(stock("A001"), 4);
    EXPECT_DOUBLE_EQ(stock("A003"), 3);
    // The line of quantity 0 leaves no stock row at all, not even one of 0.
    EXPECT_EQ(count("select count(*) from kc_name_all where code1='A002'"), 0);

    // The saved document is on screen, the number box already holds the next.
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_EQ(w->CodeEdit->text(), QStringLiteral("CG-") + today + QStringLiteral("0002"));
    EXPECT_EQ(w->gfmcEdit->text(), QStringLiteral("华达公司"));
    // A002 has gone from the grid too: what is shown after saving matches the stored lines.
    EXPECT_EQ(articleLines(), (QStringList{"A001", "A003"}));
    EXPECT_TRUE(w->All_MoneyEdit->text().isEmpty());
    Q_UNUSED(number)
}

// Each case spoils one thing in an otherwise valid document and expects the exact list of
// messages. Number checks add up, so an empty number gives three messages, whereas a missing
// department hides the missing buyer.
TEST_F(InTest, SaveChecksShowTheirMessagesInOrderAndSaveNothing)
{
    struct Case {
        const char* what;
        std::function<void(TinForm&, db::Connection&)> arrange;
        QStringList expected;
    };
    const QString n1 = QStringLiteral("CG-") + today + QStringLiteral("0001");
    // The remark limit counts a Chinese character as two: 41 of them make 82 and are refused,
    // while 40 make exactly 80 and pass further down.
    const std::vector<Case> cases = {
        {"empty number", [](TinForm& w, db::Connection&) { w.CodeEdit->clear(); },
         {"进仓单号空，不能存盘", "进仓单号长度必须大于4位", "进仓单号最后4位必须为数字"}},
        {"letters in the last four", [](TinForm& w, db::Connection&) { w.CodeEdit->setText("CG-00A1"); },
         {"进仓单号最后4位必须为数字"}},
        {"no buyer", [](TinForm& w, db::Connection&) { w.name1Box->setText(QString()); }, {"采购人空，不能存盘"}},
        {"no department, then no buyer is not reached",
         [](TinForm& w, db::Connection&) {
             w.departmentBox->setText(QString());
             w.name1Box->setText(QString());
         },
         {"采购部门空，不能存盘"}},
        {"41 Chinese characters of remarks", [](TinForm& w, db::Connection&) { w.ExplainEdit->setText(QString(41, QChar(0x8BF4))); },
         {"说明超过80个字符，不能存盘"}},
        {"an article the master lacks",
         [](TinForm& w, db::Connection& db) {
             // Changes the line in the work table behind the window, because the user can't pick
             // an article that the master lacks.
             db.exec(QStringLiteral("update %1 set wz_code='ZZZ', wz_name=''").arg(w.workTable()));
         },
         {"商品名称不能为空"}},
        {"no lines", [](TinForm& w, db::Connection& db) { db.exec(QStringLiteral("delete from %1").arg(w.workTable())); },
         {"没有数据, 不能存盘"}},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new document for every case, since the one before was left spoiled and unsaved.
        w->appendBitBtnClick();
        fillHeader();
        w->ExplainEdit->clear();
        pick({"A001"});
        w->DBGrid1DblClick();
        setLine("A001", "wz_num", 1);
        // Cleared after the set-up, so that the list compared below holds what the save click said
        // and nothing earlier.
        messages.clear();
        k.arrange(*w, conn());
        w->okBitBtn->click();
        EXPECT_EQ(messages.texts(), k.expected);
        EXPECT_EQ(count("select count(*) from in_name"), 0);
        EXPECT_EQ(count("select count(*) from kc_name_all"), 0);
    }
    // 40 Chinese characters (80 bytes) pass.
    pick({"A001"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 1);
    messages.clear();
    w->ExplainEdit->setText(QString(40, QChar(0x8BF4)));
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // The refused saves have used up no number: the first document stored is still 0001.
    EXPECT_EQ(column("select code from in_name"), QStringList{n1});

    // The same number again: the existence check, and a short number adds
    // its own message.
    w->appendBitBtnClick();
    pick({"A002"});
    w->DBGrid1DblClick();
    setLine("A002", "wz_num", 1);
    messages.clear();
    // Puts the used number back over the one in the box, so that the existence check has something
    // to find.
    w->CodeEdit->setText(n1);
    ASSERT_TRUE(w->okBitBtn->isEnabled());
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"此进仓单号已经存在，不能存盘"});
    messages.clear();
    // Written by SQL, since the window itself refuses a number this short. All four characters are
    // digits, so the check on the last four stays silent and two messages remain.
    conn().exec("insert into in_name(code) values('0012')");
    w->CodeEdit->setText("0012");
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts(), (QStringList{"此进仓单号已经存在，不能存盘", "进仓单号长度必须大于4位"}));
}

// Moves through two documents of one day, including both ends, where a message appears and the
// document on screen stays.
TEST_F(InTest, NavigatesTheDaysDocuments)
{
    open();
    messages.clear();
    w->nextBitBtnClick();
    w->lastBitBtnClick();
    EXPECT_EQ(messages.texts(), (QStringList{"没有进仓单", "没有进仓单"}));
    fillHeader();
    // The header is filled once, before the loop; the second document is saved with what the
    // append button leaves in it.
    for (const char* article : {"A001", "A002"}) {
        if (QLatin1String(article) != QLatin1String("A001"))
            w->appendBitBtnClick();  // proposes the day's next number
        pick({article});
        w->DBGrid1DblClick();
        setLine(article, "wz_num", 2);
        w->okBitBtn->click();
    }
    const QString n1 = QStringLiteral("CG-") + today + QStringLiteral("0001");
    const QString n2 = QStringLiteral("CG-") + today + QStringLiteral("0002");
    EXPECT_EQ(column("select code from in_name order by code"), (QStringList{n1, n2}));
    messages.clear();
    w->firstBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), n1);
    EXPECT_EQ(articleLines(), QStringList{"A001"});
    w->priorSpeedButtonClick();
    EXPECT_EQ(messages.texts(), QStringList{"这是第一张单"});
    EXPECT_EQ(w->CodeEdit->text(), n1);
    w->nextBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), n2);
    EXPECT_EQ(articleLines(), QStringList{"A002"});
    EXPECT_EQ(w->inADOTable->field("wz_name").asString(), QStringLiteral("螺母"));
    w->nextBitBtnClick();
    EXPECT_EQ(messages.last(), QStringLiteral("这是最后一张单"));
    // The step past the end did not move the window, so one step back from the second document
    // reaches the first.
    w->priorSpeedButtonClick();
    EXPECT_EQ(w->CodeEdit->text(), n1);

    // 查找单号: an unknown number empties the window, only 删除本单 stays.
    messages.clear();
    w->CodeEdit->setText("CG-9999");
    w->findBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"没有你要查找的进货单"});
    // Zero records, unlike the single blank line of a new document: there is nothing here to type
    // into, and saving is off.
    EXPECT_EQ(w->inADOTable->recordCount(), 0);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_TRUE(w->deleteBitBtn1->isEnabled());
    w->CodeEdit->setText(n2.toLower());  // numbers compare without regard to case
    w->findBitBtnClick();
    EXPECT_EQ(articleLines(), QStringList{"A002"});
    EXPECT_FALSE(w->okBitBtn->isEnabled());
}

// The day chosen has no documents, so the window goes back to today with a new document. It does
// not show the one saved today, although that exists.
TEST_F(InTest, ADateWithoutDocumentsShowsANewBlankDocumentDatedToday)
{
    open();
    fillHeader();
    pick({"A001"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 1);
    w->okBitBtn->click();
    ASSERT_EQ(count("select count(*) from in_name"), 1);
    w->DateTimePicker1->setDate(QDate::currentDate().addDays(-3));
    w->DateTimePicker1Change();
    EXPECT_EQ(w->DateTimePicker1->date(), QDate::currentDate());
    EXPECT_TRUE(w->CodeEdit->text().isEmpty());
    EXPECT_TRUE(articleLines().isEmpty());
    // One record but no article lines: the record is the blank entry line.
    EXPECT_EQ(w->inADOTable->recordCount(), 1);
    EXPECT_TRUE(w->okBitBtn->isEnabled());
}

// The delete takes back the quantity that the save added, along with the header and the lines.
TEST_F(InTest, DeletingADocumentGivesItsStockBack)
{
    open();
    fillHeader();
    pick({"A001"});
    w->DBGrid1DblClick();
    setLine("A001", "wz_num", 5);
    w->okBitBtn->click();
    ASSERT_DOUBLE_EQ(stock("A001"), 5);
    const QString n1 = QStringLiteral("CG-") + today + QStringLiteral("0001");
    w->appendBitBtnClick();
    // The window shows a new document at this point, so the delete goes by the number in the box
    // and not by the lines on screen.
    w->CodeEdit->setText(n1);
    // The answer to the question is given in advance, as the click below does not return before it
    // is answered.
    messages.answer(true);
    w->deleteBitBtn1Click();
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("确定要删除吗?"));
    EXPECT_EQ(messages.shown().front().caption, QStringLiteral("操作提示"));
    EXPECT_EQ(count("select count(*) from in_name"), 0);
    EXPECT_EQ(count("select count(*) from in_all"), 0);
    EXPECT_DOUBLE_EQ(stock("A001"), 0);
}

// A stock row never passes the bound of stored numbers: the save that would
// take it there is refused whole, with the save's failure message.
TEST_F(InTest, ASaveThatWouldTakeTheStockPastTheNumberBoundStoresNothing)
{
    open();
    fillHeader();
    // The first round stores 9e14, which is still within the bound. The second would make it
    // 1.8e15 and has to fail, leaving one header, one line and the stock of round one.
    for (int round = 1; round <= 2; ++round) {
        if (round == 2)
            w->appendBitBtnClick();
        pick({"A001"});
        w->DBGrid1DblClick();
        setLine("A001", "wz_num", 9e14);
        // Cleared in both rounds, so the message expected at the end belongs to the second save;
        // that the first went through is shown by the counts.
        messages.clear();
        w->okBitBtn->click();
    }
    EXPECT_EQ(messages.texts(), QStringList{"数据库出错,恢复原来数据库"});
    EXPECT_EQ(count("select count(*) from in_name"), 1);
    EXPECT_EQ(count("select count(*) from in_all"), 1);
    EXPECT_DOUBLE_EQ(stock("A001"), 9e14);
}

// Saving stores 8.02 + 1.36 = 9.38, the sum of rounded parts. Closing replaces it by 3 x 2.675 x
// 1.17 = 9.38925 without rounding, hence the comparison within a tolerance.
TEST_F(InTest, ClosingRecomputesEveryStoredLinesTotalUnrounded)
{
    open();
    fillHeader();
    pick({"A003"});
    w->DBGrid1DblClick();
    setLine("A003", "wz_num", 3);
    w->okBitBtn->click();
    EXPECT_EQ(column("select all_money from in_all"), QStringList{"9.38"});
    closeWindow();
    EXPECT_NEAR(conn().scalar("select all_money from in_all").toDouble(), 9.38925, 1e-9);
}

// Closing the stock-in, the order-based stock-in or the purchase order sets
// every stored line's all_money from quantity, price and tax rate, an empty
// rate counting as 0; closed by an operator with only 查询 it writes nothing.
TEST_F(InTest, ClosingSetsStoredLineTotalsForAnEditorOnly)
{
    using Open = std::function<std::unique_ptr<documents::DocumentForm>()>;
    // The windows are of different classes, so each row opens its own and hands it over as the
    // common base, which is enough to read the lines and close it.
    const struct {
        const char* window;
        const char* headerTable;
        const char* lineTable;
        Open open;
    } windows[] = {
        {"stock-in", "in_name", "in_all", [this] { return std::unique_ptr<documents::DocumentForm>(openForm(inForm)); }},
        {"order-based stock-in", "in_name", "in_all",
         [this] { return std::unique_ptr<documents::DocumentForm>(openForm(in_gyForm)); }},
        {"purchase order", "buy1_name", "buy1_all",
         [this] { return std::unique_ptr<documents::DocumentForm>(openForm(buy1Form)); }},
    };
    // An empty name stands for the super user. The totals expected are 2 x 3 = 6 with no rate and
    // 1 x 10 x 1.5 = 15 at 50%; the reader's rows keep the 1 they were inserted with.
    const struct {
        const char* who;
        QStringList stored;
    } operators[] = {{"", {"6", "15"}}, {"王五", {"1", "1"}}};
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'in', '查询')");
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'buy1', '查询')");
    for (const auto& o : operators)
        for (const auto& c : windows) {
            SCOPED_TRACE(std::string(c.window) + " " + o.who);
            session::setOperatorName(*o.who ? QString::fromUtf8(o.who) : QString(session::kSuperUser));
            // Both stock-in windows use the same two tables, and every round inserts the same
            // number, so the rows of the round before have to go first.
            for (const char* t : {c.headerTable, c.lineTable})
                conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
            const QString number = QStringLiteral("CG-") + today + QStringLiteral("0001");
            insert(c.headerTable, {"code", "date1"}, {number, QDate::currentDate()});
            const QStringList line{"code", "date1", "wz_code", "wz_num", "wz_price", "tax_rate", "all_money"};
            // The inserted total of 1 is wrong on purpose, so that any recomputation shows.
            // QVariant() stores a null rate.
            insert(c.lineTable, line, {number, QDate::currentDate(), "A001", 2, 3, QVariant(), 1});
            insert(c.lineTable, line, {number, QDate::currentDate(), "A002", 1, 10, 50, 1});
            std::unique_ptr<documents::DocumentForm> form = c.open();
            // Makes sure that the window has opened on the inserted document; otherwise the totals
            // after closing would say little.
            ASSERT_EQ(articleLines(*form), (QStringList{"A001", "A002"}));
            form->close();
            EXPECT_EQ(column(QStringLiteral("select all_money from %1 order by _rid").arg(QLatin1String(c.lineTable))),
                      o.stored);
        }
}

// An operator whose one grant for this window is 查询 can open it, but new, save and both delete
// buttons are off.
TEST_F(InTest, WithoutTheEntryRightNothingCanBeSavedOrDeleted)
{
    session::setOperatorName(QStringLiteral("王五"));
    conn().exec("insert into empowers(name, menu2, empowers) values('王五', 'in', '查询')");
    open();
    for (QPushButton* b : {w->okBitBtn, w->appendBitBtn, w->deleteBitBtn, w->deleteBitBtn1})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->addBitBtn->isEnabled());
    // Calls the handler directly, past the disabled button: starting a new document normally turns
    // saving on, and must not do so for this operator.
    w->appendBitBtnClick();
    EXPECT_FALSE(w->okBitBtn->isEnabled());
}

TEST_F(InTest, ButtonsOpenTheirWindowsAndTheSupplierBoxOpensThePickerOnEnter)
{
    const QStringList keys{"in_cx", "in_fk", "remarks", "gfdm_price"};
    QStringList shown;
    openAsNamedDialogs(keys, shown);
    open();
    w->seek_cxBitBtn->click();
    w->in_fkBitBtn->click();
    w->helpBitBtn->click();
    w->gfdm_priceBitBtn->click();
    EXPECT_EQ(shown, keys);

    // An operator without a right on the price history is refused.
    session::setOperatorName(QStringLiteral("王五"));
    messages.clear();
    w->gfdm_priceBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});
    // The registrations are not tied to this test's window, so they are taken out by hand before
    // other tests can meet them.
    for (const QString& key : keys)
        openers::unregisterWindow(key);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() delivers the key before it returns and does not take the event over, so it can
    // live on the stack and the box can be checked on the next line.
    QCoreApplication::sendEvent(w->gfmcEdit, &enter);
    EXPECT_EQ(w->gfmcEdit->text(), QStringLiteral("华达公司"));
}

// Opens the window by its key, as the main window does. The global inForm points to the form while
// it is shown and is null again once it has closed.
TEST_F(InTest, TheMainWindowOpensItUnderIn)
{
    purchasing::registerWindows();
    bool shown = false;
    // Queued before the opening call, which returns after the window has closed; the flag proves
    // that the handler ran and its checks were made.
    modals.then<TinForm>([&](TinForm& f) {
        shown = true;
        EXPECT_EQ(inForm, &f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("进仓单--Zarvel进销存"));
    });
    EXPECT_TRUE(openers::open(QStringLiteral("in")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(inForm, nullptr);
    openers::unregisterWindow(QStringLiteral("in"));
}

}  // namespace
}  // namespace purchasing_tests
