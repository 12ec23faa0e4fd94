#pragma once
// The save pipeline of a two-table document kind, callable without its
// window: data test, the kind's checks, then delete, header, lines and stock
// in one save unit.
#include "kind.h"

namespace documents {

inline const QString kDatabaseError = QStringLiteral("数据库出错,恢复原来数据库");
inline const QString kNoData = QStringLiteral("没有数据, 不能存盘");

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

inline const QString kOtherKindNumber = QStringLiteral("此单号是其它种类的单据，不能删除");

// A document of another kind sharing the kind's tables is stored under the
// number.
bool storedAsOtherKind(db::Connection& c, const Kind& kind, const QString& number);

// Deletes the document's lines and header together. Stock stays as it is
// (the stock verification rebuilds it from the documents) unless the kind
// gives it back on deletion. A document of another kind under the number is
// never removed: false, nothing changed.
bool remove(db::Connection& c, const Kind& kind, const QString& number);

// Line amounts with tax, q*p held in extended precision: money = its cents,
// tax = round(q*p*rate)/100,
// all = money + tax; written to each line by its row identity. The total is
// the rounded sum of all_money.
double recomputeWithTax(db::Connection& c, const QString& workTable);

// The message for the first line of the work table whose quantity is more
// than the warehouse holds (a missing stock row holds 0); empty when all fit.
QStringList stockShortage(db::Connection& c, const QString& workTable, const QString& store);

// Line amounts including tax in wz_money: round2(q*p*(1+rate/100)); the
// total is the rounded sum.
double recomputeInclusive(db::Connection& c, const QString& workTable);

// Called before each save step ("delete", "header", "lines", "stock"); a
// db::Error thrown there fails the unit. For tests of the unit.
using SaveProbe = std::function<void(const QString& step)>;
void setSaveProbe(SaveProbe probe);

}  // namespace documents
