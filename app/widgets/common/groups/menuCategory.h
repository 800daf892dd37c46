#pragma once
// A category chip of the category bar: a dot for the cart count, then the name; filled when
// selected.

#include "models/productGroup.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class MenuCategory : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> color;
        // What the chip stands on (a menu's own background); none: the theme's background.
        std::optional<QColor> surface;
        double radius = 50;
        double leftMargin = 0;  // also above the chip
        double rightMargin = 0;
        bool bordered = true;
        double height = 48;
    };
    MenuCategory(const ProductCategory &category, int count,
                 std::function<void(const ProductCategory &)> onTap, const Look &look,
                 QWidget *parent = nullptr);
    // The same chip for the category's new record (its selection) and count.
    void setRecord(const ProductCategory &category, int count);
    const ProductCategory &category() const { return m_category; }
    int count() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProductCategory m_category;
    int m_count;
    Look m_look;
};
