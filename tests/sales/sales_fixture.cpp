/*
 * Seeds the database for the sales tests and drives a sales window as a user would. Article
 * choices pass through a queue: pick() adds a list of codes, and the picker installed in SetUp()
 * hands out one list per request. A test opens a window first, since fillHeader(), addLines() and
 * setLine() all act on it.
 */
#include "sales_fixture.h"

#include "platform/ui/controls.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace sales_tests {

void SalesTest::SetUp()
{
    CatalogTest::SetUp();
    session::setOperatorName(session::kSuperUser);
    today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QStringList article{"code", "name", "shape", "units", "ck_show", "rate_show", "tax_rate_show", "txm_code"};
    insert("wzdm", article, {"A1", "可乐", "瓶", "瓶", 2.5, 90, 17, "690001"});
    insert("wzdm", article, {"A2", "雪碧", "罐", "罐", 0.125, 0, 0, "690002"});
    insert("wzdm", article, {"A3", "果汁", "盒", "盒", 12.5, 100, 17, "690003"});
    insert("xfdm", {"code", "unitname", "tel", "fax", "address", "name"},
           {"C01", "华联超市", "8801", "8802", "西街2号", "王五"});
    // The short name leads the proposed numbers in capitals: "ab" gives AB- and the date.
    insert("department", {"department", "short"}, {"销售部", "ab"});
    insert("department", {"department", "short"}, {"门市部", ""});
    insert("department", {"department", "short"}, {"业务部", "yb"});
    insert("ck", {"storename"}, {"一号仓"});
    insert("name", {"name", "department"}, {"张三", "销售部"});
    insert("mycompany", {"unitname", "address", "tel", "fax", "email"}, {"本公司", "东街1号", "8888", "", "a@b.c"});
    // Updates the row if there is one and inserts it only when no row was changed.
    if (conn().exec(QStringLiteral("update userunit set userunit=?"), {QStringLiteral("达成商行")}) == 0)
        insert("userunit", {"userunit"}, {"达成商行"});
    documents::setArticlePicker([this](const QString&) {
        // With the queue used up, an empty list is returned, so an unplanned request chooses
        // nothing.
        if (picks_.empty())
            return QStringList();
        QStringList codes = picks_.front();
        picks_.pop_front();
        return codes;
    });
    documents::setCustomerPicker([] { return QStringLiteral("C01"); });
}

void SalesTest::TearDown()
{
    // The window goes before the database it works on, and the pickers are cleared because the
    // article picker holds this fixture's pointer.
    window.reset();
    documents::setArticlePicker({});
    documents::setCustomerPicker({});
    CatalogTest::TearDown();
}

void SalesTest::fillHeader(const QString& department)
{
    window->departmentBox->setText(department);
    window->departmentBoxChange();
    window->name1Box->setText(QStringLiteral("张三"));
    window->storeBox->setText(QStringLiteral("一号仓"));
    window->selectPartner();
    // Only some kinds have this box, so it is looked up by name and skipped when absent.
    if (auto* box = window->findChild<ui::ComboBox*>(QStringLiteral("sk_departmentBox")))
        box->setText(department);
}

// One double-click adds all the articles; quantities are then set by code, so each code should
// appear once.
void SalesTest::addLines(const QList<QPair<QString, double>>& lines)
{
    QStringList codes;
    for (const auto& l : lines)
        codes << l.first;
    pick(codes);
    window->DBGrid1DblClick();
    for (const auto& l : lines)
        setLine(l.first, QStringLiteral("wz_num"), l.second);
}

void SalesTest::setLine(const QString& code, const QString& field, const QVariant& value)
{
    db::Table& t = *window->lines;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(t.locate(QStringLiteral("wz_code"), code)) << code.toStdString();
    t.setField(field, value);
}

double SalesTest::stock(const QString& code, const QString& store)
{
    return conn().scalar(QStringLiteral("select num from kc_name_all where code1=? and store=?"), {code, store}).toDouble();
}

int SalesTest::count(const QString& sql, const QVariantList& values) { return conn().scalar(sql, values).toInt(); }

void SalesTest::setStock(const QString& code, double num)
{
    insert("kc_name_all", {"code1", "store", "num"}, {code, "一号仓", num});
}

}  // namespace sales_tests
