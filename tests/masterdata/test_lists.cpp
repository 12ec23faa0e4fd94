// The grid windows of the small lists: exchange files, deleting, rights,
// the default currency.
#include "support.h"

#include "masterdata/base.h"
#include "masterdata/color.h"
#include "masterdata/region.h"
#include "masterdata/rmb.h"
#include "masterdata/sfk.h"
#include "masterdata/units.h"

#include <functional>
#include <memory>

namespace {

using masterdata_testing::gbk;
using masterdata_testing::MasterDataTest;

// Tests the small list windows, partly through the shared ListWindow interface and partly through
// each form's own members. A test fills a table, calls the button handlers and compares the table,
// the exchange file, the messages and the dialogs that were opened. What the windows have in
// common runs over kLists; where they differ, as in asking before a delete or starting a row by
// themselves, they have tests of their own.
class ListsTest : public MasterDataTest {};

// Describes one list window so that a single loop can test them all. title is the heading line of
// the exchange file, and null marks a list whose exchange part is skipped.
struct ListCase {
    const char* table;
    const char* column;  // the column typed into
    std::function<std::unique_ptr<masterdata::ListWindow>()> open;
    const char* title;   // of the exchange file; none without 导出数据 / 导入数据
};

// Returns the window already shown, as a pointer to the common base, so the loop needs no
// knowledge of the concrete form.
template <class Form>
std::unique_ptr<masterdata::ListWindow> opened()
{
    auto w = std::make_unique<Form>();
    w->show();
    return w;
}

const ListCase kLists[] = {
    {"units", "units", opened<TunitsForm>, "计量单位"}, {"color", "color", opened<TcolorForm>, "颜色"},
    {"region", "region", opened<TregionForm>, "地区"},  {"sfk", "sfk_name", opened<TsfkForm>, nullptr},
    {"rmb", "name1", opened<TrmbForm>, nullptr},        {"base", "experience", opened<TbaseForm>, nullptr},
};

// A row the user never typed into is not data: whatever ends the edit drops
// it, while a row typed into is stored as before.
TEST_F(ListsTest, AnUntouchedNewRowIsNeverStored)
{
    using Step = std::function<void(masterdata::ListWindow&)>;
    // Each entry finishes an edit in a different way. The third presses add again while the first
    // new row is still untouched, so neither of the two rows may be stored.
    const std::pair<const char*, Step> ends[] = {
        {"退出", [](masterdata::ListWindow& w) { w.quitBitBtn->click(); }},
        {"确定", [](masterdata::ListWindow& w) { w.okBitBtnClick(); }},
        {"增加 twice", [](masterdata::ListWindow& w) {
             w.addBitBtnClick();
             w.quitBitBtn->click();
         }},
    };
    for (const ListCase& list : kLists) {
        const QString table = QString::fromLatin1(list.table);
        const QString col = QString::fromLatin1(list.column);
        // Sorting by _rid gives the order of entry, so a newly stored row comes last.
        const QString stored = QStringLiteral("select %1 from %2 order by _rid").arg(col, table);
        insert(table, {col}, {QStringLiteral("甲")});
        const QStringList before = column(stored);
        for (const auto& [name, end] : ends) {
            auto w = list.open();
            w->addBitBtnClick();
            end(*w);
            EXPECT_EQ(column(stored), before) << list.table << " " << name;
        }
        {
            auto w = list.open();
            w->addBitBtnClick();
            // One typed value turns the new row into data. Leaving the window is then enough to
            // store it, without pressing 确定.
            w->table()->setField(col, QStringLiteral("乙"));
            w->quitBitBtn->click();
            EXPECT_EQ(column(stored), before + QStringList{QStringLiteral("乙")}) << list.table << " typed";
        }
        if (!list.title)
            continue;
        // Removes the 乙 stored just above, so that the exported file has a known content of one
        // row.
        conn().exec(QStringLiteral("delete from %1").arg(table));
        insert(table, {col}, {QStringLiteral("甲")});
        auto w = list.open();
        // The export runs while an untouched new row is open, and the file must hold the heading
        // and 甲 but no empty line for that row.
        w->addBitBtnClick();
        chooseFile(QStringLiteral("out.csv"));
        w->out_dataBitBtnClick();
        const QString title = QString::fromUtf8(list.title);
        EXPECT_EQ(readFile(QStringLiteral("out.csv")), gbk(title + QStringLiteral("\r\n甲\r\n"))) << list.table;
        // The same for the import: an untouched row is open when the file is read, and only 丙 may
        // be added.
        w->addBitBtnClick();
        writeFile(QStringLiteral("in.csv"), gbk(title + QStringLiteral("\r\n丙\r\n")));
        chooseFile(QStringLiteral("in.csv"));
        w->in_dataBitBtnClick();
        // The window is destroyed before the table is read, so a row stored as late as on closing
        // would be noticed too.
        w.reset();
        EXPECT_EQ(column(stored), (QStringList{QStringLiteral("甲"), QStringLiteral("丙")})) << list.table;
    }
}

TEST_F(ListsTest, RegionOpenedEmptyStoresNothingUntilTyped)
{
    auto w = opened<TregionForm>();
    // No add is needed here, because the region window starts a new row by itself when its list is
    // empty. That row counts neither as something to export nor as something to store on leaving.
    w->out_dataBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty()) << "an empty list exports nothing";
    w->quitBitBtn->click();
    EXPECT_EQ(column(QStringLiteral("select count(*) from region")), QStringList{QStringLiteral("0")});
}

TEST_F(ListsTest, DefaultCurrencyListHoldsTheStoredCurrenciesOnly)
{
    insert(QStringLiteral("rmb"), {QStringLiteral("name1")}, {QStringLiteral("RMB")});
    TrmbForm w;
    w.show();
    w.addBitBtnClick();
    // The drop-down list is filled when the box is entered, so the signal is raised by hand. The
    // untouched new row is open at this point and must not appear as an empty choice.
    emit w.rmbBox->entered();
    EXPECT_EQ(w.rmbBox->items(), QStringList{QStringLiteral("RMB")});
    EXPECT_EQ(column(QStringLiteral("select name1 from rmb")), QStringList{QStringLiteral("RMB")});
}

TEST_F(ListsTest, UnitsImportEachValueOnceWholeAndExportsThemBack)
{
    insert(QStringLiteral("units"), {QStringLiteral("units")}, {QStringLiteral("KG")});
    // Five values follow the heading. The second 个 repeats the first and kg matches the stored KG,
    // so three new ones remain: 个, 箱,大 and the empty value. With only one column in the file, the
    // comma belongs to the value and does not separate anything.
    writeFile(QStringLiteral("in.csv"), gbk(QStringLiteral("计量单位\r\n个\r\n个\r\nkg\r\n箱,大\r\n\r\n")));
    TunitsForm w;
    w.show();
    chooseFile(QStringLiteral("in.csv"));
    w.in_dataBitBtnClick();
    // "kg" is the stored "KG" (the catalog compares without case); the
    // empty line is one empty value.
    EXPECT_EQ(column(QStringLiteral("select units from units")),
              (QStringList{QStringLiteral("KG"), QStringLiteral("个"), QStringLiteral("箱,大"), QString()}));
    EXPECT_EQ(w.DBGrid1->datasetModel()->rowCount(), 4) << "the grid shows the imported rows";
    EXPECT_TRUE(messages.texts().isEmpty());

    chooseFile(QStringLiteral("out.csv"));
    w.out_dataBitBtnClick();
    // The export mirrors this: 箱,大 is written without quotes, and the empty value becomes an empty
    // line.
    EXPECT_EQ(readFile(QStringLiteral("out.csv")), gbk(QStringLiteral("计量单位\r\nKG\r\n个\r\n箱,大\r\n\r\n")));
}

TEST_F(ListsTest, ImportWithoutTheTitleIsRefusedWhole)
{
    // The heading says 色号 where the colour list expects 颜色, so the file is refused before its
    // first value is stored.
    writeFile(QStringLiteral("in.csv"), gbk(QStringLiteral("色号\r\n红\r\n")));
    TcolorForm w;
    w.show();
    chooseFile(QStringLiteral("in.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你导入的文件的格式不正确")});
    EXPECT_TRUE(column(QStringLiteral("select color from color")).isEmpty());
}

TEST_F(ListsTest, ColourFileSaysColourAndImportsBackIntoAnEmptyList)
{
    insert(QStringLiteral("color"), {QStringLiteral("color")}, {QStringLiteral("红")});
    insert(QStringLiteral("color"), {QStringLiteral("color")}, {QStringLiteral("蓝")});
    {
        // The inner scope closes the exporting window before the table is emptied. The import then
        // runs in a window that opened on an empty list.
        TcolorForm w;
        w.show();
        chooseFile(QStringLiteral("c.csv"));
        w.out_dataBitBtnClick();
    }
    EXPECT_EQ(readFile(QStringLiteral("c.csv")), gbk(QStringLiteral("颜色\r\n红\r\n蓝\r\n")));
    conn().exec(QStringLiteral("delete from color"));
    TcolorForm w;
    w.show();
    chooseFile(QStringLiteral("c.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select color from color")), (QStringList{QStringLiteral("红"), QStringLiteral("蓝")}));
}

TEST_F(ListsTest, ExportingAnEmptyListOpensNoDialog)
{
    TunitsForm w;
    w.show();
    // No file has been chosen beforehand, as the handler should return before it gets to the
    // dialog.
    w.out_dataBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty());
}

TEST_F(ListsTest, OnlyUnitsAskBeforeDeleting)
{
    for (const char* table : {"units", "color", "region"})
        insert(QString::fromLatin1(table), {QString::fromLatin1(table)}, {QStringLiteral("甲")});
    {
        TunitsForm w;
        w.show();
        // The refusal covers one question only. The second delete below is answered with yes and
        // removes the row.
        messages.answer(false);
        w.deleteBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定要删除吗?")});
        EXPECT_EQ(column(QStringLiteral("select units from units")), QStringList{QStringLiteral("甲")});
        w.deleteBitBtnClick();  // OK
        EXPECT_TRUE(column(QStringLiteral("select units from units")).isEmpty());
    }
    messages.clear();
    TcolorForm colour;
    colour.show();
    // Colours and regions are deleted at once. The cleared message list stays empty, which shows
    // that no question was asked.
    colour.deleteBitBtnClick();
    TregionForm region;
    region.show();
    region.deleteBitBtnClick();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(column(QStringLiteral("select color from color")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral("select region from region")).isEmpty());
}

TEST_F(ListsTest, EmptyRegionListStartsANewRowAtOnceTheOthersWait)
{
    TregionForm region;
    region.show();
    // The table is still empty, so this one row exists only in the window. It can be typed into
    // without pressing add.
    EXPECT_EQ(region.DBGrid1->datasetModel()->rowCount(), 1);
    region.DBGrid1->table()->setField(QStringLiteral("region"), QStringLiteral("华东"));
    region.okBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select region from region")), QStringList{QStringLiteral("华东")});

    TunitsForm units;
    units.show();
    // The units window shows no row until add is pressed, so the same entry takes one step more.
    EXPECT_EQ(units.DBGrid1->datasetModel()->rowCount(), 0);
    units.addBitBtnClick();
    units.DBGrid1->table()->setField(QStringLiteral("units"), QStringLiteral("个"));
    units.okBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select units from units")), QStringList{QStringLiteral("个")});
}

TEST_F(ListsTest, QueryOnlyOperatorChangesNoListByAnyPath)
{
    insert(QStringLiteral("units"), {QStringLiteral("units")}, {QStringLiteral("个")});
    writeFile(QStringLiteral("in.csv"), gbk(QStringLiteral("计量单位\r\n箱\r\n")));
    // The login comes before the window is created, so the window opens with the rights of an
    // operator who may only query units.
    logInWith(QStringLiteral("张三"), {{QStringLiteral("units"), QStringLiteral("查询")}});
    TunitsForm w;
    w.show();
    for (QPushButton* b : {w.addBitBtn, w.okBitBtn, w.deleteBitBtn, w.in_dataBitBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {w.firstBitBtn, w.out_dataBitBtn, w.helpBitBtn, w.quitBitBtn})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // A grid edit is refused, as are the handlers called directly.
    ui::DatasetModel* model = w.DBGrid1->datasetModel();
    // The edit is tried at three levels. The cell is not offered as editable, the model rejects
    // the value by returning false, and the table beneath throws when it is written to directly.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("改")));
    EXPECT_THROW(w.table()->setField(QStringLiteral("units"), QStringLiteral("改")), db::Error);
    // Calling the handlers directly bypasses the disabled buttons, so each handler has to check
    // the right itself. The import must stop before its file dialog, which is why no file is
    // chosen for it.
    w.addBitBtnClick();
    w.deleteBitBtnClick();
    w.okBitBtnClick();
    w.in_dataBitBtnClick();
    EXPECT_TRUE(modals.opened().isEmpty()) << "no file dialog for the import";
    EXPECT_EQ(column(QStringLiteral("select units from units")), QStringList{QStringLiteral("个")});
}

TEST_F(ListsTest, DefaultCurrencyMarksEveryRowOfThatNameOnly)
{
    // The name occurs twice on purpose: both RMB rows must be marked 是, and the USD row between
    // them gets 否.
    for (const char* name : {"RMB", "USD", "RMB"})
        insert(QStringLiteral("rmb"), {QStringLiteral("name1")}, {QString::fromLatin1(name)});
    TrmbForm w;
    w.show();
    w.rmbBox->setText(QStringLiteral("RMB"));
    w.okBitBtnClick();
    const QStringList marked{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("是")};
    EXPECT_EQ(column(QStringLiteral("select yes1 from rmb")), marked);
    // Saving again with no default chosen keeps the marks; a new row waits.
    insert(QStringLiteral("rmb"), {QStringLiteral("name1")}, {QStringLiteral("EUR")});
    w.rmbBox->setText(QString());
    w.okBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select yes1 from rmb")), marked + QStringList{QString()});
}

TEST_F(ListsTest, RefusingTheDeleteQuestionKeepsTheSelectionRow)
{
    insert(QStringLiteral("base"), {QStringLiteral("experience")}, {QStringLiteral("本科")});
    TbaseForm w;
    w.show();
    // This list asks before deleting as well, like the units and unlike the colours and regions.
    // After a no, the row has to be still there.
    messages.answer(false);
    w.deleteBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定要删除吗?")});
    EXPECT_EQ(column(QStringLiteral("select experience from base")), QStringList{QStringLiteral("本科")});
}

}  // namespace
