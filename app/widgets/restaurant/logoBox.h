#pragma once
// The logo of a business being created: 100 × 100 with rounded corners, the picked picture
// filling it, or an image icon over a caption while there is none. A tap runs the action
// unless the box is told not to react (a picture is being picked).

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class LogoBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 100;

    explicit LogoBox(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // The picture shown; an empty or unreadable file shows the placeholder.
    void setFile(const QString &file);
    void setCaption(const QString &caption);
    void setReacting(bool reacting) { m_reacting = reacting; }
    bool hasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QImage m_picture;
    QString m_caption;
    bool m_reacting = true;
};
