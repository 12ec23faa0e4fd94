/*
 * Offers two buttons that empty the catalog, one keeping the basic data and one clearing
 * everything. The window holds no state and does no database work itself; each click goes straight
 * to a helper of grobalsForm.
 */
#include "clear_db_all.h"

#include "shell/grobals.h"

#include <QPushButton>
#include <QVBoxLayout>

Tclear_db_allForm* clear_db_allForm = nullptr;

Tclear_db_allForm::Tclear_db_allForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("清空数据库"));
    clear_db_alltempBitBtn = new QPushButton(QStringLiteral("清空部分数据库，保留基本数据"), this);
    clear_db_alltempBitBtn->setObjectName(QStringLiteral("clear_db_alltempBitBtn"));
    clear_db_allBitBtn = new QPushButton(QStringLiteral("清空全部数据库"), this);
    clear_db_allBitBtn->setObjectName(QStringLiteral("clear_db_allBitBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->setSpacing(16);
    for (QPushButton* b : {clear_db_alltempBitBtn, clear_db_allBitBtn}) {
        b->setMinimumHeight(40);
        layout->addWidget(b);
    }
    connect(clear_db_alltempBitBtn, &QPushButton::clicked, this, &Tclear_db_allForm::clear_db_alltempBitBtnClick);
    connect(clear_db_allBitBtn, &QPushButton::clicked, this, &Tclear_db_allForm::clear_db_allBitBtnClick);
}

// The helpers ask, empty and report; the window stays open.
void Tclear_db_allForm::clear_db_alltempBitBtnClick() { grobalsForm->clear_db_all1(); }

// The two helpers' names differ by a trailing 1: clear_db_all1 belongs to the button that keeps
// the basic data, clear_db_all to this one.
void Tclear_db_allForm::clear_db_allBitBtnClick() { grobalsForm->clear_db_all(); }
