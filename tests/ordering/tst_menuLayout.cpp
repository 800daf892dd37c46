// The ordering screen's arithmetic: group columns, the group area's height and the search
// matches.

#include "core/colorContrast.h"
#include "models/menuStyles.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/common/groups/menuGroupTiles.h"
#include "widgets/menu/menuSearch.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

MenuStyles layoutStyle(MenuGroupModel model)
{
    MenuStyles style;
    style.groupModel = model;
    style.groupPadding = 8;
    return style;
}

Product searchable(const QString &id, const QString &name)
{
    Product product;
    product.id = id;
    product.code = u"K-"_s + id.toUpper();
    product.name = name;
    return product;
}

ProductCategory chipCategory(const QString &id, const QString &name, bool selected)
{
    ProductCategory category;
    category.id = id;
    category.groupId = u"g1"_s;
    category.name = name;
    category.selected = selected;
    return category;
}

// The near-white pixels of a chip drawn at `width`: the selected chip's title, white on its
// dark fill.
int chipTitlePixels(MenuCategory &chip, int width)
{
    chip.resize(width, chip.sizeHint().height());
    QImage image(chip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    chip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            white += pixel.alpha() == 255 && pixel.lightness() > 200 ? 1 : 0;
        }
    }
    return white;
}

}  // namespace

class TestMenuLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupColumns_data()
    {
        QTest::addColumn<MenuGroupModel>("model");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("grid under 450") << MenuGroupModel::grid << 449.0 << 4;
        QTest::newRow("gridText under 450") << MenuGroupModel::gridText << 449.0 << 2;
        QTest::newRow("grid at 450") << MenuGroupModel::grid << 450.0 << 4;
        QTest::newRow("gridText at 450") << MenuGroupModel::gridText << 450.0 << 2;
        QTest::newRow("grid at 1000") << MenuGroupModel::grid << 1000.0 << 10;
        QTest::newRow("gridText at 1000") << MenuGroupModel::gridText << 1000.0 << 5;
    }

    void groupColumns()
    {
        QFETCH(MenuGroupModel, model);
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(layoutStyle(model).groupCrossAxisCount(width), columns);
    }

    // Up to ten groups count: with 9 or 10 the band grows a row where the eight-group rule
    // would cut the last ones off.
    void groupAreaHeight_data()
    {
        QTest::addColumn<MenuGroupModel>("model");
        QTest::addColumn<int>("groups");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("no groups") << MenuGroupModel::grid << 0 << 1000.0 << 0.0;
        QTest::newRow("stack") << MenuGroupModel::stack << 3 << 1000.0 << 56.0;
        QTest::newRow("list") << MenuGroupModel::list << 3 << 1000.0 << 64.0;
        QTest::newRow("listIcon") << MenuGroupModel::listIcon << 3 << 1000.0 << 64.0;
        QTest::newRow("listText") << MenuGroupModel::listText << 3 << 1000.0 << 64.0;
        QTest::newRow("fab") << MenuGroupModel::fab << 3 << 1000.0 << 0.0;
        // 7 columns of 636 / 7 wide: two rows.
        QTest::newRow("grid, 9 groups") << MenuGroupModel::grid << 9 << 700.0
                                        << 2 * (636.0 / 7) + 8 + 16;
        QTest::newRow("grid, 11 groups") << MenuGroupModel::grid << 11 << 700.0
                                         << 2 * (636.0 / 7) + 8 + 16;
        // 3 columns of 668 / 3: three rows for 9, four for 10 (11 counts as 10).
        QTest::newRow("gridText, 9 groups") << MenuGroupModel::gridText << 9 << 700.0
                                            << 3 * ((668.0 / 3 + 8) * 0.3 - 8) + 16 + 16;
        QTest::newRow("gridText, 11 groups") << MenuGroupModel::gridText << 11 << 700.0
                                             << 4 * ((668.0 / 3 + 8) * 0.3 - 8) + 24 + 16;
    }

    void groupAreaHeight()
    {
        QFETCH(MenuGroupModel, model);
        QFETCH(int, groups);
        QFETCH(double, width);
        QFETCH(double, height);
        QCOMPARE(menuHeight(layoutStyle(model), groups, width), height);
    }

    void groupTilesFitTheBand()
    {
        const MenuStyles style = layoutStyle(MenuGroupModel::grid);
        const QList<QRectF> rects = groupsStaggered(style, 11, 1000);
        QCOMPARE(rects.size(), 11);
        // Ten columns: the first ten fill the band; the eleventh starts a row below it, reached
        // by scrolling.
        const double band = menuHeight(style, 11, 1000);
        QVERIFY(qAbs(rects.at(9).bottom() - (band - 8)) < 1e-9);
        QCOMPARE(rects.at(10).left(), 8.0);
        QVERIFY(rects.at(10).top() >= band - 1e-9);
    }

    // Selected, the title is drawn bold: the chip's own width still holds all of it.
    void categoryChipFitsItsBoldTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("margin");
        QTest::newRow("short") << u"Ус"_s << 0 << 0.0;
        QTest::newRow("wide letters") << u"WWWMMMWWW"_s << 0 << 8.0;
        QTest::newRow("long, with the cart dot") << u"Шоколадтай бялуу ба жимс"_s << 3 << 8.0;
    }
    void categoryChipFitsItsBoldTitle()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(double, margin);
        MenuCategory::Look look;
        look.color = QColor(0x33, 0x33, 0x33);
        look.leftMargin = margin;
        look.rightMargin = margin;
        MenuCategory chip(chipCategory(u"c1"_s, name, true), count, {}, look);
        const int fitted = chipTitlePixels(chip, chip.sizeHint().width());
        QVERIFY(fitted > 0);
        QCOMPARE(fitted, chipTitlePixels(chip, chip.sizeHint().width() + 60));
    }

    // The cart dot of a chosen chip stands out from the chip's fill (3:1, as a graphic that
    // tells something): the on-background white on a dark fill, the title's ink on the demo's
    // light orange, where white reads as a stray square.
    void chosenChipDotStandsOut_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::newRow("dark fill") << QColor(0x33, 0x33, 0x33);
        QTest::newRow("demo orange") << QColor(0xF4, 0x84, 0x1A);
    }

    void chosenChipDotStandsOut()
    {
        QFETCH(QColor, fill);
        MenuCategory::Look look;
        look.color = fill;
        MenuCategory chip(chipCategory(u"c1"_s, u"Сонгодог"_s, true), 1, {}, look);
        chip.resize(chip.sizeHint());
        QImage image(chip.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        chip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The dot's middle: 16 inside the frame, 8 across, centred in height.
        const QPoint dot(qRound(look.leftMargin + 0.75 + 16 + 4), qRound((look.leftMargin + image.height()) / 2.0));
        const QColor shown = image.pixelColor(dot);
        QVERIFY2(contrastRatio(shown, fill) >= 3.0, qPrintable(shown.name() + u" on "_s + fill.name()));
    }

    // A group chip in its row that gets its first cart product is laid out again with room
    // for the dot, so the dot never lands on the end of the group's name.
    void groupChipMakesRoomForTheDot()
    {
        ProductGroup group;
        group.id = u"g1"_s;
        group.name = u"Үндсэн хоол"_s;
        QWidget row;
        auto *line = new QHBoxLayout(&row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *chip = new MenuGroupList(group, 0, {}, {}, {.icon = false});
        line->addWidget(chip);
        line->addStretch();
        row.resize(800, 64);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const int bare = chip->width();
        chip->setRecord(group, 1);
        QTRY_COMPARE_WITH_TIMEOUT(chip->width(), chip->sizeHint().width(), kelmtest::peerTimeout);
        QVERIFY(chip->width() > bare);
    }

    void searchMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("name, any case") << u"ЦУЙ"_s << QStringList{u"p1"_s, u"p3"_s};
        QTest::newRow("code") << u"k-p2"_s << QStringList{u"p2"_s};
        QTest::newRow("first five") << u"k-"_s
                                    << QStringList{u"p1"_s, u"p2"_s, u"p3"_s, u"p4"_s, u"p5"_s};
        QTest::newRow("nothing") << u"пицца"_s << QStringList{};
    }

    void searchMatches()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        const QList<Product> products{searchable(u"p1"_s, u"Цуйван"_s),
                                      searchable(u"p2"_s, u"Бууз"_s),
                                      searchable(u"p3"_s, u"Өндөгтэй цуйван"_s),
                                      searchable(u"p4"_s, u"Хуушуур"_s),
                                      searchable(u"p5"_s, u"Банш"_s),
                                      searchable(u"p6"_s, u"Гуляш"_s)};
        QStringList found;
        for (const Product &product : searchMenuProducts(products, text)) {
            found.append(product.id);
        }
        QCOMPARE(found, ids);
    }
};

KELM_TEST(TestMenuLayout)
#include "tst_menuLayout.moc"
