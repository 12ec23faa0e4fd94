/*
 * Turns each request for a message into a Message and hands it to show(), which passes it to the
 * installed handler or, without one, opens a modal box. The answer comes back as a bool that only
 * confirm() passes on.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

bool showDialog(const Message& m)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.caption.isEmpty() ? QApplication::applicationDisplayName() : m.caption);
    box.setText(m.text);
    box.setIcon(m.kind == MessageKind::Warning        ? QMessageBox::Warning
                : m.kind == MessageKind::Confirmation ? QMessageBox::Question
                                                      : QMessageBox::Information);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    // Closing a confirmation or pressing Escape counts as Cancel and gives false. The other kinds
    // have only OK, which then serves as the escape button.
    if (m.kind == MessageKind::Confirmation)
        box.setEscapeButton(box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole));
    else
        box.setEscapeButton(ok);
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok;
}

// A local static is built on first use, so a handler can be set even during static initialisation.
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

bool show(const Message& m)
{
    return handler() ? handler()(m) : showDialog(m);
}

}  // namespace

void inform(const QString& text, const QString& caption) { show({MessageKind::Information, text, caption}); }

bool confirm(const QString& text, const QString& caption)
{
    return show({MessageKind::Confirmation, text, caption});
}

void warn(const QString& text, const QString& caption) { show({MessageKind::Warning, text, caption}); }

void cannotWrite(const QString& file, const QString& why)
{
    warn(QStringLiteral("无法写入文件 ") + file + (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
         QStringLiteral("错误"));
}

bool written(const QString& file, const os::Written& result)
{
    // The result converts to true on success; why is read only after a failure.
    if (!result)
        cannotWrite(file, result.why);
    return bool(result);
}

MessageHandler setMessageHandler(MessageHandler h)
{
    // A moved-from std::function is in an unspecified state, so the new handler must be assigned
    // right after.
    MessageHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

}  // namespace ui
