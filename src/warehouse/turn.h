#pragma once
// The material return window: goods a department hands back to a warehouse,
// priced as requisitions are.
#include "out.h"

namespace warehouse {
const documents::Kind& turnKind();
}

class Tturnform : public Toutform {
    Q_OBJECT
public:
    explicit Tturnform(QWidget* parent = nullptr);

    db::Table*& turnADOTable = lines;

    // The print menu: 打印(A4) and 打印(22X14).
    void printBitBtnClick() override;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
};

extern Tturnform* turnform;
