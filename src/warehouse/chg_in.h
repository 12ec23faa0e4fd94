#pragma once
// The transfer line dialog: article, quantity and remark written into the
// line in place; no price. A quantity that is no number is told on Enter.
#include "documents/linedialog.h"

class Tchg_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Tchg_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *remarkEdit;

protected:
    // When "请输入数字" tells of a quantity that is no number: at each change
    // of the box, or only on Enter.
    enum class NumberWarning { WhileTyping, OnEnter };
    Tchg_inForm(documents::LineHost& host, NumberWarning warning, documents::LineTarget target, QWidget* parent);
    void cacu1() override {}
};
