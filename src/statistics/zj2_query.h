#pragma once
// The stored other income or other expense entries of a range of days,
// narrowed by a keyword, with their total.
#include "documents/querywindow.h"

namespace statistics {

enum class Money;

class Tzj2QueryForm : public documents::QueryWindow {
    Q_OBJECT
public:
    Tzj2QueryForm(Money kind, QWidget* parent = nullptr);

    QLineEdit* all_inEdit;
    QLineEdit* all_outEdit;

    // The list of the range (on every change of either date, and "查找 ").
    void tj();

protected:
    void activate() override;

private:
    Money kind_;
};

class Tzj2_in_cxForm : public Tzj2QueryForm {
public:
    explicit Tzj2_in_cxForm(QWidget* parent = nullptr);
};

class Tzj2_out_cxForm : public Tzj2QueryForm {
public:
    explicit Tzj2_out_cxForm(QWidget* parent = nullptr);
};

}  // namespace statistics
