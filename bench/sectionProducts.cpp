// The kitchen's products page at 1,000 products in 40 groups: a group chip, a category chip and a
// typed name each re-filter the list (well under 16 ms), and one answered toggle redraws one row.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sectionProducts

#include "components/appBars/searchAppBar.h"
#include "components/textfields/myTextField.h"
#include "core/fonts.h"
#include "widgets/restaurant/device/sectionProducts.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int productCount = 1000;
constexpr int groupCount = 40;

// Builds a device with one chef whose section holds all the products. The device is shared, so the
// test can later change a product in the same object the page was given.
std::shared_ptr<Device> kitchenDevice()
{
    auto device = std::make_shared<Device>();
    BranchMember chef = BranchMember::onlyType(BranchMemberType::chef);
    chef.id = u"r-1"_s;
    chef.section.id = u"s-1"_s;
    for (int i = 0; i < productCount; ++i) {
        SectionProduct product;
        product.sectionId = u"s-1"_s;
        product.productId = u"p-%1"_s.arg(i);
        // 7919 has no common factor with 1000, so each number from 0 to 999 appears once but out
        // of order: products 0, 1 and 2 are named with 0, 919 and 838.
        product.name = u"Хоол %1 бууз"_s.arg((i * 7919) % productCount);
        // Each group gets 1000 / 40 = 25 products. Group 7 and category 3 have four products in
        // common: 87, 367, 647 and 927.
        product.groupName = u"Бүлэг %1"_s.arg(i % groupCount);
        product.categoryName = u"Ангилал %1"_s.arg(i % 7);
        product.price = 1000 + i;
        product.isMatched = i % 3 == 0;
        chef.section.products.append(product);
    }
    device->branchMembers.append(chef);
    return device;
}

// Times a single run of the step, in fractions of a millisecond; anything the step leaves to the
// event loop is not counted.
template <typename Step>
double millis(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

class BenchSectionProducts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersAndToggle()
    {
        loadFonts();
        const std::shared_ptr<Device> device = kitchenDevice();
        // Declared before the page, which keeps a pointer to it, so that it is destroyed after the
        // page.
        CheckMarks marks;
        SectionProducts page({device, chefSectionProducts, &marks});
        page.resize(1080, 1920);
        page.show();
        QCOMPARE(page.list()->rowsModel()->rowCount(), productCount);
        double group = 0;
        double category = 0;
        double typed = 0;
        double back = 0;
        // Each round overwrites the figures, so those printed and checked are from the fifth.
        // Clearing the field is left outside the timing, and each typed digit starts from an empty
        // search.
        for (int round = 0; round < 5; ++round) {
            group = millis([&] { page.setGroup(u"Бүлэг 7"_s); });
            category = millis([&] { page.setCategory(u"Ангилал 3"_s); });
            back = millis([&] { page.setGroup(u"Бүгдийг харах"_s); });
            typed = millis([&] { QTest::keyClicks(page.search()->field(), u"1"_s); });
            page.search()->field()->clear();
        }
        // Attached only after the filter rounds, so the spy counts nothing but the toggle's
        // signals.
        QSignalSpy changed(page.list()->rowsModel(), &QAbstractItemModel::dataChanged);
        const double toggle = millis([&] {
            // The product is changed first and announced second, so whoever handles rowChanged
            // finds the new value. Product 500 starts unmatched, as 500 % 3 is 2, and becomes
            // matched.
            chefSectionProducts(*device)->data()[500].isMatched = !chefSectionProducts(*device)->at(500).isMatched;
            Q_EMIT marks.rowChanged(u"p-500"_s);
        });
        qInfo("group chip %.2f ms, category chip %.2f ms, back to all %.2f ms, a typed digit %.2f ms, "
              "toggle answered %.3f ms (%lld rows told)",
              group, category, back, typed, toggle, qlonglong(changed.size()));
        // No event loop runs in between, so the model must emit its one dataChanged while
        // rowChanged is being handled.
        QCOMPARE(changed.size(), 1);
        // The return to all groups and the toggle are printed but not held to the limit.
        QVERIFY(group < 16 && category < 16 && typed < 16);
    }
};

QTEST_MAIN(BenchSectionProducts)
#include "sectionProducts.moc"
