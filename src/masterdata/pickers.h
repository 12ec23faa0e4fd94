#pragma once
// What document windows call to pick master data. Each call shows the
// picker modally and returns what was chosen (empty: nothing).
#include <QString>
#include <QStringList>

namespace masterdata {

// Writes the warehouse to code1.txt, shows the article picker and returns the
// chosen codes read from code.txt, in grid order.
QStringList pickArticles(const QString& store);

// Shows the supplier (customer) picker; the one chosen code, exactly as
// stored, or empty when nothing was chosen (取消 included).
QString pickSupplier();
QString pickCustomer();

}  // namespace masterdata
