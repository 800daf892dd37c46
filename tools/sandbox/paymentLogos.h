#pragma once
// The payment methods a demo sale offers, each with the name and the picture the back office
// sends with it: a small drawn logo served under "images/payments/".

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace kelmtest {
class FakeBackOffice;
}

namespace sandbox {

struct DemoPaymentMethod {
    int paymentType;
    QString name;
    QColor color;
};

const QList<DemoPaymentMethod> &demoPaymentMethods();
// The method's name, or "Төлбөр" for a type the demo does not offer.
QString paymentTypeName(int paymentType);
// Where the office serves the method's logo, relative to its base.
QString paymentLogoPath(int paymentType);
// A 96 × 96 PNG: the method's name on a rounded square of its colour.
QByteArray drawPaymentLogo(const DemoPaymentMethod &method);
void installPaymentLogos(kelmtest::FakeBackOffice &office);

}  // namespace sandbox
