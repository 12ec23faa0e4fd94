#pragma once
// 服务器安装程序: creates the catalogs where the server (or the embedded
// folder) lacks them and restores the catalog from the shipped backup
// 数据库文件/vexra under the working folder.
#include "platform/db/connection.h"
#include "platform/ui/window.h"

class QPushButton;

class TserverForm : public ui::Window {
    Q_OBJECT
public:
    explicit TserverForm(QWidget* parent = nullptr);

    QPushButton* okBitBtn;      // 安装数据库
    QPushButton* CancelBitBtn;  // 取消
    // The server named in ip.txt of the working folder: its own catalog, or
    // the embedded catalog itself.
    db::Connection ADOConnection2;
    QString catalog = QStringLiteral("vexra");

    // Creates the catalog when the server lacks it.
    void cre_vexra(const QString& name);
    void okBitBtnClick();
    // True when the catalog was restored from the file.
    bool restore5(const QString& file);
    // The shipped backup under the working folder.
    static QString shippedBackup();
    // Writes a shipped backup: a fresh catalog of the shipped tables and
    // rows, in the embedded engine's format. Throws db::Error.
    static void writeShippedBackup(const QString& file);

protected:
    void activate() override;
};

extern TserverForm* serverForm;
