// Every registered window's drop-down lists offer what another workstation
// stored after this program started: employees, departments, warehouses and
// the pick lists, whatever window the program opened before.
#include "proof_fixture.h"

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "shell/dm1.h"

#include <functional>

namespace proof_tests {
namespace {

// The lists' tables and columns; each gets one row at the start and one
// more from the other workstation before each window opens.
const QList<std::pair<QString, QStringList>> kLists{
    {"name", {"name"}},
    {"department", {"department"}},
    {"ck", {"storename"}},
    {"sfk", {"sfk_name", "bank_name"}},
    {"base", {"experience", "dutycall", "area", "fp_type", "fk_type", "sex", "sk_type", "jh_status", "gzjj_type"}},
    {"base1", {"zxmt", "fh_address"}},
    {"units", {"units"}},
    {"region", {"region"}},
    {"wzdml", {"name"}},
    {"color", {"color"}},
    {"size", {"size"}},
    {"material", {"material"}},
};

// Employees belong to the department the person boxes are entered with.
const QString kListedDepartment = QStringLiteral("旧department.department");

void storeListRows(db::Connection& c, const QString& prefix)
{
    db::Transaction tx(c);
    for (const auto& [table, columns] : kLists) {
        QStringList names = columns;
        QStringList marks;
        QVariantList values;
        for (const QString& column : columns) {
            marks << QStringLiteral("?");
            values << prefix + table + QLatin1Char('.') + column;
        }
        if (table == QLatin1String("name")) {
            names << QStringLiteral("department");
            marks << QStringLiteral("?");
            values << kListedDepartment;
        }
        c.exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, names.join(','), marks.join(',')), values);
    }
    tx.commit();
}

class FreshLists : public ProofTest {
protected:
    // Opens every registered window and enters each of its boxes twice:
    // with every box empty, then with the department boxes chosen.
    // `before` runs before each window opens; `look` on each box's list.
    static void walk(const std::function<void(const QString& key)>& before,
                     const std::function<void(const QString& key, ui::ComboBox& box)>& look)
    {
        openEveryWindow([&](const QString& key, QDialog& d) { enterBoxes(key, d, look); }, before);
    }

    static void enterBoxes(const QString& key, QDialog& d,
                           const std::function<void(const QString&, ui::ComboBox&)>& look)
    {
        const QList<ui::ComboBox*> boxes = d.findChildren<ui::ComboBox*>();
        const auto isDepartment = [](const ui::ComboBox* b) {
            return b->objectName().contains(QStringLiteral("department"), Qt::CaseInsensitive);
        };
        for (const bool departmentChosen : {false, true}) {
            for (ui::ComboBox* box : boxes)
                box->setText(departmentChosen && isDepartment(box) ? kListedDepartment : QString());
            for (ui::ComboBox* box : boxes) {
                if (!d.isVisible())
                    return;
                if (!box->isVisible() || (departmentChosen && isDepartment(box)))
                    continue;
                emit box->entered();
                look(key, *box);
            }
        }
    }
};

TEST_F(FreshLists, EveryListOffersWhatAnotherWorkstationStoredAfterTheStart)
{
    storeListRows(conn(), QStringLiteral("旧"));
    // The program at work: earlier windows read the lists' tables.
    for (db::Table* t : dm1->components())
        for (const auto& [table, columns] : kLists)
            if (t->tableName().compare(table, Qt::CaseInsensitive) == 0)
                t->open();

    auto other = conn().sibling(conn().catalog());
    other->connect();
    QStringList stale;
    walk([&](const QString& key) { storeListRows(*other, QStringLiteral("新") + key + QLatin1Char('_')); },
         [&](const QString& key, ui::ComboBox& box) {
             const QStringList items = box.items();
             for (const auto& [table, columns] : kLists)
                 for (const QString& column : columns)
                     if (items.contains(QStringLiteral("旧%1.%2").arg(table, column)) &&
                         !items.contains(QStringLiteral("新%1_%2.%3").arg(key, table, column)))
                         stale << QStringLiteral("%1 %2 %3.%4").arg(key, box.objectName(), table, column);
         });
    other->disconnect();
    stale.removeDuplicates();
    EXPECT_EQ(stale, QStringList());
}

}  // namespace
}  // namespace proof_tests
