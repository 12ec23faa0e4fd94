#pragma once
// What the warehouse documents share: one warehouse, lines of article,
// quantity and remark, a quantity total. Each kind states its own checks,
// scan, deletion, import and the steps after a save or a preview.
#include "documents/kind.h"

namespace warehouse {

// The kind of key (tables key_name, key_all, template key1), its caption.
documents::Kind storeKind(const QString& key, const QString& caption);

// The stock on hand of the warehouse box, tested once every other check
// passed: the message of the first line asking for more than it holds.
documents::Check stockOnHand();

// Lines priced at the average purchase price (requisitions, returns): price
// and money stored with each line and loaded back, the exchange files of
// eight fields, the grid's 均价 and 金额 columns, the money total (合计金额).
void pricedLines(documents::Kind& k);

// The print columns of priced lines, the price column under the caption.
QList<documents::PrintColumn> pricedPrintColumns(const QString& priceCaption);

// The total of a quantity-only document: the sum of wz_num over the lines
// stored.
double sumQuantity(db::Connection& c, const QString& workTable);

// The print of a quantity-only document: title, the number, warehouse and
// date rows, columns and the quantity total rows of the kind.
documents::PrintLayout quantityPrint(const documents::PrintSave& save, const QString& formName, const QString& title, const QList<documents::PrintRow>& top,
                                     const QList<documents::PrintColumn>& columns,
                                     const QList<documents::PrintRow>& summary);

}  // namespace warehouse
