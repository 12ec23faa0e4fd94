// Running stock: kc_name_all changed per document line, and the line checks
// of the document windows.
#include "grobals.h"
#include "grobals_sql.h"

#include "platform/db/dialect.h"
#include "platform/db/number.h"
#include "platform/ui/messages.h"

#include <memory>

using namespace grobals_sql;

namespace {

const QString kStock = QStringLiteral("kc_name_all");

// Adds the quantity to the stock row, creating it with the article's names
// when missing. The quantity never goes through a read: workstations saving
// at the same moment each add their own. False when the row is missing and
// the article is not in the master either. Throws db::Error, also when the
// sum would pass the number bound.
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
        return c.execBounded(QStringLiteral("update kc_name_all set num=coalesce(num,0)+? where code1=? and store=?"),
                             QVariantList{quantity} + key, QStringLiteral("num")) > 0;
    }
    const QStringList names{master.field(QStringLiteral("name")).asString(),
                            master.field(QStringLiteral("shape")).asString(),
                            master.field(QStringLiteral("units")).asString()};
    c.execBounded(c.dialect().addOrInsertSql(kStock, {QStringLiteral("code1"), QStringLiteral("store")},
                                              QStringLiteral("num")),
                  key + QVariantList{quantity}, QStringLiteral("num"));
    // A row this statement created has no names yet; existing rows keep theirs.
    c.exec(QStringLiteral("update kc_name_all set wz_name=?, wz_type=?, wz_unit=? where code1=? and store=? "
                          "and wz_name is null and wz_type is null and wz_unit is null"),
           QVariantList{names[0], names[1], names[2]} + key);
    return true;
}

// The lines of one document: a line table, the condition that selects them
// and its values, and the warehouse each moves (a bound value, or a column
// of the line for transfers).
struct Lines {
    QString table;
    QString where;
    QVariantList values;
    QString storeColumn;  // empty: `store` below, bound
    QString store;
};

// Moves the stock of every line at once, all or nothing: one add-or-insert
// per document for the articles of the master (names go only into new
// rows), one update of existing rows for articles it lacks (no row is made
// for them: a line of such an article without a row fails the move), and
// the names of rows that had none. Lines of one article sum
// first, which is what adding them one by one comes to. Throws db::Error,
// also when a row's sum would pass the number bound.
void moveAll(db::Connection& c, const Lines& lines, double factor)
{
    const QString store = lines.storeColumn.isEmpty() ? QStringLiteral("?")
                                                      : QStringLiteral("coalesce(l.%1,'')").arg(lines.storeColumn);
    const QVariantList storeValue =
        lines.storeColumn.isEmpty() ? QVariantList{bound(kStock, QStringLiteral("store"), lines.store)} : QVariantList{};
    const QString selected = QStringLiteral("from %1 l where (%2) and coalesce(l.wz_code,'')<>''").arg(lines.table, lines.where);
    const QString inMaster = QStringLiteral("exists (select 1 from wzdm w where w.code=l.wz_code)");
    const QString groupBy = lines.storeColumn.isEmpty() ? QStringLiteral("l.wz_code") : QStringLiteral("l.wz_code, ") + store;

    // An article the master lacks moves only an existing row. A line of one
    // that has no row fails the whole move: its change would be lost.
    if (c.scalar(QStringLiteral("select count(*) %1 and coalesce(l.wz_num,0)<>0 and not %2 and not exists "
                                "(select 1 from kc_name_all k where k.code1=l.wz_code and k.store=%3)")
                     .arg(selected, inMaster, store),
                 lines.values + storeValue)
            .toInt() > 0)
        throw db::Error(QStringLiteral("article missing from the master and the stock"));

    c.execBounded(
        QStringLiteral("insert into kc_name_all (code1, store, num) "
                       "select l.wz_code, %1, sum(? * coalesce(l.wz_num, 0)) %2 and %3 group by %4 "
                       "on conflict (%5) do update set num = coalesce(kc_name_all.num, 0) + excluded.num")
            .arg(store, selected, inMaster, groupBy,
                 c.dialect().textKeySql({QStringLiteral("code1"), QStringLiteral("store")})),
        storeValue + QVariantList{factor} + lines.values, QStringLiteral("num"));

    // Names go into the rows just made, and into rows made without names
    // before (an article added to the master later); others keep theirs.
    const QString rowsOfLines = QStringLiteral("code1 in (select l.wz_code %1 and %2)").arg(selected, inMaster);
    const QString thisStore = lines.storeColumn.isEmpty()
                                  ? QStringLiteral("store=?")
                                  : QStringLiteral("store in (select %1 %2)").arg(store, selected);
    const QVariantList storeValues = lines.storeColumn.isEmpty() ? storeValue : lines.values;
    const QString masterName = QStringLiteral("(select w.%1 from wzdm w where w.code=kc_name_all.code1 limit 1)");
    c.exec(QStringLiteral("update kc_name_all set wz_name=%1, wz_type=%2, wz_unit=%3 where %4 and %5 "
                          "and wz_name is null and wz_type is null and wz_unit is null")
               .arg(masterName.arg(QStringLiteral("name")), masterName.arg(QStringLiteral("shape")),
                    masterName.arg(QStringLiteral("units")), thisStore, rowsOfLines),
           storeValues + lines.values);

    // Articles missing from the master: only an existing row moves.
    const QString sameStore = lines.storeColumn.isEmpty() ? QString()
                                                          : QStringLiteral(" and %1=kc_name_all.store").arg(store);
    c.execBounded(QStringLiteral("update kc_name_all set num = coalesce(num, 0) + "
                                 "(select sum(? * coalesce(l.wz_num, 0)) %1 and l.wz_code=kc_name_all.code1%2) "
                                 "where %3 and code1 in (select l.wz_code %1 and not %4)")
                      .arg(selected, sameStore, thisStore, inMaster),
                  QVariantList{factor} + lines.values + storeValues + lines.values, QStringLiteral("num"));
}

// Moves a document's lines in a transaction nested in the caller's.
bool moveLines(TgrobalsForm& g, db::Query* query, const QList<QPair<Lines, double>>& moves)
{
    db::Connection& c = connection();
    if (query)
        query->close();
    try {
        db::Transaction tx(c);
        for (const auto& [lines, factor] : moves)
            moveAll(c, lines, factor);
        tx.commit();
        return true;
    } catch (const db::Error&) {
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
        t->settle();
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
    const Lines lines{lineTable, QStringLiteral("l.code=?"), {code}, QString(), store};
    return moveLines(*this, query, {{lines, double(sign)}});
}

bool TgrobalsForm::cacu_kc_name_all2(db::Query* query, const QString& lineTable, const QString& code,
                                     const QString& store, int sign, const QString& lineType)
{
    if (!namesOk(*this, lineTable,
                 {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"), QStringLiteral("type1")}))
        return false;
    // An empty type selects the lines without one (the weighed sale's).
    const Lines lines{lineTable, QStringLiteral("l.code=? and coalesce(l.type1,'')=?"), {code, lineType}, QString(),
                      store};
    return moveLines(*this, query, {{lines, double(sign)}});
}

bool TgrobalsForm::cacu_kc_name_all_chg(db::Query* query, const QString& code, int sign)
{
    // The receiving warehouse gains what the issuing one loses.
    const Lines in{QStringLiteral("chg_all"), QStringLiteral("l.code=?"), {code}, QStringLiteral("in_store"), QString()};
    const Lines out{QStringLiteral("chg_all"), QStringLiteral("l.code=?"), {code}, QStringLiteral("out_store"), QString()};
    return moveLines(*this, query, {{in, double(sign)}, {out, -double(sign)}});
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
            if (db::numberExceeds(wanted, onHand)) {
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
