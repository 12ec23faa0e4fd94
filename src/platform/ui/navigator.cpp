/*
 * Builds four buttons from a table of glyph, hint and Dataset member function; a click calls that
 * function on the bound dataset. The buttons hold no row of their own.
 */
#include "navigator.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

Navigator::Navigator(QWidget* parent) : QWidget(parent)
{
    auto* nav = new QHBoxLayout(this);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    const struct {
        const char* glyph;
        const char* hint;
        void (db::Dataset::*move)();
    } moves[] = {{"|◀", "第一条", &db::Dataset::first},
                 {"◀", "上一条", &db::Dataset::prior},
                 {"▶", "下一条", &db::Dataset::next},
                 {"▶|", "最后一条", &db::Dataset::last}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(m.glyph));
        b->setToolTip(QString::fromUtf8(m.hint));
        nav->addWidget(b);
        // The member pointer is captured by value, since the table is gone once the constructor
        // returns.
        connect(b, &QToolButton::clicked, this, [this, move = m.move] {
            // Checked at each click: the dataset may have been unbound, destroyed or closed since
            // the last one.
            if (!dataset_ || !dataset_->active())
                return;
            try {
                (dataset_.data()->*move)();
            } catch (const db::Error&) {
                // A pending edit that cannot be posted keeps the row.
            }
        });
    }
    nav->addStretch(1);
}

}  // namespace ui
