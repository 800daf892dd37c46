#pragma once
// A short message along the bottom of a page that goes away by itself.

#include <QLabel>

#include <chrono>

class SnackBar : public QLabel {
    Q_OBJECT
public:
    // Shows `text` over the bottom of `host` for `duration`; a newer message replaces an
    // older one still showing.
    static SnackBar *show(QWidget *host, const QString &text,
                          std::chrono::milliseconds duration = std::chrono::seconds(4));

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *host, const QString &text);
    void place();
};
