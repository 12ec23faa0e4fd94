// Other income and expense entries of one day.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "shell/session.h"
#include "statistics/zj2_entry.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Drives the entry windows for other income, Tzj2_inForm, and other expense, Tzj2_outForm, and
// compares what they show with what the tables hold. stored() plants rows and open() builds a
// window and loads one day; the tests then type into the panel, press buttons and count the rows
// again. The number in codeEdit governs the rest: a stored one locks the panel and the save
// button, a free one opens them if the operator may enter data. Where the button is off,
// okBitBtnClick() is called directly, because click() does nothing on a disabled button.
class Zj2EntryTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // The base SetUp empties the operator name, so the super user has to be set after it. The
        // name outlives the test object, which is why TearDown empties it again.
        session::setOperatorName(session::kSuperUser);
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    }
    void TearDown() override
    {
        session::setOperatorName(QString());
        CatalogTest::TearDown();
    }
    void stored(const char* table, const char* date, const char* code, const char* brief)
    {
        // The amount is left out, so a planted entry has no money of its own. A test that needs a
        // figure types it into the panel.
        insert(table, {"date1", "department", "brief", "code1"},
               {QDate::fromString(date, Qt::ISODate), QStringLiteral("财务部"), QString::fromUtf8(brief), code});
    }
    template <class W>
    std::unique_ptr<W> open(const QDate& day)
    {
        auto w = std::make_unique<W>();
        w->show();
        w->DateTimePicker1->setDate(day);
        // The day is loaded explicitly, so a test need not rely on the date change alone to
        // refresh the entries.
        w->loadDay();
        return w;
    }
    int count(const char* table) { return column(QStringLiteral("select count(*) from %1").arg(table)).value(0).toInt(); }
};

TEST_F(Zj2EntryTest, NumbersStartPerDayAndSkipEveryStoredOne)
{
    // The date is in January but the number belongs to the series of 5 March. The day's list
    // therefore stays empty, while the number must still be passed over.
    stored("zj2_in_all", "2005-01-01", "0503050002", "房租");  // another date, same series
    auto w = open<Tzj2_inForm>(QDate(2005, 3, 5));
    EXPECT_EQ(w->entries->recordCount(), 0);
    EXPECT_EQ(w->codeEdit->text(), "0503050001");
    EXPECT_EQ(w->briefEdit->text(), "");
    struct Case {
        const char* shown;
        const char* next;
    };
    // The next number follows from the one shown. After 0001 comes 0003 because 0002 is stored;
    // 0009 carries to 0010; 9999 grows to the five digits 10000 instead of starting over, which
    // makes the whole number 11 characters long.
    for (const Case& c : {Case{"0503050001", "0503050003"}, Case{"0503050009", "0503050010"},
                          Case{"0503059999", "05030510000"}}) {
        w->codeEdit->setText(c.shown);
        w->addBitBtn->click();
        EXPECT_EQ(w->codeEdit->text(), c.next) << c.shown;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Zj2EntryTest, SavingChecksThePanelAndStoresEachNewEntryOnce)
{
    stored("zj2_in_all", "2005-03-05", "0503050001", "房租");
    auto w = open<Tzj2_inForm>(QDate(2005, 3, 5));
    ASSERT_EQ(w->entries->recordCount(), 1);
    EXPECT_EQ(w->briefEdit->text(), QStringLiteral("房租"));
    // The shown entry cannot be stored again; both faults are told.
    w->departmentBox->setText(QString());
    // A stored number has switched the button off. Enabling it and calling the handler takes the
    // test past that lock to the checks made while saving.
    w->okBitBtn->setEnabled(true);
    w->okBitBtnClick();
    // The checks do not stop at the first fault: the missing department is told first, then the
    // number in use.
    EXPECT_EQ(messages.texts(), (QStringList{"部门不能为空", "单号重复,请重新输入一个单号"}));
    EXPECT_EQ(count("zj2_in_all"), 1);

    w->addBitBtn->click();
    EXPECT_EQ(w->codeEdit->text(), "0503050002");
    EXPECT_TRUE(w->panelWritable());
    w->departmentBox->setText(QStringLiteral("财务部"));
    w->briefEdit->setText(QStringLiteral("利息"));
    w->in_moneyEdit->setText("12.5");
    w->name1Box->setText(QStringLiteral("李四"));
    messages.clear();
    // A real click this time, so it also shows that the button is enabled for a new number.
    w->okBitBtn->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(count("zj2_in_all"), 2);
    EXPECT_EQ(column("select in_money from zj2_in_all where code1='0503050002'").value(0).toDouble(), 12.5);
    w->okBitBtnClick();  // once stored, the number is taken
    EXPECT_EQ(messages.texts(), QStringList{"单号重复,请重新输入一个单号"});
    EXPECT_EQ(count("zj2_in_all"), 2);

    // An amount that is no number stores nothing.
    w->addBitBtn->click();
    w->departmentBox->setText(QStringLiteral("财务部"));
    w->briefEdit->setText(QStringLiteral("杂项"));
    w->in_moneyEdit->setText("12x");
    messages.clear();
    w->okBitBtn->click();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(count("zj2_in_all"), 2);

    // The day reloads from the stored entries.
    w->loadDay();
    // The two saved entries come back. The one with the amount "12x" was shown in the panel but
    // not stored, so it is gone after the reload.
    EXPECT_EQ(w->entries->recordCount(), 2);
    w->lastBitBtn->click();
    EXPECT_EQ(w->codeEdit->text(), "0503050002");
    messages.clear();
    w->nextBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"这是最后一条记录"});
    w->firstBitBtn->click();
    // Moving to a stored entry locks the panel again, after the new entry had opened it.
    EXPECT_FALSE(w->panelWritable());
    messages.clear();
    w->priorSpeedButton->click();
    EXPECT_EQ(messages.texts(), QStringList{"这是第一条记录"});
}

TEST_F(Zj2EntryTest, ANumberStoredTwiceIsRefusedRatherThanSavedAsNothing)
{
    // Two rows may share a number in this table. A check that looked for exactly one match would
    // find two and let the save go on.
    stored("zj2_out_all", "2005-03-05", "0503050001", "房租");
    stored("zj2_out_all", "2005-03-05", "0503050001", "水电");
    auto w = open<Tzj2_outForm>(QDate(2005, 3, 5));
    w->briefEdit->setText(QStringLiteral("杂项"));
    w->okBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"单号重复,请重新输入一个单号"});
    EXPECT_EQ(count("zj2_out_all"), 2);
}

TEST_F(Zj2EntryTest, AQueryOnlyOperatorNeitherAddsNorStores)
{
    // The right is held per operator and window: this row gives the clerk query access to zj2_out
    // and nothing more.
    insert("empowers", {"name", "menu2", "empowers"}, {QStringLiteral("张三"), "zj2_out", QStringLiteral("查询")});
    session::setOperatorName(QStringLiteral("张三"));
    stored("zj2_out_all", "2005-03-05", "0503050001", "运费");
    auto w = open<Tzj2_outForm>(QDate(2005, 3, 5));
    EXPECT_EQ(w->entries->recordCount(), 1);
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_FALSE(w->addBitBtn->isEnabled());
    EXPECT_FALSE(w->panelWritable());
    w->codeEdit->setText("0503050009");  // a free number still gives no editing
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_FALSE(w->panelWritable());
    // The handler itself has to refuse as well, since this call does not pass through the disabled
    // button.
    w->okBitBtnClick();
    EXPECT_EQ(count("zj2_out_all"), 1);
}

TEST_F(Zj2EntryTest, AStoredNumberLocksThePanelAndThePrintShowsThePanel)
{
    stored("zj2_out_all", "2005-03-05", "0503050001", "运费");
    auto w = open<Tzj2_outForm>(QDate(2005, 3, 6));
    // 6 March has no entries, so its series starts at 0001 although the day before has one.
    EXPECT_EQ(w->codeEdit->text(), "0503060001");
    EXPECT_TRUE(w->okBitBtn->isEnabled());
    w->printBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    // Typing the number is enough to lock the panel, even though the entry belongs to a day that
    // is not loaded. The next free number opens it again.
    w->codeEdit->setText("0503050001");
    EXPECT_FALSE(w->okBitBtn->isEnabled());
    EXPECT_FALSE(w->panelWritable());
    w->codeEdit->setText("0503050002");
    EXPECT_TRUE(w->okBitBtn->isEnabled());
    EXPECT_TRUE(w->panelWritable());

    w->DateTimePicker1->setDate(QDate(2005, 3, 5));
    w->loadDay();
    // The stored entry has no amount, so the ￥30元 expected in the print can come only from the
    // panel.
    w->out_moneyEdit->setText("30");
    if (testing_support::canReadPdf()) {
        const QString text = testing_support::pdfText(*w->printForm(), path("zj2.pdf"));
        for (const char* expected : {"宏达商行其它支出单", "支出金额", "2005-03-05", "0503050001", "￥30元", "备注"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    messages.clear();
    w->printBitBtnClick();  // the preview closes at once under the script
    EXPECT_EQ(modals.opened().size(), 1);
    EXPECT_EQ(w->DateTimePicker1->date(), QDate::currentDate());  // the window starts afresh
}

}  // namespace
