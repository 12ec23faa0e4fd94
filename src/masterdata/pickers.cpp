/*
 * Runs the pickers modally for the document windows and returns what was chosen. Articles and bill
 * components come back through code.txt, and their warehouse goes out through code1.txt; a partner
 * picker hands over its code directly. Each form pointer is set just while its picker is open. The
 * product of a bill pick is kept in this unit until the next pick, for the later filling of lines.
 */
#include "pickers.h"

#include "bomsel.h"
#include "gfdmsel.h"
#include "wzdmsel3.h"
#include "xfdmsel.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "shell/grobals.h"

#include <QSqlQuery>
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace masterdata {

namespace {

// Blank lines are dropped, so a file without codes gives an empty list.
QStringList chosenCodes()
{
    QStringList codes;
    for (const QString& line : os::readLines(os::workFile(QStringLiteral("code.txt"))))
        if (!line.isEmpty())
            codes << line;
    return codes;
}

}  // namespace

QStringList pickArticles(const QString& store)
{
    // The picker reads its warehouse from the file: no picking over an older one.
    const QString storeFile = os::workFile(QStringLiteral("code1.txt"));
    // A null text skips the write, but an empty one is written and stands for no warehouse named.
    if (!store.isNull() && !ui::written(storeFile, os::writeLine(storeFile, store)))
        return {};
    TwzdmselForm3 picker;
    // The picker lives on the stack, so the pointer is reset before it goes out of scope.
    wzdmselForm3 = &picker;
    ui::showModal(picker);
    wzdmselForm3 = nullptr;
    return chosenCodes();
}

namespace {

// The form pointer passed in decides which picker class is built. The choice is read while the
// picker still exists.
template <class Picker>
QString pickPartner(Picker*& instance)
{
    Picker picker;
    instance = &picker;
    ui::showModal(picker);
    instance = nullptr;
    return picker.chosen();
}

}  // namespace

namespace {
QString g_bomProduct;
}  // namespace

QStringList pickBom(const QString& store)
{
    const QString storeFile = os::workFile(QStringLiteral("code1.txt"));
    // Unlike in pickArticles, a null text is written as well.
    if (!ui::written(storeFile, os::writeLine(storeFile, store)))
        return {};
    TbomselForm picker;
    bomselForm = &picker;
    ui::showModal(picker);
    bomselForm = nullptr;
    const QStringList codes = chosenCodes();
    // With nothing ticked the product is cleared, so one from an earlier pick does not pass for
    // this one's.
    g_bomProduct = codes.isEmpty() ? QString() : picker.wzdmEdit->text();
    return codes;
}

QString pickedBomProduct() { return g_bomProduct; }

// Copies the first matching bill row, by _rid, into the lines holding the component. True means
// that both statements ran, even if no line held it.
bool fillBomLine(const QString& lineTable, const QString& keyColumn, const QString& product, const QString& component,
                 const QString& priceColumn)
{
    // Names come from the program's own constants only.
    if (priceColumn != QLatin1String("in_price") && priceColumn != QLatin1String("show_price"))
        return false;
    // Table and column names go into the statement as text, so they are checked against the known
    // columns first.
    if (!grobalsForm->knownColumns(lineTable, {keyColumn, QStringLiteral("wz_name"), QStringLiteral("wz_type"),
                                               QStringLiteral("wz_unit"), QStringLiteral("wz_price")}))
        return false;
    try {
        db::Connection& c = *db::Connection::main();
        QSqlQuery q = c.run(QStringLiteral("select wz_name, wz_type, wz_unit, %1 from bom where code = ? and wz_code = ? "
                                           "order by _rid limit 1")
                                .arg(priceColumn),
                            {product, component});
        if (!q.next())
            return false;
        c.exec(QStringLiteral("update %1 set wz_name = ?, wz_type = ?, wz_unit = ?, wz_price = ? where %2 = ?").arg(lineTable, keyColumn),
               {q.value(0), q.value(1), q.value(2), q.value(3), component});
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QString pickSupplier() { return pickPartner(gfdmselForm); }

QString pickCustomer() { return pickPartner(xfdmselForm); }

}  // namespace masterdata
