// The stored other income and expense entries of a range of days.
#include "support/fixture.h"
#include "support/reports.h"

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "shell/openers.h"
#include "shell/session.h"
#include "statistics/registration.h"
#include "statistics/zj2_query.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace statistics;
using testing_support::CatalogTest;

// Checks the query windows for other income and expense, Tzj2_in_cxForm and Tzj2_out_cxForm, and
// the keys under which the main window opens them. entry() plants rows, the tests set the two
// dates and call tj(), or type a keyword and press findBitBtn, and rowsOf() reads the list back.
// The total box must follow the list at each step, while the box of the other kind stays blank.
// The last test goes through the window registry, which is shared by the process and so has to be
// emptied of the keys again.
class Zj2QueryTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        insert("userunit", {"userunit"}, {QStringLiteral("宏达商行")});
    }
    void entry(const char* table, const QDate& date, const char* code, const char* brief, const char* department,
               double money)
    {
        // The amount column follows from the table name: zj2_in_all takes in_money, and a name
        // with another start takes out_money.
        const QString column = QString::fromLatin1(table).startsWith("zj2_in") ? "in_money" : "out_money";
        insert(table, {"date1", "department", "brief", "code1", column},
               {date, QString::fromUtf8(department), QString::fromUtf8(brief), code, money});
    }
    // Date and amount are read as the list displays them, the number as its plain value, so 1.5 on
    // 1 March gives "2005-03-01|0503010001|1.5".
    static QStringList rowsOf(const documents::QueryWindow& w, const QString& money)
    {
        QStringList out;
        for (int r = 0; r < w.list->recordCount(); ++r)
            out << documents::displayText(*w.list, r, "date1") + "|" + w.list->valueAt(r, "code1").asString() + "|" +
                       documents::displayText(*w.list, r, money);
        return out;
    }
};

TEST_F(Zj2QueryTest, TodayOnOpeningThenTheRangeAndTheKeyword)
{
    const QDate today = QDate::currentDate();
    entry("zj2_in_all", today, "T1", "房租", "财务部", 10);
    entry("zj2_in_all", QDate(2005, 3, 1), "0503010001", "利息abc", "财务部", 1.5);
    entry("zj2_in_all", QDate(2005, 3, 2), "0503020001", "ABC利息", "财务部", 2);
    entry("zj2_in_all", QDate(2005, 3, 3), "0503030001", "杂项", "abc部", 4);  // department is not searched
    entry("zj2_in_all", QDate(2005, 4, 1), "0504010001", "abc", "财务部", 8);   // outside the range
    entry("zj2_out_all", QDate(2005, 3, 1), "X1", "运费", "财务部", 99);
    Tzj2_in_cxForm w;
    w.show();
    // A window just opened covers today alone, so the March and April rows are absent before a
    // range is set.
    EXPECT_EQ(rowsOf(w, "in_money"), QStringList{today.toString("yyyy-MM-dd") + "|T1|10"});
    EXPECT_EQ(w.all_inEdit->text(), "10");
    EXPECT_EQ(w.all_outEdit->text(), "");

    w.DateTimePicker1->setDate(QDate(2005, 3, 1));
    w.DateTimePicker2->setDate(QDate(2005, 3, 31));
    w.tj();
    EXPECT_EQ(rowsOf(w, "in_money"),
              (QStringList{"2005-03-01|0503010001|1.5", "2005-03-02|0503020001|2", "2005-03-03|0503030001|4"}));
    // 1.5 + 2 + 4 = 7.5. Today's 10 and the 8 of 1 April are outside the range, and the 99 is an
    // expense.
    EXPECT_EQ(w.all_inEdit->text(), "7.5");
    w.findEdit->setText("abc");
    w.findBitBtn->click();
    // The keyword is found in the text of the entry whatever its case. The entry of 3 March has
    // "abc" in its department alone and is left out, so the total is 1.5 + 2 = 3.5.
    EXPECT_EQ(rowsOf(w, "in_money"), (QStringList{"2005-03-01|0503010001|1.5", "2005-03-02|0503020001|2"}));
    EXPECT_EQ(w.all_inEdit->text(), "3.5");
    // The first digits of a number are enough. This entry was not in the previous result, so a new
    // search starts from the range again and does not narrow the last list.
    w.findEdit->setText("0503030");
    w.findBitBtn->click();
    EXPECT_EQ(rowsOf(w, "in_money"), QStringList{"2005-03-03|0503030001|4"});
    if (testing_support::canReadPdf()) {
        testing_support::ScriptedModals& m = modals;
        // The step is queued before the click, because the click returns only after the preview
        // has closed. The PDF is made while that dialog is open.
        m.then([this, &w](QDialog&) {
            const QString text = testing_support::pdfText(*w.printing(), path("cx.pdf"));
            for (const char* expected : {"宏达商行其他收入单", "打印日期：", "收入金额", "收入合计：￥4元", "杂项"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        });
        w.printBitBtn->click();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Zj2QueryTest, ABackwardRangeListsNothingSilently)
{
    entry("zj2_out_all", QDate(2005, 3, 1), "X1", "运费", "财务部", 9);
    Tzj2_out_cxForm w;
    w.show();
    // The start lies one day after the end. That gives an empty list, a blank total and no
    // message, and printing is then refused.
    w.DateTimePicker1->setDate(QDate(2005, 3, 2));
    w.DateTimePicker2->setDate(QDate(2005, 3, 1));
    w.tj();
    EXPECT_EQ(w.list->recordCount(), 0);
    EXPECT_EQ(w.all_outEdit->text(), "");
    EXPECT_EQ(w.all_inEdit->text(), "");
    EXPECT_TRUE(messages.texts().isEmpty());
    w.printBitBtn->click();
    EXPECT_EQ(messages.texts(), QStringList{"没有数据，不能打印"});
    // Start and end are now the same day, and its entry is listed: both ends belong to the range.
    w.DateTimePicker1->setDate(QDate(2005, 3, 1));
    w.tj();
    EXPECT_EQ(rowsOf(w, "out_money"), QStringList{"2005-03-01|X1|9"});
    EXPECT_EQ(w.all_outEdit->text(), "9");
    EXPECT_EQ(w.all_inEdit->text(), "");
}

TEST_F(Zj2QueryTest, TheMainWindowOpensTheEntryAndQueryWindowsUnderTheirKeys)
{
    // The windows have to be registered before open() is asked for their keys.
    statistics::registerWindows();
    session::setOperatorName(session::kSuperUser);
    const std::vector<std::pair<QString, QString>> keys = {{"zj2_in", "其他收入情况"},
                                                           {"zj2_out", "其他支出情况"},
                                                           {"zj2_in_cx", "其它收入情况查询"},
                                                           {"zj2_out_cx", "其它支出情况查询"},
                                                           {"margin_xf1", "客户销售明细汇总表"}};
    for (const auto& [key, caption] : keys) {
        QString shown;
        // The title is taken while the dialog is open. If none opens, shown stays empty and the
        // caption check fails.
        modals.then([&shown](QDialog& d) { shown = d.windowTitle(); });
        EXPECT_TRUE(openers::open(key)) << key.toStdString();
        EXPECT_TRUE(shown.startsWith(caption)) << key.toStdString() << shown.toStdString();
    }
    // Registered windows would stay in place for later tests in the same process.
    for (const auto& k : keys)
        openers::unregisterWindow(k.first);
    session::setOperatorName(QString());
}

}  // namespace
