/*
 * Checks a data grid bound to a database table, from the cell the user edits down to the stored
 * row. A value set through the grid's model passes the number check, goes into the table's current
 * row, runs the field's change handlers and is written when the row is posted or left. The table's
 * own moves, inserts, removals and resets travel the other way and must show in the grid. The
 * tests therefore compare three places: the grid's cells, the table's state and the result of a
 * separate SQL query. The keyboard tests add a window with neighbouring controls, so that focus
 * and cursor can be followed while handlers reread the rows.
 */
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"
#include "support/fixture.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using testing_support::CatalogTest;

namespace {

// Gives each test three lines, A1 to A3, with quantity 1 and price 2.5, and a grid already bound
// to the open table. wz_money is left out of the insert, so an amount found there later was put
// there by the test.
class UiGrid : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        createTable(
            QStringLiteral("lines"), {{QStringLiteral("wz_code"), db::ColumnType::Text},
                                      {QStringLiteral("wz_name"), db::ColumnType::Text},
                                      {QStringLiteral("wz_num"), db::ColumnType::Float},
                                      {QStringLiteral("wz_price"), db::ColumnType::Float},
                                      {QStringLiteral("wz_money"), db::ColumnType::Float},
                                      {QStringLiteral("a2"), db::ColumnType::Int}});
        for (int i = 1; i <= 3; ++i)
            conn().exec(QStringLiteral("insert into lines(wz_code,wz_name,wz_num,wz_price,a2) values(?,?,?,?,?)"),
                        {QStringLiteral("A%1").arg(i), QStringLiteral("商品%1").arg(i), 1, 2.5, i});
        table.setTableName(QStringLiteral("lines"));
        // The numbers are display widths and the two flags after them are visible and read-only:
        // wz_money shows but cannot be edited, a2 is loaded but hidden.
        table.setFieldDefs({{QStringLiteral("wz_code"), QStringLiteral("商品代码"), 8},
                            {QStringLiteral("wz_name"), QStringLiteral("商品名称"), 16},
                            {QStringLiteral("wz_num"), QStringLiteral("数量")},
                            {QStringLiteral("wz_price"), QStringLiteral("价格")},
                            {QStringLiteral("wz_money"), QStringLiteral("金额"), 0, true, true},
                            {QStringLiteral("a2"), QString(), 0, false}});
        table.open();
        grid.setDataset(&table);
    }
    // Looks the column up by field name, so the tests do not depend on column positions. Indexes
    // are made afresh on each call, which matters after a reset, when older ones are no longer
    // valid.
    QModelIndex cell(int row, const QString& field) const
    {
        return grid.model()->index(row, grid.datasetModel()->columnOf(field));
    }
    QString shown(int row, const QString& field) const { return cell(row, field).data().toString(); }
    QStringList captions() const
    {
        QStringList out;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (!grid.isColumnHidden(c))
                out << grid.model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // Declared before the grid, so it is destroyed after it and the grid never outlives its bound
    // table here.
    db::Table table;
    ui::DataGrid grid;
};

TEST_F(UiGrid, ColumnsFollowTheFieldDefsAndTheRowIdentityNeverShows)
{
    EXPECT_EQ(captions(), (QStringList{"商品代码", "商品名称", "数量", "价格", "金额"}));
    EXPECT_TRUE(grid.isColumnHidden(grid.datasetModel()->columnOf(QStringLiteral("a2"))));
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(shown(1, QStringLiteral("wz_name")), QStringLiteral("商品2"));
    EXPECT_EQ(shown(1, QStringLiteral("wz_price")), QStringLiteral("2.5"));
    EXPECT_TRUE(cell(0, QStringLiteral("wz_num")).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(cell(0, QStringLiteral("wz_money")).flags() & Qt::ItemIsEditable) << "read-only column";
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0)) << "display widths";

    grid.setReadOnly(true);
    EXPECT_FALSE(cell(0, QStringLiteral("wz_num")).flags() & Qt::ItemIsEditable);
    // Calls the model directly, past the view's edit triggers: read-only has to be enforced in
    // setData as well as in the flags.
    EXPECT_FALSE(grid.model()->setData(cell(0, QStringLiteral("wz_num")), QStringLiteral("9")));

    // Without field defs, and over a query, every field shows but the identity.
    db::Table plain(nullptr, QStringLiteral("lines"));
    plain.open();
    db::Query query(QStringLiteral("select * from lines"), {});
    query.open();
    for (db::Dataset* ds : std::initializer_list<db::Dataset*>{&plain, &query}) {
        ui::DataGrid g;
        g.setDataset(ds);
        QStringList names;
        // Without captions the headers are the field names; lower-casing keeps the comparison
        // independent of the case the database reports.
        for (int c = 0; c < g.model()->columnCount(); ++c)
            names << g.model()->headerData(c, Qt::Horizontal).toString().toLower();
        EXPECT_EQ(names, (QStringList{"wz_code", "wz_name", "wz_num", "wz_price", "wz_money", "a2"}));
        EXPECT_EQ(g.model()->rowCount(), 3);
    }
    ui::DataGrid g;
    g.setDataset(&query);
    EXPECT_FALSE(g.model()->index(0, 0).flags() & Qt::ItemIsEditable) << "a query is read-only";
}

TEST_F(UiGrid, EditingACellRunsTheChangeHandlerAndReachesTheTable)
{
    int handled = 0;
    // Sets wz_money, which has no handler of its own, so the handler does not start itself again.
    // With quantity 3 and price 2.5 it stores 7.5.
    auto money = [&](db::Table& t) {
        ++handled;
        t.setField(QStringLiteral("wz_money"),
                   t.field(QStringLiteral("wz_num")).asDouble() * t.field(QStringLiteral("wz_price")).asDouble());
    };
    table.onFieldChange(QStringLiteral("wz_num"), money);
    table.onFieldChange(QStringLiteral("wz_price"), money);

    EXPECT_TRUE(grid.model()->setData(cell(1, QStringLiteral("wz_num")), QStringLiteral("3")));
    EXPECT_EQ(table.currentIndex(), 1) << "editing a row makes it current";
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(shown(1, QStringLiteral("wz_money")), QStringLiteral("7.5"));
    // The cell already holds 3, so setData returns false and the handler is not run a second time.
    EXPECT_FALSE(grid.model()->setData(cell(1, QStringLiteral("wz_num")), QStringLiteral("3")));
    EXPECT_EQ(handled, 1) << "an unchanged cell sets nothing";

    // Leaving the row writes it.
    grid.setCurrentIndex(cell(0, QStringLiteral("wz_code")));
    EXPECT_EQ(table.currentIndex(), 0);
    EXPECT_FALSE(table.editing());
    // Read back by SQL, since the grid would show 7.5 even if the row had not been posted.
    EXPECT_EQ(conn().scalar(QStringLiteral("select wz_money from lines where wz_code=?"), {"A2"}).toDouble(), 7.5);

    // Typed into the cell's editor: committed to its own row before the
    // grid moves on.
    grid.show();
    grid.setCurrentIndex(cell(0, QStringLiteral("wz_num")));
    grid.edit(cell(0, QStringLiteral("wz_num")));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell(0, QStringLiteral("wz_num"))));
    ASSERT_NE(editor, nullptr);
    // The text sits in the editor alone until the current cell changes. The commit must come
    // before the table moves, or the 4 would land in row 1; in row 0 it gives 4 × 2.5 = 10.
    editor->setText(QStringLiteral("4"));
    grid.setCurrentIndex(cell(1, QStringLiteral("wz_code")));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("select wz_money from lines where wz_code=?"), {"A1"}).toDouble(), 10.0);

    // A value the column cannot take is refused as it is typed: the number
    // message shows and nothing is set.
    EXPECT_FALSE(grid.model()->setData(cell(2, QStringLiteral("wz_price")), QStringLiteral("abc")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入数字")});
    // The refusal comes before the row enters editing, so there is nothing to cancel afterwards.
    EXPECT_FALSE(table.editing());
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(shown(2, QStringLiteral("wz_price")), QStringLiteral("2.5"));
}

TEST_F(UiGrid, ANumberCellTakesOnlyNumbersWhoseAmountsStayInBounds)
{
    // Takes the message to show and the pairs of fields whose product is bounded, here quantity
    // times price.
    grid.setNumberCheck(QStringLiteral("数量错"), {{{QStringLiteral("wz_num"), QStringLiteral("wz_price")}}});
    struct Case {
        const char* field;
        const char* typed;
        bool taken;
    };
    // The lines hold quantity 1 and price 2.5.
    const Case cases[] = {
        {"wz_num", "abc", false},   {"wz_num", "1e309", false},  {"wz_num", "inf", false},
        {"wz_num", "nan", false},   {"wz_num", "1e15", false},   {"wz_num", "-1e15", false},
        {"wz_num", "4e14", false},  // 4e14 × 2.5 reaches the bound
        {"wz_price", "1e15", false}, {"wz_num", "3.9e14", true}, {"wz_num", "-12.5", true},
        {"wz_num", "", true},       {"wz_code", "1e309", true},  // a text column takes any text
    };
    for (const Case& c : cases) {
        messages.clear();
        const QString field = QString::fromLatin1(c.field);
        const QString before = shown(1, field);
        EXPECT_EQ(grid.model()->setData(cell(1, field), QString::fromLatin1(c.typed)), c.taken) << c.typed;
        EXPECT_EQ(messages.texts(), c.taken ? QStringList() : QStringList{QStringLiteral("数量错")}) << c.typed;
        if (!c.taken) {
            EXPECT_EQ(shown(1, field), before) << c.typed;
        }
        EXPECT_EQ(grid.model()->rowCount(), 3) << c.typed;
        // Drops an accepted value, so the next case again starts from quantity 1 and price 2.5.
        // The closing query shows that none of the cases reached the database.
        table.cancel();
    }
    EXPECT_EQ(column(QStringLiteral("select wz_num from lines")), (QStringList{"1", "1", "1"}));
}

TEST_F(UiGrid, CurrentRowKeptInStepBothWaysAndBulkChangesResetOnce)
{
    grid.setCurrentIndex(cell(0, QStringLiteral("wz_code")));
    // The move comes from the table; the grid follows to row 2 but keeps its column. The next
    // setCurrentIndex tests the opposite direction.
    table.moveTo(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.currentField(), QStringLiteral("wz_code"));
    EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("▶"));
    grid.setCurrentIndex(cell(1, QStringLiteral("wz_name")));
    EXPECT_EQ(table.currentIndex(), 1);

    // One row at a time while controls are on.
    table.append();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(grid.model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    table.cancel();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    table.moveTo(1);
    // Removes A2, so A3 moves up to row 1 and the table is left with A1 and A3.
    table.remove();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(shown(1, QStringLiteral("wz_code")), QStringLiteral("A3"));
    EXPECT_EQ(grid.currentIndex().row(), table.currentIndex());

    int resets = 0, inserts = 0;
    QObject counting;  // ends the counting with the test body
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &counting, [&] { ++resets; });
    QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted, &counting, [&] { ++inserts; });
    // While controls are off the grid is told nothing. A1, A3 grows to A1, A3, B1, B2, then loses
    // A1, which leaves B2 in row 2. Turning controls on again brings one reset and no row inserts.
    table.disableControls();
    for (const char* code : {"B1", "B2"}) {
        table.append();
        table.setField(QStringLiteral("wz_code"), QString::fromLatin1(code));
        table.post();
    }
    table.first();
    table.remove();
    EXPECT_EQ(resets, 0);
    table.enableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(shown(2, QStringLiteral("wz_code")), QStringLiteral("B2"));
    EXPECT_EQ(grid.currentIndex().row(), table.currentIndex());

    // Re-binding the table to another name follows it.
    table.close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    table.open();
    EXPECT_EQ(grid.model()->rowCount(), 3);

    // A dataset freed under the grid leaves it empty, not dangling.
    auto* gone = new db::Table(nullptr, QStringLiteral("lines"));
    gone->open();
    ui::DataGrid other;
    other.setDataset(gone);
    EXPECT_EQ(other.model()->rowCount(), 3);
    // The grid does not own its dataset, so the test deletes it while the grid is still bound;
    // dataset() must then return null.
    delete gone;
    EXPECT_EQ(other.dataset(), nullptr);
    EXPECT_EQ(other.model()->rowCount(), 0);
}

// The grid in a window between a box and a button, its change handlers
// posting the row and reading the rows again, as the document windows' do.
class GridKeys : public UiGrid {
protected:
    void SetUp() override
    {
        UiGrid::SetUp();
        // Posts and rereads while the grid is still committing the cell, so the rows are replaced
        // under it. The grid has to find its row and column again instead of relying on the old
        // index.
        auto rereads = [this](db::Table& t) {
            ++handled;
            t.post();
            t.refresh();
        };
        // wz_price gets no handler, so a price typed in stays unposted until its row is left. The
        // inherited grid remains bound to the same table.
        table.onFieldChange(QStringLiteral("wz_code"), rereads);
        table.onFieldChange(QStringLiteral("wz_num"), rereads);
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        keys = new ui::DataGrid(&window);
        after = new QPushButton(QStringLiteral("存盘"), &window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, keys, after})
            layout->addWidget(w);
        keys->setDataset(&table);
        // A widget becomes the application's focus widget only in an active window, so activation
        // comes before setFocus.
        testing_support::activate(window);
        keys->setFocus();
        keys->setCurrentIndex(keyCell(0, QStringLiteral("wz_code")));
    }
    QModelIndex keyCell(int row, const QString& field) const
    {
        return keys->model()->index(row, keys->datasetModel()->columnOf(field));
    }
    // The focus is on the grid or on its cell editor.
    bool inGrid() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == keys || keys->isAncestorOf(f));
    }
    // Reads the database, not the grid. The field name is put into the SQL text because a
    // placeholder cannot stand for a column, and value() gives an empty string when the row does
    // not exist.
    QString stored(const char* field, int row)
    {
        return column(QStringLiteral("select %1 from lines order by _rid").arg(QLatin1String(field))).value(row);
    }

    // The window owns the three widgets below through their parent, and it is destroyed before the
    // table in the base class.
    ui::Window window;
    QLineEdit* before = nullptr;
    ui::DataGrid* keys = nullptr;
    QPushButton* after = nullptr;
    int handled = 0;
};

// Enter commits the cell; the change handler reads the rows again and the
// cursor stays in the grid, in the cell's column, so the arrows and the
// next value typed reach the grid. Tab commits and moves on one cell.
TEST_F(GridKeys, EnterCommitsTheCellAndTheCursorStaysInTheGrid)
{
    using testing_support::press;
    using testing_support::type;
    // Typing on the focused grid opens the cell's editor and replaces the old text: the stored
    // value is B9, not A1B9.
    type(QStringLiteral("B9"));
    press(Qt::Key_Return);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(stored("wz_code", 0), QStringLiteral("B9"));
    ASSERT_EQ(QApplication::focusWidget(), keys) << "not moved on to the next control";
    EXPECT_EQ(keys->currentIndex(), keyCell(0, QStringLiteral("wz_code")));

    // Two steps, from wz_code over wz_name to wz_num; they would go elsewhere if the commit had
    // lost the grid's focus.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_EQ(keys->currentField(), QStringLiteral("wz_num"));
    type(QStringLiteral("7"));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(stored("wz_num", 0), QStringLiteral("7"));
    ASSERT_EQ(QApplication::focusWidget(), keys);
    EXPECT_EQ(keys->currentIndex(), keyCell(0, QStringLiteral("wz_num")));

    press(Qt::Key_Down);
    type(QStringLiteral("5"));
    press(Qt::Key_Tab);
    // The handler has already posted the row when Tab moves on, so the 5 is stored while the
    // cursor stays in row 1.
    EXPECT_EQ(stored("wz_num", 1), QStringLiteral("5"));
    EXPECT_TRUE(inGrid());
    EXPECT_EQ(keys->currentIndex(), keyCell(1, QStringLiteral("wz_price")));
    type(QStringLiteral("4"));
    press(Qt::Key_Return);
    EXPECT_EQ(keyCell(1, QStringLiteral("wz_price")).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), keys);
    // Return put the 4 in the cell, but with no handler on wz_price it is leaving row 1 that posts
    // it. So handled stays at 3, for B9, 7 and 5.
    press(Qt::Key_Up);
    EXPECT_EQ(stored("wz_price", 1), QStringLiteral("4")) << "the row left is written";
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(messages.texts(), QStringList());
}

// Tab and Shift+Tab walk the cells round and never leave the grid;
// Ctrl+Tab and Ctrl+Shift+Tab commit the cell and move to the next and
// previous control.
TEST_F(GridKeys, TabCyclesTheCellsAndCtrlTabLeavesTheGrid)
{
    using testing_support::press;
    using testing_support::type;
    // The last visible cell: a2 is hidden, and the read-only wz_money still takes the cursor.
    const QModelIndex last = keyCell(2, QStringLiteral("wz_money"));
    keys->setCurrentIndex(last);
    press(Qt::Key_Tab);
    EXPECT_EQ(keys->currentIndex(), keyCell(0, QStringLiteral("wz_code"))) << "wraps to the first cell";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(keys->currentIndex(), last) << "and back";
    // Every third press goes back, the first included: 24 back and 46 forward, a net 22 over 15
    // visible cells. The walk thus crosses the end of the grid, using Key_Backtab where the step
    // above used Key_Tab with Shift.
    for (int i = 0; i < 70; ++i)
        press(i % 3 ? Qt::Key_Tab : Qt::Key_Backtab, i % 3 ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_TRUE(inGrid());

    keys->setCurrentIndex(keyCell(1, QStringLiteral("wz_num")));
    type(QStringLiteral("6"));
    ASSERT_NE(QApplication::focusWidget(), keys) << "the cell's editor is open";
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(stored("wz_num", 1), QStringLiteral("6")) << "committed on the way out";
    // Coming back by Shift+Tab finds the same cell current, although the commit on the way out
    // reread the rows.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), keys);
    EXPECT_EQ(keys->currentIndex(), keyCell(1, QStringLiteral("wz_num")));
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), keys);
    // Repeats the way out to the box with Key_Backtab, since Shift+Tab may arrive under either key
    // code.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(messages.texts(), QStringList());
}

}  // namespace
