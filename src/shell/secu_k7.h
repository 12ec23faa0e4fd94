#pragma once
// The login window: the program's first window; closing it ends the program.
#include "platform/ui/window.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ComboBox;
}

class Tsecu_k7Form : public ui::Window {
    Q_OBJECT
public:
    explicit Tsecu_k7Form(QWidget* parent = nullptr);

    ui::ComboBox* nameBox;   // 操作员: choose only
    QLineEdit* SecuEdit;     // 密码
    ui::ComboBox* ComboBox1; // 输入法
    QPushButton* YesBitBtn;  // 确定
    int attempts = 1;

    // Fills the operator box: the super user first, then the employees who
    // may log in, in table order.
    void fillOperators();
    void ComboBox1Change();
    void YesBitBtnClick();
    // The operator's password: the super user's in userunit, an employee's
    // in the employee's single name row, only while his login flag is "是"
    // (the login and the combine program alike).
    static bool checksecu(const QString& who, const QString& typed);

    // Shows the system's main window modally; set by the program.
    static void setMainWindowOpener(std::function<void()> opener);
    // Whether the login ended the program (third wrong password).
    bool terminated() const { return terminated_; }

protected:
    void activate() override;
    void closing() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void terminateProgram();
    bool terminated_ = false;
};

extern Tsecu_k7Form* secu_k7Form;
