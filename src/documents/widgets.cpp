/*
 * Lets the operator pick a print layout and fills person boxes from the department box, with the
 * rule passed in deciding what an empty department does.
 */
#include "widgets.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "shell/grobals.h"

#include <QMenu>

namespace documents {

void choosePrint(QPushButton* button, const QList<PrintLayout>& prints,
                 const std::function<void(const PrintLayout&)>& print)
{
    if (prints.size() == 1)
        return print(prints.first());
    // The actions keep references to print and to the list's elements, and the menu is a local, so
    // the popup has to finish before this function returns.
    QMenu menu(button);
    for (const PrintLayout& l : prints) {
        QAction* a = menu.addAction(l.menuText);
        if (!l.formName.isEmpty())
            QObject::connect(a, &QAction::triggered, button, [&print, &l] { print(l); });
    }
    ui::popupBelow(menu, button);
}

void listEmployees(PersonList rule, ui::ComboBox* department, ui::ComboBox* box)
{
    const QString name = department->text();
    switch (rule) {
    case PersonList::DepartmentOrTyped:
        grobalsForm->get_department_name(department, box);
        return;
    // With no department this rule leaves the box alone; the rule above calls get_department_name
    // even then.
    case PersonList::DepartmentOrTypedQuiet:
        if (!name.isEmpty())
            grobalsForm->get_department_name(department, box);
        return;
    case PersonList::DepartmentEmptied:
        break;
    }
    if (name.isEmpty())
        return;
    box->setText(QString());
    QStringList names;
    // A failed query still reaches setItems, so the old list gives way to the names read so far,
    // possibly none.
    try {
        db::Query q(QStringLiteral("select name from name where department=? order by %1").arg(db::kRowId), {name},
                    db::Connection::main());
        q.open();
        for (int row = 0; row < q.recordCount(); ++row)
            names << q.valueAt(row, 0).asString();
    } catch (const db::Error&) {
    }
    box->setItems(names);
}

}  // namespace documents
