#pragma once
// The main window: the launcher of the system. Shown modally by the login
// once per run; it applies the operator's rights when shown, opens every
// window through the openers by key, and writes the day's backup when it
// closes.
#include "platform/ui/window.h"

#include <QHash>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QSystemTrayIcon;
class QToolButton;
namespace ui {
class HoverButton;
}

class Tmenu_k7Form : public ui::Window {
    Q_OBJECT
public:
    explicit Tmenu_k7Form(QWidget* parent = nullptr);
    ~Tmenu_k7Form() override;

    QMenuBar* MainMenu1;
    QFrame* Panel3;  // the tool-button row
    QFrame* Panel2;  // the launcher column
    ui::HoverButton* basemenuSpeedButton;
    ui::HoverButton* inmenuSpeedButton;
    ui::HoverButton* showmenuSpeedButton;
    ui::HoverButton* ckmenuSpeedButton;
    ui::HoverButton* tjmenuSpeedButton;
    ui::HoverButton* maintainsmenuSpeedButton;
    ui::HoverButton* quitmenuSpeedButton;
    // The shortcut panels, nested: each covers its container and the
    // innermost shown one is what the user sees.
    QFrame* basePanel;
    QFrame* inPanel;
    QFrame* showPanel;
    QFrame* ckPanel;
    QFrame* tjPanel;
    QFrame* maintainsPanel;
    QLabel* operatorLabel;  // the current-operator text from userunit
    QSystemTrayIcon* trayIcon;  // null where the desktop has no tray

    // The login window: hidden while this one is shown.
    void setLoginWindow(QWidget* login) { login_ = login; }

    // A menu item by its text, a panel button by its name, a tool button by
    // its hint; null when there is none.
    QAction* menuItem(const QString& text) const;
    QToolButton* panelButton(const QString& name) const;
    QToolButton* toolButton(const QString& hint) const;

    // The launcher's panel states, one per group button.
    enum class Panels { Base, In, Show, Ck, Tj, Maintains };
    void showPanels(Panels state);

    // Enables, disables, shows and hides the items and buttons for the
    // logged-in operator. Runs once per showing.
    void applyRights();
    // 系统退出: asks, then closes the window.
    void quitClick();

protected:
    void activate() override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void buildToolRow();
    void buildLauncher();
    void buildPanels(QWidget* host);
    QWidget* buildFooter();
    void coverWith(QWidget* container, QWidget* panel);

    QWidget* login_ = nullptr;
    QHash<QString, QAction*> items_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, QToolButton*> tools_;
    QHash<QWidget*, QList<QWidget*>> covering_;
    bool closed_ = false;
    int panels_ = -1;
};

// The main window while it is open.
extern Tmenu_k7Form* menu_k7Form;
