#pragma once
// Whether a document window's grid takes edits while a stored document is
// shown: shared by the test programs of the kinds.
#include "documents/documentform.h"

#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// `open` shows a fresh window of the kind; `store` saves a new document in
// it through 存盘 and returns its number. The stored document is shown after
// the save, 最后一张单, 查找单号 and on opening on its day, each time with
// the grid read-only or writable as the kind says; a new one (增加一张单)
// is always writable.
inline void checkStoredGrid(const std::function<documents::DocumentForm&()>& open,
                            const std::function<QString(documents::DocumentForm&)>& store, bool readOnly)
{
    documents::DocumentForm* w = &open();
    const QString number = store(*w);
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(w->DBGrid1->isReadOnly(), readOnly) << "after the save";
    w->appendBitBtnClick();
    EXPECT_FALSE(w->DBGrid1->isReadOnly()) << "after 增加一张单";
    w->lastBitBtnClick();
    EXPECT_EQ(w->DBGrid1->isReadOnly(), readOnly) << "after 最后一张单";
    w->appendBitBtnClick();
    w->CodeEdit->setText(number);
    w->findBitBtnClick();
    EXPECT_EQ(w->CodeEdit->text(), number);
    EXPECT_EQ(w->DBGrid1->isReadOnly(), readOnly) << "after 查找单号";
    w = &open();
    EXPECT_EQ(w->CodeEdit->text(), number);
    EXPECT_EQ(w->DBGrid1->isReadOnly(), readOnly) << "on opening";
}

}  // namespace testing_support
