#pragma once
// What document windows call to pick master data. Each call shows the
// picker modally and returns what was chosen (empty: nothing).
#include <QString>
#include <QStringList>

namespace masterdata {

// Writes the warehouse to code1.txt (a null text leaves the file as it is),
// shows the article picker and returns the chosen codes read from code.txt,
// in grid order.
QStringList pickArticles(const QString& store);

// Shows the supplier (customer) picker; the one chosen code, exactly as
// stored, or empty when nothing was chosen (取消 included).
QString pickSupplier();
QString pickCustomer();

// Writes the warehouse to code1.txt, shows the bill picker and returns the
// ticked component codes. The product they were taken from is
// pickedBomProduct(); fillBomLine fills a line from that product's own row
// of the component (another product's row may hold other prices).
QStringList pickBom(const QString& store);
QString pickedBomProduct();
// Sets wz_name, wz_type, wz_unit and wz_price (from the bom column priceColumn,
// in_price or show_price) of the rows of a line table whose key column holds
// the component. False when the product has no such component or a
// statement failed.
bool fillBomLine(const QString& lineTable, const QString& keyColumn, const QString& product, const QString& component,
                 const QString& priceColumn);

}  // namespace masterdata
