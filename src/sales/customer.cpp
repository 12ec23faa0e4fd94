/*
 * Builds a new query kind with only the customer filter set; the caller fills in the rest on its
 * own copy.
 */
#include "customer.h"

namespace sales {

documents::QueryKind customerQuery()
{
    documents::QueryKind k;
    k.partnerTable = QStringLiteral("xfdm");
    k.partnerColumn = QStringLiteral("xfdm");
    k.partnerLabel = QStringLiteral("客户");
    k.partnerPrefix = QStringLiteral("xfmc");
    k.partnerButton = QStringLiteral("selexfdmBitBtn");
    return k;
}

}  // namespace sales
