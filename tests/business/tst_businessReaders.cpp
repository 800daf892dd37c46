// The readers of the public business list, banners, help, notifications, social accounts and
// discounts: which keys they require, which they default, and that one bad element fails the
// whole list.

#include "businessData.h"
#include "models/banner.h"
#include "models/customNotification.h"
#include "models/discount.h"
#include "models/help.h"
#include "models/masterSns.h"
#include "models/paging.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;

// Feeds JSON fixtures, altered key by key, to the model readers and checks either the values read
// or the path of the key that stopped them. QTest runs a slot ending in _data first, then the slot
// of the same name once for each row it added. An empty expected failure means the read must
// succeed. Values are compared only then, so the other columns of a failing row are filler.
// Readers given a single object report paths from that object, such as type, while the dataTo
// functions take a whole MyResult and report paths that start at data.
class TestBusinessReaders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Shows the two ways an odd type can end. A number without a kind of its own, such as 9, is
    // read as other, and so is null, but the text "1" is refused because it has the wrong JSON
    // type. The masterId is optional and becomes an empty string.
    void masterSns_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<SnsType>("type");
        QTest::addColumn<QString>("masterId");

        QTest::newRow("complete") << masterSnsJson() << QString() << SnsType::instagram << u"m-1"_s;
        QTest::newRow("no type") << with(masterSnsJson(), u"type"_s, {}) << QString()
                                 << SnsType::other << u"m-1"_s;
        QTest::newRow("null type") << with(masterSnsJson(), u"type"_s, QJsonValue::Null)
                                   << QString() << SnsType::other << u"m-1"_s;
        QTest::newRow("unknown kind") << with(masterSnsJson(), u"type"_s, 9) << QString()
                                      << SnsType::other << u"m-1"_s;
        QTest::newRow("no business") << with(masterSnsJson(), u"masterId"_s, {}) << QString()
                                     << SnsType::instagram << QString();
        QTest::newRow("kind as text") << with(masterSnsJson(), u"type"_s, u"1"_s) << u"type"_s
                                      << SnsType::other << QString();
        // The url is not forgiven like an unknown type: a number is neither turned into text nor
        // dropped, it fails the account at url.
        QTest::newRow("address as number") << with(masterSnsJson(), u"url"_s, 5) << u"url"_s
                                           << SnsType::other << QString();
    }

    void masterSns()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, failure);
        QFETCH(SnsType, type);
        QFETCH(QString, masterId);
        const Parsed<MasterSns> read = MasterSns::fromJson(json);
        QCOMPARE(failurePath(read), failure);
        // A failed read has no value to dereference, so the fields are looked at only on success.
        if (read) {
            QCOMPARE(read->type, type);
            QCOMPARE(read->masterId, masterId);
        }
    }

    // Compares the exact bytes, so the compact form and the alphabetical key order count as well
    // as the values. The id is left unset to show that it goes out as an empty string instead of
    // null or a missing key, and SnsType::website must be written as the number 5.
    void masterSnsWriter()
    {
        MasterSns account;
        account.masterId = u"m-1"_s;
        account.type = SnsType::website;
        account.url = u"https://nomin.example"_s;
        QCOMPARE(account.toMap().toJson(),
                 QByteArray("{\"id\":\"\",\"masterId\":\"m-1\",\"type\":5,"
                            "\"url\":\"https://nomin.example\"}"));
    }

    void discountRequiredKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is removed
        // Each of these seven keys gets two rows, 14 in all, and the four rows after the loop
        // bring the refused discounts to 18. A new required key of Discount belongs in this list,
        // an optional one in discountDefaults().
        for (const char *key : {"masterId", "requirment", "productPrice", "percent", "isActive",
                                "startDate", "endDate"}) {
            QTest::addRow("%s absent", key) << QString::fromLatin1(key) << QJsonValue();
            QTest::addRow("%s null", key) << QString::fromLatin1(key) << QJsonValue(QJsonValue::Null);
        }
        // A date that is present must also be in a form the reader knows, and day first with
        // slashes is not one.
        QTest::newRow("unreadable date") << u"startDate"_s << QJsonValue(u"31/12/2026"_s);
        // startHours may be null, as discountDefaults() shows, but a text that is no time is an
        // error and does not fall back to zero.
        QTest::newRow("unreadable hours") << u"startHours"_s << QJsonValue(u"nine"_s);
        // The mask has to be a JSON number. Digits in a text are not converted here, although the
        // hours do take text.
        QTest::newRow("mask as text") << u"weekdaysMask"_s << QJsonValue(u"62"_s);
        // The list is optional but strict inside: null branches give an empty list, while an entry
        // with both ids and no name fails the discount.
        QTest::newRow("branch without name")
            << u"branches"_s
            << QJsonValue(QJsonArray{QJsonObject{{"discountId", "d-1"}, {"branchId", "b-1"}}});
    }

    void discountRequiredKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const Parsed<Discount> read = Discount::fromJson(with(discountJson(), key, value));
        // Has to stand before error() is used: QVERIFY leaves the function if the read succeeded,
        // and a successful read has no error to ask for.
        QVERIFY(!read);
        // Only the start of the path is compared, because a fault inside an entry of branches is
        // reported deeper than the key itself.
        QVERIFY2(read.error().path.startsWith(key), qPrintable(read.error().message()));
    }

    // Nine keys are set to null and one is removed, and the discount must still read. What comes
    // back differs by field: id and weekdaysMask become nullopt, the texts checked here become
    // empty strings, both hours become zero and the branches an empty list.
    void discountDefaults()
    {
        QJsonObject json = discountJson();
        for (const char *key : {"id", "productId", "groupId", "groupName", "categoryId",
                                "categoryName", "startHours", "weekdaysMask", "branches"}) {
            json.insert(QString::fromLatin1(key), QJsonValue::Null);
        }
        // Removing this key while startHours is null covers both ways of leaving out an hour, and
        // the two must end at zero alike.
        json.remove(u"endHours"_s);
        json.insert(u"productPrice"_s, 200);  // a whole price without a decimal point
        const Parsed<Discount> read = Discount::fromJson(json);
        // The message argument may be evaluated even when the check passes, so the conditional
        // keeps error() away from a successful read.
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(read->id, std::nullopt);
        QCOMPARE(read->productId, QString());
        QCOMPARE(read->groupName, QString());
        QCOMPARE(read->productPrice, 200.0);
        QCOMPARE(read->startHours, std::chrono::microseconds::zero());
        QCOMPARE(read->endHours, std::chrono::microseconds::zero());
        // Kept apart from zero: a discount without a mask can be told from one whose mask is 0.
        QCOMPARE(read->weekdaysMask, std::nullopt);
        QVERIFY(read->branches.isEmpty());
    }

    void discountValues()
    {
        using namespace std::chrono;
        // A text of digits alone counts as seconds, so "45" must give 45 seconds and not minutes
        // or hours. The other values come from the unchanged fixture.
        const Parsed<Discount> read = Discount::fromJson(with(discountJson(), u"endHours"_s, u"45"_s));
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(read->id, u"d-1"_s);
        QCOMPARE(read->startHours, hours(9) + minutes(30));
        QCOMPARE(read->endHours, seconds(45));
        // The expected moments are built in local time. A reader that took the text as UTC would
        // give other moments on a machine whose zone has an offset.
        QCOMPARE(read->startDate, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        QCOMPARE(read->endDate, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(read->weekdaysMask, 62);
        QCOMPARE(read->branches.size(), 1);
        QCOMPARE(read->branches.first().branchName, u"Төв"_s);
    }

    // No key of the public business is required: the empty object reads well, with nullopt as the
    // name and zero as the opening time. A key that is present with a wrong type or an unreadable
    // time still fails.
    void masterPublic_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<int>("openMinutes");

        // The opening time is compared in minutes from midnight, so nine o'clock is 9 * 60 = 540.
        QTest::newRow("complete") << masterPublicJson() << QString()
                                  << std::optional(u"Номин кафе"_s) << 9 * 60;
        QTest::newRow("nothing") << QJsonObject() << QString() << std::optional<QString>()
                                 << 0;
        QTest::newRow("null hours") << with(masterPublicJson(), u"openHour"_s, QJsonValue::Null)
                                    << QString() << std::optional(u"Номин кафе"_s) << 0;
        // Hours are expected as text, so the number 9 is refused and not taken as nine o'clock.
        QTest::newRow("hours as number") << with(masterPublicJson(), u"openHour"_s, 9)
                                         << u"openHour"_s << std::optional<QString>() << 0;
        // Spoils closeHour, which has no value column of its own, so this row is the one that
        // shows the closing time being checked.
        QTest::newRow("unreadable hours") << with(masterPublicJson(), u"closeHour"_s, u"late"_s)
                                          << u"closeHour"_s << std::optional<QString>() << 0;
        QTest::newRow("name as number") << with(masterPublicJson(), u"name"_s, 1) << u"name"_s
                                        << std::optional<QString>() << 0;
    }

    void masterPublic()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, failure);
        QFETCH(std::optional<QString>, name);
        QFETCH(int, openMinutes);
        const Parsed<MasterPublic> read = MasterPublic::fromJson(json);
        QCOMPARE(failurePath(read), failure);
        if (read) {
            // Compares the optional itself, so a missing name has to come back as nullopt and an
            // empty string would not do.
            QCOMPARE(read->name, name);
            QCOMPARE(read->openHour, std::chrono::minutes(openMinutes));
        }
    }

    // The header and the items follow different rules. Missing items give an empty list, but data
    // that is present must carry a paging header with its totalPages. An answer without data
    // passes as an empty page.
    void publicPage_data()
    {
        QTest::addColumn<QJsonValue>("data");  // undefined: the answer has no data
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("items");

        const QJsonArray two{masterPublicJson(), with(masterPublicJson(), u"id"_s, u"m-2"_s)};
        QTest::newRow("a page") << QJsonValue(QJsonObject{{"paging", pagingJson()}, {"items", two}})
                                << QString() << 4 << 20 << 2;
        QTest::newRow("no items")
            << QJsonValue(QJsonObject{{"paging", pagingJson()}}) << QString() << 4 << 20 << 0;
        // Here 1 and 5 are the reader's own defaults for the total pages and the page size, not
        // the 4 and 20 that pagingJson() gives.
        QTest::newRow("no data") << QJsonValue() << QString() << 1 << 5 << 0;
        QTest::newRow("no header")
            << QJsonValue(QJsonObject{{"items", two}}) << u"data.paging"_s << 0 << 0 << 0;
        QTest::newRow("header without total pages")
            << QJsonValue(QJsonObject{{"paging", with(pagingJson(), u"totalPages"_s, {})}})
            << u"data.paging.totalPages"_s << 0 << 0 << 0;
        // Indexes in the path count from zero, so the second business is items[1]. Its hint is a
        // flag where another type is expected, and the good business before it is not returned
        // alone.
        QTest::newRow("one bad business fails the page")
            << QJsonValue(QJsonObject{
                   {"paging", pagingJson()},
                   {"items", QJsonArray{masterPublicJson(), with(masterPublicJson(), u"hint"_s, true)}}})
            << u"data.items[1].hint"_s << 0 << 0 << 0;
    }

    void publicPage()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, failure);
        QFETCH(int, totalPages);
        QFETCH(int, pageSize);
        QFETCH(int, items);
        // The result is a success in each row, so the rows differ only in their data.
        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<MasterPublicPaging> page = dataToMasterPublicPaging(result);
        QCOMPARE(failurePath(page), failure);
        if (page) {
            QCOMPARE(page->paging.totalPages, totalPages);
            QCOMPARE(page->paging.pageSize, pageSize);
            QCOMPARE(page->items.size(), items);
        }
    }

    // Checks only whether the list reads and where it fails; bannerDefaults() covers the values. A
    // banner may lack its note and its items, but not its image.
    void banners_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("failure");

        QTest::newRow("complete") << QJsonValue(QJsonArray{bannerJson()}) << QString();
        QTest::newRow("no data") << QJsonValue() << QString();
        QTest::newRow("banner without note and items")
            << QJsonValue(QJsonArray{with(with(bannerJson(), u"note"_s, {}), u"items"_s, {})})
            << QString();
        QTest::newRow("banner without image")
            << QJsonValue(QJsonArray{bannerJson(), with(bannerJson(), u"imgUrl"_s, {})})
            << u"data[1].imgUrl"_s;
        // Builds a banner with three cards out of the one in the fixture: the original at index 0,
        // a copy with a whole-number discounted price at 1 and a copy without a price at 2. A
        // failure at items[2] therefore also shows that the card at 1 was accepted. Another card
        // in bannerJson() would shift the expected index.
        QJsonObject wholePrice = bannerJson();
        QJsonArray items = wholePrice.value(u"items"_s).toArray();
        items.append(with(items.first().toObject(), u"discountedPrice"_s, 4000));
        items.append(with(items.first().toObject(), u"price"_s, {}));
        // toArray() returned a separate array, so the longer list has to be put back into the
        // banner.
        wholePrice.insert(u"items"_s, items);
        QTest::newRow("card without price fails every banner")
            << QJsonValue(QJsonArray{bannerJson(), wholePrice}) << u"data[1].items[2].price"_s;
        // A lone banner in place of the array is not taken as a list of one. The path is data
        // itself, without an index.
        QTest::newRow("not a list") << QJsonValue(bannerJson()) << u"data"_s;
    }

    void banners()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, failure);
        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<QList<AppBanner>> banners = dataToAppBanners(result);
        QCOMPARE(failurePath(banners), failure);
    }

    // The same key follows different rules at the two levels: imgUrl is required for a banner, as
    // banners_data() shows, but an AppBannerItem without one reads with an empty string.
    void bannerDefaults()
    {
        const Parsed<AppBanner> read
            = AppBanner::fromJson(with(with(bannerJson(), u"note"_s, {}), u"items"_s, {}));
        QVERIFY(read);
        QCOMPARE(read->note, QString());
        QVERIFY(read->items.isEmpty());
        // The card comes from a fresh fixture, since the banner read above has no items left to
        // look at.
        QJsonObject item = bannerJson().value(u"items"_s).toArray().first().toObject();
        item.remove(u"subTitle"_s);
        item.remove(u"imgUrl"_s);
        const Parsed<AppBannerItem> card = AppBannerItem::fromJson(item);
        QVERIFY(card);
        QCOMPARE(card->subTitle, QString());
        QCOMPARE(card->imgUrl, QString());
        QCOMPARE(card->discountedPrice, 4000.0);
    }

    // The pages column is the number of items in the first topic. It is compared only when there
    // is a topic, so the 0 in the row without data is filler.
    void helps_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("pages");

        QTest::newRow("complete") << QJsonValue(QJsonArray{helpJson()}) << QString() << 2;
        QTest::newRow("no data") << QJsonValue() << QString() << 0;
        QTest::newRow("topic without pages")
            << QJsonValue(QJsonArray{with(helpJson(), u"items"_s, QJsonValue::Null)}) << QString()
            << 0;
        // The bad page sits in the second topic, and the path carries both indexes: topic 1, page
        // 0. Null items are fine for a topic, but a page that exists must have its note.
        QTest::newRow("page without text fails the list")
            << QJsonValue(QJsonArray{helpJson(), with(helpJson(), u"items"_s,
                                                      QJsonArray{QJsonObject{{"imgUrl", "x"}}})})
            << u"data[1].items[0].note"_s << 0;
        QTest::newRow("topic without name")
            << QJsonValue(QJsonArray{with(helpJson(), u"name"_s, {})}) << u"data[0].name"_s << 0;
    }

    void helps()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, failure);
        QFETCH(int, pages);
        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<QList<Help>> helps = dataToHelps(result);
        QCOMPARE(failurePath(helps), failure);
        // first() needs at least one element, and an answer without data reads well as an empty
        // list.
        if (helps && !helps->isEmpty()) {
            QCOMPARE(helps->first().items.size(), pages);
        }
    }

    // The second page must come back with nullopt as its image, unlike the card of a banner, where
    // a missing image becomes an empty string. Code that shows help has to test the optional.
    void helpPageWithoutImage()
    {
        const Parsed<Help> read = Help::fromJson(helpJson());
        QVERIFY(read);
        QCOMPARE(read->items.at(0).imgUrl, u"https://img.example/h1.png"_s);
        QCOMPARE(read->items.at(1).imgUrl, std::nullopt);
    }

    // The flag is read leniently. JSON true counts, and so does the word as TRUE or True, while
    // yes, the number 1, null and an object give false.
    void notificationFlags_data()
    {
        QTest::addColumn<QJsonValue>("isRead");
        QTest::addColumn<bool>("read");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("text TRUE") << QJsonValue(u"TRUE"_s) << true;
        QTest::newRow("text True") << QJsonValue(u"True"_s) << true;
        QTest::newRow("text yes") << QJsonValue(u"yes"_s) << false;
        QTest::newRow("number 1") << QJsonValue(1) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("absent") << QJsonValue() << false;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"a", true}}) << false;
    }

    void notificationFlags()
    {
        QFETCH(QJsonValue, isRead);
        QFETCH(bool, read);
        const Parsed<CustomNotification> notification
            = CustomNotification::fromJson(with(notificationJson(), u"isRead"_s, isRead));
        // Comes before the flag check because an odd value must give false and not a failed
        // notification.
        QVERIFY(notification);
        QCOMPARE(notification->isRead, read);
    }

    // Two steps decide the kind. A value that yields no whole number, such as a word, a flag or
    // 2.5, gives none. A whole number, even as text, must then name a known kind: 1 and "2" do,
    // while 4, "7" and -1 fail at type. Social accounts do the opposite: there an unknown number
    // becomes other and text is refused.
    void notificationTypes_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<NotificationType>("kind");
        QTest::newRow("number") << QJsonValue(1) << QString() << NotificationType::vat;
        QTest::newRow("text") << QJsonValue(u"2"_s) << QString() << NotificationType::payment;
        // The comma does not make the text a word. If it did, the result would be none and not
        // order.
        QTest::newRow("text with comma") << QJsonValue(u"0,3"_s) << QString() << NotificationType::order;
        QTest::newRow("absent") << QJsonValue() << QString() << NotificationType::none;
        QTest::newRow("word") << QJsonValue(u"order"_s) << QString() << NotificationType::none;
        // The fraction is not cut down to 2, which would give payment.
        QTest::newRow("fraction") << QJsonValue(2.5) << QString() << NotificationType::none;
        QTest::newRow("flag") << QJsonValue(true) << QString() << NotificationType::none;
        QTest::newRow("unknown kind") << QJsonValue(4) << u"type"_s << NotificationType::none;
        QTest::newRow("unknown kind as text") << QJsonValue(u"7"_s) << u"type"_s
                                              << NotificationType::none;
        QTest::newRow("negative") << QJsonValue(-1) << u"type"_s << NotificationType::none;
    }

    void notificationTypes()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, failure);
        QFETCH(NotificationType, kind);
        const Parsed<CustomNotification> notification
            = CustomNotification::fromJson(with(notificationJson(), u"type"_s, type));
        QCOMPARE(failurePath(notification), failure);
        if (notification) {
            QCOMPARE(notification->type, kind);
        }
    }

    // Reads twice: first without seven optional keys, then with the fixture as it is. Missing
    // texts become empty strings, but a missing date is nullopt.
    void notificationTexts()
    {
        QJsonObject json = notificationJson();
        for (const char *key : {"id", "name", "content", "date", "route", "imgUrl", "typeImgUrl"}) {
            json.remove(QString::fromLatin1(key));
        }
        Parsed<CustomNotification> read = CustomNotification::fromJson(json);
        QVERIFY(read);
        QCOMPARE(read->id, QString());
        QCOMPARE(read->route, QString());
        QCOMPARE(read->date, std::nullopt);
        QVERIFY(!read->isExpanded);

        read = CustomNotification::fromJson(notificationJson());
        QVERIFY(read);
        QCOMPARE(read->date, QDateTime(QDate(2026, 12, 9), QTime(10, 15)));
        // The asterisks, the thousands comma and the currency sign must arrive unchanged, as the
        // reader does not interpret the markup.
        QCOMPARE(read->content, u"Таны **12,500₮** төлбөр амжилттай."_s);
        // Both keys may be missing, yet a date that cannot be read or a name of the wrong type
        // fails the notification.
        QCOMPARE(failurePath(CustomNotification::fromJson(
                     with(notificationJson(), u"date"_s, u"yesterday"_s))),
                 u"date"_s);
        QCOMPARE(failurePath(CustomNotification::fromJson(with(notificationJson(), u"name"_s, 3))),
                 u"name"_s);
    }

    void notificationPage_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("items");

        // The second argument of pagingJson() is the 3 that must come back as the total pages,
        // where the default gives 4.
        QTest::newRow("a page")
            << QJsonValue(QJsonObject{{"paging", pagingJson(1, 3)},
                                      {"items", QJsonArray{notificationJson(), notificationJson(u"n-2"_s)}}})
            << QString() << 3 << 2;
        // With no header to read, the total is 1 and not 0, although the list is empty.
        QTest::newRow("no data: the last page") << QJsonValue() << QString() << 1 << 0;
        QTest::newRow("null items")
            << QJsonValue(QJsonObject{{"paging", pagingJson()}, {"items", QJsonValue::Null}})
            << QString() << 4 << 0;
        // An empty list of items does not make up for the header: data that is present needs one.
        QTest::newRow("no header") << QJsonValue(QJsonObject{{"items", QJsonArray()}})
                                   << u"data.paging"_s << 0 << 0;
        // The text has a day and a month but no year or time, and the reader does not fill in the
        // rest.
        QTest::newRow("one bad date fails the page")
            << QJsonValue(QJsonObject{
                   {"paging", pagingJson()},
                   {"items", QJsonArray{notificationJson(),
                                        with(notificationJson(), u"date"_s, u"9 Dec"_s)}}})
            << u"data.items[1].date"_s << 0 << 0;
    }

    void notificationPage()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, failure);
        QFETCH(int, totalPages);
        QFETCH(int, items);
        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<CustomNotificationPaging> page = dataToCustomNotificationPaging(result);
        QCOMPARE(failurePath(page), failure);
        if (page) {
            QCOMPARE(page->paging.totalPages, totalPages);
            QCOMPARE(page->items.size(), items);
        }
    }

    // One MyResult is used throughout and only its data is replaced. As a bare success it must
    // give two empty lists, not failures.
    void socialAccountsAndDiscountsOfAnAnswer()
    {
        MyResult result = MyResult::success();
        QVERIFY(dataToMasterSnsList(result)->isEmpty());
        QVERIFY(dataToDiscounts(result)->isEmpty());
        // An account whose id is null is kept, so both count.
        result.data = QJsonArray{masterSnsJson(), with(masterSnsJson(), u"id"_s, QJsonValue::Null)};
        QCOMPARE(dataToMasterSnsList(result)->size(), 2);
        // The percent has to be a number: the text "15" is not converted, and the path names the
        // second discount.
        result.data = QJsonArray{discountJson(), with(discountJson(), u"percent"_s, u"15"_s)};
        QCOMPARE(failurePath(dataToDiscounts(result)), u"data[1].percent"_s);
    }
};

// Q_OBJECT stands in a source file here, so the moc file has to be included, and below the class,
// because its code needs the full declaration.
KELM_TEST(TestBusinessReaders)
#include "tst_businessReaders.moc"
