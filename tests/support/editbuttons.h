#pragma once
// Which edit buttons of a document window are enabled for the operator on
// opening and after 增加一张单: shared by the test programs of the kinds.
#include "documents/documentform.h"
#include "shell/session.h"

#include <QPushButton>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// The captions of the enabled ones, in the order 存盘, 增加商品, 编辑商品,
// 删除商品, 删除本单, 增加一张单.
inline QStringList enabledEditButtons(const documents::DocumentForm& w)
{
    QStringList on;
    for (const QPushButton* b : {w.okBitBtn, w.addBitBtn, w.writeBitBtn, w.deleteBitBtn, w.deleteBitBtn1, w.appendBitBtn})
        if (b->isEnabled())
            on << b->text();
    return on;
}

// The window opened on a day without documents, then 增加一张单: the super
// user has all six buttons, `clerk` (without the entry right) `expected`.
inline void checkEditButtons(const std::function<std::unique_ptr<documents::DocumentForm>()>& make,
                             const QString& clerk, const QStringList& expected)
{
    const QStringList all{"存盘", "增加商品", "编辑商品", "删除商品", "删除本单", "增加一张单"};
    for (const QString& op : {session::kSuperUser, clerk}) {
        SCOPED_TRACE(op.toStdString());
        session::setOperatorName(op);
        std::unique_ptr<documents::DocumentForm> w = make();
        w->show();
        const QStringList want = op == clerk ? expected : all;
        EXPECT_EQ(enabledEditButtons(*w), want) << "on opening";
        w->appendBitBtnClick();
        EXPECT_EQ(enabledEditButtons(*w), want) << "after 增加一张单";
    }
    session::setOperatorName(session::kSuperUser);
}

}  // namespace testing_support
