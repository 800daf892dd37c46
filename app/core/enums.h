#pragma once
// The closed value sets that records, stores and screens share.
//
// KELM_ENUM(Name, a, b, c) declares `enum class Name { a, b, c }` together with the names of its
// values, so every value knows its index (its position, from 0), its name ("b") and its text form
// ("Name.b"). A value whose name is a C++ keyword takes a trailing underscore in code (`delete_`);
// its name stays "delete". Values take no initialisers: the position is the index.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace enumdetail {

template <std::size_t N>
struct Names {
    std::string_view type;
    std::array<std::string_view, N> values;
};

constexpr std::size_t countNames(std::string_view list)
{
    std::size_t count = 1;
    for (const char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

constexpr std::string_view trimmed(std::string_view name)
{
    while (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

// `list` is the stringified value list: "none, pending, under_payment, delete_".
template <std::size_t N>
constexpr Names<N> splitNames(std::string_view type, std::string_view list)
{
    Names<N> names{type, {}};
    for (std::string_view &name : names.values) {
        const std::size_t comma = list.find(',');
        name = trimmed(list.substr(0, comma));
        if (name.ends_with('_')) {
            name.remove_suffix(1);
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return names;
}

QString toQString(std::string_view name);

}  // namespace enumdetail

#define KELM_ENUM(Name, ...)                                                                    \
    enum class Name { __VA_ARGS__ };                                                            \
    constexpr auto enumNamesOf(Name)                                                            \
    {                                                                                           \
        return enumdetail::splitNames<enumdetail::countNames(#__VA_ARGS__)>(#Name, #__VA_ARGS__); \
    }                                                                                           \
    static_assert(std::string_view(#__VA_ARGS__).find('=') == std::string_view::npos,           \
                  "the position of a value is its index: no initialisers")

template <typename E>
concept KelmEnum = std::is_enum_v<E> && requires(E value) { enumNamesOf(value); };

template <KelmEnum E>
inline constexpr auto enumNames = enumNamesOf(E{});

template <KelmEnum E>
constexpr int enumCount()
{
    return static_cast<int>(enumNames<E>.values.size());
}

template <KelmEnum E>
constexpr int enumIndex(E value)
{
    return static_cast<int>(value);
}

// The value at `index`, or nothing when the index is outside the enum.
template <KelmEnum E>
constexpr std::optional<E> enumFromIndex(qint64 index)
{
    if (index < 0 || index >= enumCount<E>()) {
        return std::nullopt;
    }
    return static_cast<E>(index);
}

template <KelmEnum E>
constexpr std::array<E, enumNames<E>.values.size()> enumValues()
{
    std::array<E, enumNames<E>.values.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<E>(i);
    }
    return values;
}

template <KelmEnum E>
QString enumTypeName()
{
    return enumdetail::toQString(enumNames<E>.type);
}

// "" for a value forced out of range by a cast.
template <KelmEnum E>
QString enumName(E value)
{
    const auto index = static_cast<std::size_t>(enumIndex(value));
    const auto &names = enumNames<E>.values;
    return index < names.size() ? enumdetail::toQString(names[index]) : QString();
}

// "OrderStatus.paid".
template <KelmEnum E>
QString enumText(E value)
{
    return enumTypeName<E>() + u'.' + enumName(value);
}

// Carried as their index: the order of each list is part of the wire format and of the stored
// data. Never reorder, insert or remove values.
KELM_ENUM(AppMode, user, business, manager, chef, kiosk, waiter);
KELM_ENUM(OrderStatus, none, pending, cancelled, returned, under_payment, paid, ready, completed);
KELM_ENUM(OrderType, none, restaurant, delivery, pickup, vip);
KELM_ENUM(EbarimtType, none, person, company, vatPerson, foreign, invoice);
KELM_ENUM(BranchMemberType, chef, manager, kiosk, waiter, none);
KELM_ENUM(MemberRole, user, chef, manager, kiosk, waiter);
KELM_ENUM(DevicePlatform, android, iOS, macOS, windows, web, other);
KELM_ENUM(SaleDeviceType, mobile, desktop);
KELM_ENUM(MasterStatus, addForReview, pending, inReview, rejected, readyForSale);
KELM_ENUM(EntityType, organization, individual);
KELM_ENUM(SnsType, other, facebook, instagram, youtube, tiktok, website);
KELM_ENUM(ProductType, food, drink, other);
KELM_ENUM(MenuModel, r1W1H1, r1W2H1, r1W3H1, r1W7H2, r2W1H1, r2W2H3f, r2W2H3h, r3W1H1, r3W2H3,
          r4W1H1, simple, dynamic, staggered, list);
KELM_ENUM(MenuGroupModel, gridText, listText, grid, listIcon, stack, fab, list);
KELM_ENUM(MenuFillType, simple, fill);
KELM_ENUM(SaleNoType, custom, auto_);
KELM_ENUM(NotificationType, none, vat, payment, order);
KELM_ENUM(WalletType, bonus, giftCard, returned, deleted);
KELM_ENUM(InvoiceType, none, purchase, sale, loss);
KELM_ENUM(IMeasureType, gramm, miloliter, kilogram, liter, unit);
KELM_ENUM(PermissionType, read, write, editAndDelete, admin);

// Never leave the program.
KELM_ENUM(HttpRequestType, get, post, put, delete_);
KELM_ENUM(LoadingType, none, loading, error, warning);
KELM_ENUM(LeadingType, none, svg, svgNetwork, icon, image, networkImage, networkImageFilled,
          networkImageTyped, checkBox, loading, widget);
KELM_ENUM(FieldBorderStyle, square, top, bottom, left, right, topBottom, leftRight);
KELM_ENUM(LoginType, signIn, signUp, forgotPassword, signUpConfirm);
KELM_ENUM(DiscountTargetType, product, groupCategory);
KELM_ENUM(ModelType, employee, position);
KELM_ENUM(Animations, grow);
