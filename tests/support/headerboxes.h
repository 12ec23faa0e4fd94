#pragma once
// Tables over the document kinds: the header boxes after 查找单号 with a
// number no kind stores, and 导出数据 when nothing is written.
#include "fixture.h"

#include "documents/documentform.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace testing_support {

inline QString boxText(const QWidget* box)
{
    if (auto* d = qobject_cast<const ui::DateEdit*>(box))
        return d->date().toString(Qt::ISODate);
    if (auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (auto* b = qobject_cast<const ui::ComboBox*>(box))
        return b->text();
    ADD_FAILURE() << "no header box";
    return {};
}

inline void setBoxText(QWidget* box, const QString& text)
{
    if (auto* d = qobject_cast<ui::DateEdit*>(box))
        d->setDate(QDate::fromString(text, Qt::ISODate));
    else if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* b = qobject_cast<ui::ComboBox*>(box))
        b->setText(text);
    else
        ADD_FAILURE() << "no header box";
}

// Every text box of the base and the named boxes of the kind's window take
// a text (a date box "2020-01-02", any other box its own name); then
// 查找单号 runs on a number no kind stores. Gives the texts of the named
// boxes afterwards, and of the base's boxes those that kept their text.
inline QStringList afterUnknownNumber(documents::DocumentForm& w, const QStringList& named, QStringList* keptBase)
{
    QList<QWidget*> base{w.departmentBox, w.name1Box, w.storeBox, w.partnerEdit, w.ExplainEdit};
    for (QWidget* box : base)
        setBoxText(box, QStringLiteral("x"));
    for (const QString& name : named) {
        QWidget* box = w.findChild<QWidget*>(name);
        if (!box) {
            ADD_FAILURE() << "no box " << name.toStdString();
            continue;
        }
        setBoxText(box, qobject_cast<ui::DateEdit*>(box) ? QStringLiteral("2020-01-02") : name);
    }
    w.CodeEdit->setText(QStringLiteral("NOPE-0001"));
    w.findBitBtnClick();
    base << w.CodeEdit;
    for (QWidget* box : base)
        if (!boxText(box).isEmpty())
            *keptBase << box->objectName() + QLatin1Char('=') + boxText(box);
    QStringList texts;
    for (const QString& name : named)
        if (QWidget* box = w.findChild<QWidget*>(name))
            texts << boxText(box);
    return texts;
}

// 导出数据 on a window with lines, its file dialog cancelled, then after
// 查找单号 emptied the lines (no dialog opens): the closing message each time.
inline void expectExportMessageWhenNothingIsWritten(documents::DocumentForm& w, ScriptedMessages& messages,
                                                    ScriptedModals& modals)
{
    const qsizetype before = modals.opened().size();
    messages.clear();
    w.out_dataBitBtnClick();
    EXPECT_EQ(modals.opened().size(), before + 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据导出完毕")});
    w.CodeEdit->setText(QStringLiteral("NOPE-0001"));
    w.findBitBtnClick();
    const qsizetype dialogs = modals.opened().size();
    messages.clear();
    w.out_dataBitBtnClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据导出完毕")});
    EXPECT_EQ(modals.opened().size(), dialogs);
}

}  // namespace testing_support
