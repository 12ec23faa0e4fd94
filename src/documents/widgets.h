#pragma once
// Small builders the document, query, price and settlement windows share.
#include "kind.h"
#include "printlayout.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {
class ComboBox;
}

namespace documents {

// A button that Enter in the window does not press.
inline QPushButton* button(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// The print button: the one layout prints at once; several pop up a menu
// below the button, where an item without a form does nothing.
void choosePrint(QPushButton* button, const QList<PrintLayout>& prints,
                 const std::function<void(const PrintLayout&)>& print);

// Entering a person box: its list from the department box, as the rule says.
void listEmployees(PersonList rule, ui::ComboBox* department, ui::ComboBox* box);

}  // namespace documents
