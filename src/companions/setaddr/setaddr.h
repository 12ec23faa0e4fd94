#pragma once
// 修改ip地址或服务器名: writes the server's name or address as the one line of
// ip.txt in the working folder.
#include "platform/ui/window.h"

class QLineEdit;
class QPushButton;

class TsetaddrForm : public ui::Window {
    Q_OBJECT
public:
    explicit TsetaddrForm(QWidget* parent = nullptr);

    QLineEdit* ipEdit;
    QPushButton* YesBitBtn;  // 确定
    QPushButton* BitBtn1;    // 退出

    void setaddr();

protected:
    void activate() override;
};

extern TsetaddrForm* setaddrForm;
