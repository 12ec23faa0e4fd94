/*
 * Prepares a trading database for tests, builds and stores documents in it, and measures whether
 * the stored data still agrees with itself. Windows are registered and master data seeded first,
 * since the documents name the seeded articles, stores, partners and department. A document's
 * lines go into a work table obtained from grobalsForm and its header values into the Document;
 * saving or storing it then reads both, after which the work table must be dropped. inspect()
 * looks for disagreements between headers, lines and stock, while checksums() and changedTables()
 * detect any change in table contents.
 */
#include "proof.h"

#include "documents/save.h"
#include "maintenance/register.h"
#include "masterdata/register.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/buy1kind.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togfkind.h"
#include "purchasing/register.h"
#include "sales/register.h"
#include "sales/saleskinds.h"
#include "statistics/registration.h"
#include "shell/stockmoves.h"
#include "schema/tables.h"
#include "shell/grobals.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/register_documents.h"
#include "warehouse/turn.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace proof {

// The short list checked by inspect() and searched by kind(); storedKinds() below is a wider one.
// It holds addresses, so the kind functions must return objects that live as long as the program.
const std::vector<const documents::Kind*>& kinds()
{
    static const std::vector<const documents::Kind*> all = {
        &purchasing::inKind(),
        &sales::showKind(),
    };
    return all;
}

// Returns null for a key that is not listed, which callers must test before use.
const documents::Kind* kind(const QString& key)
{
    for (const documents::Kind* k : kinds())
        if (k->key == key)
            return k;
    return nullptr;
}

// Must run before the openers' registered keys are walked, or the import search has no windows to
// open.
void registerAllWindows()
{
    shell::registerWindows();
    masterdata::registerWindows();
    purchasing::registerWindows();
    sales::registerWindows();
    warehouse::registerDocumentWindows();
    statistics::registerWindows();
    maintenance::registerWindows();
}

QStringList articles()
{
    QStringList codes;
    // Pads the number to three digits with zeros, giving P001 to P012.
    for (int i = 1; i <= 12; ++i)
        codes << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    return codes;
}

QStringList stores() { return {QStringLiteral("一号仓"), QStringLiteral("二号仓")}; }

void seedMasterData(db::Connection& c)
{
    // Codes and warehouse names are keys: a second seeding adds none again.
    const auto keyed = [&c](const QString& table, const QStringList& columns, const QVariantList& values) {
        // The first column is taken as the key: if a row with that value exists, nothing is
        // inserted or updated.
        if (c.scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(table, columns.first()), {values.first()})
                .toInt() > 0)
            return;
        // One placeholder is made per column, so values must have the same length and order as
        // columns.
        c.exec(QStringLiteral("insert into %1(%2) values(%3)")
                   .arg(table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(',')),
               values);
    };
    int i = 0;
    for (const QString& code : articles()) {
        ++i;
        // Price and shape follow the running number: P003 gets the price 1.5 and the shape M3.
        keyed(QStringLiteral("wzdm"), {"code", "name", "shape", "units", "ck_inprice", "rate_in"},
              {code, QStringLiteral("零件%1").arg(i), QStringLiteral("M%1").arg(i), QStringLiteral("个"), 0.5 * i, 17});
    }
    for (const QString& store : stores())
        keyed(QStringLiteral("ck"), {"storename"}, {store});
    // Plain inserts without the key check, so these rows are added on each call.
    c.exec(QStringLiteral("insert into department(department, short) values(?,?)"), {kDepartment, QStringLiteral("cg")});
    c.exec(QStringLiteral("insert into name(name, department) values(?,?)"), {QStringLiteral("李四"), kDepartment});
    keyed(QStringLiteral("gfdm"), {"code", "unitname"}, {QStringLiteral("G01"), QStringLiteral("华达公司")});
    keyed(QStringLiteral("xfdm"), {"code", "unitname"}, {QStringLiteral("X01"), QStringLiteral("远大商店")});
    // A row in every list, so each list's export gives a file its import
    // takes without a word.
    c.exec(QStringLiteral("insert into units(units) values(?)"), {QStringLiteral("个")});
    c.exec(QStringLiteral("insert into color(color) values(?)"), {QStringLiteral("红")});
    c.exec(QStringLiteral("insert into region(region) values(?)"), {QStringLiteral("华东")});
    keyed(QStringLiteral("wzdml"), {"code", "name"}, {QStringLiteral("01"), QStringLiteral("五金")});
}

namespace {

int count(db::Connection& c, const QString& sql) { return c.scalar(sql).toInt(); }

}  // namespace

int stockDifferences(db::Connection& c)
{
    // The stock verification's own aggregate of every kind's stored lines,
    // against the running stock.
    const stockmoves::Statement moves = stockmoves::movementSql();
    // Movements count positive and running stock negative, so a pair of article and store that
    // agrees sums to 0. With movements of 10 and stock of 9 the sum is 1 and the pair is counted.
    // The union also catches pairs present on one side only, and the 0.0005 margin absorbs
    // rounding.
    return c.scalar(QStringLiteral("select count(*) from (select code1, store from "
                                   "(select m.code1, m.store, %1 as num from (%2) m "
                                   "union all select code1, store, -coalesce(num, 0) from kc_name_all) d "
                                   "group by code1, store having abs(sum(num)) > 0.0005) x")
                        .arg(stockmoves::balanceSql(QStringLiteral("m")), moves.sql),
                    moves.values)
        .toInt();
}

Soundness inspect(db::Connection& c)
{
    Soundness s;
    for (const documents::Kind* k : kinds()) {
        // The header's explain column is expected to hold its number of lines. The two are
        // compared as text, so "3" matches a count of 3 but "03" would not.
        c.withRows(QStringLiteral("select h.explain, (select count(*) from %1 l where l.code = h.code) from %2 h")
                       .arg(k->lineTable, k->headerTable),
                   {}, [&s](QSqlQuery& q) {
                       while (q.next())
                           if (q.value(0).toString() != q.value(1).toString())
                               ++s.headersMissingLines;
                   });
        // Lines whose code has no header at all, which the query above cannot see because it
        // starts from the headers.
        s.orphanLines += count(c, QStringLiteral("select count(*) from %1 l where not exists "
                                                 "(select 1 from %2 h where h.code = l.code)")
                                      .arg(k->lineTable, k->headerTable));
        // Counts repeated numbers, not surplus headers: three headers sharing one code add 1.
        s.duplicateNumbers += count(c, QStringLiteral("select count(*) from (select code from %1 group by code "
                                                      "having count(*) > 1) d")
                                           .arg(k->headerTable));
    }
    s.stockDifferences = stockDifferences(c);
    return s;
}

// Creates a work table and leaves it to the caller to drop after saving. The store, partner and
// article names are expected to exist in the master data.
documents::Document makeDocument(db::Connection& c, const documents::Kind& kind, const QString& number,
                                 const QDate& date, const QString& store, const QString& operatorName,
                                 const std::vector<Line>& lines)
{
    documents::Document doc;
    QString work;
    if (!grobalsForm->tonewtable(kind.templateTable, work))
        throw db::Error(QStringLiteral("no work table"));
    doc.workTable = work;
    doc.number = number;
    doc.date = date;
    doc.inputDate = date;
    doc.operatorName = operatorName;
    // The names match the customer and the supplier added by seedMasterData.
    doc.partnerName = kind.partnerTable == QLatin1String("xfdm") ? QStringLiteral("远大商店") : QStringLiteral("华达公司");
    // Columns filled from a control start out empty, so each has an entry; the known values are
    // then written over them, and this loop must therefore come first.
    for (const documents::HeaderColumn& h : kind.header)
        if (h.source == documents::Source::Control)
            doc.controls.insert(h.column, QString());
    doc.controls.insert(QStringLiteral("department"), kDepartment);
    // Set only for kinds whose header has this column, unlike department, which is set for any
    // kind.
    if (doc.controls.contains(QStringLiteral("sk_department")))
        doc.controls.insert(QStringLiteral("sk_department"), kDepartment);
    doc.controls.insert(QStringLiteral("name1"), QStringLiteral("李四"));
    doc.controls.insert(kind.storeColumn, store);
    // The line count that inspect() later compares with the stored lines.
    doc.controls.insert(QStringLiteral("explain"), QString::number(lines.size()));
    const QString insert = QStringLiteral("insert into %1(wz_code, wz_name, wz_num, wz_price, tax_rate) values(?,?,?,?,?)").arg(work);
    // The article code serves as the name too; the price of 1.5 and the rate of 17 are fixed, so
    // amounts depend on the quantity alone.
    for (const Line& l : lines)
        c.exec(insert, {l.article, l.article, l.quantity, 1.5, 17});
    return doc;
}

// Gives between 1 and most lines with whole quantities from 1 to kMostQuantity. The same article
// may occur twice, and most must be at least 1.
std::vector<Line> randomLines(std::mt19937& random, int most)
{
    const QStringList codes = articles();
    // Both ends of these ranges are included, hence the - 1 on the last article index.
    std::uniform_int_distribution<int> size(1, most), article(0, int(codes.size()) - 1), quantity(1, kMostQuantity);
    std::vector<Line> lines(size_t(size(random)));
    for (Line& l : lines)
        l = {codes[article(random)], double(quantity(random))};
    return lines;
}

QString proposedNumber(const documents::Kind& kind, const QDate& date)
{
    QString number;
    // The first choice is the number following those in the header table; the code below builds a
    // number only when this call reports failure.
    if (grobalsForm->codenext_table(kind.headerTable, kDepartment, date, number))
        return number;
    // cac_codefirst takes the department from a combo box. It must be editable, since
    // setCurrentText on a fixed list ignores a text that is not among its items.
    QComboBox department;
    department.setEditable(true);
    department.setCurrentText(kDepartment);
    grobalsForm->cac_codefirst(&department, number, date);
    // The prefix is added on this path only; a number from codenext_table is returned as it came.
    return kind.numberPrefix + number;
}

const std::vector<StoredKind>& storedKinds()
{
    // Some functions serve two entries and pick the kind by its type, such as 借出 and 借入. The last
    // text is not unique: several entries share 进仓单 or 销售单, so the first one identifies the entry.
    static const std::vector<StoredKind> all = {
        {"stock-in", &purchasing::inKind(), "进仓单"},
        {"order receipt", &purchasing::inGyKind(), "进仓单"},
        {"return to supplier", &purchasing::togfKind(), "进仓退货退款单"},
        {"purchase order", &purchasing::buy1Kind(), "进货订单"},
        {"sale", &sales::showKind(), "销售单"},
        {"cash sale", &sales::showXkKind(), "现款销售单"},
        {"retail sale", &sales::showLsKind(), "前台零售单"},
        {"weighed sale", &sales::showTieKind(), "销售单"},
        {"sales order", &sales::reshowKind(), "销售订单"},
        {"customer return", &sales::toxfKind(), "销售退货退款单"},
        {"requisition", &warehouse::outKind(), "领料单"},
        {"scrap", &warehouse::badKind(), "报废单"},
        {"material return", &warehouse::turnKind(), "退料单"},
        {"transfer", &warehouse::chgKind(), "转仓单"},
        {"loan out", &warehouse::loanKind(QStringLiteral("借出")), "借出/归还单"},
        {"loan in", &warehouse::loanKind(QStringLiteral("借入")), "借出/归还单"},
        {"stocktake gain", &warehouse::checkKind(QStringLiteral("盘赢")), "仓库盘点单"},
        {"stocktake loss", &warehouse::checkKind(QStringLiteral("盘亏")), "仓库盘点单"},
    };
    return all;
}

documents::Document lineDocument(db::Connection& c, const documents::Kind& kind, const QString& number,
                                 const QDate& date, const QString& order, const std::vector<Line>& lines)
{
    // No lines are passed, because makeDocument would write columns such as wz_price that not
    // every template needs to have. That leaves explain at 0, so it is set again below.
    documents::Document doc = makeDocument(c, kind, number, date, stores()[0], session::kSuperUser, {});
    doc.controls.insert(QStringLiteral("explain"), QString::number(lines.size()));
    for (const Line& l : lines)
        c.exec(QStringLiteral("insert into %1(wz_code, wz_num) values(?,?)").arg(doc.workTable), {l.article, l.quantity});
    // The document's own store is the first one; the second is given here as in_store, so the two
    // differ.
    doc.controls.insert(QStringLiteral("in_store"), stores()[1]);
    doc.controls.insert(QStringLiteral("buy1_code"), order);
    for (const char* column : {"sfk", "sk_lx", "sk_source", "table1"})
        doc.controls.insert(QString::fromLatin1(column), QStringLiteral("现金"));
    // Named lines at full price; the weighed lines weigh what they count.
    const std::pair<QString, QString> fills[] = {
        {"wz_name", "wz_code"}, {"wz_price", "1.5"}, {"rate", "100"}, {"jz_num", "wz_num"}, {"kz_num", "0"}};
    // The values are SQL expressions placed in the statement, not bound text: wz_name takes each
    // row's own wz_code, while wz_price becomes the number 1.5. Columns missing from the template
    // are passed over.
    for (const auto& [column, value] : fills)
        if (c.hasColumn(kind.templateTable, column))
            c.exec(QStringLiteral("update %1 set %2=%3").arg(doc.workTable, column, value));
    return doc;
}

bool storeDocument(db::Connection& c, const documents::Kind& kind, const QString& number, const QDate& date,
                   const QString& order, const std::vector<Line>& lines)
{
    const documents::Document doc = lineDocument(c, kind, number, date, order, lines);
    // The outcome is kept so that the work table can be dropped before returning, whether or not
    // the document was stored.
    const bool stored = documents::store(c, kind, doc);
    c.exec(QStringLiteral("drop table %1").arg(doc.workTable));
    return stored;
}

bool seedOpeningStock(db::Connection& c, const QDate& date, double quantity)
{
    const documents::Kind& in = purchasing::inKind();
    std::vector<Line> lines;
    for (const QString& code : articles())
        lines.push_back({code, quantity});
    // Saves one stock-in per store, each with all twelve articles. The number is proposed inside
    // the loop, after the previous document is saved, so the second can follow the first.
    for (const QString& store : stores()) {
        const documents::Document doc =
            makeDocument(c, in, proposedNumber(in, date), date, store, session::kSuperUser, lines);
        // On a failed save the work table is still dropped before leaving; a document already
        // saved for an earlier store stays.
        const bool saved = documents::save(c, in, doc).saved;
        c.exec(QStringLiteral("drop table %1").arg(doc.workTable));
        if (!saved)
            return false;
    }
    return true;
}

// Covers whole tables, so added rows change the sum as well, unlike storedRows, which looks only
// at rows up to a noted identity.
Checksums checksums(db::Connection& c)
{
    Checksums sums;
    for (const schema::Table& t : schema::tables()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Ordering by row identity makes the hash independent of the order in which the database
        // would otherwise return the rows.
        c.withRows(QStringLiteral("select * from %1 order by %2").arg(t.name, QString(db::kRowId)), {},
                   [&hash](QSqlQuery& q) {
                       while (q.next()) {
                           const QSqlRecord r = q.record();
                           for (int i = 0; i < r.count(); ++i) {
                               const QVariant v = q.value(i);
                               hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                               hash.addData(v.toString().toUtf8());
                               // Separators after each value and each row keep shifted contents
                               // apart: "ab","c" does not hash like "a","bc".
                               hash.addData(QByteArrayView("\x1f", 1));
                           }
                           hash.addData(QByteArrayView("\x1e", 1));
                       }
                   });
        sums.insert(t.name, hash.result());
    }
    return sums;
}

QStringList changedTables(const Checksums& before, const Checksums& after)
{
    QStringList changed;
    // Walks the tables of before. One absent from after yields an empty sum and so counts as
    // changed, while one found only in after is not reported.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key();
    changed.sort();
    return changed;
}

}  // namespace proof
