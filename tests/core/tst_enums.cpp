/*
 * Pins the order, the names and the text forms of the enums, and the way back from an index to a
 * value. The data functions turn values of many enum types into plain texts and numbers while they
 * add their rows, so that one test function without templates can compare them all. Two checks run
 * at compile time already and stop the build. Adding, moving or renaming a value of an enum listed
 * in wireOrder_data makes its row fail, which is the moment to think of the data already stored
 * under the old indexes.
 */
#include "core/enums.h"
#include "support/testRegistry.h"

#include <QTest>

namespace {

// Joins the names in the order enumValues gives them, so that one text shows both the set of
// values and their indexes. SaleNoType gives "custom auto": the underscore that auto_ needs in C++
// is not part of the name.
template <typename E>
QString namesOf()
{
    QStringList names;
    for (const E value : enumValues<E>()) {
        names << enumName(value);
    }
    return names.join(u' ');
}

// The text form of the value at `index`, or "" when the index is outside the enum.
template <typename E>
QString textAt(qint64 index)
{
    const std::optional<E> value = enumFromIndex<E>(index);
    // The null QString returned for an index outside the enum compares equal to the empty text in
    // the rows.
    return value ? enumText(*value) : QString();
}

}  // namespace

// Fourteen values have the indexes 0 to 13, so list must be the last one.
static_assert(enumCount<MenuModel>() == 14 && enumIndex(MenuModel::list) == 13);
// This also requires enumFromIndex to stay usable in constant expressions.
static_assert(enumFromIndex<OrderStatus>(5) == OrderStatus::paid);

class TestEnums : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // These enums travel and are stored as their index: their order is a contract with the
    // back office and with the stores on disk.
    void wireOrder_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("expected");
        // The names are worked out by the caller, while the type is still known; the row itself
        // holds two texts.
        const auto row = [](const char *name, const QString &names, const char *expected) {
            QTest::newRow(name) << names << QString::fromLatin1(expected);
        };
        row("AppMode", namesOf<AppMode>(), "user business manager chef kiosk waiter");
        // Counting from 0, under_payment is 4, paid 5 and completed 7; the rows of fromIndex_data
        // rely on these numbers.
        row("OrderStatus", namesOf<OrderStatus>(),
            "none pending cancelled returned under_payment paid ready completed");
        row("OrderType", namesOf<OrderType>(), "none restaurant delivery pickup vip");
        row("EbarimtType", namesOf<EbarimtType>(),
            "none person company vatPerson foreign invoice");
        // This enum and MemberRole share most names but not their indexes: 3 is waiter here and
        // kiosk there. An index must therefore be read back with the same enum it was written
        // from.
        row("BranchMemberType", namesOf<BranchMemberType>(), "chef manager kiosk waiter none");
        row("MemberRole", namesOf<MemberRole>(), "user chef manager kiosk waiter");
        row("DevicePlatform", namesOf<DevicePlatform>(), "android iOS macOS windows web other");
        row("SaleDeviceType", namesOf<SaleDeviceType>(), "mobile desktop");
        row("MasterStatus", namesOf<MasterStatus>(),
            "addForReview pending inReview rejected readyForSale");
        row("EntityType", namesOf<EntityType>(), "organization individual");
        row("SnsType", namesOf<SnsType>(), "other facebook instagram youtube tiktok website");
        row("ProductType", namesOf<ProductType>(), "food drink other");
        row("MenuModel", namesOf<MenuModel>(),
            "r1W1H1 r1W2H1 r1W3H1 r1W7H2 r2W1H1 r2W2H3f r2W2H3h r3W1H1 r3W2H3 r4W1H1 simple "
            "dynamic staggered list");
        row("MenuGroupModel", namesOf<MenuGroupModel>(),
            "gridText listText grid listIcon stack fab list");
        row("MenuFillType", namesOf<MenuFillType>(), "simple fill");
        row("SaleNoType", namesOf<SaleNoType>(), "custom auto");
        row("NotificationType", namesOf<NotificationType>(), "none vat payment order");
        row("WalletType", namesOf<WalletType>(), "bonus giftCard returned deleted");
        row("InvoiceType", namesOf<InvoiceType>(), "none purchase sale loss");
        row("IMeasureType", namesOf<IMeasureType>(), "gramm miloliter kilogram liter unit");
        row("PermissionType", namesOf<PermissionType>(), "read write editAndDelete admin");
    }

    void wireOrder()
    {
        QFETCH(QString, names);
        QFETCH(QString, expected);
        QCOMPARE(names, expected);
    }

    void fromIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("paid is 5") << textAt<OrderStatus>(5) << "OrderStatus.paid";
        QTest::newRow("underscore kept") << textAt<OrderStatus>(4) << "OrderStatus.under_payment";
        QTest::newRow("last OrderStatus") << textAt<OrderStatus>(7) << "OrderStatus.completed";
        QTest::newRow("past the end") << textAt<OrderStatus>(8) << "";
        QTest::newRow("negative") << textAt<OrderStatus>(-1) << "";
        // 2^32 + 5 must not wrap round to 5.
        QTest::newRow("huge") << textAt<OrderStatus>(4294967301LL) << "";
        QTest::newRow("member type starts with chef") << textAt<BranchMemberType>(0)
                                                      << "BranchMemberType.chef";
        QTest::newRow("member type ends with none") << textAt<BranchMemberType>(4)
                                                    << "BranchMemberType.none";
        // The last value, none, is 4, so 5 is the first index past the end.
        QTest::newRow("member type 5") << textAt<BranchMemberType>(5) << "";
        QTest::newRow("role starts with user") << textAt<MemberRole>(0) << "MemberRole.user";
        QTest::newRow("menu model 13") << textAt<MenuModel>(13) << "MenuModel.list";
        QTest::newRow("menu model 14") << textAt<MenuModel>(14) << "";
        // In an enum of one value the first index is also the last, so 1 is already outside.
        QTest::newRow("single value") << textAt<Animations>(0) << "Animations.grow";
        QTest::newRow("single value 1") << textAt<Animations>(1) << "";
    }

    void fromIndex()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void valueKnowsItself_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("expectedText");
        // The value is a generic parameter, so rows of different enums share this lambda; index
        // and text are computed here and stored beside what is expected.
        const auto row = [](const char *tag, auto value, int index, const char *text) {
            QTest::newRow(tag) << enumIndex(value) << enumText(value) << index
                               << QString::fromLatin1(text);
        };
        row("under_payment", OrderStatus::under_payment, 4, "OrderStatus.under_payment");
        // delete is a C++ keyword, so the value is spelled delete_, yet its text must come out
        // without the underscore. The underscore inside under_payment, in the row above, has to
        // stay.
        row("delete keyword", HttpRequestType::delete_, 3, "HttpRequestType.delete");
        row("auto keyword", SaleNoType::auto_, 1, "SaleNoType.auto");
        row("get is first", HttpRequestType::get, 0, "HttpRequestType.get");
        row("iOS", DevicePlatform::iOS, 1, "DevicePlatform.iOS");
        row("menu list", MenuModel::list, 13, "MenuModel.list");
        // MenuModel also has a list, with index 13; the enum's name in front keeps the two texts
        // apart.
        row("group list", MenuGroupModel::list, 6, "MenuGroupModel.list");
        row("leading widget", LeadingType::widget, 10, "LeadingType.widget");
    }

    void valueKnowsItself()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, expectedIndex);
        QFETCH(QString, expectedText);
        QCOMPARE(index, expectedIndex);
        QCOMPARE(text, expectedText);
    }

    // The indexes of OrderStatus end at 7, so 42 lies well past its names.
    void castOutOfRangeHasNoName()
    {
        // Reading past the name table would be undefined; a forced value gets no name instead.
        QCOMPARE(enumName(static_cast<OrderStatus>(42)), QString());
    }
};

KELM_TEST(TestEnums)
#include "tst_enums.moc"
