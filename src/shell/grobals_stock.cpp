// Running stock: kc_name_all changed per document line, and the line checks
// of the document windows.
#include "grobals.h"
#include "grobals_sql.h"

#include "platform/db/dialect.h"
#include "platform/ui/messages.h"

#include <memory>

using namespace grobals_sql;

namespace {

const QString kStock = QStringLiteral("kc_name_all");

// Adds the quantity to the stock row, creating it with the article's names
// when missing. The quantity never goes through a read: workstations saving
// at the same moment each add their own. False when the row is missing and
// the article is not in the master either. Throws db::Error.
bool moveStock(db::Connection& c, const QString& article, const QString& store, double quantity)
{
    if (article.isEmpty())
        return false;
    const QVariantList key{bound(kStock, QStringLiteral("code1"), article),
                           bound(kStock, QStringLiteral("store"), store.isNull() ? QStringLiteral("") : store)};
    db::Query master(QStringLiteral("select name, shape, units from wzdm where code=?"), {article}, &c);
    master.open();
    if (master.isEmpty()) {
        // No article to name a new row after: only an existing row moves.
        return c.exec(QStringLiteral("update kc_name_all set num=coalesce(num,0)+? where code1=? and store=?"),
                      QVariantList{quantity} + key) > 0;
    }
    const QStringList names{master.field(QStringLiteral("name")).asString(),
                            master.field(QStringLiteral("shape")).asString(),
                            master.field(QStringLiteral("units")).asString()};
    c.exec(db::Dialect::addOrInsertSql(kStock, {QStringLiteral("code1"), QStringLiteral("store")},
                                       QStringLiteral("num")),
           key + QVariantList{quantity});
    // A row this statement created has no names yet; existing rows keep theirs.
    c.exec(QStringLiteral("update kc_name_all set wz_name=?, wz_type=?, wz_unit=? where code1=? and store=? "
                          "and wz_name is null and wz_type is null and wz_unit is null"),
           QVariantList{names[0], names[1], names[2]} + key);
    return true;
}

// Moves the stock of every line the select finds, all or nothing.
bool moveLines(TgrobalsForm& g, db::Query* query, const QString& sql, const QVariantList& values,
               const std::function<void(db::Connection&, const db::Dataset&, int)>& moveLine)
{
    db::Connection& c = connection();
    std::unique_ptr<db::Query> scratch;
    if (!query) {
        scratch = std::make_unique<db::Query>(&c);
        query = scratch.get();
    }
    try {
        db::Transaction tx(c);
        query->close();
        open(query, sql, values);
        for (int row = 0; row < query->recordCount(); ++row)
            moveLine(c, *query, row);
        query->close();
        tx.commit();
        return true;
    } catch (const db::Error&) {
        query->close();
        g.error_db(kStock);
        return false;
    }
}

// Posts a pending edit (drops a blank new row), as moving the cursor would;
// opens a closed table.
bool settle(db::Table* t)
{
    if (!t)
        return false;
    try {
        if (!t->active())
            t->open();
        if (t->blankNewRow())
            t->cancel();
        else if (t->editing())
            t->post();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

}  // namespace

bool TgrobalsForm::inserttokc_name_all(const QString& articleCode, const QString& store, double quantity)
{
    db::Connection& c = connection();
    try {
        db::Transaction tx(c);
        const bool moved = moveStock(c, articleCode, store, quantity);
        tx.commit();
        return moved;
    } catch (const db::Error&) {
        error_db(kStock);
        return false;
    }
}

bool TgrobalsForm::cacu_kc_name_all1(db::Query* query, const QString& lineTable, const QString& code,
                                     const QString& store, int sign)
{
    if (!namesOk(*this, lineTable, {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num")}))
        return false;
    return moveLines(*this, query, QStringLiteral("select * from %1 where code=?").arg(lineTable), {code},
                     [&](db::Connection& c, const db::Dataset& lines, int row) {
                         moveStock(c, lines.valueAt(row, QStringLiteral("wz_code")).asString(), store,
                                   sign * lines.valueAt(row, QStringLiteral("wz_num")).asDouble());
                     });
}

bool TgrobalsForm::cacu_kc_name_all2(db::Query* query, const QString& lineTable, const QString& code,
                                     const QString& store, int sign, const QString& lineType)
{
    if (!namesOk(*this, lineTable,
                 {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"), QStringLiteral("type1")}))
        return false;
    return moveLines(*this, query, QStringLiteral("select * from %1 where (code=?) and (type1=?)").arg(lineTable),
                     {code, lineType}, [&](db::Connection& c, const db::Dataset& lines, int row) {
                         moveStock(c, lines.valueAt(row, QStringLiteral("wz_code")).asString(), store,
                                   sign * lines.valueAt(row, QStringLiteral("wz_num")).asDouble());
                     });
}

bool TgrobalsForm::cacu_kc_name_all_chg(db::Query* query, const QString& code, int sign)
{
    return moveLines(*this, query, QStringLiteral("select * from chg_all where code=?"), {code},
                     [&](db::Connection& c, const db::Dataset& lines, int row) {
                         const QString article = lines.valueAt(row, QStringLiteral("wz_code")).asString();
                         const double change = sign * lines.valueAt(row, QStringLiteral("wz_num")).asDouble();
                         moveStock(c, article, lines.valueAt(row, QStringLiteral("in_store")).asString(), change);
                         moveStock(c, article, lines.valueAt(row, QStringLiteral("out_store")).asString(), -change);
                     });
}

bool TgrobalsForm::check_num(db::Table* lines, const QString& store)
{
    if (!settle(lines))
        return false;
    try {
        for (int row = 0; row < lines->recordCount(); ++row) {
            const QString article = lines->valueAt(row, QStringLiteral("wz_code")).asString();
            const double wanted = lines->valueAt(row, QStringLiteral("wz_num")).asDouble();
            // Each line is held against the whole stock on its own.
            const double onHand =
                connection()
                    .scalar(QStringLiteral("select num from kc_name_all where code1=? and store=?"), {article, store})
                    .toDouble();
            if (wanted > onHand) {
                ui::inform(QStringLiteral("代码") + article + QStringLiteral("数量超出库存,不能存盘"));
                return false;
            }
        }
    } catch (const db::Error&) {
        error_db(kStock);
        return false;
    }
    return true;
}

bool TgrobalsForm::can_add1(db::Table* lines)
{
    if (!settle(lines))
        return false;
    try {
        for (int row = 0; row < lines->recordCount(); ++row)
            if (lines->valueAt(row, QStringLiteral("wz_code")).asString().trimmed().isEmpty())
                return false;
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

bool TgrobalsForm::can_save(db::Table* lines)
{
    if (!settle(lines))
        return false;
    const int count = lines->recordCount();
    if (count == 0)
        return false;
    try {
        return !(count == 1 && lines->valueAt(0, QStringLiteral("wz_code")).asString().isEmpty());
    } catch (const db::Error&) {
        return false;
    }
}
