#pragma once
// The sales prints as layout data. Marks filled by the sales windows:
// {code} {date1} {store} {name1} {sk_name} {sfk} {explain} {input_name}
// {soft_label}, the customer {unitname} {address1} {tel1} {name2} {hc_tel1}
// {hc_address1} {post1}, the boxes {wz_money} {tax_money} {fpdm} {fphm} and
// {date_cn} (2024年1月5日).
#include "documents/printlayout.h"

namespace sales {

QList<documents::PrintLayout> showPrints();
QList<documents::PrintLayout> showXkPrints();
QList<documents::PrintLayout> reshowPrints();
QList<documents::PrintLayout> toxfPrints();
QList<documents::PrintLayout> showTiePrints();

}  // namespace sales
