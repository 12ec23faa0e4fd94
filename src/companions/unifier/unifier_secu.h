#pragma once
// The combine program's confirmation of its operator: the one named in
// name.txt by the last login of the main program types the password.
#include "platform/ui/window.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TunifierSecuForm : public ui::Window {
    Q_OBJECT
public:
    explicit TunifierSecuForm(const QString& operatorName, QWidget* parent = nullptr);

    QLabel* nameLabel;
    QLineEdit* SecuEdit;
    QPushButton* YesBitBtn;     // 确定
    QPushButton* CancelBitBtn;  // 取消
};

namespace unifier {

// Reads the operator from name.txt and asks for the password; true (and the
// operator kept as the one whose rights apply) when it matches. No answer
// while name.txt cannot be read.
std::optional<bool> confirmOperator();

}  // namespace unifier
