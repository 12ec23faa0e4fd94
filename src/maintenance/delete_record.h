#pragma once
// 删除单据日志: the deletion log of the maintenance tool, for the super user.
#include "platform/ui/window.h"

#include <memory>

class Tdelete_recordprintForm;

class QPushButton;
namespace ui {
class DataGrid;
class Navigator;
}

class Tdelete_recordForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tdelete_recordForm(QWidget* parent = nullptr);
    ~Tdelete_recordForm() override;

    ui::DataGrid* DBGrid1;  // delete_mx, read-only
    ui::Navigator* DBNavigator1;
    QPushButton* printBitBtn;  // 打印
    QPushButton* QuitBitBtn;   // 退出

    void printBitBtnClick();
    // The print form with its labels set, over the rows shown; null (after
    // "没有记录，无法打印") when the window shows none.
    std::unique_ptr<Tdelete_recordprintForm> printForm();

protected:
    void activate() override;
    void closing() override;
};

extern Tdelete_recordForm* delete_recordForm;
