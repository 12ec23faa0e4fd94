#pragma once
// The loan window: goods lent out of a warehouse (借出) and coming back
// into it (借入).
#include "typedform.h"

namespace warehouse {
inline const QString kLoanOut = QStringLiteral("借出");
inline const QString kLoanIn = QStringLiteral("借入");
const documents::Kind& loanKind(const QString& type);
}  // namespace warehouse

class TloanForm : public warehouse::TypedForm {
    Q_OBJECT
public:
    explicit TloanForm(QWidget* parent = nullptr);

    QRadioButton*& loan_outButton = firstButton;
    QRadioButton*& loan_inButton = secondButton;
    db::Table*& loanADOTable = lines;
    QLineEdit*& All_numEdit = All_MoneyEdit;

    // The loan date changed: the day's first number without a department,
    // and the loan of the window's kind stored under exactly that number.
    void DateTimePicker1Change() override;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    // Today again, then as a date change.
    void kindChosen() override;
};

extern TloanForm* loanForm;
