#pragma once
// The top of the option selector: the product's picture fitted at the given aspect ratio (a grey
// block without one), its name and price over a dark gradient along the lower edge, and a round
// close button in the top right corner.

#include "models/product.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QImage>
#include <QWidget>

#include <functional>

class OptionSelectorHeader : public QWidget {
    Q_OBJECT
public:
    // `aspect` is width over height: 5 on a landscape window, 3 on a portrait one.
    OptionSelectorHeader(const Product &product, double aspect, const optionLook::Colors &colors,
                         std::function<void()> onClose, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const bool m_hasPicture;
    const double m_aspect;
    const QColor m_page;
    QImage m_image;
    QWidget *m_close;
};
