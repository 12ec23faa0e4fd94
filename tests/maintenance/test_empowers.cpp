// Who may log in, and the rights of each operator that every opener tests.
#include "support/fixture.h"

#include "maintenance/empowers.h"
#include "maintenance/empowers1.h"
#include "maintenance/register.h"
#include "masterdata/name.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "shell/dm1.h"
#include "shell/menu_k7.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QToolButton>
#include <QPushButton>
#include <QSet>

namespace {

using testing_support::CatalogTest;

// Drives the two rights windows, the openers and the main menu against the fixture's database and
// checks who gets in. Employees are rows of table name and granted rights are rows of table
// empowers; the tests write them directly or through a form, then read them back by SQL, by the
// ticks or by openers::hasRight. SetUp registers the windows and signs on the super user, so a
// test about an ordinary operator has to switch the session name itself. Messages and opened
// windows pile up in the fixture, which is why steps clear the first and count the second before
// acting.
class RightsWindows : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        session::setOperatorName(session::kSuperUser);
    }
    // mayLogIn is a QVariant so that a test can store NULL as well as an empty text; the
    // authorisation test needs both.
    void employee(const QString& code, const QString& name, const QVariant& mayLogIn)
    {
        insert(QStringLiteral("name"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("empowers")},
               {code, name, mayLogIn});
    }
    // menu2 of the stored rows of an employee and right, in write order.
    QStringList rights(const QString& code, const QString& right)
    {
        // A row written without menu1 comes out as "/in", one saved by the window as "in/in_lsz".
        // That difference tells rows the window left alone from rows it wrote.
        QStringList out;
        db::Query q(QStringLiteral("select menu1, menu2 from empowers where code=? and empowers=?"), {code, right},
                    &conn());
        q.open();
        for (; !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char('/') + q.field(1).asString();
        return out;
    }
    // Collects the keys of the ticked boxes, not their captions, in the order of boxes().
    QStringList ticked(const Tempower1Form& w)
    {
        QStringList out;
        for (const Tempower1Form::Box& b : w.boxes())
            if (b.box->isChecked())
                out << b.key;
        return out;
    }
    // The list row of the employee and right becomes current.
    void choose(Tempower1Form& w, const QString& code, const QString& right)
    {
        // Moving the current row makes the form load the ticks of that row, so a test must choose
        // first and tick afterwards. ASSERT_TRUE leaves just this helper when the row is missing;
        // the calling test goes on with the failure recorded.
        db::Table& list = *w.empowers_tempADOTable;
        ASSERT_TRUE(list.locate({QStringLiteral("Code"), QStringLiteral("Empowers")}, {code, right}));
    }
};

TEST_F(RightsWindows, OnlyTheSuperUserOpensThemEachWithItsRefusal)
{
    employee("01", "张三", "是");
    // 张三 holds a stored right for empower1 and is refused all the same: for these two windows a
    // row in empowers is not enough.
    insert(QStringLiteral("empowers"), {"code", "name", "menu2", "empowers"}, {"01", "张三", "empower1", "录入"});
    struct Case {
        const char* op;
        const char* key;
        const char* refusal;  // nullptr: the window opens
    };
    const Case cases[] = {
        {"张三", "empowers", "你无权修改授权权限"},
        {"张三", "empower1", "对不起,你无权使用"},
        {"超级用户", "empowers", nullptr},
        {"超级用户", "empower1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.key);
        session::setOperatorName(QString::fromUtf8(c.op));
        messages.clear();
        // opened() keeps the windows of earlier cases, so the check is on growth, not on a total.
        const int before = modals.opened().size();
        EXPECT_EQ(openers::open(QString::fromLatin1(c.key)), c.refusal == nullptr);
        EXPECT_EQ(modals.opened().size(), before + (c.refusal ? 0 : 1));
        // Comparing the whole list also catches a second message after the right one, or any
        // message when the window opens.
        EXPECT_EQ(messages.texts(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
    }
}

TEST_F(RightsWindows, AuthorisationSavesThePicksAndTurnsEmptyIntoNo)
{
    employee("01", "张三", "是");
    employee("02", "李四", "否");
    employee("03", "王五", QVariant());
    employee("04", "赵六", "");
    // The handler is queued before the window is opened, because it has to act while open() is
    // still running the modal window.
    modals.then<TEmpowersForm>([&](TEmpowersForm& w) {
        ui::DatasetModel* m = w.DBGrid1->datasetModel();
        // Columns are looked up by field name, so the test does not depend on their position in
        // the grid.
        const int col = m->columnOf(QStringLiteral("Empowers"));
        EXPECT_EQ(m->headerData(col, Qt::Horizontal).toString(), QStringLiteral("是否有权"));
        EXPECT_FALSE(m->flags(m->index(0, m->columnOf(QStringLiteral("Name")))) & Qt::ItemIsEditable);
        // The new value is set but no other row is visited afterwards, so the click on the button
        // below has to store a pending edit as well.
        EXPECT_TRUE(m->setData(m->index(1, col), QStringLiteral("是")));  // 李四, still being edited
        w.okBitBtn->click();
        EXPECT_FALSE(w.isVisible()) << "存盘 closes the window";
    });
    EXPECT_TRUE(openers::open(QStringLiteral("empowers")));
    // 01 keeps 是, 02 went from 否 to 是 by the pick, and 03 (NULL) and 04 (empty text) both come out
    // as 否 although nobody touched them.
    EXPECT_EQ(column("select empowers from name order by code"), (QStringList{"是", "是", "否", "否"}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RightsWindows, TheListHoldsTwoRowsPerEmployeeWhoMayLogIn)
{
    // Entered out of code order, so the list has to sort: 02 precedes 01 in the table.
    employee("02", "李四", "是");
    employee("01", "张三", "否");
    employee("03", "王五", "是");
    insert(QStringLiteral("empowers"), {"code", "name", "menu1", "menu2", "empowers"},
           {"02", "李四", "in", "in", "查询"});
    Tempower1Form w;
    w.show();
    QStringList rows;
    db::Table& list = *w.empowers_tempADOTable;
    for (int r = 0; r < list.recordCount(); ++r)
        rows << list.valueAt(r, "Code").asString() + list.valueAt(r, "Name").asString() +
                    list.valueAt(r, "Empowers").asString();
    // 张三 has 否 and is left out; the two others give two rows each, 录入 before 查询, whether or not
    // they hold a right yet.
    EXPECT_EQ(rows, (QStringList{"02李四录入", "02李四查询", "03王五录入", "03王五查询"}));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_TRUE(ticked(w).isEmpty()) << "李四 has no 录入 rights";
    // The same 87 is expected of a full save in the next test, so adding or removing a box means
    // changing both.
    EXPECT_EQ(w.boxes().size(), 87u);

    // Every move to another row shows that row's rights, and drops unsaved ticks.
    w.unitsCheckBox->setChecked(true);
    // From 02 录入 to 02 查询: the unsaved units tick must go and the stored right "in" must appear.
    list.next();
    EXPECT_EQ(ticked(w), QStringList{"in"});
    list.next();
    EXPECT_TRUE(ticked(w).isEmpty());

    // Entering the list from another control re-reads; focus coming back
    // from a message box keeps the ticks.
    w.unitsCheckBox->setChecked(true);
    // The focus events are built by hand and sent directly, so the result can be read on the next
    // line and does not depend on which window the desktop has activated.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w.DBGrid1, &back);
    EXPECT_EQ(ticked(w), QStringList{"units"});
    // Same event type, other reason: the reason alone decides between keeping the ticks and
    // reading the row again.
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.DBGrid1, &tab);
    EXPECT_TRUE(ticked(w).isEmpty());
}

TEST_F(RightsWindows, SavingReplacesTheRightsOfOneEmployeeAndOneRight)
{
    employee("01", "张三", "是");
    employee("02", "李四", "是");
    // A key no box grants, another right and another employee.
    for (const auto& [code, key, right] : {std::tuple{"01", "database_check", "录入"}, std::tuple{"01", "in", "查询"},
                                           std::tuple{"02", "in", "录入"}})
        insert(QStringLiteral("empowers"), {"code", "name", "menu2", "empowers"},
               {code, code == QLatin1String("01") ? "张三" : "李四", key, right});
    Tempower1Form w;
    w.show();
    // All three inserted rows lack menu1. This choice names the one pair, 01 with 录入, that the
    // saves below may touch.
    choose(w, "01", "录入");

    w.colorCheckBox->setChecked(true);
    w.unitsCheckBox->setChecked(true);
    w.gfdm_priceCheckBox->setChecked(true);
    w.in_lszCheckBox->setChecked(true);
    w.margin_xf1checkBox->setChecked(true);
    EXPECT_TRUE(w.okBitBtnClick());
    // The rows follow the order of the boxes, not of ticking: color was ticked first, yet units is
    // stored first. database_check is gone although no box stands for it, since a save clears the
    // whole pair of employee and right before it writes.
    EXPECT_EQ(rights("01", "录入"), (QStringList{"base/units", "base/color", "in/gfdm_price", "in/in_lsz", "tj/margin_xf1"}));
    // Still without menu1, so this row was neither deleted nor written again.
    EXPECT_EQ(rights("01", "查询"), QStringList{"/in"});
    EXPECT_EQ(rights("02", "录入"), QStringList{"/in"});

    w.allBitBtnClick();
    EXPECT_TRUE(w.okBitBtnClick());
    const QStringList all = rights("01", "录入");
    EXPECT_EQ(all.size(), 87);
    // A set drops duplicates, so equal sizes mean that no two boxes wrote the same row.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 87) << "each key once";
    // First and last row pin both ends of the box order, and with it the order in which rights are
    // stored.
    EXPECT_EQ(all.first(), QStringLiteral("base/mycompany"));
    EXPECT_EQ(all.last(), QStringLiteral("Maintenance/kc_name_all"));
    EXPECT_TRUE(w.okBitBtnClick()) << "saving again doubles nothing";
    EXPECT_EQ(rights("01", "录入").size(), 87);

    w.noallBitBtnClick();
    // With no box ticked the save still clears the old rows and simply adds none; this is how all
    // rights are taken away.
    EXPECT_TRUE(w.okBitBtnClick());
    EXPECT_TRUE(rights("01", "录入").isEmpty());
    EXPECT_EQ(rights("01", "查询"), QStringList{"/in"});
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RightsWindows, ASaveThatFailsChangesNothingAndWithoutEmployeesIsRefused)
{
    // No employee exists yet, so the list is empty and there is no one to save for. All boxes are
    // ticked to show that the refusal comes before anything is written.
    Tempower1Form empty;
    empty.show();
    empty.allBitBtnClick();
    EXPECT_FALSE(empty.okBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{"请选择操作员"});
    EXPECT_EQ(conn().scalar("select count(*) from empowers").toInt(), 0);

    employee("01", "张三", "是");
    insert(QStringLiteral("empowers"), {"code", "name", "menu1", "menu2", "empowers"},
           {"01", "张三", "in", "in", "录入"});
    Tempower1Form w;
    // The form is opened and ticked while the table is whole, so that the later failure falls in
    // the save and not in loading.
    w.show();
    w.allBitBtnClick();
    // A failing insert after the delete: the old rights stay as they were.
    conn().exec("drop table empowers");
    // The new table lacks menu1. Deleting the old rows works on it, but the window's insert also
    // stores menu1 and fails, which is the half-done state the test is after.
    createTable("empowers", {{"code", db::ColumnType::Text}, {"name", db::ColumnType::Text},
                             {"menu2", db::ColumnType::Text}, {"empowers", db::ColumnType::Text}});
    // The connection remembers the columns of a table, so this has to follow a change made behind
    // its back.
    conn().forgetColumns();
    insert(QStringLiteral("empowers"), {"code", "name", "menu2", "empowers"}, {"01", "张三", "in", "录入"});
    messages.clear();
    EXPECT_FALSE(w.okBitBtnClick());
    EXPECT_EQ(messages.texts(), QStringList{"恢复原来数据库"});
    // The delete had already run, so finding the old row again shows that it was undone together
    // with the failed insert.
    EXPECT_EQ(column("select menu2 from empowers"), QStringList{"in"});
}

TEST_F(RightsWindows, ARightGrantedHereGovernsEveryWindowOfTheRegistry)
{
    employee("01", "张三", "是");
    // The right is granted through the window, not by SQL, so the test covers the way from a tick
    // to the opener.
    modals.then<Tempower1Form>([&](Tempower1Form& w) {
        choose(w, "01", "录入");
        w.inCheckBox->setChecked(true);
        EXPECT_TRUE(w.okBitBtnClick());
    });
    ASSERT_TRUE(openers::open(QStringLiteral("empower1")));

    session::setOperatorName(QStringLiteral("张三"));
    EXPECT_TRUE(openers::hasRight(QStringLiteral("in"), openers::kEntry)) << "may save";
    // The two rights are separate rows: 录入 for a window does not bring 查询 with it.
    EXPECT_FALSE(openers::hasRight(QStringLiteral("in"), openers::kQuery));
    // Walking the registry instead of a fixed list means that a window added later is tested
    // without a change here.
    for (const openers::WindowInfo& info : openers::windows()) {
        const QString key = QString::fromLatin1(info.key);
        SCOPED_TRACE(info.key);
        // 张三 holds the single right "in", so he may open that window and those meant for everyone,
        // and is refused the rest.
        const bool expected = key == QLatin1String("in") || info.access == openers::Access::Everyone;
        EXPECT_EQ(openers::mayOpen(key), expected);
        // For a key with no opener registered the right has been checked above, but there is
        // nothing to open.
        if (!openers::registered(key))
            continue;
        messages.clear();
        const int before = modals.opened().size();
        EXPECT_EQ(openers::open(key), expected);
        EXPECT_EQ(modals.opened().size(), before + (expected ? 1 : 0));
        if (!expected) {
            // A window may bring its own refusal text; where it has none, the common one is
            // expected.
            const QString refusal = info.refusal ? QString::fromUtf8(info.refusal) : openers::kRefused;
            EXPECT_EQ(messages.texts(), QStringList{refusal});
        }
    }
}

TEST_F(RightsWindows, TheMainWindowOpensEachMaintenanceWindowOrRefusesIt)
{
    struct Entry {
        const char* item;    // menu item
        const char* button;  // 系统维护 panel button, or nullptr
        const char* window;
        const char* clerkRefusal;  // nullptr: 张三 opens it too
    };
    const Entry entries[] = {
        {"授权", "empower1SpeedButton", "TEmpowersForm", "你无权修改授权权限"},
        {"权限设置", "empower2SpeedButton", "Tempower1Form", "对不起,你无权使用"},
        {"设置所有密码", "set_all_passwSpeedButton", "Tchg_passw_allForm", "对不起,你无权使用"},
        {"密码修改", "chg_passwSpeedButton", "Tchg_passwForm", nullptr},
        {"清空数据库", "clear_all_dbSpeedButton", "Tclear_db_allForm", "对不起,你无权使用"},
        {"功能限制", nullptr, "Tfunction_limitedForm", "对不起,你无权使用"},
        {"数据校验及升级", "database_checkSpeedButton", "Tdatabase_checkForm", "对不起,你无权使用"},
    };
    Tmenu_k7Form menu;
    menu.applyRights();
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.item);
        QAction* item = menu.menuItem(QString::fromUtf8(e.item));
        ASSERT_NE(item, nullptr);
        // Items stay enabled; whether the operator may enter is decided when the window is opened.
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(modals.opened().last(), QString::fromLatin1(e.window));
    }
    // Nothing was cleared in the loop, so this covers all seven windows at once.
    EXPECT_TRUE(messages.texts().isEmpty());

    // No employee and no right is stored in this test, so 张三 stands for an operator who was
    // granted nothing.
    session::setOperatorName(QStringLiteral("张三"));
    // The same menu is used on after the change of operator, so its rights have to be applied
    // again.
    menu.applyRights();
    menu.showPanels(Tmenu_k7Form::Panels::Maintains);
    for (const Entry& e : entries) {
        // 功能限制 has a menu item but no panel button, so this half skips it.
        if (!e.button)
            continue;
        SCOPED_TRACE(e.button);
        messages.clear();
        const int before = modals.opened().size();
        // click() does nothing on a disabled button, so the expected refusal also proves that the
        // button stays enabled for him.
        menu.panelButton(QString::fromLatin1(e.button))->click();
        EXPECT_EQ(modals.opened().size(), before + (e.clerkRefusal ? 0 : 1));
        EXPECT_EQ(messages.texts(), e.clerkRefusal ? QStringList{QString::fromUtf8(e.clerkRefusal)} : QStringList{});
    }
}

// Rights belong to the employee: the rights window and every rights test
// key them by his name, deleting him takes them, and a new employee given
// his name starts with none.
TEST_F(RightsWindows, RightsGoWithTheEmployee)
{
    employee("01", "张三", "是");
    const auto grant = [this](const QString& code, const QString& key) {
        Tempower1Form w;
        w.show();
        choose(w, code, openers::kEntry);
        // Sets every box, not just the wanted one, so rights loaded with the row are cleared. A
        // key that no box has, such as the empty one used further down, leaves nothing ticked.
        for (const Tempower1Form::Box& b : w.boxes())
            b.box->setChecked(b.key == key);
        EXPECT_TRUE(w.okBitBtnClick());
    };
    // Opens a new form each time, so the ticks come from the database and not from what an earlier
    // form still held.
    const auto shown = [this](const QString& code) {
        Tempower1Form w;
        w.show();
        choose(w, code, openers::kEntry);
        return ticked(w);
    };
    const auto mayEnter = [](const QString& who, const QString& key) {
        session::setOperatorName(who);
        const bool may = openers::hasRight(key, openers::kEntry);
        // Puts the super user back, so that the steps after a check run under the same operator as
        // before it.
        session::setOperatorName(session::kSuperUser);
        return may;
    };
    grant("01", "in");
    EXPECT_TRUE(mayEnter("张三", "in"));
    {
        TNameForm names;
        names.show();
        // 张三 is the one employee stored, so he is the current row that the button deletes.
        names.deleteBitBtnClick();
    }
    // The question is recorded like a message. The fixture answers it with yes, as the empty
    // tables below show.
    EXPECT_EQ(messages.texts(), QStringList{"确定要删除吗?"});
    messages.clear();
    EXPECT_EQ(conn().scalar("select count(*) from name").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from empowers").toInt(), 0);

    // Another code but the same name: if the old rights had stayed, he would inherit them, because
    // they are found by name.
    employee("02", "张三", "是");
    EXPECT_FALSE(mayEnter("张三", "in"));
    EXPECT_TRUE(shown("02").isEmpty());

    // A right left behind by an earlier release under the name: the window
    // shows it, and a save with nothing ticked removes it.
    insert(QStringLiteral("empowers"), {"code", "name", "menu1", "menu2", "empowers"}, {"01", "张三", "in", "in", "录入"});
    // The stored row carries code 01 while the chosen employee is 02; it is shown because the name
    // matches.
    EXPECT_EQ(shown("02"), QStringList{"in"});
    grant("02", QString());
    EXPECT_FALSE(mayEnter("张三", "in"));
    // The save for 02 also removed the row stored under code 01, so it deletes by name as well.
    EXPECT_EQ(conn().scalar("select count(*) from empowers").toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

}  // namespace
