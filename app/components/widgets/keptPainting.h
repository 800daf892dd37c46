#pragma once
// A small widget's painting kept as an image, and copied while what it draws is unchanged: a sheet
// closing over a screen uncovers many such widgets at once, and each would draw its rounded
// shapes and texts again. `For` names everything the painting depends on besides the widget's
// size and scale (the widget's state, theme colours); it is compared with ==.

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <optional>

template <typename For>
class KeptPainting {
public:
    // `opaque`: the painting covers the widget (RGB, as the backing store); else it is kept with
    // its transparency and laid over what is beneath.
    explicit KeptPainting(bool opaque) : m_opaque(opaque) {}

    // Paints `widget` for `wanted`: `draw` paints anew into the kept image when it was last
    // painted for something else, a size or a scale ago; else the kept image is copied.
    template <typename Draw>
    void paint(QWidget *widget, const For &wanted, Draw &&draw)
    {
        const Key key{wanted, widget->size(), widget->devicePixelRatioF()};
        if (key.size.isEmpty()) {
            return;
        }
        if (m_key != key) {
            m_image = QImage(key.size * key.ratio, m_opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(key.ratio);
            if (!m_opaque) {
                m_image.fill(Qt::transparent);
            }
            QPainter painter(&m_image);
            draw(painter);
            m_key = key;
        }
        QPainter(widget).drawImage(0, 0, m_image);
    }

    // What the widget draws changed in a way `For` does not name (a picture arrived).
    void reset() { m_key.reset(); }

private:
    struct Key {
        For wanted;
        QSize size;
        qreal ratio = 1;

        bool operator==(const Key &) const = default;
    };

    bool m_opaque;
    QImage m_image;
    std::optional<Key> m_key;
};
