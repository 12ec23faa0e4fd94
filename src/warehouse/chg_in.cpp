/*
 * Sets up the dialog that edits one line in place, adding a place code, quantity and remark to the
 * shared article boxes. The base LineDialog receives the box list, and the constructor then looks
 * the boxes up by name to fill the public members.
 */
#include "chg_in.h"

#include <QLineEdit>

using documents::LineBox;

namespace {

const QList<LineBox>& boxes()
{
    static const QList<LineBox> list = documents::articleBoxes() + QList<LineBox>{
        {QStringLiteral("hw_codeEdit"), QStringLiteral("货位"), QString(), LineBox::Filled, QStringLiteral("hw_code")},
        {QStringLiteral("wz_numEdit"), QStringLiteral("数量"), QStringLiteral("wz_num"), LineBox::Number},
        {QStringLiteral("remarkEdit"), QStringLiteral("备注"), QStringLiteral("remark"), LineBox::Remark},
    };
    return list;
}

}  // namespace

// The line being edited: the window's current one (blank or not) or the
// line 增加 began.
Tchg_inForm::Tchg_inForm(documents::LineHost& host, QWidget* parent)
    : Tchg_inForm(host, NumberWarning::OnEnter, documents::LineTarget::InPlace, parent)
{
}

Tchg_inForm::Tchg_inForm(documents::LineHost& host, NumberWarning warning, documents::LineTarget target,
                         QWidget* parent)
    : documents::LineDialog(host, QStringLiteral("编辑"), boxes(), target, documents::RefusedStore::LeavesTotals,
                            parent)
{
    // Each name asked for here must match a name in the list from boxes().
    wz_codeEdit = box(QStringLiteral("wz_codeEdit"));
    wz_nameEdit = box(QStringLiteral("wz_nameEdit"));
    wz_typeEdit = box(QStringLiteral("wz_typeEdit"));
    wz_unitEdit = box(QStringLiteral("wz_unitEdit"));
    hw_codeEdit = box(QStringLiteral("hw_codeEdit"));
    wz_numEdit = box(QStringLiteral("wz_numEdit"));
    remarkEdit = box(QStringLiteral("remarkEdit"));
    // The null slot drops every connection from this signal to the dialog made so far, so this
    // must follow the base constructor. WhileTyping leaves them in place.
    if (warning == NumberWarning::OnEnter)
        disconnect(wz_numEdit, &QLineEdit::textEdited, this, nullptr);
}
