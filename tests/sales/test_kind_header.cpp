// What choosing a department does to a typed number, what entering the
// person box lists, and how a short line of an exchange file is read, in
// each sales window as its own kind states it.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "support/keyboard.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>

namespace sales_tests {
namespace {

class KindHeaderTest : public SalesTest {};

// A person box entered without a department and then with one, over text
// typed that names an employee of another department; between the two the
// department is chosen over a typed number.
TEST_F(KindHeaderTest, TheDepartmentAndPersonBoxesDoWhatEachKindSays)
{
    insert("name", {"name", "department"}, {"李四", "门市部"});
    const QString first = "AB-" + today + "0001";
    const struct {
        const char* kind;
        Open open;
        bool asksForDepartment;  // "请先选择部门" without a department
        QString number;          // after choosing the department over "MY-0001"
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true, first},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, true, "xk" + first},
        {"order", &SalesTest::openAs<TreshowForm>, true, first},
        {"return", &SalesTest::openAs<TtoxfForm>, true, "xfdm" + first},
        {"weighed: a typed number stays", &SalesTest::openAs<Tshow_tieForm>, false, "MY-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        w.departmentBox->setText(QString());
        w.name1Box->setText("李");
        messages.clear();
        w.name1BoxEnter();
        EXPECT_EQ(messages.texts(), c.asksForDepartment ? QStringList{"请先选择部门"} : QStringList());
        EXPECT_EQ(w.name1Box->text(), "李");

        w.CodeEdit->setText("MY-0001");
        w.departmentBox->setText("销售部");
        w.departmentBoxChange();
        EXPECT_EQ(w.CodeEdit->text(), c.number);

        // With a department, typed text finds every employee whose name holds it.
        w.name1Box->setText("李");
        messages.clear();
        w.name1BoxEnter();
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(w.name1Box->text(), "李");
        EXPECT_EQ(w.name1Box->items(), QStringList{"李四"});
    }
}

// A line of fewer fields than columns: the sales kinds give its last text
// to the remark; the weighed sale reads its fields in order (the sixth is
// the net weight).
TEST_F(KindHeaderTest, AShortImportLineIsReadAsEachKindSays)
{
    const QString file = path("short.csv");
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价", "A1,名,规,单,2.5,3"});
    const struct {
        const char* kind;
        Open open;
        bool asks;
        const char* sixth;  // the column of the sixth field
        double value;
        QString remark;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true, "wz_num", 0, "3"},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, true, "wz_num", 0, "3"},
        {"order", &SalesTest::openAs<TreshowForm>, true, "wz_num", 0, "3"},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, false, "jz_num", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        if (c.asks)
            messages.answer(true);
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w.in_dataBitBtnClick();
        const QString sql = "select %1 from " + w.workTable() + " where wz_code='A1'";
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg("wz_price")).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg(c.sixth)).toDouble(), c.value);
        EXPECT_EQ(conn().scalar(sql.arg("coalesce(remark,'')")).toString(), c.remark);
    }
}

// The status line (credit text, operator, date) shows in every sales window
// but the cash sale, which has none.
TEST_F(KindHeaderTest, EveryWindowButTheCashSaleHasAStatusLine)
{
    const struct {
        const char* kind;
        Open open;
        bool shown;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true},        {"cash", &SalesTest::openAs<Tshow_xkForm>, false},
        {"order", &SalesTest::openAs<TreshowForm>, true},     {"return", &SalesTest::openAs<TtoxfForm>, true},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        EXPECT_EQ(w.statusPanel->isVisibleTo(&w), c.shown);
        EXPECT_FALSE(w.operatorLabel->text().isEmpty());
    }
}

// Besides 选择, the return chooses its customer by a double-click on the
// customer box, the weighed sale by Enter in it or in 其它用款; the other
// kinds choose through 选择 alone.
TEST_F(KindHeaderTest, TheCustomerBoxGesturesEachKindOffers)
{
    enum Gesture { DoubleClick, Enter };
    const struct {
        const char* kind;
        Open open;
        const char* box;
        Gesture gesture;
        bool chooses;
        const char* button;  // the name of 选择
    } cases[] = {
        {"return: double-click", &SalesTest::openAs<TtoxfForm>, "xfmcEdit", DoubleClick, true, "selxfdmBitBtn"},
        {"return: Enter", &SalesTest::openAs<TtoxfForm>, "xfmcEdit", Enter, false, "selxfdmBitBtn"},
        {"weighed: Enter", &SalesTest::openAs<Tshow_tieForm>, "xfmcEdit", Enter, true, "selexfdmBitBtn"},
        {"weighed: Enter in 其它用款", &SalesTest::openAs<Tshow_tieForm>, "qt_moneyEdit", Enter, true, "selexfdmBitBtn"},
        {"weighed: double-click", &SalesTest::openAs<Tshow_tieForm>, "xfmcEdit", DoubleClick, false, "selexfdmBitBtn"},
        {"order: double-click", &SalesTest::openAs<TreshowForm>, "xfmcEdit", DoubleClick, false, "NewxfdmBitBtn"},
        {"order: Enter", &SalesTest::openAs<TreshowForm>, "xfmcEdit", Enter, false, "NewxfdmBitBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        EXPECT_NE(w.findChild<QPushButton*>(c.button), nullptr);
        w.partnerEdit->clear();
        auto* box = w.findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        if (c.gesture == DoubleClick) {
            const QPointF at(5, 5);
            QMouseEvent click(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(box, &click);
        } else {
            // As a user presses it: in the box that has the focus.
            testing_support::activate(w);
            box->setFocus();
            testing_support::press(Qt::Key_Return);
        }
        EXPECT_EQ(w.partnerEdit->text(), c.chooses ? QStringLiteral("华联超市") : QString());
    }
}

// The day listed again (第一张单) sets a kind's own date boxes back to today
// with the document dates, so a date of the document shown before does not
// pass to a new one.
TEST_F(KindHeaderTest, TheDayListedAgainSetsEachKindsOwnDatesToToday)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    const struct {
        const char* kind;
        Open open;
        const char* table;
        const char* column;
        const char* box;
    } cases[] = {
        {"order: the delivery date", &SalesTest::openAs<TreshowForm>, "reshow_name", "jh_date", "jhDateTimePicker"},
        {"weighed: the port-report date", &SalesTest::openAs<Tshow_tieForm>, "show_name", "bg_date",
         "bgDateTimePicker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        conn().exec(QStringLiteral("insert into %1(code, date1, %2) values('AB-0001', ?, '2020-01-02')").arg(c.table, c.column),
                    {day});
        documents::DocumentForm& w = (this->*c.open)();
        auto* box = w.findChild<ui::DateEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->date(), QDate(2020, 1, 2));
        conn().exec(QStringLiteral("delete from %1").arg(c.table));
        w.firstBitBtnClick();
        EXPECT_EQ(w.CodeEdit->text(), QString());
        EXPECT_EQ(box->date(), QDate::currentDate());
    }
}

}  // namespace
}  // namespace sales_tests
