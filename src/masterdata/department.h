#pragma once
// Departments: the short code starts the department's document numbers.
#include "recordwindow.h"

class TdepartmentForm : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TdepartmentForm(QWidget* parent = nullptr);

    QLineEdit* departmentEdit;
    QLineEdit* shortEdit;

protected:
    void activate() override;
    QStringList checks() override;
};

extern TdepartmentForm* departmentForm;
