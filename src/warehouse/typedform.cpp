/*
 * Runs one document window over two kinds, picked with a pair of radio buttons. A click or a call
 * of chooseKind sets the kind, marks its button and then lets the window react in kindChosen.
 * Opening goes back to the first kind without kindChosen, before the base class opens.
 */
#include "typedform.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace warehouse {

TypedForm::TypedForm(const documents::Kind& first, const documents::Kind& second, UnfoundLineButtons unfound,
                     QWidget* parent)
    : documents::DocumentForm(first, parent), first_(first), second_(second), unfound_(unfound)
{
    firstButton = new QRadioButton(first.lineType, this);
    secondButton = new QRadioButton(second.lineType, this);
    firstButton->setChecked(true);
    QGridLayout* grid = headerLayout();
    const int row = grid->rowCount();
    grid->addWidget(firstButton, row, 0);
    grid->addWidget(secondButton, row, 1);
    // clicked comes from the user, not from setChecked, so marking a button in code does not
    // switch the kind again.
    connect(firstButton, &QRadioButton::clicked, this, [this] { chooseKind(first_); });
    connect(secondButton, &QRadioButton::clicked, this, [this] { chooseKind(second_); });
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
    txm_codeEdit->setToolTip(QStringLiteral("可以按关键字查找"));
}

void TypedForm::activate()
{
    // Every opening starts on the first kind.
    setKind(first_);
    firstButton->setChecked(true);
    DocumentForm::activate();
}

void TypedForm::stateApplied(State s)
{
    if (s == State::NotFound)
        deleteBitBtn1->setEnabled(false);
}

void TypedForm::findBitBtnClick()
{
    // Read before the search, which may change both buttons.
    const bool add = addBitBtn->isEnabled();
    const bool write = writeBitBtn->isEnabled();
    DocumentForm::findBitBtnClick();
    if (state() == State::NotFound && unfound_ == UnfoundLineButtons::Kept) {
        addBitBtn->setEnabled(add);
        writeBitBtn->setEnabled(write);
    }
}

// Kinds are told apart by address: pass one of the two given to the constructor, not a copy.
void TypedForm::chooseKind(const documents::Kind& kind)
{
    setKind(kind);
    (&kind == &first_ ? firstButton : secondButton)->setChecked(true);
    kindChosen();
}

}  // namespace warehouse
