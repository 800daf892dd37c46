/*
 * Builds JSON objects with fixed default values and sets process-wide state for the length of a
 * scope. The builders return a fresh object at each call, so a test can change or remove keys
 * without touching another test's data, and their ids agree: the branch, discount and link records
 * point at business "m-1". The scope classes replace the clock's source, the language or the
 * installed configuration when constructed or started and put a value back in their destructors.
 * That state is shared by the whole process, so a scope has to outlive the reads that depend on
 * it.
 */
#pragma once
// Shared by the business tests: the records as the back office sends them (every key, for the
// tests to vary), what a read gave, a fixed clock, the English texts and the fake back office
// as the program's API.

#include "catalogue/catalogueData.h"
#include "core/clock.h"
#include "core/config.h"
#include "core/parsed.h"
#include "localize/currentLanguage.h"
#include "localize/loader.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"

#include <QTest>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace businessTest {

// A business as GET "masters" sends it, with one branch given by the caller (none: no
// "branches" key).
inline QJsonObject masterJson(const QString &id = QStringLiteral("m-1"),
                              const QJsonArray &branches = {})
{
    QJsonObject json{{"id", id},
                     {"code", "M0001"},
                     {"name", "Номин кафе"},
                     {"vipProductId", "p-vip"},
                     {"currency", 496},
                     {"giveVat", true},
                     {"status", 1},
                     {"statusNote", QJsonValue::Null},
                     {"entityType", 0},
                     {"entityCode", "1234567"},
                     {"entityName", "Номин ХХК"},
                     {"isVatPayer", true},
                     {"isCityPayer", false},
                     {"bankId", "bank-1"},
                     {"bankName", "Хаан банк"},
                     {"bankCode", "050000"},
                     {"bankAccount", "5001234567"},
                     {"bankAccountName", "Номин ХХК"},
                     {"logoUrl", "https://img.example/logo.png"},
                     {"isDefault", false},
                     {"defaultColor", "#f4841a"},
                     {"backgroundColor", "#ffffff"},
                     {"textColor", "#000000"},
                     {"productModel", 4},
                     {"productPadding", 8.0},
                     {"productRadius", 12.5},
                     {"kioskGroupModel", 1},
                     {"groupModel", 0},
                     {"groupPadding", 4.0},
                     {"groupRadius", 6.0},
                     {"groupIconColor", "#333333"},
                     {"lang", "en"},
                     {"hasSubProduct", true},
                     {"hasSimpleInventory", false}};
    // An empty array cannot be told from the default argument, so a test that needs an empty
    // "branches" list has to insert the key itself.
    if (!branches.isEmpty()) {
        json.insert(QStringLiteral("branches"), branches);
    }
    return json;
}

// A branch with every key its reader requires.
inline QJsonObject branchJson(const QString &id = QStringLiteral("b-1"),
                              const QString &name = QStringLiteral("Төв салбар"))
{
    // The business id is fixed: a branch placed in a masterJson with another id still names "m-1"
    // unless the test changes it.
    return {{"id", id}, {"name", name}, {"masterId", "m-1"}, {"openHour", "09:00:00"}};
}

inline QJsonObject masterSnsJson()
{
    return {{"id", "sns-1"}, {"masterId", "m-1"}, {"type", 2}, {"url", "https://insta.example/x"}};
}

// Mixes the forms a reader has to cope with: the group is null while the category is empty text,
// the end hour carries a fraction and the start hour none, and one date has a "T" between day and
// time where the other has a space and milliseconds.
inline QJsonObject discountJson()
{
    return {{"id", "d-1"},
            {"masterId", "m-1"},
            {"productId", "p-1"},
            {"productName", "Цуйван"},
            {"groupId", QJsonValue::Null},
            {"groupName", QJsonValue::Null},
            {"categoryId", ""},
            {"categoryName", ""},
            {"productPrice", 200.0},
            {"requirment", "Өглөөний хямдрал"},
            {"percent", 15.0},
            {"isActive", true},
            {"startHours", "09:30:00"},
            {"endHours", "11:00:00.000000"},
            {"startDate", "2026-01-01T00:00:00"},
            {"endDate", "2026-12-31 23:59:59.000"},
            {"weekdaysMask", 62},
            {"branches",
             QJsonArray{QJsonObject{{"discountId", "d-1"}, {"branchId", "b-1"}, {"branchName", "Төв"}}}}};
}

inline QJsonObject masterPublicJson()
{
    return {{"id", "m-1"},
            {"name", "Номин кафе"},
            {"hint", "Бүх төрлийн кофе"},
            {"logoUrl", "https://img.example/logo.png"},
            {"openHour", "09:00:00"},
            {"closeHour", "22:00:00"}};
}

// The defaults agree with each other: 70 items at 20 a page fill 3 pages and half of a fourth, so
// page 2 has one before it and two after. The arguments change only the page numbers; the item
// count and page size stay as they are.
inline QJsonObject pagingJson(int currentPage = 2, int totalPages = 4)
{
    return {{"totalItems", 70}, {"pageSize", 20}, {"currentPage", currentPage}, {"totalPages", totalPages}};
}

inline QJsonObject bannerJson()
{
    return {{"title", "Зуны урамшуулал"},
            {"note", "Бүх ундаа 20% хямд"},
            {"imgUrl", "https://img.example/banner.png"},
            {"items",
             QJsonArray{QJsonObject{{"title", "Лимонад"},
                                    {"subTitle", "0.5 л"},
                                    {"price", 5000.0},
                                    {"discountedPrice", 4000.0},
                                    {"imgUrl", "https://img.example/l.png"}}}}};
}

// The second item has no "imgUrl" key at all, which covers a missing picture, as opposed to an
// empty one.
inline QJsonObject helpJson()
{
    return {{"name", "Захиалга өгөх"},
            {"items", QJsonArray{QJsonObject{{"note", "Бүтээгдэхүүнээ сонгоно."}, {"imgUrl", "https://img.example/h1.png"}},
                                 QJsonObject{{"note", "Төлбөрөө төлнө."}}}}};
}

// "allUser" is the text "false" while "isRead" and "isSend" are JSON booleans, so a reader has to
// take both forms.
inline QJsonObject notificationJson(const QString &id = QStringLiteral("n-1"))
{
    return {{"id", id},
            {"name", "Төлбөр төлөгдлөө"},
            {"content", "Таны **12,500₮** төлбөр амжилттай."},
            {"date", "2026-12-09T10:15:00"},
            {"isRead", false},
            {"allUser", "false"},
            {"route", "sale-1"},
            {"imgUrl", ""},
            {"typeImgUrl", ""},
            {"isSend", true},
            {"type", 2}};
}

// Fixes the clock's "now" while it lives.
class ClockScope {
public:
    explicit ClockScope(const QDateTime &now)
    {
        // The lambda keeps its own copy of the time, so each reading gives the same instant
        // however long the test runs, even after the caller's value is gone.
        Clock::setSource([now] { return now; });
    }
    // Sets an empty source, not the one found at the start. Scopes must therefore not be nested:
    // the end of the inner one would also drop the outer one's time.
    ~ClockScope() { Clock::setSource({}); }
    ClockScope(const ClockScope &) = delete;
    ClockScope &operator=(const ClockScope &) = delete;
};

using catalogueTest::with;

// Where a read failed: empty when it succeeded.
template <typename T>
QString failurePath(const Parsed<T> &read)
{
    return read ? QString() : read.error().path;
}

// The shipped English texts while it lives.
class EnglishScope {
public:
    // The code is saved in the initialiser list, before the body changes it.
    EnglishScope() : saved(currentLanguageCode())
    {
        Lang::install(initializeI18n());
        setCurrentLanguageCode(QStringLiteral("en"));
    }
    // Only the language code goes back; the texts installed by the constructor stay installed.
    ~EnglishScope() { setCurrentLanguageCode(saved); }
    EnglishScope(const EnglishScope &) = delete;
    EnglishScope &operator=(const EnglishScope &) = delete;

private:
    QString saved;
};

// The fake back office as the program's API while it lives; `start` in initTestCase.
class OfficeScope {
public:
    kelmtest::FakeBackOffice office;

    bool start()
    {
        // The configuration is replaced only once the office runs, so a failed start leaves the
        // program's own in place.
        if (!office.start()) {
            return false;
        }
        Config::install(kelmtest::peerConfig({.office = &office}));
        return true;
    }
    // This body runs before the members are destroyed, so the program stops using the office's
    // configuration while the office still exists.
    ~OfficeScope() { Config::install(saved); }
    // Declaring the deleted copy constructor suppresses the implicit default one, so it is asked
    // for here.
    OfficeScope() = default;
    OfficeScope(const OfficeScope &) = delete;
    OfficeScope &operator=(const OfficeScope &) = delete;

private:
    // Read when the scope is constructed, before start can install another configuration; the
    // destructor restores it even when start was never called.
    Config saved = Config::current();
};

}  // namespace businessTest
