// What a save (or a delete) in a master-data window reaches: a new row after
// 增加, or the row the window shows, never a row named by a key typed into
// a box. Each case starts from the same rows and lists what is stored after.
#include "support.h"

#include "masterdata/ck.h"
#include "masterdata/department.h"
#include "masterdata/gfdm.h"
#include "masterdata/gfdm_cx.h"
#include "masterdata/name.h"
#include "masterdata/units.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdm_cx.h"
#include "masterdata/wzdml.h"
#include "masterdata/xfdm.h"
#include "masterdata/xfdm_cx.h"

#include <functional>
#include <memory>
#include <tuple>

namespace {

using masterdata_testing::MasterDataTest;

// Replays button sequences against known starting rows and compares the whole table afterwards, so
// a row written by mistake shows up as surely as the expected change. The first three tests hand
// their cases to run(); the last two loop over the windows themselves. Keys are put into the boxes
// with setText, which also works on a locked box, to show that the row written is the one the
// window holds and not the one the box names.
class SavesTest : public MasterDataTest {
protected:
    // act opens its own window and lets it go before returning, so no window carries over to the
    // next case. stored is the full result of the test's query in its order, not just the changed
    // row.
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList stored;
    };
    // rows must empty the table before filling it, because the cases of one test share it. An
    // ASSERT inside act leaves only that lambda, so the comparison here still runs and the next
    // case follows.
    void run(const std::vector<Case>& cases, const std::function<void()>& rows, const QString& storedSql)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rows();
            messages.clear();
            c.act();
            EXPECT_EQ(column(storedSql), c.stored);
        }
    }
};

TEST_F(SavesTest, ArticleWindowsWriteTheNewOrTheShownArticleOnly)
{
    // The category that typeNew enters. No case changes it, so it is stored once, outside rows.
    insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("C00001"), QStringLiteral("五金")});
    auto rows = [this] {
        conn().exec(QStringLiteral("delete from wzdm"));
        for (const auto& [code, name, comment] : {std::tuple{"A1", "甲", "注"}, std::tuple{"A2", "乙", ""}})
            insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("comment")},
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(comment)});
    };
    const QStringList before{QStringLiteral("A1|甲|注"), QStringLiteral("A2|乙|")};
    auto typeNew = [](TWzdmform& w, const char* code) {
        w.addBitBtnClick();
        w.wzdmlBox->setText(QStringLiteral("五金"));
        w.wzdmEdit->setText(QString::fromUtf8(code));
        w.wzmcEdit->setText(QStringLiteral("丁"));
    };
    auto noMatch = [](TWzdm_cxform& w) {
        w.findEdit->setText(QStringLiteral("zz"));
        w.findBitBtnClick();
    };
    const std::vector<Case> cases = {
        {"a new article saved, then another stored code typed",
         [&] {
             // After the save the window has left adding and holds B1. Writing A2 into the locked
             // box must neither change A2 nor rename B1: both keep their text in the list below.
             TWzdmform w;
             w.show();
             typeNew(w, "B1");
             ASSERT_TRUE(w.saveBitBtnClick());
             EXPECT_EQ(w.wzdmEdit->text(), QStringLiteral("B1"));
             EXPECT_TRUE(w.wzdmEdit->isReadOnly());
             EXPECT_TRUE(w.deleteBitBtn->isEnabled()) << "B1 is used nowhere";
             w.wzdmEdit->setText(QStringLiteral("A2"));
             EXPECT_FALSE(w.saveBitBtnClick());
         },
         before + QStringList{QStringLiteral("B1|丁|")}},
        {"a refused new article, then another stored code typed",
         [&] {
             // The refused save leaves the window adding. A2 typed then is a repeat, not a choice
             // of row, so A2 must not get the name 丁.
             TWzdmform w;
             w.show();
             typeNew(w, "B1");
             w.wzmcEdit->clear();
             EXPECT_FALSE(w.saveBitBtnClick());
             w.wzdmEdit->setText(QStringLiteral("A2"));
             w.wzmcEdit->setText(QStringLiteral("丁"));
             EXPECT_FALSE(w.saveBitBtnClick());
         },
         before},
        {"navigation, then another stored code typed",
         [&] {
             // next moves to A2. With A1 in the box, a save by typed code would put 改 on A1; the
             // refusal reports the repeated code instead and neither row changes.
             TWzdmform w;
             w.show();
             w.nextBitBtnClick();
             EXPECT_TRUE(w.wzdmEdit->isReadOnly());
             w.wzdmEdit->setText(QStringLiteral("A1"));
             w.commentEdit->setText(QStringLiteral("改"));
             EXPECT_FALSE(w.saveBitBtnClick());
             EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("商品代码重复,请重新输入")});
         },
         before},
        {"after 删除 the article shown is corrected",
         [&] {
             TWzdmform w;
             w.show();
             // The window opens on A1, and with A1 gone it shows A2, so 改 lands on A2 without
             // another move.
             w.deleteBitBtnClick();
             w.commentEdit->setText(QStringLiteral("改"));
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         {QStringLiteral("A2|乙|改")}},
        {"an article stored without a code takes a free one, not another's",
         [&] {
             // Put in before the window opens and, being stored after the others, reached by last.
             // Its code box is open for typing because the stored code is empty. A1 is taken and
             // refused; B9 goes into the same row, as the kept name 无码 and the total of three rows
             // show.
             insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("comment")},
                    {QStringLiteral(""), QStringLiteral("无码"), QStringLiteral("")});
             TWzdmform w;
             w.show();
             w.lastBitBtnClick();
             ASSERT_FALSE(w.wzdmEdit->isReadOnly());
             w.wzdmEdit->setText(QStringLiteral("A1"));
             EXPECT_FALSE(w.saveBitBtnClick());
             w.wzdmEdit->setText(QStringLiteral("B9"));
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         before + QStringList{QStringLiteral("B9|无码|")}},
        {"增加, a stored code typed, 删除",
         [&] {
             TWzdmform w;
             w.show();
             w.addBitBtnClick();
             // The new record has no stored row yet, so deleting it must not fall back on A1, the
             // code typed here.
             w.wzdmEdit->setText(QStringLiteral("A1"));
             w.deleteBitBtnClick();
         },
         before},
        {"the search's blank form at opening",
         [&] {
             TWzdm_cxform w;
             w.show();
             EXPECT_FALSE(w.saveBitBtn->isEnabled());
             w.wzdmEdit->setText(QStringLiteral("A1"));
             EXPECT_FALSE(w.saveBitBtnClick());
         },
         before},
        {"the search's blank form after no match",
         [&] {
             TWzdm_cxform w;
             w.show();
             noMatch(w);
             EXPECT_FALSE(w.saveBitBtn->isEnabled());
             EXPECT_FALSE(w.deleteBitBtn->isEnabled());
             w.wzdmEdit->setText(QStringLiteral("A1"));
             EXPECT_FALSE(w.saveBitBtnClick());
             w.deleteBitBtnClick();
         },
         before},
        {"the search's match corrected",
         [&] {
             TWzdm_cxform w;
             w.show();
             // 乙 is the name of A2. The match is then held like a row reached by navigation: its
             // code is locked and a save corrects it.
             w.findEdit->setText(QStringLiteral("乙"));
             w.findBitBtnClick();
             EXPECT_TRUE(w.wzdmEdit->isReadOnly());
             w.commentEdit->setText(QStringLiteral("改"));
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         {QStringLiteral("A1|甲|注"), QStringLiteral("A2|乙|改")}},
    };
    run(cases, rows, QStringLiteral("select code || '|' || name || '|' || comment from wzdm order by code"));
}

TEST_F(SavesTest, EmployeeWindowWritesTheNewOrTheShownEmployeeOnly)
{
    auto rows = [this] {
        conn().exec(QStringLiteral("delete from name"));
        for (const auto& [code, name] : {std::pair{"E01", "张三"}, std::pair{"E02", "李四"}})
            insert(QStringLiteral("name"),
                   {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("sex"), QStringLiteral("department")},
                   {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("男"), QStringLiteral("销售部")});
    };
    const QStringList before{QStringLiteral("E01|张三"), QStringLiteral("E02|李四")};
    const QStringList added = before + QStringList{QStringLiteral("E03|王五")};
    auto typeNew = [](TNameForm& w) {
        // Leaves E02 on screen before 增加. If a cancelled or refused save made the window forget
        // that it is adding, the next save would overwrite E02 instead of adding E03.
        w.nextBitBtnClick();
        w.addBitBtnClick();
        w.codeEdit->setText(QStringLiteral("E03"));
        w.nameEdit->setText(QStringLiteral("王五"));
        w.sexBox->setText(QStringLiteral("男"));
        w.departmentBox->setText(QStringLiteral("销售部"));
    };
    const std::vector<Case> cases = {
        {"a cancelled question, then OK",
         [&] {
             TNameForm w;
             w.show();
             typeNew(w);
             // Holds for the next question only: the second save gets the usual yes and goes
             // through.
             messages.answer(false);
             EXPECT_FALSE(w.saveBitBtnClick());
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         added},
        {"a refused check, then mended",
         [&] {
             TNameForm w;
             w.show();
             typeNew(w);
             w.departmentBox->setText(QString());
             EXPECT_FALSE(w.saveBitBtnClick());
             w.departmentBox->setText(QStringLiteral("销售部"));
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         added},
        {"the shown employee, after 刷新, given a new number and name",
         [&] {
             TNameForm w;
             w.show();
             w.nextBitBtnClick();
             w.refreshBitBtn->click();
             // An employee's number may be changed, unlike a stored article's code. next had moved
             // to E02 and the refresh stays on it, so E02 becomes E05 and no third row appears.
             w.codeEdit->setText(QStringLiteral("E05"));
             w.nameEdit->setText(QStringLiteral("赵六"));
             EXPECT_TRUE(w.saveBitBtnClick());
         },
         {QStringLiteral("E01|张三"), QStringLiteral("E05|赵六")}},
        {"增加, a stored number typed, 删除",
         [&] {
             TNameForm w;
             w.show();
             w.addBitBtnClick();
             w.codeEdit->setText(QStringLiteral("E02"));
             w.deleteBitBtnClick();
         },
         before},
        {"删除 takes the employee shown, not the number typed into its box",
         [&] {
             TNameForm w;
             w.show();
             // The window opens on E01, so E01 is the row that goes, though the box reads E02.
             w.codeEdit->setText(QStringLiteral("E02"));
             w.deleteBitBtnClick();
         },
         {QStringLiteral("E02|李四")}},
    };
    run(cases, rows, QStringLiteral("select code || '|' || name from name order by code"));
}

TEST_F(SavesTest, PartnerWindowsWriteTheNewOrTheShownPartnerOnly)
{
    for (const QString& table : {QStringLiteral("gfdm"), QStringLiteral("xfdm")}) {
        SCOPED_TRACE(table.toStdString());
        auto partner = [this, table](const char* code, const char* name) {
            insert(table, {QStringLiteral("code"), QStringLiteral("unitname"), QStringLiteral("remark")},
                   {QString::fromUtf8(code), QString::fromUtf8(name), QStringLiteral("")});
        };
        auto rows = [this, table, partner] {
            conn().exec(QStringLiteral("delete from %1").arg(table));
            partner("C00001", "甲");
            partner("C00002", "乙");
        };
        const QStringList before{QStringLiteral("C00001|甲|"), QStringLiteral("C00002|乙|")};
        // One window of each of the two kinds, chosen by the table.
        auto actOnMaster = [table](const std::function<void(masterdata::PartnerMaster&)>& act) {
            // The window lives inside its branch and is handed over as its base class, so act may
            // use it only during the call.
            if (table == QLatin1String("gfdm")) {
                TgfdmForm w;
                w.show();
                act(w);
            } else {
                TxfdmForm w;
                w.show();
                act(w);
            }
        };
        auto actOnSearch = [table](const std::function<void(masterdata::PartnerSearch&)>& act) {
            if (table == QLatin1String("gfdm")) {
                Tgfdm_cxForm w;
                w.show();
                act(w);
            } else {
                Txfdm_cxForm w;
                w.show();
                act(w);
            }
        };
        auto find = [](masterdata::PartnerSearch& w, const QString& text) {
            w.findEdit->setText(text);
            w.findBitBtnClick();
        };
        const std::vector<Case> cases = {
            {"the blank form of an empty table, its code stored meanwhile",
             [&] {
                 // Undoes what rows stored before the window opens, so that it proposes C00001.
                 // The same code is stored a moment later, behind its back: the save has to look
                 // in the table again and cannot rely on what it saw at opening.
                 conn().exec(QStringLiteral("delete from %1").arg(table));
                 actOnMaster([&](masterdata::PartnerMaster& w) {
                     EXPECT_EQ(w.codeEdit->text(), QStringLiteral("C00001"));
                     partner("C00001", "甲");
                     w.unitnameEdit->setText(QStringLiteral("丙"));
                     EXPECT_FALSE(w.saveBitBtnClick());
                     EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("代码重复，请输入正确的代码")});
                 });
             },
             {QStringLiteral("C00001|甲|")}},
            {"a refused new partner, then another stored code typed",
             [&] {
                 actOnMaster([&](masterdata::PartnerMaster& w) {
                     // The first save is refused with no name typed. The window goes on adding, so
                     // C00001 is a repeat and 甲 keeps its name.
                     w.addBitBtnClick();
                     EXPECT_FALSE(w.saveBitBtnClick());
                     w.codeEdit->setText(QStringLiteral("C00001"));
                     w.unitnameEdit->setText(QStringLiteral("丙"));
                     EXPECT_FALSE(w.saveBitBtnClick());
                 });
             },
             before},
            {"a partner stored without a code takes a free one, not another's",
             [&] {
                 partner("", "无码");
                 actOnMaster([&](masterdata::PartnerMaster& w) {
                     w.lastBitBtnClick();
                     // Leaves the inner lambda only. Were the box locked, the steps after it would
                     // prove nothing. C00001 belongs to 甲 and is refused; C00009 is free and
                     // completes the row in place.
                     ASSERT_FALSE(w.codeEdit->isReadOnly());
                     w.codeEdit->setText(QStringLiteral("C00001"));
                     EXPECT_FALSE(w.saveBitBtnClick());
                     w.codeEdit->setText(QStringLiteral("C00009"));
                     EXPECT_TRUE(w.saveBitBtnClick());
                 });
             },
             before + QStringList{QStringLiteral("C00009|无码|")}},
            {"the search's blank form after no match",
             [&] {
                 actOnSearch([&](masterdata::PartnerSearch& w) {
                     find(w, QStringLiteral("没有"));
                     w.codeEdit->setText(QStringLiteral("C00001"));
                     w.unitnameEdit->setText(QStringLiteral("丙"));
                     EXPECT_FALSE(w.saveBitBtnClick());
                 });
             },
             before},
            {"the search's match stored without a code, given another's",
             [&] {
                 partner("", "无码");
                 actOnSearch([&](masterdata::PartnerSearch& w) {
                     // Found by name, as it has no code. The refused save leaves the code empty,
                     // and an empty code sorts before C00001, hence the row's place at the head of
                     // the expected list.
                     find(w, QStringLiteral("无码"));
                     w.codeEdit->setText(QStringLiteral("C00002"));
                     EXPECT_FALSE(w.saveBitBtnClick());
                 });
             },
             QStringList{QStringLiteral("|无码|")} + before},
            {"the search's match corrected",
             [&] {
                 actOnSearch([&](masterdata::PartnerSearch& w) {
                     find(w, QStringLiteral("乙"));
                     w.remarkEdit->setText(QStringLiteral("改"));
                     EXPECT_TRUE(w.saveBitBtnClick());
                 });
             },
             {QStringLiteral("C00001|甲|"), QStringLiteral("C00002|乙|改")}},
        };
        run(cases, rows, QStringLiteral("select code || '|' || unitname || '|' || remark from %1 order by code").arg(table));
    }
}

// 增加 in a window whose stored rows are only shown, a stored key typed into
// the key box, 删除.
template <class W>
void addTypeDelete(QLineEdit* W::*keyBox, const QString& key)
{
    // keyBox is a pointer to member, so one body serves several window classes. W is deduced from
    // it, and that gives the class that declares the box: the box must be declared in the window
    // class itself, not in a base.
    W w;
    w.show();
    w.addBitBtnClick();
    (w.*keyBox)->setText(key);
    w.deleteBitBtnClick();
}

TEST_F(SavesTest, DeleteWhileAddingRemovesNoStoredRow)
{
    struct Window {
        const char* table;
        const char* column;
        // A plain function pointer is enough, since the lambdas in the table capture nothing; each
        // one hides the window class of its row.
        void (*addThenDelete)(const QString&);
    };
    const Window windows[] = {
        {"ck", "storename", [](const QString& k) { addTypeDelete(&TckForm::ckEdit, k); }},
        {"department", "department", [](const QString& k) { addTypeDelete(&TdepartmentForm::departmentEdit, k); }},
        {"wzdml", "code", [](const QString& k) { addTypeDelete(&TwzdmlForm::codeEdit, k); }},
    };
    for (const Window& win : windows) {
        SCOPED_TRACE(win.table);
        const QString table = QString::fromLatin1(win.table);
        const QString col = QString::fromLatin1(win.column);
        insert(table, {col}, {QStringLiteral("K1")});
        insert(table, {col}, {QStringLiteral("K2")});
        // The window opens with a stored row on screen, and K1 is typed after 增加. Neither the row
        // shown before nor the typed key may be deleted, so both rows stay.
        win.addThenDelete(QStringLiteral("K1"));
        EXPECT_EQ(column(QStringLiteral("select %1 from %2 order by %1").arg(col, table)),
                  (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));
    }
}



// Gives act below something to call for a window: fresh<TckForm> names a single function without
// arguments, so it can be passed as a value, and each call makes a new window.
template <class W>
std::unique_ptr<W> fresh()
{
    return std::make_unique<W>();
}

// The row a window shows is deleted meanwhile (another window, another
// workstation) and a new one is stored: 存盘 and 删除 change nothing, the
// newcomer included, and say so (the partner searches' 存盘 stays silent).
TEST_F(SavesTest, ARowDeletedMeanwhileIsNeitherWrittenNorDeletedAgain)
{
    // Names the table and the columns the test fills and reads. With "" for name a row is just its
    // key, and the expected texts are K1 and K3 where the other shapes have K1|名K1 and K3|名K3.
    struct Shape {
        const char* table;
        const char* key;
        const char* name;  // "" where the table has only the key
    };
    const Shape article{"wzdm", "code", "name"}, supplier{"gfdm", "code", "unitname"},
        customer{"xfdm", "code", "unitname"}, employee{"name", "code", "name"}, store{"ck", "storename", ""},
        department{"department", "department", ""}, category{"wzdml", "code", "name"}, unit{"units", "units", ""};
    using Gone = std::function<void()>;
    using Act = std::function<void(const Gone&)>;
    // Opens the window, shows the second (last) row, has it deleted and a
    // newcomer stored, then presses the button.
    auto act = [](auto opened, auto show, auto press) -> Act {
        // Copies opened, show and press, because they are parameters of act and end when it
        // returns, while the case runs later. gone comes after show: the window must already hold
        // K2 when the row disappears.
        return [=](const Gone& gone) {
            auto w = opened();
            w->show();
            show(*w);
            gone();
            press(*w);
        };
    };
    auto lastRow = [](auto& w) { w.lastBitBtnClick(); };
    auto found = [](auto& w) {
        // K2 occurs in that row's code and in its name 名K2, and nowhere in the row of K1.
        w.findEdit->setText(QStringLiteral("K2"));
        w.findBitBtnClick();
    };
    auto remove = [](auto& w) { w.deleteBitBtnClick(); };
    auto saveComment = [](auto& w) {
        // The changed text is what would show if the save went to K3 or stored K2 again.
        w.commentEdit->setText(QStringLiteral("改"));
        EXPECT_FALSE(w.saveBitBtnClick());
    };
    auto saveRemark = [](auto& w) {
        w.remarkEdit->setText(QStringLiteral("改"));
        EXPECT_FALSE(w.saveBitBtnClick());
    };
    struct Case {
        const char* what;
        Shape shape;
        Act act;
        bool silent = false;
    };
    const std::vector<Case> cases = {
        {"商品资料 存盘", article, act(fresh<TWzdmform>, lastRow, saveComment)},
        {"商品资料 删除", article, act(fresh<TWzdmform>, lastRow, remove)},
        {"商品查询 存盘", article, act(fresh<TWzdm_cxform>, found, saveComment)},
        {"商品查询 删除", article, act(fresh<TWzdm_cxform>, found, remove)},
        {"供货单位 存盘", supplier, act(fresh<TgfdmForm>, lastRow, saveRemark)},
        {"客户 删除", customer, act(fresh<TxfdmForm>, lastRow, remove)},
        {"客户查询 存盘", customer, act(fresh<Txfdm_cxForm>, found, saveRemark), true},
        {"供货单位查询 存盘", supplier, act(fresh<Tgfdm_cxForm>, found, saveRemark), true},
        {"员工 存盘", employee, act(fresh<TNameForm>, lastRow,
                                  [](TNameForm& w) {
                                      // A number can be changed in this window, so a free K5 is
                                      // typed too: the save must neither give it to K3 nor store
                                      // K5 as a new row.
                                      w.codeEdit->setText(QStringLiteral("K5"));
                                      w.nameEdit->setText(QStringLiteral("改"));
                                      EXPECT_FALSE(w.saveBitBtnClick());
                                  })},
        {"员工 删除", employee, act(fresh<TNameForm>, lastRow, remove)},
        {"仓库 删除", store, act(fresh<TckForm>, lastRow, remove)},
        {"部门 删除", department, act(fresh<TdepartmentForm>, lastRow, remove)},
        {"商品类别 删除", category, act(fresh<TwzdmlForm>, lastRow, remove)},
        {"计量单位 确定", unit, act(fresh<TunitsForm>, [](TunitsForm& w) { w.table()->last(); },
                                    [](TunitsForm& w) {
                                        w.table()->setField(QStringLiteral("units"), QStringLiteral("改"));
                                        w.okBitBtnClick();
                                    })},
        {"计量单位 删除", unit, act(fresh<TunitsForm>, [](TunitsForm& w) { w.table()->last(); }, remove)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.shape.table);
        QStringList columns{QString::fromLatin1(c.shape.key)};
        if (*c.shape.name)
            columns << QString::fromLatin1(c.shape.name);
        auto row = [&](const char* key) {
            QVariantList values{QString::fromLatin1(key)};
            if (*c.shape.name)
                values << QStringLiteral("名") + QString::fromLatin1(key);
            QStringList cols = columns;
            // An employee without a department is refused by the save's checks, and that message
            // would come in place of the one about the deleted row.
            if (table == QLatin1String("name")) {
                cols << QStringLiteral("sex") << QStringLiteral("department");
                values << QStringLiteral("男") << QStringLiteral("销售部");
            }
            insert(table, cols, values);
        };
        conn().exec(QStringLiteral("delete from ") + table);
        row("K1");
        row("K2");
        messages.clear();
        // K3 is stored after K2 has gone and so takes its place as the last row: a window that
        // wrote or deleted by position would hit it.
        c.act([&] {
            conn().exec(QStringLiteral("delete from %1 where %2 = ?").arg(table, columns[0]), {QStringLiteral("K2")});
            row("K3");
        });
        const QStringList kept = *c.shape.name ? QStringList{QStringLiteral("K1|名K1"), QStringLiteral("K3|名K3")}
                                               : QStringList{QStringLiteral("K1"), QStringLiteral("K3")};
        // For articles this reads select code || '|' || name from wzdm order by code; a shape with
        // the key alone has nothing to join and selects just that column.
        EXPECT_EQ(column(QStringLiteral("select %1 from %2 order by %3")
                             .arg(columns.join(QStringLiteral(" || '|' || ")), table, columns[0])),
                  kept);
        // Only the last message is compared in the other cases, because 删除 asks its question
        // first. A silent case must show no message whatever; there the false result of the save
        // and the unchanged rows are the only signs.
        if (c.silent)
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(messages.last(), QStringLiteral("该记录已被删除"));
    }
}
}  // namespace
