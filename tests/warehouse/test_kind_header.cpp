// What choosing a department does to a typed number, what entering the
// person box lists, and how a short line of an exchange file is read, in
// each warehouse window as its own kind states it.
#include "warehouse_fixture.h"

#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"

#include <QFileDialog>

namespace warehouse_tests {
namespace {

class KindHeaderTest : public WarehouseTest {};

// A person box entered without a department and then with one, over text
// typed that names an employee of another department; between the two the
// department is chosen over a typed number.
TEST_F(KindHeaderTest, TheDepartmentAndPersonBoxesDoWhatEachKindSays)
{
    insert("name", {"name", "department"}, {"李四", "销售部"});
    const QString first = "CK-" + today + "0001";
    struct Case {
        const char* kind;
        Make make;
        bool asksForDepartment;  // "请先选择部门" without a department
        QString number;          // after choosing the department over "MY-0001"
        QString person;          // the person box's text after entering it over "李"
        QStringList listed;
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), true, first, "李", {"李四"}},
        {"scrap: a typed number stays", maker(badForm), true, "MY-0001", "李", {"李四"}},
        {"transfer: no number, the department's staff", maker(chgform), false, "MY-0001", "", {"张三"}},
        {"return", maker(turnform), true, first, "李", {"李四"}},
        {"loan", maker(loanForm), true, first, "李", {"李四"}},
        {"stocktake", maker(checkForm), true, first, "李", {"李四"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        w->departmentBox->setText(QString());
        w->name1Box->setText("李");
        messages.clear();
        w->name1BoxEnter();
        EXPECT_EQ(messages.texts(), c.asksForDepartment ? QStringList{"请先选择部门"} : QStringList());
        EXPECT_EQ(w->name1Box->text(), "李");

        w->CodeEdit->setText("MY-0001");
        w->departmentBox->setText("仓储部");
        w->departmentBoxChange();
        EXPECT_EQ(w->CodeEdit->text(), c.number);

        w->name1Box->setText("李");
        messages.clear();
        w->name1BoxEnter();
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(w->name1Box->text(), c.person);
        EXPECT_EQ(w->name1Box->items(), c.listed);
    }
    // Into an empty number box the scrap document proposes the first number.
    std::unique_ptr<documents::DocumentForm> scrap = maker(badForm)();
    scrap->show();
    scrap->CodeEdit->clear();
    scrap->departmentBox->setText("仓储部");
    scrap->departmentBoxChange();
    EXPECT_EQ(scrap->CodeEdit->text(), first);
}

// A line of fewer fields than columns: the requisition reads its fields in
// order (the quantity is kept), the return gives its last text to the remark.
TEST_F(KindHeaderTest, AShortImportLineIsReadAsEachKindSays)
{
    const QString file = path("short.csv");
    os::writeLines(file, {"商品代码,商品名称,商品规格,计量单位,单价,数量,金额,备注", "A001,名,规,单,2.5,3"});
    struct Case {
        const char* kind;
        Make make;
        double quantity;
        QString remark;
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), 3, ""},
        {"return", maker(turnform), 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w->in_dataBitBtn->click();
        const QString sql = "select %1 from " + w->workTable() + " where wz_code='A001'";
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg("wz_price")).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(conn().scalar(sql.arg("wz_num")).toDouble(), c.quantity);
        EXPECT_EQ(conn().scalar(sql.arg("coalesce(remark,'')")).toString(), c.remark);
    }
}

}  // namespace
}  // namespace warehouse_tests
