// The option links page with 2,000 links over 300 parents: regrouping by parent or by option,
// and one keystroke of the search, each as the page does it (groups, their rows, the keyed
// model brought to them).

#include "widgets/products/subProducts/subProductRows.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int benchParents = 300;
constexpr int benchLinks = 2000;
constexpr int benchOptions = 60;

LinkHandles benchLinkList()
{
    LinkHandles links;
    for (int i = 0; i < benchLinks; ++i) {
        auto link = std::make_shared<SubProduct>();
        const int parent = i % benchParents;
        const int option = (i * 7) % benchOptions;
        link->id = u"l-%1"_s.arg(i);
        link->productId = u"p-%1"_s.arg(parent);
        link->productName = u"Бүтээгдэхүүн %1"_s.arg(parent);
        link->productImageUrl = u"https://127.0.0.1/images/p-%1.png"_s.arg(parent);
        link->subProductId = u"o-%1"_s.arg(option);
        link->subProductName = u"Сонголт %1"_s.arg(option);
        link->typeId = u"t-%1"_s.arg(option % 4);
        link->orderNo = i / benchParents;
        link->price = 500.0 * (option % 5);
        links.append(link);
    }
    return links;
}

// What the page does on a tab change or a keystroke.
int show(LinkRowsModel &model, const LinkHandles &links, bool byParent, const QString &search)
{
    const QList<LinkGroup> groups = searchGroups(groupLinks(links, byParent, std::nullopt), search, byParent);
    QList<LinkRow> rows;
    rows.reserve(groups.size());
    for (const LinkGroup &group : groups) {
        rows.append(groupRow(group, byParent));
    }
    model.assign(std::move(rows));
    return model.rowCount();
}

}  // namespace

class BenchSubProducts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regroup_data()
    {
        QTest::addColumn<bool>("byParent");
        QTest::newRow("by parent") << true;
        QTest::newRow("by option") << false;
    }
    void regroup()
    {
        QFETCH(bool, byParent);
        const LinkHandles links = benchLinkList();
        LinkRowsModel model;
        show(model, links, !byParent, QString());
        QBENCHMARK {
            // From the other tab each time: the model is brought to new ids.
            show(model, links, byParent, QString());
            show(model, links, !byParent, QString());
        }
        QCOMPARE(show(model, links, true, QString()), benchParents);
    }

    void searchKeystroke()
    {
        const LinkHandles links = benchLinkList();
        LinkRowsModel model;
        show(model, links, true, u"Бүтээгдэхүүн 1"_s);
        QBENCHMARK {
            show(model, links, true, u"Бүтээгдэхүүн 12"_s);
            show(model, links, true, u"Бүтээгдэхүүн 1"_s);
        }
        QCOMPARE(show(model, links, true, u"Бүтээгдэхүүн 12"_s), 11);
    }
};

QTEST_MAIN(BenchSubProducts)
#include "subProducts.moc"
