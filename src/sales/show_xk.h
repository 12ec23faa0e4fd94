#pragma once
// The cash sale: a sales document of kind 现款, paid on the spot (one
// receipt row for the whole total), without BOM import or price history.
#include "show.h"

class Tshow_xkForm : public TshowForm {
    Q_OBJECT
public:
    explicit Tshow_xkForm(QWidget* parent = nullptr);
    void findBitBtnClick() override;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    // A stored cash sale, a number of another kind and a number not found
    // leave 增加商品 and 编辑商品 as they were.
    bool keepsLineButtons(State s) const override;
    // Every entry path leaves the tax rate as it was; only the line dialog proposes one.
    void fillArticle(const QString& code) override;

private:
    bool finding_ = false;
};

extern Tshow_xkForm* show_xkForm;
