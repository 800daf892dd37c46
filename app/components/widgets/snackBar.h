#pragma once
// A short message at the bottom of the window: a coloured strip with white text that goes away
// by itself. A newer message replaces the one shown.
//
//     SnackBar::show(this, u"✓ Хэвлэгдлээ"_s, QColor(0x2E, 0x7D, 0x32));

#include <QColor>
#include <QString>
#include <QWidget>

#include <chrono>

class SnackBar : public QWidget {
    Q_OBJECT
public:
    // Shown over the window of `context` for `duration`.
    static SnackBar *show(QWidget *context, const QString &text, const QColor &color,
                          std::chrono::milliseconds duration = std::chrono::seconds(3));

    QString text() const { return m_text; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text, const QColor &color);
    void place();

    QString m_text;
    QColor m_color;
};
