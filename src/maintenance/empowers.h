#pragma once
// 授权: which employees may log in (name.empowers "是" or "否").
#include "platform/ui/window.h"

class QPushButton;
class QToolButton;
namespace ui {
class DataGrid;
class Navigator;
}

class TEmpowersForm : public ui::Window {
    Q_OBJECT
public:
    explicit TEmpowersForm(QWidget* parent = nullptr);

    // The employee table of the data module: 姓名 and 是否有权 (a pick list
    // of 是 and 否), edited in place.
    ui::DataGrid* DBGrid1;
    ui::Navigator* DBNavigator1;  // first, prior, next, last
    QPushButton* okBitBtn;  // 存盘

    void okBitBtnClick() { update_empowers(); }
    // Empty rights become "否"; then the window closes.
    bool update_empowers();

protected:
    void activate() override;
    void closing() override;
};

extern TEmpowersForm* EmpowersForm;
