#pragma once
// A business's logo in a small light grey circle: the picked local file when there is one,
// else the image at the logo address, else a placeholder glyph. With a tap action the circle
// reacts to taps.

#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class LogoWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int diameter = 40;

    struct Options {
        QString logoUrl = {};    // may be empty
        QString localFile = {};  // may be empty
        QMargins margin = {};
        std::function<void()> onTap = {};
    };

    explicit LogoWidget(Options options, QWidget *parent = nullptr);

    // Another address (another business): its image replaces the one shown once it comes.
    void setLogoUrl(const QString &url);
    // Another picked file; an empty one, or one that cannot be read, shows the address again.
    void setLocalFile(const QString &file);

    // What the circle shows now.
    enum class Content { placeholder, localFile, network };
    Content content() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void imageLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void loadNetworkImage();
    QRectF circle() const;

    Options m_options;
    QImage m_image;
    Content m_content = Content::placeholder;
    bool m_pressed = false;
};

// An image from bytes of any format Qt reads, SVG included; null when unreadable.
QImage imageFromBytes(const QByteArray &bytes, const QSize &svgSize);
