#include "typedform.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QKeyEvent>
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
    connect(firstButton, &QRadioButton::clicked, this, [this] { chooseKind(first_); });
    connect(secondButton, &QRadioButton::clicked, this, [this] { chooseKind(second_); });
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
    txm_codeEdit->setToolTip(QStringLiteral("可以按关键字查找"));
    DBGrid1->installEventFilter(this);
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
    const bool add = addBitBtn->isEnabled();
    const bool write = writeBitBtn->isEnabled();
    DocumentForm::findBitBtnClick();
    if (state() == State::NotFound && unfound_ == UnfoundLineButtons::Kept) {
        addBitBtn->setEnabled(add);
        writeBitBtn->setEnabled(write);
    }
}

bool TypedForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            gridDelete();
            return true;
        }
    }
    return DocumentForm::eventFilter(watched, e);
}

void TypedForm::gridDelete()
{
    if (DBGrid1->isReadOnly() || lines->isEmpty() || !ui::confirm(QStringLiteral("确定要删除吗?")))
        return;
    if (lines->state() == db::DatasetState::Insert) {
        // A line begun in the grid and never posted.
        lines->cancel();
        refreshLines();
        return;
    }
    const qint64 line = currentLineId();
    if (line < 0)
        return;
    try {
        db::Connection::main()->exec(QStringLiteral("delete from %1 where %2=?").arg(workTable(), db::kRowId), {line});
    } catch (const db::Error&) {
    }
    // The totals follow the lines left.
    All_money11();
}

void TypedForm::chooseKind(const documents::Kind& kind)
{
    setKind(kind);
    (&kind == &first_ ? firstButton : secondButton)->setChecked(true);
    kindChosen();
}

}  // namespace warehouse
