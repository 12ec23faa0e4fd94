#pragma once
// The record navigator beside a grid: first, prior, next, last.
#include <QPointer>
#include <QWidget>

namespace db {
class Dataset;
}

namespace ui {

class Navigator : public QWidget {
public:
    explicit Navigator(QWidget* parent = nullptr);

    // The dataset the buttons move; null leaves them idle.
    void setDataset(db::Dataset* dataset) { dataset_ = dataset; }
    db::Dataset* dataset() const { return dataset_; }

private:
    QPointer<db::Dataset> dataset_;
};

}  // namespace ui
