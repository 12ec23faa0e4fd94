#pragma once
// 数据库合并: copies another installation's data, restored into the second
// catalog, into this one (the window of the combine program as well).
#include "platform/ui/window.h"

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class DateEdit;
}

class TunifierForm : public ui::Window {
    Q_OBJECT
public:
    explicit TunifierForm(QWidget* parent = nullptr);

    ui::DateEdit* DateTimePicker1;  // 从
    ui::DateEdit* DateTimePicker2;  // 至
    QPushButton* okBitBtn;          // 合并数据库
    QPushButton* cancelBitBtn;      // 退出
    QLabel* tjLabel;
    QProgressBar* ProgressBar1;

    // The combine program confirms its operator once before the first rights
    // test; the main program's operator logged in already. No answer (the
    // operator could not be read): asked again at the next activation.
    std::function<std::optional<bool>()> confirmOperator;

    void okBitBtnClick();

protected:
    void activate() override;

private:
    int confirmed_ = -1;  // unknown, no, yes
};

extern TunifierForm* unifierForm;
