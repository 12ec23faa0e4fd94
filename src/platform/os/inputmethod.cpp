/*
 * Lists input languages by their native names and checks a chosen name against that list. The list
 * is built afresh on each call, so activateInputMethod compares with the current state.
 */
#include "inputmethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

namespace os {
namespace {

QString describe(const QLocale& l)
{
    if (l.language() == QLocale::C)
        return QStringLiteral("English (C)");
    return QStringLiteral("%1 (%2)").arg(l.nativeLanguageName(), l.nativeTerritoryName());
}

}  // namespace

QStringList inputMethods()
{
    QStringList out;
    auto add = [&](const QLocale& l) {
        const QString name = describe(l);
        // Keyboard and system locale often agree; the name is then listed once.
        if (!out.contains(name))
            out << name;
    };
    // The keyboard's language as the input method reports it, then the user's locale.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        add(QGuiApplication::inputMethod()->locale());
    // Added unconditionally, which keeps the list from being empty.
    add(QLocale::system());
    return out;
}

bool activateInputMethod(const QString& name) { return !name.isEmpty() && inputMethods().contains(name); }

void setControlInputMethod(QWidget*, const QString&) {}

}  // namespace os
