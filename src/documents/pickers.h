#pragma once
// The pickers a document window opens: the master-data pickers, behind
// hooks that tests replace with scripted ones. Each returns what was chosen
// (empty: nothing).
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace documents {

using ArticlePicker = std::function<QStringList(const QString& store)>;
using PartnerPicker = std::function<QString()>;

void setArticlePicker(ArticlePicker picker);
void setSupplierPicker(PartnerPicker picker);
void setCustomerPicker(PartnerPicker picker);
void setBomPicker(ArticlePicker picker);

// The chosen article codes, in order; the store is the warehouse the picker
// shows stock for.
QStringList pickArticles(const QString& store);
QString pickSupplier();
QString pickCustomer();
// The article codes of the chosen bill-of-materials lines.
QStringList pickBom(const QString& store);

// The full name of the first partner of a picked code, the code matched
// whole; null when there is none.
QString partnerNameFor(db::Connection& conn, const QString& partnerTable, const QString& code);

}  // namespace documents
