#include "widgets.h"

#include "platform/ui/controls.h"

#include <QMenu>

namespace documents {

void choosePrint(QPushButton* button, const QList<PrintLayout>& prints,
                 const std::function<void(const PrintLayout&)>& print)
{
    if (prints.size() == 1)
        return print(prints.first());
    QMenu menu(button);
    for (const PrintLayout& l : prints) {
        QAction* a = menu.addAction(l.menuText);
        if (!l.formName.isEmpty())
            QObject::connect(a, &QAction::triggered, button, [&print, &l] { print(l); });
    }
    ui::popupBelow(menu, button);
}

}  // namespace documents
