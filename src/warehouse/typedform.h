#pragma once
// A window serving two kinds of one table pair (借出/借入, 盘赢/盘亏): two
// radio buttons switch the kind; what then shows is each window's own.
#include "documents/documentform.h"

class QRadioButton;

namespace warehouse {

class TypedForm : public documents::DocumentForm {
    Q_OBJECT
public:
    // What a number 查找单号 does not find leaves of 增加商品 and 编辑商品
    // (存盘, 删除商品 and 删除本单 are disabled in any case).
    enum class UnfoundLineButtons {
        Disabled,  // disabled with the others
        Kept,      // as they were
    };
    TypedForm(const documents::Kind& first, const documents::Kind& second, UnfoundLineButtons unfound,
              QWidget* parent = nullptr);

    QRadioButton* firstButton;
    QRadioButton* secondButton;

    void chooseKind(const documents::Kind& kind);
    void findBitBtnClick() override;

protected:
    void activate() override;
    // The kind was switched: the window empties and shows what its kind
    // switch shows.
    virtual void kindChosen() = 0;
    // A number 查找单号 does not find as the window's kind leaves 删除本单
    // disabled as well.
    void stateApplied(State s) override;

private:
    const documents::Kind& first_;
    const documents::Kind& second_;
    const UnfoundLineButtons unfound_;
};

}  // namespace warehouse
