// Article fill of work tables from the article master, and the price helpers.
#include "grobals.h"
#include "articlenames.h"
#include "grobals_sql.h"
#include "rounding.h"

#include "platform/db/dialect.h"

#include <QSet>

using namespace grobals_sql;

namespace {

const QString kMaster = QStringLiteral("wzdm");

// Target column and the source column it takes.
using ColumnMap = QList<QPair<QString, QString>>;

// The first name is the work table's column, the second the master's. The seekwzdm family and
// namesFromMaster both read this map, and the latter writes '' to its targets, so a pair added
// here must name a text column.
const ColumnMap& articleNames()
{
    static const ColumnMap m{{QStringLiteral("wz_name"), QStringLiteral("name")},
                             {QStringLiteral("wz_type"), QStringLiteral("shape")},
                             {QStringLiteral("wz_unit"), QStringLiteral("units")}};
    return m;
}

// Works on a copy, so the shared map keeps its three pairs.
ColumnMap withNames(const ColumnMap& more)
{
    ColumnMap all = articleNames();
    all += more;
    return all;
}

// A sales discount rate of 0 is stored as full price.
const QString kRateShow = QStringLiteral("rate_show");

// Reads one row (the first found) in `reader` and writes the mapped columns
// into every row of `table` whose key column holds the code. A missing
// source row gives empty values, which number columns store as 0.
bool fill(TgrobalsForm& g, db::Query* reader, const QString& sourceTable, const QString& sourceKey,
          const QString& table, const QString& keyColumn, const QString& code, const ColumnMap& columns)
{
    // The reader supplies the source row and ADOQuery2 does the update, so a caller may pass its
    // own query and keep the rows held in ADOQuery1.
    if (!reader)
        return false;
    // The key column is checked along with the targets, because all of them are written into the
    // update as text.
    QStringList targets{keyColumn};
    for (const auto& c : columns)
        targets << c.first;
    try {
        reader->close();
        // The source table and key are constants in the callers. Source columns do not appear in
        // the text; they are looked up by name in the row that comes back.
        open(reader, QStringLiteral("select * from %1 where %2=?").arg(sourceTable, sourceKey), {code});
    } catch (const db::Error&) {
        reader->close();
        g.error_db(sourceTable);
        return false;
    }
    // No source row is not an error: the update still runs and blanks the target columns.
    const bool found = !reader->isEmpty();
    QStringList sets;
    QVariantList values;
    try {
        if (!namesOk(g, table, targets)) {
            reader->close();
            g.error_db(table);
            return false;
        }
        for (const auto& c : columns) {
            // Stays an empty text if the row, the column or its value is missing, so that the
            // target is overwritten and does not keep the data of an earlier code.
            QVariant v = QStringLiteral("");
            if (found && reader->hasField(c.second)) {
                const db::FieldValue f = reader->field(c.second);
                if (!f.isNull())
                    v = f.variant();
                // A stored 0 goes out as 100.0. A null rate does not take this path and keeps the
                // empty value.
                if (c.second == kRateShow && !f.isNull() && f.asString() == QLatin1String("0"))
                    v = 100.0;
            }
            // The sets and values are appended together and the key value comes last, matching the
            // order of the question marks: "update T SET wz_name=?,wz_type=?,wz_unit=? where K=?".
            sets << c.first + QStringLiteral("=?");
            values << bound(table, c.first, v);
        }
        // A null text could be bound as SQL NULL, and a comparison with NULL matches no row; an
        // empty text can match rows whose key is empty.
        values << bound(table, keyColumn, code.isNull() ? QStringLiteral("") : code);
        g.ADOQuery2->close();
        run(g.ADOQuery2,
            QStringLiteral("update %1 SET %2 where %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn), values);
        reader->close();
        // Means that the statement ran. It is also the result when no row of the table holds the
        // code.
        return true;
    } catch (const db::Error&) {
        g.ADOQuery2->close();
        reader->close();
        g.error_db(table);
        return false;
    }
}

bool fillFromMaster(TgrobalsForm& g, db::Query* reader, const QString& table, const QString& keyColumn,
                    const QString& code, const ColumnMap& columns)
{
    return fill(g, reader, kMaster, QStringLiteral("code"), table, keyColumn, code, columns);
}

// One aggregate of a column as text, read in ADOQuery1.
bool aggregateText(TgrobalsForm& g, const QString& function, const QString& alias, const QString& table,
                   const QString& column, QString& text)
{
    // The name test returns before ADOQuery1 is touched, so an unknown column leaves an earlier
    // result in it.
    try {
        if (!namesOk(g, table, {column}))
            return false;
        g.ADOQuery1->close();
        open(g.ADOQuery1, QStringLiteral("select %1(%2) as %3 from %4").arg(function, column, alias, table));
        const QString value = g.ADOQuery1->isEmpty() ? QString() : g.ADOQuery1->field(alias).asString();
        g.ADOQuery1->close();
        // Assigned after the last call that can throw, so on false the caller's text is unchanged.
        text = value;
        return true;
    } catch (const db::Error&) {
        g.ADOQuery1->close();
        return false;
    }
}

}  // namespace

// Reads through ADOQuery1, so rows that an earlier seek left there are gone afterwards.
bool TgrobalsForm::seekwzdm11(const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, ADOQuery1, table, keyColumn, code, articleNames());
}

// The same fill through the caller's query; a null query gives false without a report.
bool TgrobalsForm::seekwzdm(db::Query* query, const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, query, table, keyColumn, code, articleNames());
}

// Adds the incoming side: ck_inprice becomes wz_price and rate_in becomes tax_rate.
bool TgrobalsForm::seekwzdm1(const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, ADOQuery1, table, keyColumn, code,
                          withNames({{QStringLiteral("wz_price"), QStringLiteral("ck_inprice")},
                                     {QStringLiteral("tax_rate"), QStringLiteral("rate_in")}}));
}

// Adds the sales side: ck_show becomes wz_price, and rate takes rate_show, with a 0 turned into
// 100 by fill.
bool TgrobalsForm::seekwzdm2(const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, ADOQuery1, table, keyColumn, code,
                          withNames({{QStringLiteral("wz_price"), QStringLiteral("ck_show")},
                                     {QStringLiteral("rate"), kRateShow}}));
}

// As seekwzdm2, with tax_rate filled as well, so the work table must have that column or the name
// check refuses the whole fill.
bool TgrobalsForm::seekwzdm2_show_rate(const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, ADOQuery1, table, keyColumn, code,
                          withNames({{QStringLiteral("wz_price"), QStringLiteral("ck_show")},
                                     {QStringLiteral("rate"), kRateShow},
                                     {QStringLiteral("tax_rate"), QStringLiteral("tax_rate_show")}}));
}

// Puts both prices side by side in in_price and show_price and leaves wz_price alone.
bool TgrobalsForm::seekwzdm_bom(const QString& table, const QString& keyColumn, const QString& code)
{
    return fillFromMaster(*this, ADOQuery1, table, keyColumn, code,
                          withNames({{QStringLiteral("in_price"), QStringLiteral("ck_inprice")},
                                     {QStringLiteral("show_price"), QStringLiteral("ck_show")}}));
}

bool TgrobalsForm::seekwzdm_bom_in(const QString& table, const QString& keyColumn, const QString& code,
                                   const QString& priceColumn)
{
    const QString bom = QStringLiteral("bom");
    // Checked here because fill treats a source column it cannot find as an empty value; a wrong
    // name would then blank wz_price and still report success.
    if (!namesOk(*this, bom, {priceColumn})) {
        error_db(bom);
        return false;
    }
    // In bom the article columns carry the same names as in the work table, so the map from the
    // master does not fit.
    const ColumnMap columns{{QStringLiteral("wz_name"), QStringLiteral("wz_name")},
                            {QStringLiteral("wz_type"), QStringLiteral("wz_type")},
                            {QStringLiteral("wz_unit"), QStringLiteral("wz_unit")},
                            {QStringLiteral("wz_price"), priceColumn}};
    return fill(*this, ADOQuery1, bom, QStringLiteral("wz_code"), table, keyColumn, code, columns);
}

bool helpers::namesFromMaster(const QString& table, const QString& keyColumn, qint64 afterRowId)
{
    // Works through the global form, which must exist before this is called.
    TgrobalsForm& g = *grobalsForm;
    // Every row from the first master row of its code in one look-up, then
    // empty texts where it had none or no such row was found, as filling
    // code by code gave.
    QStringList targets, sources, empties, missing;
    // Targets and sources are built in the same order, because the update pairs them by position:
    // wz_name with w.name, wz_type with w.shape, wz_unit with w.units.
    for (const auto& c : articleNames()) {
        targets << c.first;
        sources << QStringLiteral("w.") + c.second;
        empties << QStringLiteral("%1=coalesce(%1,'')").arg(c.first);
        missing << c.first + QStringLiteral(" is null");
    }
    if (!namesOk(g, table, QStringList{keyColumn} + targets)) {
        g.error_db(table);
        return false;
    }
    // Shared by both statements, each of which binds afterRowId to the one question mark. With 40,
    // rows from 41 upwards are filled and older rows stay as they are; rows with a null key are
    // left out too.
    const QString rows = QStringLiteral("%1 is not null and %2>?").arg(keyColumn, QLatin1String(db::kRowId));
    try {
        // If a code occurs twice in the master, the row order with limit 1 takes the earlier row.
        // A code not found makes the subselect yield null for all three columns, which the next
        // statement turns into empty texts.
        connection().exec(QStringLiteral("update %1 set (%2)=(select %3 from %4 w where w.code=%1.%5 order by w.%6 "
                                         "limit 1) where %7")
                              .arg(table, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')), kMaster,
                                   keyColumn, QLatin1String(db::kRowId), rows),
                          {afterRowId});
        // coalesce keeps the texts just found and replaces the nulls. The last condition spares
        // rows that have nothing to replace.
        connection().exec(QStringLiteral("update %1 set %2 where %3 and (%4)")
                              .arg(table, empties.join(QLatin1Char(',')), rows, missing.join(QStringLiteral(" or "))),
                          {afterRowId});
        return true;
    } catch (const db::Error&) {
        g.error_db(table);
        return false;
    }
}

// Saves what the grid is editing, fills the names straight in the table, then reopens the
// component. It may be closed on entry and is open after success.
bool TgrobalsForm::towzdm(db::Query* query, db::Table* component, const QString& table, const QString& keyColumn)
{
    if (!component)
        return false;
    try {
        // The component is closed before the flag is changed, and it stays writable afterwards.
        if (component->readOnly()) {
            component->close();
            component->setReadOnly(false);
        }
        if (!component->active())
            component->open();
        // The row being edited is stored first; otherwise the update would miss its code, and the
        // reopening below would work without the edit.
        if (component->editing())
            component->post();
    } catch (const db::Error&) {
        return false;
    }
    if (query)
        query->close();
    // Kept until after the reopening, so the grid comes back even when the fill failed and the
    // caller still learns of it.
    const bool ok = helpers::namesFromMaster(table, keyColumn);
    // Reopened so that its grid shows the filled columns; once more on failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first success returns at once. If both attempts throw, the result is false even
        // though the names may have been filled.
        try {
            component->close();
            component->open();
            return ok;
        } catch (const db::Error&) {
        }
    }
    return false;
}

// Money is added from each matching line, quantity just from lines with a price above 0. Lines of
// 30 for 10 pieces and 20 for 5 pieces, both priced, give 50 / 15, about 3.333, which then goes
// through round3.
double TgrobalsForm::jj_price(const QString& code)
{
    double total = 0.0;
    double quantity = 0.0;
    try {
        db::Query lines(QStringLiteral("select wz_code, all_money, wz_price, wz_num from in_all where wz_code=?"),
                        {code}, &connection());
        lines.open();
        for (int row = 0; row < lines.recordCount(); ++row) {
            // The article code is compared exactly, letter case included.
            if (lines.valueAt(row, 0).asString() != code)
                continue;
            // The running total is rounded after each line, not once at the end.
            total = helpers::round2(total + lines.valueAt(row, 1).asDouble());
            if (lines.valueAt(row, 2).asDouble() > 0)
                quantity += lines.valueAt(row, 3).asDouble();
        }
    } catch (const db::Error&) {
        return 0.0;
    }
    // Without priced lines there is nothing to divide by, and the answer is 0, as it is after a
    // read error.
    return quantity == 0.0 ? 0.0 : helpers::round3(total / quantity);
}

// The answer comes back as text; a false result leaves the caller's text as it was.
bool TgrobalsForm::max_price(const QString& table, const QString& column, QString& text)
{
    return aggregateText(*this, QStringLiteral("max"), QStringLiteral("max1"), table, column, text);
}

bool TgrobalsForm::min_price(const QString& table, const QString& column, QString& text)
{
    return aggregateText(*this, QStringLiteral("min"), QStringLiteral("min1"), table, column, text);
}

bool TgrobalsForm::average_price(const QString& table, const QString& column, QString& text)
{
    return aggregateText(*this, QStringLiteral("avg"), QStringLiteral("average1"), table, column, text);
}

// Copies the component's prices, passed through round3, to the rows of the table with the same
// key. If a key occurs twice in the component, its later row is written last.
bool TgrobalsForm::get_price_2(db::Table* component, const QString& table, const QString& keyColumn,
                               const QString& priceColumn)
{
    if (!component)
        return false;
    // The rows are read in full before the first update, so a read error returns with the table
    // unchanged.
    QList<QPair<QString, double>> prices;
    try {
        if (!component->active())
            component->open();
        // Stores a price still being typed, so that it is among the values read.
        if (component->editing())
            component->post();
        for (int row = 0; row < component->recordCount(); ++row)
            prices.append({component->valueAt(row, keyColumn).asString(),
                           helpers::round3(component->valueAt(row, priceColumn).asDouble())});
    } catch (const db::Error&) {
        return false;
    }
    bool ok = true;
    // update22 stands before "&& ok", so it runs for each price even after one has failed; the
    // other order would skip the rest.
    for (const auto& p : prices)
        ok = update22(table, priceColumn, p.second, keyColumn, p.first) && ok;
    return ok;
}
