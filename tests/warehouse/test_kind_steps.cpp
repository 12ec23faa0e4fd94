// What each warehouse kind does after a save, on 删除本单 and with a scanned
// article, each as its own window states it.
#include "warehouse_fixture.h"

#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"
#include "warehouse/typedform.h"

#include "platform/os/files.h"
#include "shell/grobals.h"
#include "support/editbuttons.h"
#include "support/storedgrid.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace warehouse_tests {
namespace {

class KindStepsTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        setStock("A001", "一号仓", 10);
        // An average purchase price of 1.5 for the priced kinds.
        insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"I1", "A001", 4, 1.5, 6});
    }
    // A new document of A001 x 2 (priced 1.5 on the stocktake), stored by
    // 存盘; the header filled, or kept from the document before.
    void store(documents::DocumentForm& w, bool fill = true)
    {
        if (fill)
            fillHeader(w);
        if (auto* t = qobject_cast<Tchgform*>(&w))
            t->in_storeBox->setText(QStringLiteral("二号仓"));
        enterLines(w, {{"A001", 2}});
        if (qobject_cast<TcheckForm*>(&w))
            setLine(w, "A001", "wz_price", 1.5);
        w.okBitBtn->click();
    }
    // The n-th number of the day: transfers carry no department prefix.
    QString number(const documents::DocumentForm& w, int n) const
    {
        return (qobject_cast<const Tchgform*>(&w) ? QString() : QStringLiteral("CK-")) + today +
               QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    QLineEdit* quantityBox(documents::DocumentForm& w)
    {
        if (auto* o = qobject_cast<Toutform*>(&w))
            return o->All_numEdit;
        if (auto* c = qobject_cast<TcheckForm*>(&w))
            return c->All_numEdit;
        return nullptr;
    }
};

// After a save, then after 增加一张单 on a date without the department's
// documents: the totals and the number box.
TEST_F(KindStepsTest, AfterASaveAndANewDocumentTheTotalsAreThoseEachKindShows)
{
    struct Case {
        const char* kind;
        Make make;
        const char* total;
        const char* quantity;  // the second total box, where there is one
        bool newKeepsTotals;   // 增加一张单 keeps them, else "0"
        bool newKeepsNumber;   // without a next number the box stays, else empty
    };
    const std::vector<Case> cases = {
        {"requisition: zero", maker(outform), "0", "0", false, false},
        {"scrap: the last document's", maker(badForm), "2", nullptr, true, true},
        {"transfer: zero", maker(chgform), "0", nullptr, false, true},
        {"return: the last document's", maker(turnform), "3", "2", true, false},
        {"loan: the last document's", maker(loanForm), "2", nullptr, true, false},
        {"stocktake: the last document's", maker(checkForm), "3", "2", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        store(*w);
        EXPECT_EQ(w->CodeEdit->text(), number(*w, 2));
        EXPECT_EQ(w->All_MoneyEdit->text(), QString::fromUtf8(c.total));
        if (c.quantity) {
            EXPECT_EQ(quantityBox(*w)->text(), QString::fromUtf8(c.quantity));
        }
        w->DateTimePicker1->setDate(QDate::currentDate().addDays(-1));
        w->appendBitBtnClick();
        EXPECT_EQ(w->All_MoneyEdit->text(), c.newKeepsTotals ? QString::fromUtf8(c.total) : QStringLiteral("0"));
        if (c.quantity) {
            EXPECT_EQ(quantityBox(*w)->text(), c.newKeepsTotals ? QString::fromUtf8(c.quantity) : QStringLiteral("0"));
        }
        EXPECT_EQ(w->CodeEdit->text(), c.newKeepsNumber ? number(*w, 2) : QString());
        EXPECT_TRUE(articleLines(*w).isEmpty());
    }
}

// The save each kind's print runs first, with no outbound-limit row and
// 12 of the 10 in stock: the requisition and the scrap test the stock
// whatever the limit and print all the same; the transfer's test follows
// the limit and saves. The return, the loan and the stocktake print nothing
// after a refused save (here: no person).
TEST_F(KindStepsTest, EachKindsPrintSavesByItsOwnRoute)
{
    struct Case {
        const char* kind;
        Make make;
        const char* item;  // menu item, where the print has a menu
        bool noPerson;
        QString headerTable;
        QStringList messages;
        bool saved, printed;
    };
    const QStringList shortage{"代码A001数量超出库存,不能存盘"};
    const std::vector<Case> cases = {
        {"requisition", maker(outform), nullptr, false, "out_name", shortage, false, true},
        {"scrap", maker(badForm), nullptr, false, "bad_name", shortage, false, true},
        {"transfer", maker(chgform), nullptr, false, "chg_name", {}, true, true},
        {"return", maker(turnform), "打印(A4)", true, "turn_name", {"退料人不能为空"}, false, false},
        {"loan", maker(loanForm), nullptr, true, "loan_name", {"经手人空，不能存盘"}, false, false},
        {"stocktake", maker(checkForm), nullptr, true, "check_name", {"经手人空，不能存盘"}, false, false},
    };
    setOutLimit(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        fillStorableHeader(*w);
        enterLines(*w, {{"A001", 12}});
        if (c.noPerson)
            w->name1Box->setText(QString());
        messages.clear();
        const auto before = modals.opened().size();
        if (c.item)
            modals.chooseMenuItem(QString::fromUtf8(c.item));
        w->printBitBtnClick();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(count("select count(*) from " + c.headerTable), c.saved ? 1 : 0);
        EXPECT_EQ(modals.opened().size() - before, c.printed ? 1u : 0u);
    }
}

// A stored number typed into a new document: 删除本单 drops what is on
// screen and never the stored document nor its stock.
TEST_F(KindStepsTest, DeletingANewDocumentLeavesStoredOnesAndProposesWhatEachKindSays)
{
    struct Case {
        const char* kind;
        Make make;
        QString headerTable;
        QString lineTable;
        int shown;  // which stored document the window then shows; 0: none, the next number
        const char* total;
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), "out_name", "out_all", 0, "0"},
        {"scrap", maker(badForm), "bad_name", "bad_all", 0, "0"},
        {"transfer", maker(chgform), "chg_name", "chg_all", 0, "0"},
        {"return", maker(turnform), "turn_name", "turn_all", 0, "0"},
        {"loan: the one shown last", maker(loanForm), "loan_name", "loan_all", 2, "2"},
        {"stocktake: the one stored before", maker(checkForm), "check_name", "check_all", 1, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        store(*w);
        w->appendBitBtnClick();
        store(*w, false);
        ASSERT_EQ(count("select count(*) from " + c.headerTable), 2);
        const double stockBefore = stock("A001");
        w->appendBitBtnClick();
        w->CodeEdit->setText(number(*w, 1));
        enterLines(*w, {{"A002", 1}});
        messages.clear();
        w->deleteBitBtn1->click();
        EXPECT_EQ(messages.texts(), QStringList{"确定要删除吗?"});
        EXPECT_EQ(count("select count(*) from " + c.headerTable), 2);
        EXPECT_EQ(count("select count(*) from " + c.lineTable), 2);
        EXPECT_DOUBLE_EQ(stock("A001"), stockBefore);
        EXPECT_EQ(w->CodeEdit->text(), number(*w, c.shown ? c.shown : 3));
        EXPECT_EQ(articleLines(*w), c.shown ? QStringList{"A001"} : QStringList());
        EXPECT_EQ(w->All_MoneyEdit->text(), QString::fromUtf8(c.total));
        if (QLineEdit* quantity = quantityBox(*w)) {
            EXPECT_EQ(quantity->text(), c.shown ? QStringLiteral("2") : QStringLiteral("0"));
        }
        EXPECT_EQ(w->departmentBox->text(), c.shown ? QStringLiteral("仓储部") : QString());
        EXPECT_EQ(w->okBitBtn->isEnabled(), !c.shown);
        conn().exec("delete from " + c.headerTable);
        conn().exec("delete from " + c.lineTable);
    }
}

TEST_F(KindStepsTest, AScannedArticleTakesAQuantityOnlyWhereTheKindSays)
{
    struct Case {
        const char* kind;
        Make make;
        const char* quantity;
        const char* box;     // the barcode box afterwards
        QString number;      // the line's: the number box's, or the blank line's kept
    };
    const QString numbered = "CK-" + today + "0001";
    const std::vector<Case> cases = {
        {"requisition", maker(outform), "1", "690001", numbered},
        {"return", maker(turnform), "1", "", numbered},
        {"scrap", maker(badForm), "", "690001", ""},
        {"transfer: its blank line's", maker(chgform), "", "690001", today + "0001"},
        {"loan", maker(loanForm), "", "", ""},
        {"stocktake", maker(checkForm), "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        fillHeader(*w);
        w->txm_codeEdit->setText(QStringLiteral("690001"));
        w->txm_codeEditChange();
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
        EXPECT_EQ(column("select wz_num from " + w->workTable() + " where wz_code='A001'"),
                  QStringList{QString::fromUtf8(c.quantity)});
        EXPECT_EQ(w->txm_codeEdit->text(), QString::fromUtf8(c.box));
        EXPECT_EQ(column("select code from " + w->workTable() + " where wz_code='A001'"), QStringList{c.number});
        // Scanned again: nothing is added, the box is as after the first
        // scan; a code that finds nothing stays in the box.
        w->txm_codeEdit->setText(QStringLiteral("690001"));
        w->txm_codeEditChange();
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
        EXPECT_EQ(w->txm_codeEdit->text(), QString::fromUtf8(c.box));
        w->txm_codeEdit->setText(QStringLiteral("999"));
        w->txm_codeEditChange();
        EXPECT_EQ(w->txm_codeEdit->text(), QStringLiteral("999"));
    }
}

// Entering the barcode box scans the text it holds, as a change does.
TEST_F(KindStepsTest, EnteringTheBarcodeBoxScansItsText)
{
    for (const Make& make : {maker(outform), maker(badForm), maker(chgform), maker(turnform), maker(loanForm),
                             maker(checkForm)}) {
        std::unique_ptr<documents::DocumentForm> w = make();
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        fillHeader(*w);
        w->txm_codeEdit->setText(QStringLiteral("690001"));
        EXPECT_TRUE(articleLines(*w).isEmpty());
        QFocusEvent enter(QEvent::FocusIn);
        QCoreApplication::sendEvent(w->txm_codeEdit, &enter);
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
    }
}

// An article typed twice into the grid: a quantity typed on either line,
// and a price where the kind has one, reach both lines with their money.
TEST_F(KindStepsTest, AnArticleOnTwoLinesTakesEveryUpdate)
{
    const struct {
        const char* kind;
        Make make;
        bool priced;
    } cases[] = {
        {"requisition", maker(outform), true}, {"return", maker(turnform), true}, {"scrap", maker(badForm), false},
        {"transfer", maker(chgform), false},    {"loan", maker(loanForm), false},  {"stocktake", maker(checkForm), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        db::Table& t = *w->lines;
        if (t.isEmpty())
            t.append();
        else
            t.first();
        t.setField("wz_code", "A001");
        // The second code goes to a new row, the kind's own or one begun.
        if (!t.field("wz_code").asString().isEmpty())
            t.append();
        t.setField("wz_code", "A001");
        w->refreshLines();
        const QString lines = QStringLiteral("select %2 from %1 where wz_code='A001' order by _rid").arg(w->workTable());
        ASSERT_EQ(articleLines(*w), (QStringList{"A001", "A001"}));
        t.last();
        t.setField("wz_num", 4);
        EXPECT_EQ(column(lines.arg("wz_num")), (QStringList{"4", "4"}));
        if (!c.priced)
            continue;
        t.first();
        t.setField("wz_price", 3);
        EXPECT_EQ(column(lines.arg("wz_price")), (QStringList{"3", "3"}));
        EXPECT_EQ(column(lines.arg("wz_money")), (QStringList{"12", "12"}));
    }
}

// A number stored under the other kind of the loan or stocktake tables,
// found by 查找单号: none of its lines come, the document is a new one.
TEST_F(KindStepsTest, ANumberOfTheOtherKindBringsNoLines)
{
    const QString day = QDate::currentDate().addDays(-3).toString("yyyy-MM-dd");
    const struct {
        const char* kind;
        Make make;
        const char* table;
        const char* other;
    } cases[] = {
        {"loan out, a loan in stored", maker(loanForm), "loan", "借入"},
        {"gain, a loss stored", maker(checkForm), "check", "盘亏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString table = QString::fromUtf8(c.table);
        conn().exec(QStringLiteral("insert into %1_name(code, date1, type1) values('O-0001', ?, ?)").arg(table),
                    {day, QString::fromUtf8(c.other)});
        conn().exec(QStringLiteral("insert into %1_all(code, date1, wz_code, wz_num, type1) values('O-0001', ?, 'A001', 2, ?)")
                        .arg(table),
                    {day, QString::fromUtf8(c.other)});
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        w->CodeEdit->setText(QStringLiteral("O-0001"));
        w->findBitBtnClick();
        EXPECT_EQ(articleLines(*w), QStringList());
        EXPECT_TRUE(w->okBitBtn->isEnabled());
    }
}

// Opened on a day without documents (editable), then a number 查找单号
// does not find: 增加商品 and 编辑商品 go with the others, or the loan keeps
// them as they were.
TEST_F(KindStepsTest, ANumberNotFoundLeavesNothingToSaveOrDelete)
{
    const struct {
        const char* kind;
        Make make;
        bool lineButtonsKept;
    } cases[] = {
        {"requisition", maker(outform), false}, {"scrap", maker(badForm), false}, {"transfer", maker(chgform), false},
        {"return", maker(turnform), false},     {"loan", maker(loanForm), true},  {"stocktake", maker(checkForm), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        ASSERT_TRUE(w->addBitBtn->isEnabled());
        w->CodeEdit->setText(QStringLiteral("NONE-0001"));
        messages.clear();
        w->findBitBtnClick();
        EXPECT_EQ(messages.texts().size(), 1);
        for (QPushButton* b : {w->okBitBtn, w->deleteBitBtn, w->deleteBitBtn1})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        for (QPushButton* b : {w->addBitBtn, w->writeBitBtn})
            EXPECT_EQ(b->isEnabled(), c.lineButtonsKept) << b->text().toStdString();
    }
}

// The grid's own delete (Ctrl+Delete) of the loan and the stocktake asks
// first: Cancel keeps the line, OK removes it and the totals follow.
TEST_F(KindStepsTest, TheGridsOwnDeleteAsksBeforeALineGoes)
{
    for (const Make& make : {maker(loanForm), maker(checkForm)}) {
        std::unique_ptr<documents::DocumentForm> w = make();
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        fillHeader(*w);
        enterLines(*w, {{"A001", 2}, {"A002", 3}});
        ASSERT_TRUE(w->lines->locate("wz_code", "A001"));
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            messages.clear();
            messages.answer(ok);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
            QCoreApplication::sendEvent(w->DBGrid1, &key);
            EXPECT_EQ(messages.texts(), QStringList{"确定要删除吗?"});
            EXPECT_EQ(articleLines(*w), ok ? QStringList{"A002"} : (QStringList{"A001", "A002"}));
            EXPECT_EQ(quantityBox(*w) ? quantityBox(*w)->text() : w->All_MoneyEdit->text(),
                      ok ? QStringLiteral("3") : QStringLiteral("5"));
        }
    }
}

// What each window shows besides its kind's boxes: the footer credit text
// in the status line, 刷新 where the window has it, and the barcode box's
// hint.
TEST_F(KindStepsTest, EachWindowShowsItsOwnButtonsAndFooter)
{
    const struct {
        const char* kind;
        Make make;
        bool refresh;
    } cases[] = {
        {"requisition", maker(outform), false}, {"return", maker(turnform), false},
        {"loan", maker(loanForm), false},        {"stocktake", maker(checkForm), true},
        {"scrap", maker(badForm), true},         {"transfer", maker(chgform), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        EXPECT_EQ(w->soft_label->text(), grobalsForm->get_print_label1());
        EXPECT_TRUE(w->soft_label->isVisibleTo(w.get()));
        EXPECT_EQ(w->refreshBitBtn->isVisibleTo(w.get()), c.refresh);
        EXPECT_EQ(w->txm_codeEdit->toolTip(), QStringLiteral("可以按关键字查找"));
    }
}

// 借出/借入 and 盘赢/盘亏: what a switch of the kind or of the date shows.
// The loan: the date's first number without a department, and the loan of
// the kind stored under exactly it; the stocktake: the day's first of the
// kind (today's after a kind switch).
TEST_F(KindStepsTest, SwitchingTheKindOrTheDateShowsWhatEachWindowSays)
{
    const QDate now = QDate::currentDate();
    auto day = [now](int back) { return now.addDays(-back).toString(QStringLiteral("yyMMdd")); };
    struct Window {
        Make make;
        QString header, lines, first, second;
    };
    const std::vector<Window> windows = {
        {maker(loanForm), "loan_name", "loan_all", "借出", "借入"},
        {maker(checkForm), "check_name", "check_all", "盘赢", "盘亏"},
    };
    struct Step {
        const char* what;
        std::function<void(warehouse::TypedForm&)> act;
        QString loan, check;  // the number shown; the document stored under it shows as well
        bool loanStored, checkStored;
    };
    auto toDay = [now](warehouse::TypedForm& t, int back) {
        t.DateTimePicker1->setDate(now.addDays(-back));
        t.DateTimePicker1Change();
    };
    const std::vector<Step> steps = {
        {"the second kind", [](warehouse::TypedForm& t) { t.secondButton->click(); }, day(0) + "0001",
         day(0) + "0002", false, true},
        {"yesterday", [&](warehouse::TypedForm& t) { toDay(t, 1); }, day(1) + "0001", day(1) + "0000", true, true},
        {"a day without documents", [&](warehouse::TypedForm& t) { toDay(t, 2); }, day(2) + "0001", "", false,
         false},
        {"the first kind, from yesterday",
         [&](warehouse::TypedForm& t) {
             toDay(t, 1);
             t.firstButton->click();
         },
         day(0) + "0001", day(0) + "0001", true, true},
    };
    for (const Window& win : windows) {
        // Today: the first kind under <today>0001, the second under <today>0002;
        // yesterday: the second kind under <yesterday>0000 and 0001.
        const QList<std::tuple<QString, int, QString>> stored = {{day(0) + "0001", 0, win.first},
                                                                  {day(0) + "0002", 0, win.second},
                                                                  {day(1) + "0000", 1, win.second},
                                                                  {day(1) + "0001", 1, win.second}};
        for (const auto& [code, back, type] : stored) {
            insert(win.header, {"code", "date1", "type1", "department", "store", "name1"},
                   {code, now.addDays(-back), type, "仓储部", "一号仓", "张三"});
            insert(win.lines, {"code", "date1", "wz_code", "wz_num", "type1", "store"},
                   {code, now.addDays(-back), "A001", 1, type, "一号仓"});
        }
        std::unique_ptr<documents::DocumentForm> w = win.make();
        SCOPED_TRACE(win.header.toStdString());
        w->show();
        auto& t = static_cast<warehouse::TypedForm&>(*w);
        const bool loan = win.header == "loan_name";
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(t);
            const bool shown = loan ? step.loanStored : step.checkStored;
            EXPECT_EQ(w->CodeEdit->text(), loan ? step.loan : step.check);
            EXPECT_EQ(articleLines(*w), shown ? QStringList{"A001"} : QStringList());
            // A stored document was shown before every step: a document not
            // found leaves the edit state as it was.
            EXPECT_FALSE(w->okBitBtn->isEnabled());
            // The date shown is the stored document's, else today.
            if (!shown) {
                EXPECT_EQ(w->DateTimePicker1->date(), now);
            }
        }
    }
}

// The requisition and the return import without a question, empty the
// lines first and close with "数据导入完毕" whatever came of the file.
TEST_F(KindStepsTest, ThePricedKindsImportWithoutAQuestionAndAlwaysCloseTheSame)
{
    os::writeLines(path("bad.csv"), {"代码,名称", "A001,螺丝,M6,个,1,2,2,"});
    os::writeLines(path("good.csv"), {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,备注",
                                      "A001,螺丝,M6,个,1.5,2,3,甲", "没有逗号", "A001,螺丝,M6,个,1,1,1,",
                                      "A002,螺母,M6,个,0.5,4,2,乙,丙"});
    struct Case {
        const char* what;
        const char* file;  // null: the dialog is cancelled
        QStringList shown;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"a file without the title", "bad.csv", {"你导入的文件的格式不正确", "数据导入完毕"}, {}},
        {"no file", nullptr, {"数据导入完毕"}, {}},
        {"an article twice", "good.csv", {"数据导入完毕"}, {"A001", "A002"}},
    };
    for (const Make& make : {maker(outform), maker(turnform)}) {
        std::unique_ptr<documents::DocumentForm> w = make();
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            enterLines(*w, {{"A002", 1}});
            const QString file = c.file ? path(QString::fromUtf8(c.file)) : QString();
            modals.then<QFileDialog>([file](QFileDialog& d) {
                if (file.isEmpty())
                    return static_cast<QDialog&>(d).reject();
                d.selectFile(file);
                static_cast<QDialog&>(d).accept();
            });
            messages.clear();
            w->in_dataBitBtn->click();
            EXPECT_EQ(messages.texts(), c.shown);
            EXPECT_EQ(articleLines(*w), c.lines);
        }
        EXPECT_EQ(column("select remark from " + w->workTable() + " order by _rid"), (QStringList{"甲", "乙,丙"}));
    }
}

// A day without documents: one blank line (holding the number box's text)
// or none, as each kind says; 增加商品 then adds a line only where no blank
// line without an article stands, and its line carries the number box's text.
TEST_F(KindStepsTest, ADayWithoutDocumentsAndAnAddedLineShowWhatEachKindSays)
{
    struct Case {
        const char* kind;
        Make make;
        int lines;
        const char* number;  // of the blank line
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), 0, nullptr}, {"return", maker(turnform), 0, nullptr},
        {"scrap", maker(badForm), 1, ""},             {"transfer", maker(chgform), 1, "0001"},
        {"loan", maker(loanForm), 1, ""},             {"stocktake", maker(checkForm), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        const QString table = w->workTable();
        EXPECT_EQ(count("select count(*) from " + table), c.lines);
        if (c.number) {
            const QString number = *c.number ? today + QString::fromUtf8(c.number) : QString();
            EXPECT_EQ(column("select code from " + table), QStringList{number});
        }
        w->addBitBtnClick();
        EXPECT_EQ(count("select count(*) from " + table), 1);
        fillHeader(*w);
        enterLines(*w, {{"A001", 1}});
        const QString number = w->CodeEdit->text();
        ASSERT_FALSE(number.isEmpty());
        w->addBitBtnClick();
        EXPECT_EQ(column("select code from " + table + " where wz_code is null order by _rid"), QStringList{number});
    }
}

// An imported line takes the master's names: a code the master lacks has
// none and is refused at the save, with nothing stored and no stock moved.
TEST_F(KindStepsTest, AnImportedCodeTheMasterLacksIsRefusedAtTheSave)
{
    os::writeLines(path("ghost.csv"), {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,备注",
                                       "A001,别名,M6,个,1.5,1,1.5,", "Z999,幽灵,,个,1,1,1,"});
    for (const Make& make : {maker(outform), maker(turnform)}) {
        std::unique_ptr<documents::DocumentForm> w = make();
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        fillHeader(*w);
        const QString file = path("ghost.csv");
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w->in_dataBitBtn->click();
        EXPECT_EQ(column("select wz_name from " + w->workTable() + " order by _rid"), (QStringList{"螺丝", ""}));
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{"商品名称不能为空"});
        EXPECT_EQ(count("select count(*) from kc_name_all where code1='Z999'"), 0);
    }
    EXPECT_EQ(count("select count(*) from out_all") + count("select count(*) from turn_all"), 0);
}

// The buttons each kind puts under the entry right stay disabled for an
// operator without it, on opening and after 增加一张单; the others are his.
TEST_F(KindStepsTest, WithoutTheEntryRightEachKindLeavesItsOwnButtonsEnabled)
{
    const struct {
        const char* kind;
        Make make;
        QStringList enabled;
    } cases[] = {
        {"requisition", maker(outform), {"增加一张单"}},
        {"scrap", maker(badForm), {"增加一张单"}},
        {"transfer", maker(chgform), {"增加一张单"}},
        {"return", maker(turnform), {"增加一张单"}},
        {"loan", maker(loanForm), {"增加一张单"}},
        {"stocktake", maker(checkForm), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::checkEditButtons(c.make, QStringLiteral("王五"), c.enabled);
    }
}

// A stored document's grid: read-only in the scrap, transfer and stocktake
// windows; the requisition, return and loan leave it writable (for a print).
TEST_F(KindStepsTest, AStoredDocumentsGridIsWhatEachKindSays)
{
    struct Case {
        const char* kind;
        Make make;
        bool readOnly;
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), false}, {"scrap", maker(badForm), true},
        {"transfer", maker(chgform), true},     {"return", maker(turnform), false},
        {"loan", maker(loanForm), false},       {"stocktake", maker(checkForm), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w;
        testing_support::checkStoredGrid(
            [&]() -> documents::DocumentForm& {
                w.reset();
                w = c.make();
                w->show();
                return *w;
            },
            [&](documents::DocumentForm& form) {
                store(form);
                return number(form, 1);
            },
            c.readOnly);
    }
}

}  // namespace
}  // namespace warehouse_tests
