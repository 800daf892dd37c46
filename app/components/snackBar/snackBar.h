#pragma once
// A short message along the bottom of a page that goes away by itself.

#include <QColor>
#include <QLabel>

#include <chrono>

class SnackBar : public QLabel {
    Q_OBJECT
public:
    // Shows `text` over the bottom of `host` for `duration` on `background`; a newer message
    // replaces an older one still showing.
    static SnackBar *show(QWidget *host, const QString &text,
                          std::chrono::milliseconds duration = std::chrono::seconds(4),
                          const QColor &background = QColor(0x32, 0x32, 0x32));

    QColor background() const { return m_background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *host, const QString &text, const QColor &background);
    void place();

    QColor m_background;
};
