/*
 * Builds the catalog the warehouse tests run on and gives them shortcuts for filling a document
 * window and reading the tables behind it. Articles reach a window through a scripted picker:
 * enterLines queues a list of codes in picks_, double-clicks the grid, and the picker installed by
 * SetUp hands that list over. Quantities are then set through the form's own table, while stock,
 * limits and spoiled data go in by direct SQL. SetUp has to run before any window is opened.
 */
#include "warehouse_fixture.h"

#include "platform/db/connection.h"
#include "warehouse/chg.h"

#include <QDate>

namespace warehouse_tests {

void WarehouseTest::SetUp()
{
    CatalogTest::SetUp();
    session::setOperatorName(session::kSuperUser);
    today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QStringList article{"code", "name", "shape", "units", "ck_inprice", "txm_code", "hw_code"};
    insert("wzdm", article, {"A001", "螺丝", "M6", "个", 0.5, "690001", "H1"});
    insert("wzdm", article, {"A002", "螺母", "M6", "个", 0.125, "690002", "H2"});
    insert("department", {"department", "short"}, {"仓储部", "ck"});
    insert("ck", {"storename"}, {"一号仓"});
    insert("ck", {"storename"}, {"二号仓"});
    insert("name", {"name", "department"}, {"张三", "仓储部"});
    // A result of 0 means there was no row to update, so one is inserted; an existing row is
    // renamed instead of doubled.
    if (conn().exec(QStringLiteral("update userunit set userunit=?"), {QStringLiteral("达成商行")}) == 0)
        insert("userunit", {"userunit"}, {"达成商行"});
    // The other master lists, filled in as the scrap window needs them.
    const QList<QPair<QString, QString>> lists = {{"units", "units"},     {"color", "color"}, {"mycompany", "unitname"},
                                                  {"region", "region"},   {"wzdml", "code"},  {"gfdm", "code"},
                                                  {"xfdm", "code"},       {"sfk", "sfk_name"}, {"rmb", "name1"},
                                                  {"base", "experience"}};
    // Only empty tables get the placeholder row, so data already in the catalog is left alone.
    for (const auto& [table, column] : lists)
        if (count(QStringLiteral("select count(*) from %1").arg(table)) == 0)
            insert(table, {column}, {"x"});
    // Each opening of the picker uses up one queued list, in order. With nothing queued it returns
    // no codes, as if nothing had been chosen.
    documents::setArticlePicker([this](const QString&) {
        if (picks_.empty())
            return QStringList();
        // Copied before pop_front, which destroys the element.
        QStringList codes = picks_.front();
        picks_.pop_front();
        return codes;
    });
}

void WarehouseTest::TearDown()
{
    // The installed picker captures this, so it must be removed before the fixture object dies.
    documents::setArticlePicker({});
    CatalogTest::TearDown();
}

void WarehouseTest::fillHeader(documents::DocumentForm& form, const QString& store)
{
    form.departmentBox->setText(QStringLiteral("仓储部"));
    form.departmentBoxChange();
    form.name1Box->setText(QStringLiteral("张三"));
    form.storeBox->setText(store);
}

void WarehouseTest::fillStorableHeader(documents::DocumentForm& form)
{
    fillHeader(form);
    // The cast gives null for every kind but the transfer, which gets a receiving warehouse
    // different from fillHeader's default.
    if (auto* t = qobject_cast<Tchgform*>(&form))
        t->in_storeBox->setText(QStringLiteral("二号仓"));
}

void WarehouseTest::enterLines(documents::DocumentForm& form, const QList<QPair<QString, double>>& lines)
{
    QStringList codes;
    for (const auto& l : lines)
        codes << l.first;
    // Must be queued before the double-click, which is what calls the picker.
    picks_.push_back(codes);
    form.DBGrid1DblClick();
    // Lines are found again by article code, so a code should appear only once in the list.
    for (const auto& l : lines)
        setLine(form, l.first, QStringLiteral("wz_num"), l.second);
}

void WarehouseTest::setLine(documents::DocumentForm& form, const QString& code, const QString& field,
                            const QVariant& value)
{
    db::Table& t = *form.lines;
    // A failed ASSERT leaves only this function; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(t.locate(QStringLiteral("wz_code"), code)) << code.toStdString();
    t.setField(field, value);
}

QStringList WarehouseTest::articleLines(const documents::DocumentForm& form)
{
    // Rows without an article code are skipped, so a blank entry row does not count as a line.
    return column(
        QStringLiteral("select wz_code from %1 where coalesce(wz_code,'')<>'' order by _rid").arg(form.workTable()));
}

void WarehouseTest::setStock(const QString& code, const QString& store, double num)
{
    // Adds a row and does not update one, so use it for an article and warehouse that have no
    // stock row yet.
    insert("kc_name_all", {"code1", "store", "num"}, {code, store, num});
}

double WarehouseTest::stock(const QString& code, const QString& store)
{
    // A null or invalid result converts to 0, so a missing row cannot be told from a stock of
    // zero.
    return conn().scalar(QStringLiteral("select num from kc_name_all where code1=? and store=?"), {code, store}).toDouble();
}

int WarehouseTest::count(const QString& sql) { return conn().scalar(sql).toInt(); }

void WarehouseTest::setOutLimit(const char* yes1)
{
    // Clearing first keeps at most one can_out row; a null yes1 leaves none, which is the case of
    // no setting at all.
    conn().exec(QStringLiteral("delete from function_limited where function1='can_out'"));
    if (yes1)
        insert("function_limited", {"function1", "yes1"}, {"can_out", yes1});
}

void WarehouseTest::storeNumber(const QString& headerTable, const QString& number)
{
    // No input_name: told apart from a document the window stored.
    insert(headerTable, {"code", "date1"}, {number, QDate(2000, 1, 1)});
}

void WarehouseTest::nameless(const documents::DocumentForm& form)
{
    // Has no where clause: every line of the document loses its name, and the form's own field
    // handling is bypassed.
    conn().exec(QStringLiteral("update %1 set wz_name=''").arg(form.workTable()));
}

}  // namespace warehouse_tests
