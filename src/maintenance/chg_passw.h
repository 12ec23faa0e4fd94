#pragma once
// 修改口令: the logged-in operator changes the own password.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tchg_passwForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tchg_passwForm(QWidget* parent = nullptr);

    QLabel* nameLabel;
    QLineEdit* oldpasswEdit;
    QLineEdit* newpasswEdit;
    QLineEdit* newpasswEdit1;
    QPushButton* yesBitBtn;     // 确定: closes the window after its work
    QPushButton* cancelBitBtn;  // 取消

    void yesBitBtnClick();
    // Checks the old password and stores the new one; true when stored.
    bool chg_secu();

protected:
    void activate() override;

private:
    // The operator's row, left in the helper's scratch query: true only for
    // exactly one.
    bool seek1(const QString& table, const QString& key);
};

extern Tchg_passwForm* chg_passwForm;
