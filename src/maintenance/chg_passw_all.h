#pragma once
// 设置所有用户密码: the super user sets the passwords of the employees.
#include "platform/ui/window.h"

class QPushButton;
class QTableWidget;

class Tchg_passw_allForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tchg_passw_allForm(QWidget* parent = nullptr);

    // 工号, 姓名 and the entry column 密码, which starts empty on every row
    // and never shows a stored value.
    QTableWidget* DBGrid1;
    QPushButton* okBitBtn;       // 确定
    QPushButton* refreshBitBtn;  // 刷新
    QPushButton* quitBitBtn;     // 退出

    enum Column { CodeColumn, NameColumn, PasswordColumn };

    // Fills the grid from the employees, entries empty.
    bool namequery();
    void okBitBtnClick() { querytoname(); }
    void refreshBitBtnClick() { namequery(); }
    // Stores every non-empty entry for its job number, all or none.
    bool querytoname();
    // The entry of a row (tests type here as the user would).
    void setEntry(int row, const QString& text);

protected:
    void activate() override;
};

extern Tchg_passw_allForm* chg_passw_allForm;
