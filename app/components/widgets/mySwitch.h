#pragma once
// An iOS-style switch: a white thumb on a track in the theme's accent colour when on and pale
// grey when off, drawn at 0.85 of the usual size. On the light theme's white rows neither track
// stands out (2.6:1 and 1.4:1), so there the track has an edge that does (3:1 and more). A tap
// (or Space) flips it and reports the new value.

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class MySwitch : public QWidget {
    Q_OBJECT
public:
    explicit MySwitch(bool value, std::function<void(bool)> onChanged = {},
                      QWidget *parent = nullptr);

    bool value() const { return m_value; }
    // Sets the value without reporting it (the owner's own state changed).
    void setValue(bool value);
    QColor trackColor() const;  // the track's colour for the current value
    // The track's edge for the current value; transparent where the track stands out itself.
    QColor edgeColor() const;
    QRect trackRect() const;  // where the track is drawn
    // What a tap does: the other value, reported.
    void flip();

    QSize sizeHint() const override;

Q_SIGNALS:
    void toggled(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void animateTo(bool value);

    bool m_value = false;
    std::function<void(bool)> m_onChanged;
    QVariantAnimation m_thumb;  // 0 off … 1 on
};
