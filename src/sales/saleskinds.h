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

// The cash sale's receipt row: the whole total received, in show_sk.
void writeCashReceipt(db::Connection& c, const documents::Document& doc, double total);
// The retail sale's receipt row, written for a total above 0.
void writeRetailReceipt(db::Connection& c, const documents::Document& doc, double total);

}  // namespace sales
