// What choosing a department does to a typed number, what entering the
// person box lists, and how a short line of an exchange file is read, in
// each purchasing window as its own kind states it.
#include "in_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"

#include <QFileDialog>
#include <functional>

namespace purchasing_tests {
namespace {

using Make = std::function<std::unique_ptr<documents::DocumentForm>()>;

class KindHeaderTest : public InTest {
protected:
    template <class W>
    Make maker(W*& instance)
    {
        return [this, &instance]() -> std::unique_ptr<documents::DocumentForm> { return openForm(instance); };
    }
};

// A person box entered without a department and then with one, over text
// typed that names an employee of another department; between the two the
// department is chosen over a typed number.
TEST_F(KindHeaderTest, TheDepartmentAndPersonBoxesDoWhatEachKindSays)
{
    insert("name", {"name", "department"}, {"王五", "销售部"});
    const QString first = "CG-" + today + "0001";
    struct Case {
        const char* kind;
        Make make;
        QString number;  // after choosing the department over "MY-0001"
    };
    const std::vector<Case> cases = {
        {"stock-in", maker(inForm), first},
        {"order-based stock-in", maker(in_gyForm), first},
        {"purchase order", maker(buy1Form), first},
        {"return to supplier", maker(togfForm), "gfdm" + first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->departmentBox->setText(QString());
        w->name1Box->setText("王");
        messages.clear();
        w->name1BoxEnter();
        EXPECT_EQ(messages.texts(), QStringList{"请先选择部门"});

        w->CodeEdit->setText("MY-0001");
        w->departmentBox->setText("采购部");
        w->departmentBoxChange();
        EXPECT_EQ(w->CodeEdit->text(), c.number);

        // With a department, typed text finds every employee whose name holds it.
        w->name1Box->setText("王");
        w->name1BoxEnter();
        EXPECT_EQ(w->name1Box->text(), "王");
        EXPECT_EQ(w->name1Box->items(), QStringList{"王五"});
    }
}

// A line of fewer fields than columns gives its last text to the remark in
// every purchasing kind that imports files.
TEST_F(KindHeaderTest, AShortImportLineGivesItsLastTextToTheRemark)
{
    const QString file = path("short.csv");
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价", "A001,名,规,单,2.5,3"});
    struct Case {
        const char* kind;
        Make make;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"stock-in", maker(inForm), true},
        {"order-based stock-in", maker(in_gyForm), false},
        {"purchase order", maker(buy1Form), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        if (c.asks)
            messages.answer(true);
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w->in_dataBitBtnClick();
        const QString sql = "select %1 from " + w->workTable() + " where wz_code='A001'";
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg("wz_price")).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg("wz_num")).toDouble(), 0);
        EXPECT_EQ(conn().scalar(sql.arg("coalesce(remark,'')")).toString(), "3");
    }
}

}  // namespace
}  // namespace purchasing_tests
