// The warehouse document queries: periods, filters, the lines of the clicked
// document, the filter lists and the list prints, driven as a user would.
#include "../purchasing/query_fixture.h"

#include "warehouse/bad_cx.h"
#include "warehouse/check_cx.h"
#include "warehouse/chg_cx.h"
#include "warehouse/loan_cx.h"
#include "warehouse/out_cx.h"
#include "warehouse/register_documents.h"
#include "warehouse/turn_cx.h"
#include "shell/openers.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <functional>

namespace query_tests {
namespace {

// Writes document headers straight into the tables and then drives the query windows through their
// boxes, searches and clicks. The tests share the base fixture's day as the period, and rows one
// day to either side of it show where the period ends.
class StoreQueryTest : public QueryTest {
protected:
    // A stored header of a warehouse document.
    void doc(const QString& table, const QString& code, const QDate& date, const QString& store,
             const QString& department, const QString& person, const QVariantMap& more = {})
    {
        QStringList columns{"code", "date1", "department", "name1"};
        QVariantList values{code, date, department, person};
        // Transfers have no single warehouse: the store argument is dropped for the chg tables,
        // and the callers that need warehouses pass out_store and in_store through the extra
        // columns.
        if (!table.startsWith("chg")) {
            columns << "store";
            values << store;
        }
        // Each key is taken as a column name, so it has to exist in the table being filled.
        for (auto it = more.begin(); it != more.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        insert(table, columns, values);
    }
    // Five documents around `day` in the kind's header table.
    void documents(const QString& table, const QVariantMap& more = {})
    {
        // Inserted out of number order, so a list sorted by code cannot come from the order of
        // insertion. D-0000 and D-0009 lie one day before and one day after and must stay out of a
        // search for the day alone.
        doc(table, "D-0003", day, "一号仓", "采购部", "李四", more);
        doc(table, "D-0001", day, "二号仓", "销售部", "王五", more);
        doc(table, "D-0002", day, "一号仓", "销售部", "李四", more);
        doc(table, "D-0000", day.addDays(-1), "一号仓", "采购部", "李四", more);
        doc(table, "D-0009", day.addDays(1), "一号仓", "采购部", "李四", more);
    }
    static void choose(ui::ComboBox* box, const QString& text)
    {
        // Puts the text in as the box's only item, so a filter can be set without the window
        // filling the list first. Tests of the real lists call the enter handlers instead.
        box->setItems({text});
        box->setText(text);
    }
    static void focus(QWidget* w)
    {
        // Sent directly to the widget, so the reaction to entering it does not depend on the
        // window really getting the keyboard focus.
        QFocusEvent e(QEvent::FocusIn);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(StoreQueryTest, EachQueryListsExactlyThePeriodInNumberOrderIntoItsOwnTable)
{
    struct Case {
        const char* table;
        // A function rather than a window, so that each query is opened only after its own
        // documents are stored.
        std::function<documents::QueryWindow&()> open;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"out_name", [this]() -> documents::QueryWindow& { return open<Tout_cxForm>(); }, "领料单据查询"},
        {"bad_name", [this]() -> documents::QueryWindow& { return open<Tbad_cxForm>(); }, "报废单据查询"},
        {"chg_name", [this]() -> documents::QueryWindow& { return open<Tchg_cxForm>(); }, "转仓单据查询"},
        {"turn_name", [this]() -> documents::QueryWindow& { return open<Tturn_cxForm>(); }, "退料单据查询"},
        {"loan_name", [this]() -> documents::QueryWindow& { return open<Tloan_cxForm>(); },
         "借出/归还单据查询"},
        {"check_name", [this]() -> documents::QueryWindow& { return open<Tcheck_cxForm>(); },
         "盘点单据查询"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        documents(c.table);
        auto& w = c.open();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        // The end of the period starts at today; the searches below set both dates themselves.
        EXPECT_EQ(w.DateTimePicker2->date(), QDate::currentDate());
        EXPECT_TRUE(w.partnerCheckBox->isHidden());
        // The same date at both ends still covers that whole day, so three of the five documents
        // are found.
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"D-0001", "D-0002", "D-0003"}));
        EXPECT_EQ(listed(w.listTable(), "Name1"), (QStringList{"王五", "李四", "李四"}));
        // A period that ends before it starts gives an empty list and no message; the dates are
        // not swapped.
        search(w, day.addDays(1), day.addDays(-1));  // reversed
        EXPECT_EQ(w.list->recordCount(), 0);
        EXPECT_TRUE(messages.texts().isEmpty());
        // Leaves only one of the six header tables filled at a time. A query that read another
        // kind's table would therefore find nothing and fail its case.
        conn().exec(QStringLiteral("delete from %1").arg(c.table));
    }
}

// All cases search the same five rows and differ only in ticks and box texts. A filter counts here
// only when it is both ticked and filled, and the counting ones are joined with and.
TEST_F(StoreQueryTest, TickedAndFilledFiltersCombineAndTheirTextsAreValues)
{
    documents("out_name");
    struct Case {
        const char* what;
        std::function<void(Tout_cxForm&)> arrange;
        QStringList codes;
    };
    const QStringList all{"D-0001", "D-0002", "D-0003"};
    const std::vector<Case> cases = {
        {"ticked, empty boxes", [](Tout_cxForm& w) {
             // A ticked filter with an empty box is left out of the search; it does not look for
             // documents whose field is empty.
             w.ckCheckBox->setChecked(true);
             w.departmentCheckBox->setChecked(true);
             w.nameCheckBox->setChecked(true);
         }, all},
        {"filled, not ticked", [](Tout_cxForm& w) {
             // The reverse case: these three texts together would leave only D-0001, but without
             // ticks none of them narrows the list.
             choose(w.storeBox, "二号仓");
             choose(w.departmentBox, "销售部");
             choose(w.name1Box, "王五");
         }, all},
        {"warehouse", [](Tout_cxForm& w) {
             w.ckCheckBox->setChecked(true);
             choose(w.storeBox, "一号仓");
         }, {"D-0002", "D-0003"}},
        {"department alone", [](Tout_cxForm& w) {
             w.departmentCheckBox->setChecked(true);
             choose(w.departmentBox, "销售部");
         }, {"D-0001", "D-0002"}},
        {"person alone, whatever the department box", [](Tout_cxForm& w) {
             // The department box is filled but not ticked. Had it counted, D-0003 of 采购部 would be
             // gone and only D-0002 left.
             choose(w.departmentBox, "销售部");
             w.nameCheckBox->setChecked(true);
             choose(w.name1Box, "李四");
         }, {"D-0002", "D-0003"}},
        {"two combine with and", [](Tout_cxForm& w) {
             // The warehouse alone gives D-0002 and D-0003, the department alone D-0001 and
             // D-0002, so only D-0002 meets both.
             w.ckCheckBox->setChecked(true);
             choose(w.storeBox, "一号仓");
             w.departmentCheckBox->setChecked(true);
             choose(w.departmentBox, "销售部");
         }, {"D-0002"}},
        {"three combine with and", [](Tout_cxForm& w) {
             // Warehouse and department leave D-0003, whose handler is 李四, so asking for 王五 as
             // well empties the list.
             w.ckCheckBox->setChecked(true);
             choose(w.storeBox, "一号仓");
             w.departmentCheckBox->setChecked(true);
             choose(w.departmentBox, "采购部");
             w.nameCheckBox->setChecked(true);
             choose(w.name1Box, "王五");
         }, {}},
        {"a quote is a value", [](Tout_cxForm& w) {
             // No handler has this name, so nothing may be found. Read as part of the statement
             // instead of as a value, the text would make the condition true for the rows.
             w.nameCheckBox->setChecked(true);
             choose(w.name1Box, "x' or '1'='1");
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = open<Tout_cxForm>();
        c.arrange(w);
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), c.codes);
    }
    // The header table still holds all five documents after the searches, those outside the period
    // included.
    EXPECT_EQ(column("select count(*) from out_name"), QStringList{"5"});
}

// Transfers carry two warehouses, each with its own tick and box. The department works differently
// from the requisition query: its tick switches on the filter by handler and is not itself
// compared with the documents.
TEST_F(StoreQueryTest, TransferFiltersByEitherWarehouseAndItsDepartmentOnlyNarrowsTheHandler)
{
    // T-0001 leaves 一号仓, T-0002 enters it and T-0003 does both, so each warehouse filter finds a
    // different pair and T-0003 is in both.
    doc("chg_name", "T-0001", day, "", "采购部", "李四", {{"out_store", "一号仓"}, {"in_store", "二号仓"}});
    doc("chg_name", "T-0002", day, "", "销售部", "王五", {{"out_store", "二号仓"}, {"in_store", "一号仓"}});
    doc("chg_name", "T-0003", day, "", "采购部", "王五", {{"out_store", "一号仓"}, {"in_store", "一号仓"}});
    struct Case {
        const char* what;
        std::function<void(Tchg_cxForm&)> arrange;
        QStringList codes;
    };
    const std::vector<Case> cases = {
        {"out warehouse", [](Tchg_cxForm& w) {
             w.storeCheck("out_ckCheckBox")->setChecked(true);
             choose(w.storeFilterBox("out_ckBox"), "一号仓");
         }, {"T-0001", "T-0003"}},
        {"in warehouse", [](Tchg_cxForm& w) {
             w.storeCheck("in_ckCheckBox")->setChecked(true);
             choose(w.storeFilterBox("in_ckBox"), "一号仓");
         }, {"T-0002", "T-0003"}},
        {"department ticked, no handler", [](Tchg_cxForm& w) {
             // With no handler chosen the ticked department narrows nothing; only T-0002 belongs
             // to 销售部, yet all three are listed.
             w.departmentCheckBox->setChecked(true);
             choose(w.departmentBox, "销售部");
         }, {"T-0001", "T-0002", "T-0003"}},
        {"department ticked with a handler", [](Tchg_cxForm& w) {
             // T-0002 belongs to 销售部 and is still found, because only the handler 王五 is compared.
             w.departmentCheckBox->setChecked(true);
             choose(w.departmentBox, "采购部");
             choose(w.name1Box, "王五");
         }, {"T-0002", "T-0003"}},
        {"handler without the tick", [](Tchg_cxForm& w) { choose(w.name1Box, "王五"); }, {"T-0001", "T-0002", "T-0003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = open<Tchg_cxForm>();
        c.arrange(w);
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), c.codes);
    }
    // Entering a warehouse box lists every warehouse, whatever it held.
    auto& w = open<Tchg_cxForm>();
    ui::ComboBox* box = w.storeFilterBox("in_ckBox");
    // Leaves the box with one item, so the full list afterwards can only come from entering it.
    choose(box, "二号仓");
    w.moreStoreEnter(box);
    EXPECT_EQ(box->items(), (QStringList{"一号仓", "二号仓"}));
}

TEST_F(StoreQueryTest, LoanAndStocktakeFilterByKindAndByAChosenHandlerWithoutATick)
{
    struct Case {
        const char* table;
        std::function<documents::QueryWindow&()> open;
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"loan_name", [this]() -> documents::QueryWindow& { return open<Tloan_cxForm>(); }, "借出", "借入"},
        {"check_name", [this]() -> documents::QueryWindow& { return open<Tcheck_cxForm>(); }, "盘赢", "盘亏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        doc(c.table, "K-0001", day, "一号仓", "采购部", "李四", {{"type1", c.first}});
        doc(c.table, "K-0002", day, "一号仓", "采购部", "王五", {{"type1", c.second}});
        doc(c.table, "K-0003", day, "一号仓", "采购部", "李四", {{"type1", c.second}});
        auto& w = c.open();
        // These windows have no tick for the handler at all, so shared code has to expect a null
        // pointer here.
        EXPECT_EQ(w.nameCheckBox, nullptr);
        // Asserted, because the second button is used by index further down.
        ASSERT_EQ(w.typeButtons.size(), 2);
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Type1"), (QStringList{c.first, c.second, c.second}));
        // No button is pressed first: the search then finds the first kind, so that one is chosen
        // when the window opens.
        w.typeCheckBox->setChecked(true);
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"K-0001"});
        w.typeButtons[1]->setChecked(true);
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), (QStringList{"K-0002", "K-0003"}));
        // The kind filter is still on. The handler narrows K-0002 and K-0003 to K-0003 merely by
        // being filled in.
        choose(w.name1Box, "李四");
        search(w, day, day);
        EXPECT_EQ(listed(w.listTable(), "Code"), QStringList{"K-0003"});
    }
}

// Prices are shown to three decimals and amounts to two, with a half going to the even digit. The
// test then follows when the lines change: on a click, on entering the list where the window does
// that, and not on a new search.
TEST_F(StoreQueryTest, LinesOfTheClickedDocumentAreRoundedHalfToEvenAndNamed)
{
    doc("out_name", "L-0001", day, "一号仓", "采购部", "李四");
    doc("out_name", "L-0002", day, "一号仓", "采购部", "李四");
    // 3.125 lies exactly between two amounts and goes to 3.12, because 2 is even; rounding halves
    // up would give 3.13.
    line("out_all", "L-0001", day, "A001", {{"wz_num", 2}, {"wz_price", 2.0006}, {"wz_money", 3.125}});
    // 1.0005 goes to 1.000, shown as 1, and 3.135 goes up to 3.14, whose last digit is even.
    line("out_all", "L-0001", day, "B100", {{"wz_num", 1}, {"wz_price", 1.0005}, {"wz_money", 3.135}});
    line("out_all", "L-0002", day, "A002", {{"wz_num", 7}});
    auto& w = open<Tout_cxForm>();
    search(w, day, day);
    w.DBGrid1CellClick();
    EXPECT_EQ(listed(w.linesTable(), "Wz_price"), (QStringList{"2.001", "1"}));
    EXPECT_EQ(listed(w.linesTable(), "Wz_money"), (QStringList{"3.12", "3.14"}));
    EXPECT_EQ(listed(w.linesTable(), "Wz_name"), (QStringList{"螺丝", "O'Neil 垫片"}));
    // Entering the list shows the current document's lines.
    w.list->moveTo(1);
    focus(w.DBGrid1);
    EXPECT_EQ(listed(w.linesTable(), "Wz_code"), QStringList{"A002"});
    // A new search keeps the lines last shown.
    search(w, day.addDays(1), day.addDays(1));
    // No document is dated one day later, so the header list is empty while the lines of L-0002
    // still stand.
    EXPECT_EQ(listed(w.linesTable(), "Wz_code"), QStringList{"A002"});

    // The scrap query shows lines on a click only.
    doc("bad_name", "S-0001", day, "一号仓", "采购部", "李四");
    line("bad_all", "S-0001", day, "A001", {{"wz_num", 3}});
    auto& b = open<Tbad_cxForm>();
    search(b, day, day);
    focus(b.DBGrid1);
    EXPECT_EQ(b.lines->recordCount(), 0);
    b.DBGrid1CellClick();
    EXPECT_EQ(listed(b.linesTable(), "Wz_num"), QStringList{"3"});
}

TEST_F(StoreQueryTest, EnteringTheHandlerListsTheDepartmentsStaffOnlyOnceOneIsChosen)
{
    auto& w = open<Tturn_cxForm>();
    // A name outside the staff list shows whether entering the box touches it: without a
    // department it keeps both text and items.
    choose(w.name1Box, "某人");
    w.name1BoxEnter();
    EXPECT_EQ(w.name1Box->text(), QStringLiteral("某人"));
    EXPECT_EQ(w.name1Box->items(), QStringList{"某人"});
    // Once a department is set, entering the box clears the chosen name and fills the list with
    // that department's staff, here only 王五.
    choose(w.departmentBox, "销售部");
    w.name1BoxEnter();
    EXPECT_EQ(w.name1Box->text(), QString());
    EXPECT_EQ(w.name1Box->items(), QStringList{"王五"});
}

TEST_F(StoreQueryTest, ListPrintsCarryTheBoxesAsTheyStandAndRefuseAnEmptyList)
{
    // Nothing has been searched in this window, so its list is empty and the print ends in the
    // message.
    auto& e = open<Tbad_cxForm>();
    e.printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});

    documents("out_name");
    auto& w = open<Tout_cxForm>();
    choose(w.storeBox, "二号仓");  // not ticked, still printed
    search(w, day, day);
    QList<QStringList> pages = printed(w);
    ASSERT_EQ(pages.size(), 1);
    // The page names 二号仓 from the box and still lists D-0002 of 一号仓: the heading repeats the box
    // text, not the filter that was applied.
    for (const char* text : {"达成商行领料单据查询", "查询日期： 从2026-03-10到2026-03-10", "领料仓库:二号仓",
                             "领料部门：", "部          门", "D-0002", "销售部", "2026-03-10"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].join('|').toStdString();

    doc("chg_name", "T-0001", day, "", "采购部", "李四", {{"out_store", "一号仓"}, {"in_store", "二号仓"}});
    auto& c = open<Tchg_cxForm>();
    search(c, day, day);
    pages = printed(c);
    ASSERT_EQ(pages.size(), 1);
    // Both warehouse boxes are empty, so their labels print bare; 二号仓 can only come from the
    // listed transfer.
    for (const char* text : {"达成商行转仓单据查询列表", "转出仓库:", "转入仓库:", "T-0001", "采购部", "二号仓"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].join('|').toStdString();

    doc("loan_name", "K-0001", day, "一号仓", "采购部", "李四", {{"type1", "借入"}});
    auto& l = open<Tloan_cxForm>();
    l.typeCheckBox->setChecked(true);
    // The heading takes its kind from the pressed button, so the second one gives 借入.
    l.typeButtons[1]->setChecked(true);
    search(l, day, day);
    pages = printed(l);
    ASSERT_EQ(pages.size(), 1);
    // Whole printed texts are compared, so 方式 has to appear as an entry of its own besides 方式：借入.
    for (const char* text : {"达成商行借出/归还单据列表", "方式：借入", "方式", "K-0001"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].join('|').toStdString();
}

TEST_F(StoreQueryTest, TheQueriesOpenUnderTheirKeysAndFromTheirDocumentWindows)
{
    warehouse::registerDocumentWindows();
    // Checks only that the keys are registered; no query window is opened here.
    for (const char* key : {"out_cx", "bad_cx", "chg_cx", "turn_cx", "loan_cx", "check_cx"})
        EXPECT_TRUE(openers::registered(QString::fromLatin1(key))) << key;
}

}  // namespace
}  // namespace query_tests
