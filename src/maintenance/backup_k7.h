#pragma once
// 数据备份: a complete backup of the catalog into a file the operator names;
// a finished backup ends the program through the main window's closing.
#include "platform/ui/window.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class Tbackup_k7Form : public ui::Window {
    Q_OBJECT
public:
    explicit Tbackup_k7Form(QWidget* parent = nullptr);

    QComboBox* DriveComboBox1;    // the mounted volumes
    QTreeView* DirectoryListBox1; // folders of the chosen volume
    QLabel* Label3;               // hidden: the tree's current folder
    QLineEdit* backupEdit;
    QPushButton* okBitBtn;        // 开始备份
    QPushButton* CancelBitBtn;    // 取消

    void empower1();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void okBitBtnClick();
    // True when the backup was written.
    bool backup1(const QString& path);

protected:
    void activate() override;

private:
    QFileSystemModel* folders_;
};

extern Tbackup_k7Form* backup_k7Form;
