#pragma once
// The transfer line dialog: article, quantity and remark written into the
// line in place; no price.
#include "documents/linedialog.h"

class Tchg_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Tchg_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *remarkEdit;

protected:
    void cacu1() override {}
};
