#pragma once
// Every message box of the system goes through these functions, so that tests
// can script the answers and read the texts.
#include "platform/os/files.h"

#include <QString>
#include <functional>

namespace ui {

enum class MessageKind { Information, Confirmation, Warning };

struct Message {
    MessageKind kind;
    QString text;
    QString caption;
};

// Returns true for OK (确定), false for Cancel (取消) or a closed box.
using MessageHandler = std::function<bool(const Message&)>;

// A plain information box with OK.
void inform(const QString& text, const QString& caption = QString());
// OK and Cancel; the system's confirmations are captioned "操作提示".
bool confirm(const QString& text, const QString& caption = QStringLiteral("操作提示"));
// A warning with a caption of its own.
void warn(const QString& text, const QString& caption = QStringLiteral("警告!"));

// A file that was not written: its name and why. The system's one wording.
void cannotWrite(const QString& file, const QString& why);
// True when the file was written; otherwise shows cannotWrite.
bool written(const QString& file, const os::Written& result);

// Replaces the handler; returns the previous one. An empty handler restores
// the real dialogs.
MessageHandler setMessageHandler(MessageHandler handler);

}  // namespace ui
