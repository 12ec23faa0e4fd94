/*
 * The return window: a DocumentForm driven by togfKind(), with a box for the supplier code added.
 * Typing a code looks up the supplier's name, and a double click on the name opens the choice of
 * suppliers. The overrides for buttons, reset and events mostly let the base class do its work and
 * then adjust the result. Before a print the document is saved, and the outcome decides whether
 * printing goes on.
 */
#include "togf.h"

#include "togf_in.h"
#include "togfkind.h"

#include "platform/db/connection.h"
#include "shell/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TtogfForm* togfForm = nullptr;

TtogfForm::TtogfForm(QWidget* parent) : documents::DocumentForm(purchasing::togfKind(), parent)
{
    // gfmcEdit is a reference to the base class's partnerEdit, so this names and watches the
    // base's own widget, which the base constructor has already made.
    gfmcEdit->setObjectName(QStringLiteral("gfmcEdit"));
    gfmcEdit->setToolTip(QStringLiteral("双击鼠标左键选择供货名称，可以关键字查找"));
    gfmcEdit->installEventFilter(this);
    selgfdmBitBtn->setObjectName(QStringLiteral("selgfdmBitBtn"));
    in_codeBox->setObjectName(QStringLiteral("in_codeBox"));
    gfdmEdit = new QLineEdit(this);
    gfdmEdit->setObjectName(QStringLiteral("gfdmEdit"));
    QGridLayout* grid = headerLayout();
    // rowCount() is the index of the first row below the existing ones: with rows 0 to 3 in use it
    // gives 4.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("供货商代码"), this), row, 0);
    grid->addWidget(gfdmEdit, row, 1);
    // textEdited fires for typing only, not for clear() or setText(), so emptying the box in
    // editfirst() starts no lookup.
    connect(gfdmEdit, &QLineEdit::textEdited, this, &TtogfForm::gfdmEditChange);
    // No file exchange, bill of materials or notes here.
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
}

std::unique_ptr<QDialog> TtogfForm::createLineDialog() { return std::make_unique<Ttogf_inForm>(*this); }

void TtogfForm::editfirst()
{
    DocumentForm::editfirst();
    gfdmEdit->clear();
}

void TtogfForm::gfdmEditChange()
{
    try {
        // Runs at each keystroke and needs the full code to match. If a code occurs twice, the
        // order by row id makes the first row win.
        const QString name = db::Connection::main()
                                 ->scalar(QStringLiteral("select unitname from gfdm where code=? order by %1").arg(db::kRowId),
                                          {gfdmEdit->text()})
                                 .toString();
        // A half-typed or unknown code gives an empty name and leaves the name box as it was, as
        // does a database error.
        if (!name.isEmpty())
            gfmcEdit->setText(name);
    } catch (const db::Error&) {
    }
}

bool TtogfForm::saveBeforePrint(const documents::PrintSave& route)
{
    // The window stays as it is: the number stays new on screen, so a second
    // print is refused as existing.
    documents::SaveResult r;
    // The outcome comes back through r, and printsAfter weighs it against the route.
    saveDocument(route.stock, &r);
    return documents::printsAfter(r, route);
}

void TtogfForm::printValues(QHash<QString, QString>& values) const
{
    values.insert(QStringLiteral("operator"), session::operatorName());
    const QString fax = values.value(QStringLiteral("partner.fax"));
    // Joins phone and fax with a slash: 123 and 456 give 123/456, and without a fax only 123 is
    // left, with no trailing slash.
    values.insert(QStringLiteral("telfax"),
                  values.value(QStringLiteral("partner.tel")) + (fax.isEmpty() ? QString() : QStringLiteral("/") + fax));
}

bool TtogfForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == gfmcEdit && e->type() == QEvent::MouseButtonDblClick) {
        selectPartner();
        // Ends the event here, so the line edit does not also select the word under the mouse.
        return true;
    }
    return DocumentForm::eventFilter(watched, e);
}

void TtogfForm::appendBitBtnClick()
{
    // Read before the base call, which may switch the button, and put back after it.
    const bool editLine = writeBitBtn->isEnabled();
    DocumentForm::appendBitBtnClick();
    writeBitBtn->setEnabled(editLine);
}

void TtogfForm::stateApplied(State s)
{
    // A number not found leaves every editing button off, 删除本单 too.
    if (s == State::NotFound)
        deleteBitBtn1->setEnabled(false);
}

void TtogfForm::headerShown(const db::Query* header)
{
    if (!header)
        DBGrid1->setReadOnly(true);
}
