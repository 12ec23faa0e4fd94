#pragma once
// The notes box opened by the help buttons: fixed text the user may edit;
// edits are gone when it closes.
#include "platform/ui/window.h"

class QPlainTextEdit;

class TremarksForm : public ui::Window {
    Q_OBJECT
public:
    explicit TremarksForm(QWidget* parent = nullptr);
    static const QStringList& lines();

    QPlainTextEdit* Memo1;
};

extern TremarksForm* remarksForm;
