#pragma once
// The main window opens every window of the system through this registry:
// each subsystem's library registers its windows' factories by key at
// start-up, so the shell depends on no library built after it.
//
// The key is the window's rights key (column menu2 of empowers). Windows
// without one use these keys: clear_db_all, chg_passw_all, chg_passw,
// empowers (the rights window), empower1, function_limited, delete_code,
// about_k7, explain, remarks.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace openers {

// Who may open a window.
enum class Access {
    QueryOrEntry,  // the super user, or one "查询" or one "录入" row
    QueryOnly,     // the super user, or one "查询" row
    SuperUser,     // the super user alone
    Everyone,      // no test
};

inline const QString kQuery = QStringLiteral("查询");
inline const QString kEntry = QStringLiteral("录入");
inline const QString kRefused = QStringLiteral("对不起,你无权使用");
inline const QString kNotAvailable = QStringLiteral("此功能尚未提供");

// The windows the main window opens, by key.
struct WindowInfo {
    const char* key;
    const char* className;
    Access access;
    const char* refusal;  // nullptr: kRefused
};
const std::vector<WindowInfo>& windows();
const WindowInfo* find(const QString& key);

using Factory = std::function<std::unique_ptr<QDialog>()>;
void registerWindow(const QString& key, Factory factory);
void unregisterWindow(const QString& key);
bool registered(const QString& key);
// Every key a window is registered under, sorted.
QStringList registeredKeys();

// A fresh W for each opening, kept in `instance` (the class's shared
// reference) while it is open.
template <class W>
void registerWindow(const QString& key, W*& instance)
{
    W** ref = &instance;
    registerWindow(key, [ref]() -> std::unique_ptr<QDialog> {
        auto w = std::make_unique<W>();
        *ref = w.get();
        QObject::connect(w.get(), &QObject::destroyed, [ref, p = w.get()] {
            if (*ref == p)
                *ref = nullptr;
        });
        return w;
    });
}

// The rights test: the super user holds every right; anyone else holds it
// with exactly one empowers row for (operator, key, level). A failing query
// shows "数据库出错,恢复原来数据库" and counts as no right.
bool hasRight(const QString& key, const QString& level);
// "查询" or else "录入".
bool hasEitherRight(const QString& key);
// The key's access test for the logged-in operator, without a message.
bool mayOpen(const QString& key);

// Tests the right (refusal message when refused), then creates the window,
// shows it modally and destroys it. True when the window was shown.
bool open(const QString& key);
// The same without a rights test (the base-data check opens the lists this
// way). False when no window is registered for the key.
bool show(const QString& key);

}  // namespace openers
