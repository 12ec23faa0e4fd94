/*
 * Seeds master data for tests of the query and price windows and supplies the steps they share. A
 * test adds document rows with header() and line(), runs a search over a date range, then reads a
 * table back with listed() or the page texts with printed(). Dialogs are answered by handlers
 * queued beforehand, so chooseFile() has to be called before the action that opens the file
 * dialog.
 */
#include "query_fixture.h"

#include "documents/pickers.h"
#include "shell/session.h"

#include <QFileDialog>

namespace query_tests {

void QueryTest::SetUp()
{
    CatalogTest::SetUp();
    session::setOperatorName(session::kSuperUser);
    const QStringList article{"code", "name", "shape", "units", "txm_code"};
    insert("wzdm", article, {"A001", "螺丝", "M6", "个", "690001"});
    insert("wzdm", article, {"A002", "螺母", "M8", "个", "690002"});
    // The apostrophe would end an SQL string literal if this name were pasted into a statement
    // unescaped.
    insert("wzdm", article, {"B100", "O'Neil 垫片", "6mm", "片", "770100"});
    // Both partner tables get the same codes and names, so the G02 returned by either picker below
    // exists on the supplier and the customer side.
    for (const auto& [code, name] : {std::pair{"G01", "华达公司"}, std::pair{"G02", "东方商行"}}) {
        insert("gfdm", {"code", "unitname"}, {code, name});
        insert("xfdm", {"code", "unitname"}, {code, name});
    }
    insert("department", {"department"}, {"采购部"});
    insert("department", {"department"}, {"销售部"});
    insert("name", {"name", "department"}, {"李四", "采购部"});
    insert("name", {"name", "department"}, {"王五", "销售部"});
    insert("ck", {"storename"}, {"一号仓"});
    insert("ck", {"storename"}, {"二号仓"});
    if (conn().exec(QStringLiteral("update userunit set userunit=?"), {QStringLiteral("达成商行")}) == 0)
        insert("userunit", {"userunit"}, {"达成商行"});
    documents::setSupplierPicker([] { return QStringLiteral("G02"); });
    documents::setCustomerPicker([] { return QStringLiteral("G02"); });
}

void QueryTest::TearDown()
{
    window.reset();
    documents::setSupplierPicker({});
    documents::setCustomerPicker({});
    CatalogTest::TearDown();
}

void QueryTest::search(documents::QueryWindow& w, const QDate& from, const QDate& to)
{
    w.DateTimePicker1->setDate(from);
    w.DateTimePicker2->setDate(to);
    w.findBitBtnClick();
}

void QueryTest::search(documents::PriceWindow& w, const QDate& from, const QDate& to)
{
    w.DateTimePicker1->setDate(from);
    w.DateTimePicker2->setDate(to);
    w.findBitBtnClick();
}

QStringList QueryTest::listed(const QString& table, const QString& column)
{
    // Table and column names cannot be bound as values, so they go into the statement as given.
    // The parameter hides the inherited column(), hence the explicit this.
    return this->column(QStringLiteral("select %1 from %2 order by _rid").arg(column, table));
}

void QueryTest::chooseFile(const QString& file)
{
    modals.then<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public; the call through
        // the base is virtual and still runs the file dialog's own version.
        static_cast<QDialog&>(d).accept();
    });
}

QList<QStringList> QueryTest::printed(documents::QueryWindow& w)
{
    // Filled by the handler while the print click below runs its modal window. The handler refers
    // to this local, so it must run before the return; if printing() is null, the assertion ends
    // only the handler and the list stays empty.
    QList<QStringList> pages;
    modals.then([&](QDialog&) {
        ASSERT_NE(w.printing(), nullptr);
        pages = w.printing()->pageTexts();
    });
    w.printBitBtnClick();
    return pages;
}

void QueryTest::header(const QString& table, const QString& code, const QDate& date, const QString& partner,
                       const QVariantMap& more)
{
    // The partner column follows from the table name's prefix: show_name gets xfdm, in_name gets
    // gfdm. A name starting with reshow does not start with show, so it needs its own test.
    const QString partnerColumn = table.startsWith("show") || table.startsWith("toxf") || table.startsWith("reshow")
                                      ? QStringLiteral("xfdm")
                                      : QStringLiteral("gfdm");
    QStringList columns{"code", "date1", partnerColumn};
    QVariantList values{code, date, partner};
    // Columns and values grow in step, keeping each value under its column. A key already listed
    // above would name that column twice in the insert.
    for (auto it = more.begin(); it != more.end(); ++it) {
        columns << it.key();
        values << it.value();
    }
    insert(table, columns, values);
}

void QueryTest::line(const QString& table, const QString& code, const QDate& date, const QString& article,
                     const QVariantMap& more)
{
    // Lines carry no partner column of their own unless the caller passes one in more.
    QStringList columns{"code", "date1", "wz_code"};
    QVariantList values{code, date, article};
    for (auto it = more.begin(); it != more.end(); ++it) {
        columns << it.key();
        values << it.value();
    }
    insert(table, columns, values);
}

}  // namespace query_tests
