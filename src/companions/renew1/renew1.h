#pragma once
// 软件更新: replaces a program file of the program folder (the working
// folder) with a newer file of the same name chosen elsewhere.
#include "platform/os/files.h"
#include "platform/ui/window.h"

class QLabel;

class Trenew1Form : public ui::Window {
    Q_OBJECT
public:
    explicit Trenew1Form(QWidget* parent = nullptr);

    QLabel* Label1;  // the reminder of the data check, after an update

    // The update step; runs once when the window opens.
    void update1();
    // Replaces `target` with a copy of `source`, whole or not at all; keeps
    // the target's permissions.
    static os::Written replaceFile(const QString& source, const QString& target);

protected:
    void activate() override;
};

extern Trenew1Form* renew1Form;
