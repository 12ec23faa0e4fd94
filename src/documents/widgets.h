#pragma once
// Small builders the document, query, price and settlement windows share.
#include <QPushButton>
#include <QString>
#include <QWidget>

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

}  // namespace documents
