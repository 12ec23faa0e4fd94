#pragma once
// The save pipeline of a two-table document kind, callable without its
// window: data test, the kind's checks, then delete, header, lines and stock
// in one save unit.
#include "kind.h"

namespace documents {

inline const QString kDatabaseError = QStringLiteral("数据库出错,恢复原来数据库");
inline const QString kNoData = QStringLiteral("没有数据, 不能存盘");
// A document holding an article gone from the article master is refused
// whole: a stock document's stock would have no row to go to, an order would
// order what the firm no longer keeps.
inline QString goneArticleMessage(const QString& article)
{
    return QStringLiteral("代码") + article + QStringLiteral("在商品库中不存在,不能存盘");
}

// The work table holds a line with an article (a single blank line is no
// data).
bool hasData(db::Connection& c, const QString& workTable);

// The kind's checks in their order (see Run). The messages of the failed
// checks; empty when the document may be saved.
// With requireNew false the number may already be stored.
QStringList check(db::Connection& c, const Kind& kind, const Document& doc, bool requireNew = true);

// Data test, checks, then the save unit. On success the work table's
// amounts are recomputed and result.total holds the document total.
SaveResult save(db::Connection& c, const Kind& kind, const Document& doc);

// Whether a save of the document tests the stock on hand: as the print
// entry storing it says, else as the kind's 存盘 does (onSave).
bool testsStock(const Document& doc, StockTest onSave);

// The save steps alone, in one save unit (the caller checked). False when
// anything failed; nothing of it is then stored.
bool store(db::Connection& c, const Kind& kind, const Document& doc, double* total = nullptr);

// A write of a window reaches only the stored document it shows, as it
// showed it. Refused, nothing written: the number holds no document any
// more (db::kRowGone), or not the one shown.
inline const QString kDocumentChanged = QStringLiteral("该记录已被修改");

// The stored document under the number as it stands now. With `lock`,
// inside a write unit: its header rows stay locked until the unit ends.
// Throws db::Error.
StoredMark storedMark(db::Connection& c, const Kind& kind, const QString& number, bool lock = false);

// What a window that loaded `loaded` (as `mark`) expects under `number`:
// that document, or nothing stored when it loaded another number or none.
StoredMark expectedMark(const QString& loaded, const StoredMark& mark, const QString& number);

enum class Removal { Removed, Failed, Gone, Changed, OtherKind };

// 删除本单: the kind's deletion (see remove) in one unit that first takes
// the numbering lock and the number's header rows. With `shown` (the window
// loaded the number) the number must still hold that document, else nothing
// is written; without, whatever the number box names goes.
Removal removeShown(db::Connection& c, const Kind& kind, const QString& number, const StoredMark* shown);

inline const QString kOtherKindNumber = QStringLiteral("此单号是其它种类的单据，不能删除");

// A document of another kind sharing the kind's tables is stored under the
// number.
bool storedAsOtherKind(db::Connection& c, const Kind& kind, const QString& number);

// Deletes the document's lines and header together. Stock stays as it is
// (the stock verification rebuilds it from the documents) unless the kind
// gives it back on deletion. A document of another kind under the number is
// never removed: false, nothing changed.
bool remove(db::Connection& c, const Kind& kind, const QString& number);

// Inside a unit that moves a document's stock: holds the running-stock rows
// of the articles of `lineTable`'s lines matching `where` (lines aliased
// "l."), in every warehouse, until the unit ends; taken in code order so
// that two units never wait on each other in a circle.
void holdStock(db::Connection& c, const QString& lineTable, const QString& where, const QVariantList& values);

// What goes with a stored document besides its header, lines and stock:
// its own rows of other tables and what its save changed elsewhere. For
// every path that deletes it, inside that path's unit. Throws db::Error.
void removeDependents(db::Connection& c, const Kind& kind, const QString& number);

// The condition on a work-table line (columns prefixed with `alias`, e.g.
// "t.") under which the save stores it: an article and a quantity. Every
// stored total is summed over exactly these lines.
QString storedLine(const QString& alias = QString());

// The sum of a work-table expression over the lines a save stores (0 for
// none), not rounded.
double storedSum(db::Connection& c, const QString& workTable, const QString& expression);

// Line amounts with tax (helpers::lineAmount): money = the cents of q*p,
// tax = the cents of q*p*rate/100,
// all = money + tax; written to each line by its row identity. The total is
// the rounded sum of all_money over the lines stored.
double recomputeWithTax(db::Connection& c, const QString& workTable);

// The message for the first line of the work table whose quantity is more
// than the warehouse holds (a missing stock row holds 0); empty when all fit.
QStringList stockShortage(db::Connection& c, const QString& workTable, const QString& store);

// Line amounts including tax in wz_money: the cents of q*p*(1+rate/100); the
// total is the rounded sum over the lines stored.
double recomputeInclusive(db::Connection& c, const QString& workTable);

// Called before each save step ("delete", "header", "lines", "stock"; a
// deletion's "stock" once its header is held); a db::Error thrown there
// fails the unit. For tests of the unit.
using SaveProbe = std::function<void(const QString& step)>;
void setSaveProbe(SaveProbe probe);

}  // namespace documents
