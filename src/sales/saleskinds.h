#pragma once
// The sales document kinds as data: the sale on account, the cash sale
// (both in show_name/show_all, told apart by type1), the sales order and
// the customer return.
#include "documents/kind.h"

namespace sales {

const documents::Kind& showKind();
const documents::Kind& showXkKind();
const documents::Kind& reshowKind();
const documents::Kind& toxfKind();
const documents::Kind& showLsKind();
const documents::Kind& showTieKind();
// The weighed lines: settlement weight, amount, tax and line total from net
// weight, deduction, price and tax rate; returns the lines' total.
double recomputeWeighed(db::Connection& c, const QString& workTable);

// The cash sale's receipt row: the whole total received, in show_sk.
void writeCashReceipt(db::Connection& c, const documents::Document& doc, double total);
// The retail sale's receipt row, written for a total above 0.
void writeRetailReceipt(db::Connection& c, const documents::Document& doc, double total);

}  // namespace sales
