#include "save.h"

#include "platform/db/batch.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/number.h"
#include "platform/db/query.h"
#include "platform/os/gbk.h"
#include "shell/grobals.h"
#include "shell/outlimit.h"
#include "shell/rounding.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <cmath>

namespace documents {

namespace {

SaveProbe g_probe;

void step(const QString& name)
{
    if (g_probe)
        g_probe(name);
}

int count(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    return c.scalar(sql, values).toInt();
}

QVariant rawHeaderValue(db::Connection& c, const Kind& kind, const HeaderColumn& h, const Document& doc,
                        double total)
{
    switch (h.source) {
    case Source::Number:
        return doc.number;
    case Source::Date:
        return doc.date;
    case Source::InputDate:
        return doc.inputDate;
    case Source::Operator:
        return doc.operatorName;
    case Source::Total:
        return total;
    case Source::ChargedTotal: {
        // The charges' checks come before the save; a charge that is no
        // number counts as 0, as on screen.
        const auto charge = [&doc](const char* column) {
            return db::readNumber(doc.controls.value(QString::fromLatin1(column))).value_or(0.0);
        };
        return total - charge("qt_money") + charge("qt_add_money");
    }
    case Source::Partner: {
        // Held until the unit ends: the partner's 删除 at another
        // workstation waits and then finds it in use.
        return c.scalar(QStringLiteral("select code from %1 where unitname=? order by %2%3")
                            .arg(kind.partnerTable, QString(db::kRowId), c.dialect().forShare()),
                        {doc.partnerName})
            .toString();
    }
    case Source::Constant:
        return h.value;
    case Source::Control:
        break;
    }
    return doc.controls.value(h.column);
}

// Values go over as the server took quoted text: an empty number is 0.
QVariant headerValue(db::Connection& c, const Kind& kind, const HeaderColumn& h, const Document& doc, double total)
{
    return c.coerce(kind.headerTable, h.column, rawHeaderValue(c, kind, h, doc, total));
}

void deleteOwnRows(db::Connection& c, const Kind& kind, const QString& number)
{
    for (const Kind::OwnRows& own : kind.ownRows) {
        QStringList where;
        QVariantList values;
        for (const QString& column : own.columns) {
            where << column + QStringLiteral("=?");
            values << number;
        }
        c.exec(QStringLiteral("delete from %1 where %2").arg(own.table, where.join(QStringLiteral(" and "))), values);
    }
}

}  // namespace

void setSaveProbe(SaveProbe probe) { g_probe = std::move(probe); }

bool hasData(db::Connection& c, const QString& workTable)
{
    const int lines = count(c, QStringLiteral("select count(*) from %1").arg(workTable));
    if (lines == 0)
        return false;
    if (lines > 1)
        return true;
    return count(c, QStringLiteral("select count(*) from %1 where coalesce(wz_code,'')<>''").arg(workTable)) > 0;
}

namespace {

// A document saved again under the number it was loaded with replaces
// itself; any other number must be new.
bool replacesItself(const Kind& kind, const Document& doc)
{
    return kind.replaceLoaded && !doc.loaded.isEmpty() && doc.loaded == doc.number;
}

}  // namespace

Check exists(Run run, const QString& message) { return {Check::Test::Exists, run, message}; }

Check required(Run run, const QString& column, const QString& message)
{
    return {Check::Test::Empty, run, message, column};
}

Check explainAtMost(Run run, int bytes, const QString& message)
{
    return {Check::Test::ExplainLength, run, message, QString(), bytes};
}

Check numberLength(Run run, const QString& message, int maxBytes)
{
    return {Check::Test::NumberLength, run, message, QString(), maxBytes};
}

Check numberDigits(Run run, const QString& message) { return {Check::Test::NumberDigits, run, message}; }

Check lineNames(Run run, const QString& message) { return {Check::Test::LineNames, run, message}; }

Check ownCheck(Run run, std::function<QStringList(db::Connection&, const Document&)> test)
{
    return {Check::Test::Own, run, QString(), QString(), 0, std::move(test)};
}

Check heldInUnit(Check check)
{
    check.inUnit = true;
    return check;
}

void requireStated(const Kind& kind)
{
    const char* missing = kind.checks.isEmpty() ? "checks"
                          : kind.noData.isEmpty() ? "noData"
                          : kind.saveFailed.isEmpty() ? "saveFailed"
                          : !kind.captionSuffix ? "captionSuffix"
                          : !kind.scan          ? "scan"
                          : !kind.deletion      ? "deletion"
                          : *kind.deletion == Deletion::GivesStockBack && !kind.afterDeletion ? "afterDeletion"
                          : !kind.import        ? "import"
                          : !kind.afterPreview  ? "afterPreview"
                          : !kind.rightsButtons ? "rightsButtons"
                          : !kind.afterSave     ? "afterSave"
                          : !kind.newDocument   ? "newDocument"
                          : !kind.emptyDay      ? "emptyDay"
                          : !kind.addedLine     ? "addedLine"
                          : !kind.headerReset   ? "headerReset"
                          : !kind.storedGrid    ? "storedGrid"
                                                : nullptr;
    if (missing)
        qFatal("document kind %s states no %s", qPrintable(kind.key), missing);
    for (const PrintLayout& p : kind.prints)
        if (!p.save)
            qFatal("document kind %s: print %s states no save", qPrintable(kind.key), qPrintable(p.menuText));
    requireStated(kind.prints, kind.key);
}

bool mayUse(const Kind& kind, EditButton button, bool entryRight)
{
    return entryRight || !kind.rightsButtons->contains(button);
}

QString existsMessage(const Kind& kind)
{
    for (const Check& check : kind.checks)
        if (check.test == Check::Test::Exists)
            return check.message;
    return kDatabaseError;
}

namespace {

// The messages of one check; empty when it passed.
QStringList failures(db::Connection& c, const Kind& kind, const Check& check, const Document& doc, bool requireNew)
{
    bool failed = false;
    switch (check.test) {
    case Check::Test::Exists:
        failed = requireNew && !replacesItself(kind, doc) &&
                 count(c, QStringLiteral("select count(*) from %1 where code=?").arg(kind.headerTable), {doc.number}) > 0;
        break;
    case Check::Test::Empty: {
        const QString value = check.column == kind.partnerColumn     ? doc.partnerName
                              : check.column == QLatin1String("code") ? doc.number
                                                                      : doc.controls.value(check.column);
        failed = value.isEmpty();
        break;
    }
    case Check::Test::ExplainLength:
        failed = os::gbkLength(doc.controls.value(QStringLiteral("explain"))) > check.limit;
        break;
    case Check::Test::NumberLength: {
        const int length = os::gbkLength(doc.number);
        failed = length < 5 || (check.limit > 0 && length > check.limit);
        break;
    }
    case Check::Test::NumberDigits:
        failed = !grobalsForm->isint(doc.number.right(4));
        break;
    case Check::Test::LineNames:
        failed = count(c, QStringLiteral("select count(*) from %1 where coalesce(wz_code,'')<>'' and coalesce(wz_name,'')=''")
                              .arg(doc.workTable)) > 0;
        break;
    case Check::Test::Own:
        return check.own(c, doc);
    }
    return failed ? QStringList{check.message} : QStringList();
}

}  // namespace

QStringList check(db::Connection& c, const Kind& kind, const Document& doc, bool requireNew)
{
    QStringList failed;
    bool chainBroken = false;
    for (const Check& one : kind.checks) {
        if ((one.run == Run::InChain && chainBroken) || (one.run == Run::WhenClean && !failed.isEmpty()))
            continue;
        const QStringList messages = failures(c, kind, one, doc, requireNew);
        if (!messages.isEmpty() && one.run == Run::InChain)
            chainBroken = true;
        failed << messages;
    }
    return failed;
}

namespace {

enum class Stored { Yes, Exists, Failed, Unknown, Refused, Gone, Changed };

enum class Shown { Same, Gone, Changed };

// Inside a write unit holding the kind's numbering lock: what stands under
// the number against what the window expects. The header rows stay locked
// to the end of the unit.
Shown compareShown(db::Connection& c, const Kind& kind, const QString& number, const StoredMark& expected)
{
    const StoredMark now = storedMark(c, kind, number, true);
    if (now == expected)
        return Shown::Same;
    return now.stored ? Shown::Changed : Shown::Gone;
}

// Holds the master rows of the articles the lines to be stored name, in
// code order, so that the master's 删除 of one of them waits for the unit
// (or the unit finds it gone).
void holdArticles(db::Connection& c, const QString& workTable)
{
    c.withRows(QStringLiteral("select w.code from wzdm w where w.code in (select t.wz_code from %1 t where %2) "
                              "order by w.code%3")
                   .arg(workTable, storedLine(QStringLiteral("t.")), c.dialect().forShare()),
               {}, [](QSqlQuery& q) {
                   while (q.next()) {
                   }
               });
}

// The first line to be stored whose article is gone from the article master
// (deleted while the document was on screen): a line of no article, whose
// stock would have no row to go to. Empty when every article is there.
QString goneArticle(db::Connection& c, const QString& workTable)
{
    db::Query q(QStringLiteral("select t.wz_code from %1 t where coalesce(t.wz_code,'')<>'' and coalesce(t.wz_num,0)<>0 "
                               "and not exists (select 1 from wzdm w where w.code=t.wz_code) order by t.%2")
                    .arg(workTable, QString(db::kRowId)),
                {}, &c);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// The messages of the checks that decide inside the unit: the kind's
// checks marked so, then the stock on hand.
QStringList heldChecks(db::Connection& c, const Kind& kind, const Document& doc)
{
    QStringList failed;
    for (const Check& one : kind.checks)
        if (one.inUnit)
            failed << failures(c, kind, one, doc, false);
    if (failed.isEmpty() && kind.stockCheck)
        failed << kind.stockCheck(c, doc);
    return failed;
}

// The save unit. Every check a write relies on is made in here (the held
// checks unless the caller made them, see store), against rows
// the unit holds: the kind's tables under its numbering lock, then the
// header rows under the number (with `expected` the number must hold that:
// a window's loaded document, or nothing), then the articles' master rows,
// then their running stock, always in this order so that two units never
// wait on each other in a circle. With `refuseExisting`
// the number is tested again: two workstations saving one number at once
// then store it once, and the later one finds it taken.
Stored storeUnit(db::Connection& c, const Kind& kind, const Document& doc, double* totalOut, bool refuseExisting,
                 bool checks, QString* gone, QStringList* refused, const StoredMark* expected, StoredMark* markOut)
{
    db::SaveUnit unit(c);
    try {
        c.dialect().lockForNumbering(c, kind.headerTable);
        if (expected) {
            switch (compareShown(c, kind, doc.number, *expected)) {
            case Shown::Gone:
                return Stored::Gone;  // the unit rolls back, nothing was written
            case Shown::Changed:
                return Stored::Changed;
            case Shown::Same:
                break;
            }
        }
        // Orders too: they move no stock, but a line is an article all the
        // same.
        holdArticles(c, doc.workTable);
        if (kind.stockSign != 0)
            holdStock(c, doc.workTable, storedLine(QStringLiteral("l.")), {});
        if (checks)
            *refused = heldChecks(c, kind, doc);
        if (!refused->isEmpty())
            return Stored::Refused;  // the unit rolls back, nothing was written
        // Tested inside the unit: an article deleted at another workstation
        // meanwhile is caught too.
        if (const QString article = goneArticle(c, doc.workTable); !article.isEmpty()) {
            *gone = article;
            return Stored::Unknown;  // the unit rolls back, nothing was written
        }
        if (refuseExisting &&
            count(c, QStringLiteral("select count(*) from %1 where code=?").arg(kind.headerTable), {doc.number}) > 0)
            return Stored::Exists;  // the unit rolls back, nothing was written
        const double total = kind.recompute ? kind.recompute(c, doc.workTable) : 0.0;
        if (totalOut)
            *totalOut = total;

        step(QStringLiteral("delete"));
        c.exec(QStringLiteral("delete from %1 where code=?").arg(kind.lineTable), {doc.number});
        c.exec(QStringLiteral("delete from %1 where code=?").arg(kind.headerTable), {doc.number});
        deleteOwnRows(c, kind, doc.number);

        step(QStringLiteral("header"));
        QStringList columns, marks;
        QVariantList values;
        for (const HeaderColumn& h : kind.header) {
            columns << h.column;
            marks << QStringLiteral("?");
            values << headerValue(c, kind, h, doc, total);
        }
        c.exec(QStringLiteral("insert into %1(%2) values(%3)")
                   .arg(kind.headerTable, columns.join(','), marks.join(',')),
               values);

        // The lines in one statement, their number, date and warehouse taken
        // from the header row just written.
        step(QStringLiteral("lines"));
        QStringList targets, sources;
        for (const LineColumn& l : kind.lines) {
            targets << l.target;
            sources << (l.source.isEmpty() ? QStringLiteral("h.") + l.target : QStringLiteral("t.") + l.source);
        }
        c.exec(QStringLiteral("insert into %1(%2) select %3 from %4 t, %5 h where h.code=? and %6 order by t.%7")
                   .arg(kind.lineTable, targets.join(','), sources.join(','), doc.workTable, kind.headerTable,
                        storedLine(QStringLiteral("t.")), QString(db::kRowId)),
               {doc.number});

        if (kind.extraRows) {
            step(QStringLiteral("extra"));
            kind.extraRows(c, doc, total);
        }

        step(QStringLiteral("stock"));
        const QString store = doc.controls.value(kind.storeColumn);
        const bool moved =
            kind.stockSign == 0 ||
            (kind.moveStock ? kind.moveStock(doc.number, kind.stockSign)
             : kind.lineType.isEmpty()
                 ? grobalsForm->cacu_kc_name_all1(nullptr, kind.lineTable, doc.number, store, kind.stockSign)
                 : grobalsForm->cacu_kc_name_all2(nullptr, kind.lineTable, doc.number, store, kind.stockSign,
                                                  kind.lineType));
        if (!moved)
            unit.fail();
        else if (kind.afterStore)
            kind.afterStore(c, doc);
        if (markOut && !unit.failed())
            *markOut = storedMark(c, kind, doc.number);
    } catch (const db::Error&) {
        unit.fail();
    }
    return unit.commit() ? Stored::Yes : Stored::Failed;
}

}  // namespace

// The unit, run again while it loses races with other workstations.
Stored storeRetried(db::Connection& c, const Kind& kind, const Document& doc, double* totalOut, bool refuseExisting,
                    bool checks, QString* gone, QStringList* refused, const StoredMark* expected = nullptr,
                    StoredMark* markOut = nullptr)
{
    try {
        return db::retryRaces(c, [&] {
            return storeUnit(c, kind, doc, totalOut, refuseExisting, checks, gone, refused, expected, markOut);
        });
    } catch (const db::Error&) {
        return Stored::Failed;
    }
}

bool store(db::Connection& c, const Kind& kind, const Document& doc, double* totalOut)
{
    QString gone;
    QStringList refused;
    return storeRetried(c, kind, doc, totalOut, false, false, &gone, &refused) == Stored::Yes;
}

void holdStock(db::Connection& c, const QString& lineTable, const QString& where, const QVariantList& values)
{
    c.withRows(QStringLiteral("select k.num from kc_name_all k where k.code1 in (select l.wz_code from %1 l where %2) "
                              "order by k.code1, k.store%3")
                   .arg(lineTable, where, c.dialect().forUpdate()),
               values, [](QSqlQuery& q) {
                   while (q.next()) {
                   }
               });
}

bool testsStock(const Document& doc, StockTest onSave)
{
    switch (doc.printStock.value_or(onSave)) {
    case StockTest::None:
        return false;
    case StockTest::OnHand:
        return true;
    case StockTest::AsOutboundLimit:
        return outlimit::checksStock();
    }
    return true;
}

SaveResult save(db::Connection& c, const Kind& kind, const Document& doc)
{
    requireStated(kind);
    SaveResult result;
    try {
        if (!hasData(c, doc.workTable)) {
            result.messages << kind.noData;
            return result;
        }
        result.messages = check(c, kind, doc, doc.requireNew);
    } catch (const db::Error&) {
        result.failed = true;
        result.messages << kDatabaseError;
        return result;
    }
    if (!result.messages.isEmpty())
        return result;
    QString gone;
    const bool refuseExisting = doc.requireNew && !replacesItself(kind, doc);
    // A save that may replace what is stored under the number, or of the
    // stored document on screen, reaches only what the window loaded.
    const bool shows = !doc.loaded.isEmpty() && doc.loaded.compare(doc.number, Qt::CaseInsensitive) == 0;
    const StoredMark expected = expectedMark(doc.loaded, doc.loadedMark, doc.number);
    QStringList refused;
    const Stored stored = storeRetried(c, kind, doc, &result.total, refuseExisting, true, &gone, &refused,
                                       shows || !refuseExisting ? &expected : nullptr, &result.mark);
    result.saved = stored == Stored::Yes;
    if (stored == Stored::Refused)
        result.messages << refused;
    else if (stored == Stored::Gone)
        result.messages << db::kRowGone;
    else if (stored == Stored::Changed)
        result.messages << kDocumentChanged;
    else if (stored == Stored::Unknown)
        result.messages << goneArticleMessage(gone);
    else if (stored == Stored::Exists)
        result.messages << existsMessage(kind);
    else if (stored == Stored::Failed) {
        result.failed = true;
        result.messages << (c.lostRace() ? db::kBusy : kind.saveFailed);
    }
    return result;
}

bool printsAfter(const SaveResult& result, const PrintSave& route)
{
    if (result.saved)
        return true;
    return !result.failed && route.afterRefusal == PrintSave::AfterRefusal::Prints;
}

bool storedAsOtherKind(db::Connection& c, const Kind& kind, const QString& number)
{
    if (kind.lineType.isEmpty() && !kind.unmarkedAmongMarked)
        return false;
    // An unmarked kind's own documents carry an empty mark.
    const QString mark = kind.lineType.isEmpty() ? QStringLiteral("") : kind.lineType;
    return count(c, QStringLiteral("select count(*) from %1 where code=? and coalesce(type1,'')<>?").arg(kind.headerTable),
                 {number, mark}) > 0;
}

namespace {

// 删除本单's unit: the kind's tables under the numbering lock, then the
// header row, then the stock of its lines. A header another workstation
// deleted meanwhile is found gone: no stock moves.
bool removeUnit(db::Connection& c, const Kind& kind, const QString& number)
{
    db::SaveUnit unit(c);
    try {
        c.dialect().lockForNumbering(c, kind.headerTable);
        bool stored = false;
        c.withRows(QStringLiteral("select code from %1 where code=? order by %2%3")
                       .arg(kind.headerTable, QString(db::kRowId), c.dialect().forUpdate()),
                   {number}, [&stored](QSqlQuery& q) {
                       while (q.next())
                           stored = true;
                   });
        if (storedAsOtherKind(c, kind, number))
            return false;  // the unit rolls back, nothing was written
        step(QStringLiteral("stock"));
        // Stock goes back only with the header this unit removes; rows
        // left without one go with no stock.
        if (stored && kind.deletion == Deletion::GivesStockBack && kind.stockSign != 0) {
            holdStock(c, kind.lineTable, QStringLiteral("l.code=?"), {number});
            bool moved = true;
            if (kind.moveStock) {
                moved = kind.moveStock(number, -kind.stockSign);
            } else {
                const QString store = c.scalar(QStringLiteral("select %1 from %2 where code=? order by %3")
                                                   .arg(kind.storeColumn, kind.headerTable, QString(db::kRowId)),
                                               {number})
                                          .toString();
                moved = kind.lineType.isEmpty()
                            ? grobalsForm->cacu_kc_name_all1(nullptr, kind.lineTable, number, store, -kind.stockSign)
                            : grobalsForm->cacu_kc_name_all2(nullptr, kind.lineTable, number, store, -kind.stockSign,
                                                             kind.lineType);
            }
            if (!moved)
                unit.fail();
        }
        step(QStringLiteral("delete"));
        removeDependents(c, kind, number);
        c.exec(QStringLiteral("delete from %1 where code=?").arg(kind.lineTable), {number});
        c.exec(QStringLiteral("delete from %1 where code=?").arg(kind.headerTable), {number});
    } catch (const db::Error&) {
        unit.fail();
    }
    return unit.commit();
}

}  // namespace

StoredMark storedMark(db::Connection& c, const Kind& kind, const QString& number, bool lock)
{
    StoredMark mark;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QVariant& v) {
        hash.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
        hash.addData(QByteArrayLiteral("\x1f"));
    };
    c.withRows(QStringLiteral("select * from %1 where code=? order by %2%3")
                   .arg(kind.headerTable, QString(db::kRowId), lock ? c.dialect().forUpdate() : QString()),
               {number}, [&](QSqlQuery& q) {
                   const int columns = q.record().count();
                   while (q.next()) {
                       mark.stored = true;
                       for (int i = 0; i < columns; ++i)
                           add(q.value(i));
                       hash.addData(QByteArrayLiteral("\x1e"));
                   }
               });
    if (!mark.stored)
        return mark;  // nothing stored: the same whatever lines stand
    // The lines' values stay out: closing a window recomputes every stored
    // line's amount in place.
    c.withRows(QStringLiteral("select %2 from %1 where code=? order by %2").arg(kind.lineTable, QString(db::kRowId)),
               {number}, [&](QSqlQuery& q) {
                   while (q.next())
                       add(q.value(0));
               });
    mark.digest = hash.result();
    return mark;
}

StoredMark expectedMark(const QString& loaded, const StoredMark& mark, const QString& number)
{
    if (!loaded.isEmpty() && loaded.compare(number, Qt::CaseInsensitive) == 0)
        return mark;
    return {};
}

namespace {

Removal removeShownUnit(db::Connection& c, const Kind& kind, const QString& number, const StoredMark* shown)
{
    db::SaveUnit unit(c);
    try {
        // Every other save into the kind's tables waits from here on; the
        // removal below locks the header rows of whatever the number names.
        c.dialect().lockForNumbering(c, kind.headerTable);
        if (storedAsOtherKind(c, kind, number))
            return Removal::OtherKind;  // the unit rolls back, nothing was written
        switch (shown ? compareShown(c, kind, number, *shown) : Shown::Same) {
        case Shown::Gone:
            return Removal::Gone;
        case Shown::Changed:
            return Removal::Changed;
        case Shown::Same:
            break;
        }
        if (!removeUnit(c, kind, number))
            unit.fail();
    } catch (const db::Error&) {
        unit.fail();
    }
    return unit.commit() ? Removal::Removed : Removal::Failed;
}

}  // namespace

Removal removeShown(db::Connection& c, const Kind& kind, const QString& number, const StoredMark* shown)
{
    try {
        return db::retryRaces(c, [&] { return removeShownUnit(c, kind, number, shown); });
    } catch (const db::Error&) {
        return Removal::Failed;
    }
}

bool remove(db::Connection& c, const Kind& kind, const QString& number)
{
    try {
        return db::retryRaces(c, [&] { return removeUnit(c, kind, number); });
    } catch (const db::Error&) {
        return false;
    }
}

void removeDependents(db::Connection& c, const Kind& kind, const QString& number)
{
    if (kind.beforeRemove)
        kind.beforeRemove(c, number);
    deleteOwnRows(c, kind, number);
}

QString storedLine(const QString& alias)
{
    return QStringLiteral("coalesce(%1wz_code,'')<>'' and coalesce(%1wz_num,0)<>0").arg(alias);
}

double storedSum(db::Connection& c, const QString& workTable, const QString& expression)
{
    return c.scalar(QStringLiteral("select sum(%1) from %2 where %3").arg(expression, workTable, storedLine()))
        .toDouble();
}

double recomputeWithTax(db::Connection& c, const QString& workTable)
{
    db::Query lines(QStringLiteral("select %1, wz_code, wz_num, wz_price, tax_rate, wz_money, tax_money, all_money "
                                   "from %2 order by %1")
                        .arg(QString(db::kRowId), workTable),
                    {}, &c);
    lines.open();
    QList<std::pair<qint64, QVariantList>> changed;
    const auto same = [&](int row, const char* column, double value) {
        const db::FieldValue v = lines.valueAt(row, QLatin1String(column));
        return !v.isNull() && v.asDouble() == value;
    };
    for (int row = 0; row < lines.recordCount(); ++row) {
        // A line without an article keeps its old amounts.
        if (lines.valueAt(row, QStringLiteral("wz_code")).asString().isEmpty())
            continue;
        const long double product = static_cast<long double>(lines.valueAt(row, QStringLiteral("wz_num")).asDouble()) *
                                    lines.valueAt(row, QStringLiteral("wz_price")).asDouble();
        const double money = helpers::lineAmount(product * 100);
        // The rate is a percentage: the product times the rate is in cents.
        const double tax = helpers::lineAmount(product * lines.valueAt(row, QStringLiteral("tax_rate")).asDouble());
        // Lines the window already computed are not written again.
        if (same(row, "wz_money", money) && same(row, "tax_money", tax) && same(row, "all_money", money + tax))
            continue;
        changed.append({lines.rowIdAt(row), {money, tax, money + tax}});
    }
    db::updateNumbers(c, workTable, {QStringLiteral("wz_money"), QStringLiteral("tax_money"), QStringLiteral("all_money")},
                      changed);
    return helpers::round2(helpers::round4(storedSum(c, workTable, QStringLiteral("all_money"))));
}

QStringList stockShortage(db::Connection& c, const QString& workTable, const QString& store)
{
    // Each line on its own against the whole stock, in table order.
    db::Query q(QStringLiteral("select t.wz_code, t.wz_num, coalesce(k.num,0) from %1 t left join kc_name_all k "
                               "on k.code1=t.wz_code and k.store=? where coalesce(t.wz_code,'')<>'' order by t.%2")
                    .arg(workTable, QString(db::kRowId)),
                {store}, &c);
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        if (db::numberExceeds(q.valueAt(row, 1).asDouble(), q.valueAt(row, 2).asDouble()))
            return {QStringLiteral("代码") + q.valueAt(row, 0).asString() + QStringLiteral("数量超出库存,不能存盘")};
    return {};
}

double recomputeInclusive(db::Connection& c, const QString& workTable)
{
    db::Query lines(QStringLiteral("select %1, wz_code, wz_num, wz_price, tax_rate from %2 order by %1")
                        .arg(QString(db::kRowId), workTable),
                    {}, &c);
    lines.open();
    QList<std::pair<qint64, QVariantList>> amounts;
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (lines.valueAt(row, QStringLiteral("wz_code")).asString().isEmpty())
            continue;
        const long double cents = static_cast<long double>(lines.valueAt(row, QStringLiteral("wz_num")).asDouble()) *
                                  lines.valueAt(row, QStringLiteral("wz_price")).asDouble() *
                                  (lines.valueAt(row, QStringLiteral("tax_rate")).asDouble() + 100.0L);
        amounts.append({lines.rowIdAt(row), {helpers::lineAmount(cents)}});
    }
    db::updateNumbers(c, workTable, {QStringLiteral("wz_money")}, amounts);
    return helpers::round2(helpers::round4(storedSum(c, workTable, QStringLiteral("wz_money"))));
}

}  // namespace documents
