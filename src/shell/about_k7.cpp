/*
 * Builds the about window in its constructor: a centred column holding the product name, the
 * version and two links.
 */
#include "about_k7.h"

#include "linklabel.h"

#include <QLabel>
#include <QVBoxLayout>

// Starts null; the constructor does not set it.
TAbout_k7Box* About_k7Box = nullptr;

TAbout_k7Box::TAbout_k7Box(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("关于"));
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("ZarvelERP"), this);
    // This is a copy, so the larger size (9 pt becomes 17) shows only after setFont.
    QFont f = product->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    product->setFont(f);
    layout->addWidget(product, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("版本：6.00"), this), 0, Qt::AlignHCenter);
    layout->addWidget(new LinkLabel(LinkLabel::webAddress(), this), 0, Qt::AlignHCenter);
    layout->addWidget(new LinkLabel(LinkLabel::mailAddress(), this), 0, Qt::AlignHCenter);
    setMinimumSize(280, 160);
}
