#pragma once
// Employees, who are also the operators: their personal data only; the login
// columns (password, may log in) are left as they are.
#include "recordwindow.h"

class QLabel;

class TNameForm : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TNameForm(QWidget* parent = nullptr);

    QLabel* all_numLabel;
    QLabel* now_numLabel;
    QPushButton* okBitBtn;
    QPushButton* priorSpeedButton;
    QPushButton* helpBitBtn;

    QLineEdit* codeEdit;
    QLineEdit* nameEdit;
    ui::ComboBox* sexBox;
    ui::ComboBox* departmentBox;
    QLineEdit* DutyEdit;
    QLineEdit* postEdit;
    ui::ComboBox* carlendarBox;
    QLineEdit* specialEdit;
    QLineEdit* TelEdit;
    QLineEdit* MobilEdit;
    QLineEdit* EmailEdit;
    QLineEdit* NativeEdit;
    ui::ComboBox* CallBox;
    QLineEdit* IdcardEdit;
    QLineEdit* AddressEdit;
    QLineEdit* WorkdateEdit;
    QLineEdit* RemarkEdit;

    bool saveBitBtnClick() override;
    void deleteBitBtnClick();

    static const QStringList& exchangeColumns();

protected:
    void activate() override;
    void setBoxesReadOnly(bool) override {}
    QStringList exchangeLines() override;
    QString importTitleMark() override { return QStringLiteral("工号"); }
    bool importLine(const QString& line) override;
    void afterImport() override;

private:
    void setLabels();
    // The shown employee rewritten, his rights renamed with him, inside the
    // caller's unit: the rows written (0 when he is gone). Throws db::Error.
    int storeEmployee(const QHash<QString, QVariant>& values);
};

extern TNameForm* NameForm;
