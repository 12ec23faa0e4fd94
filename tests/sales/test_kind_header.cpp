// What choosing a department does to a typed number, what entering the
// person box lists, and how a short line of an exchange file is read, in
// each sales window as its own kind states it.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"

#include <QFileDialog>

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

}  // namespace
}  // namespace sales_tests
