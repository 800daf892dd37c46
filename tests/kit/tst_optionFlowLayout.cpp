// The wrapping chip layout: its margins hold on every side, so a chip row lines up with the
// fields under it.

#include "components/widgets/optionFlowLayout.h"
#include "support/testRegistry.h"

#include <QTest>

namespace {

QWidget *chip(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setFixedSize(100, 30);
    return widget;
}

}  // namespace

class TestOptionFlowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marginsHoldWhenRowsWrap()
    {
        QWidget box;
        auto *flow = new OptionFlowLayout(&box, 8);
        flow->setContentsMargins(16, 4, 16, 6);
        QList<QWidget *> chips;
        for (int i = 0; i < 3; ++i) {
            chips << chip(&box);
            flow->addWidget(chips.last());
        }
        // Two chips and a gap fit between the margins of 260, the third wraps.
        QCOMPARE(flow->heightForWidth(260), 4 + 30 + 8 + 30 + 6);
        box.resize(260, flow->heightForWidth(260));
        flow->activate();
        QCOMPARE(chips.at(0)->geometry().topLeft(), QPoint(16, 4));
        QCOMPARE(chips.at(1)->geometry().topLeft(), QPoint(124, 4));
        QCOMPARE(chips.at(2)->geometry().topLeft(), QPoint(16, 42));
        // At 230 the second chip would run into the right margin: each takes a row.
        QCOMPARE(flow->heightForWidth(230), 4 + 3 * 30 + 2 * 8 + 6);
    }
};

KELM_TEST(TestOptionFlowLayout)
#include "tst_optionFlowLayout.moc"
