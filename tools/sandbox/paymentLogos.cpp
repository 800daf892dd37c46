/*
 * Holds the demo's table of payment methods and draws a logo for each one. The payment type number
 * ties the parts together: it finds the name, forms the logo's path and so names the route the
 * picture is served on.
 */
#include "paymentLogos.h"

#include "support/fakeBackOffice.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace sandbox {

namespace {

constexpr int logoSide = 96;

}  // namespace

const QList<DemoPaymentMethod> &demoPaymentMethods()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<DemoPaymentMethod> methods{
        {6, u"HiPay"_s, QColor(0x00, 0x8C, 0xD2)},         {7, u"Toki"_s, QColor(0xFF, 0xC1, 0x07)},
        {9, u"Карт"_s, QColor(0x3F, 0x51, 0xB5)},          {10, u"Бэлэн"_s, QColor(0x43, 0xA0, 0x47)},
        {12, u"QPay"_s, QColor(0x1E, 0x88, 0xE5)},         {13, u"SocialPay"_s, QColor(0x00, 0x5B, 0xAA)},
        {14, u"Бэлгийн карт"_s, QColor(0xD8, 0x1B, 0x60)}, {15, u"Хэтэвч"_s, QColor(0x8E, 0x24, 0xAA)},
        {17, u"E-coupon"_s, QColor(0xF4, 0x51, 0x1E)},     {20, u"Ажилтны код"_s, QColor(0x54, 0x6E, 0x7A)},
        {21, u"Данс"_s, QColor(0x00, 0x89, 0x7B)},          {22, u"Дараа төлбөрт"_s, QColor(0x6D, 0x4C, 0x41)},
        {23, u"DigiPay"_s, QColor(0x5E, 0x35, 0xB1)},       {24, u"Банкны карт"_s, QColor(0x28, 0x35, 0x93)}};
    return methods;
}

QString paymentTypeName(int paymentType)
{
    for (const DemoPaymentMethod &method : demoPaymentMethods()) {
        if (method.paymentType == paymentType) {
            return method.name;
        }
    }
    return u"Төлбөр"_s;
}

QString paymentLogoPath(int paymentType)
{
    return u"images/payments/%1.png"_s.arg(paymentType);
}

QByteArray drawPaymentLogo(const DemoPaymentMethod &method)
{
    QImage image(logoSide, logoSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this the corners outside the rounded square
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(method.color);
    p.drawRoundedRect(QRectF(2, 2, logoSide - 4, logoSide - 4), 20, 20);
    QFont font = p.font();
    font.setBold(true);
    // Names longer than six characters get the small font: "QPay" (4) is drawn at 24 pixels,
    // "DigiPay" (7) at 16.
    font.setPixelSize(method.name.size() > 6 ? 16 : 24);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 6, logoSide - 12, logoSide - 12), Qt::AlignCenter | Qt::TextWordWrap, method.name);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void installPaymentLogos(FakeBackOffice &office)
{
    // Each logo is drawn once, here, and the same bytes answer later requests. Drawing text needs
    // a running QGuiApplication, so install after it exists.
    for (const DemoPaymentMethod &method : demoPaymentMethods()) {
        office.on("GET", paymentLogoPath(method.paymentType),
                  FakeResponse::raw(200, drawPaymentLogo(method), "image/png"));
    }
}

}  // namespace sandbox
