#pragma once
// One product of a banner in the banner detail: its picture, title in capitals, subtitle, and
// the discounted price beside the struck-through price when both are set. It takes no taps.

#include <QString>
#include <QWidget>

class BannerImage;
class MyText;

class BannerProduct : public QWidget {
    Q_OBJECT
public:
    BannerProduct(const QString &title, const QString &subTitle, double discountedPrice, double price,
                  const QString &imgUrl, QWidget *parent = nullptr);

    MyText *titleText() const { return m_title; }
    MyText *subTitleText() const { return m_subTitle; }  // null without a subtitle
    // Null unless both prices are other than 0.
    MyText *discountedPriceText() const { return m_discountedPrice; }
    MyText *priceText() const { return m_price; }
    BannerImage *image() const { return m_image; }  // null without an address

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makePriceRow(double discountedPrice, double price);

    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
    MyText *m_discountedPrice = nullptr;
    MyText *m_price = nullptr;
    BannerImage *m_image = nullptr;
};
