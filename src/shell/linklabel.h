#pragma once
// A label that hands its address to the desktop's browser or mail program;
// pointing at it underlines it. The maker's addresses are settings
// (storeman.ini, [about] web= and mail=); a label without one stays hidden.
#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& address, QWidget* parent = nullptr);
    const QString& address() const { return address_; }
    // The configured web page and mail address.
    static QString webAddress();
    static QString mailAddress();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void setHot(bool hot);
    QString address_;
};
