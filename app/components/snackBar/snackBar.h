#pragma once
// A short message along the bottom of a page that goes away by itself.

#include <QColor>
#include <QLabel>

#include <chrono>

class SnackBar : public QLabel {
    Q_OBJECT
public:
    // Shows `text` over the bottom of `host` for `duration` on `background` (its opacity kept:
    // the page shows through), in `ink` where that reads on the strip as the page shows it, else
    // in white or the kit's teal, whichever reads; a newer message replaces an older one still
    // showing.
    static SnackBar *show(QWidget *host, const QString &text,
                          std::chrono::milliseconds duration = std::chrono::seconds(4),
                          const QColor &background = QColor(0x32, 0x32, 0x32),
                          const QColor &ink = Qt::white);

    QColor background() const { return m_background; }
    QColor ink() const { return m_ink; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *host, const QString &text, const QColor &background, const QColor &ink);
    void place();

    QColor m_background;
    QColor m_ink;
};
