/*
 * Lets the operator choose a drive and folder, type a file name and write a backup of the
 * connected catalog there. Both drive and folder choices pass through the hidden Label3, from
 * which the path box is filled. The start button checks that path, then backup1 writes the file,
 * renews the connection and asks for the program to end. A failed backup leaves the window open
 * for another try.
 */
#include "backup_k7.h"

#include "catalog_files.h"
#include "ending.h"

#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/openers.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

Tbackup_k7Form* backup_k7Form = nullptr;

Tbackup_k7Form::Tbackup_k7Form(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("数据备份"));
    auto* layout = new QGridLayout(this);

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setAccessibleName(QStringLiteral("驱动器"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            DriveComboBox1->addItem(QDir::toNativeSeparators(volume.rootPath()));
    // The box must hold at least one entry, since its text becomes the root of the folder tree
    // below.
    if (DriveComboBox1->count() == 0)
        DriveComboBox1->addItem(QDir::rootPath());

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(DriveComboBox1->currentText());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setModel(folders_);
    // Column 0 holds the folder name; the model's other columns are of no use for choosing one.
    for (int c = 1; c < folders_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setSortingEnabled(true);
    DirectoryListBox1->sortByColumn(0, Qt::AscendingOrder);
    DirectoryListBox1->setRootIndex(folders_->index(DriveComboBox1->currentText()));
    Label3 = new QLabel(DriveComboBox1->currentText(), this);
    Label3->hide();

    backupEdit = new QLineEdit(this);
    okBitBtn = new QPushButton(QStringLiteral("开始备份"), this);
    CancelBitBtn = new QPushButton(QStringLiteral("取消"), this);

    layout->addWidget(DriveComboBox1, 0, 0, 1, 2);
    layout->addWidget(DirectoryListBox1, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("备份文件到 "), this), 2, 0);
    layout->addWidget(backupEdit, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("注：备份文件名无需后缀"), this), 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addWidget(CancelBitBtn);
    layout->addLayout(buttons, 4, 0, 1, 2);
    resize(460, 420);

    // activated fires only when the operator picks an entry, not when code changes the box.
    connect(DriveComboBox1, &QComboBox::activated, this, &Tbackup_k7Form::DriveComboBox1Change);
    // The view gets its selection model from setModel, so this connection has to come after that
    // call. Label3 is set first because DirectoryListBox1Change reads the folder from it.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                Label3->setText(QDir::toNativeSeparators(folders_->filePath(index)));
                DirectoryListBox1Change();
            });
    connect(okBitBtn, &QPushButton::clicked, this, &Tbackup_k7Form::okBitBtnClick);
    bindQuit(CancelBitBtn);
}

void Tbackup_k7Form::activate() { empower1(); }

void Tbackup_k7Form::empower1()
{
    // A "查询" right opens the window; only "录入" starts a backup.
    okBitBtn->setEnabled(openers::hasRight(QStringLiteral("backup"), openers::kEntry));
}

// The model's root path and the view's root index are both moved: the first makes the model load
// the drive, the second makes the tree show it.
void Tbackup_k7Form::DriveComboBox1Change()
{
    const QString drive = DriveComboBox1->currentText();
    folders_->setRootPath(drive);
    DirectoryListBox1->setRootIndex(folders_->index(drive));
    Label3->setText(drive);
    DirectoryListBox1Change();
}

// Replaces the whole path box, including a file name already typed, so the folder is to be chosen
// before the name.
void Tbackup_k7Form::DirectoryListBox1Change()
{
    QString folder = Label3->text();
    // A drive root already ends with the separator: "/" stays "/", while "/data" becomes "/data/",
    // ready for the name to be typed behind it.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    backupEdit->setText(folder);
}

void Tbackup_k7Form::okBitBtnClick()
{
    if (!ui::confirm(QStringLiteral("备份只能在服务器端做，你确定要备份么吗?")))
        return;
    // Both separators are tested whatever the platform: "/data/" is turned down, "/data/k7" goes
    // on.
    const QString path = backupEdit->text();
    // A path that ends with a folder separator names no file.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) {
        ui::inform(QStringLiteral("请输入正确的文件名"));
        return;
    }
    // backup1 has already told the operator why it failed, so nothing more is said here.
    if (!backup1(path))
        return;
    ui::inform(QStringLiteral("数据备份完成"));
    okBitBtn->setEnabled(true);
    // backup1 has called endProgram by now, yet the rest of this method still runs. A connection
    // error is only shown; the window closes either way.
    try {
        dm1->ADOConnection1->ensureConnected();
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
    }
    close();
}

bool Tbackup_k7Form::backup1(const QString& path)
{
    db::Connection& c = *dm1->ADOConnection1;
    try {
        // The shared query is closed first so that it holds no result on the connection being
        // backed up and then dropped.
        dm1->ADOQuery1->close();
        c.ensureConnected();
        maintenance::writeBackup(c, path);
        // Nothing stays open on the catalog; ip.txt is read anew.
        c.disconnect();
        // The try covers the reconnection too: an error here is reported as a failed backup and
        // the program is not ended.
        c.connect();
    } catch (const db::Error& e) {
        ui::warn(QStringLiteral("数据备份失败:") + e.text(), QStringLiteral("操作提示"));
        return false;
    }
    maintenance::endProgram(maintenance::Ending::CloseMainWindow);
    return true;
}
