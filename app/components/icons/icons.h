/*
 * Keeps every Material icon in one macro list that is expanded twice: here into the constants that
 * screens use, and in icons.cpp into the Entry array that all() returns. Drawing runs one way:
 * icon calls pixmap, pixmap calls paint, and paint takes a font and a laid-out glyph from caches
 * held per thread. Those caches are keyed by the size rounded to a whole pixel, at least 1, and
 * the glyph cache also by code point. Colour is no part of the key, because it is set on the
 * painter for each drawing. Entries are never dropped, so a steadily changing size keeps adding to
 * them.
 */
#pragma once
// The icon table. Screens name icons (`Icons::back`), never code points; each name stands for a
// glyph of the Material icon font (assets/fonts/MaterialIcons-Regular.ttf), whose catalogue
// name is kept beside it so the table can be checked against the font's codepoints file.
// Icon sizes are logical pixels and, unlike text, are not multiplied by the text scale.

#include <QChar>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

#include <span>

// paint takes the painter by reference, so a declaration is enough here, and files that only name
// icons do not pull in the QPainter header. A caller that draws must include it.
class QPainter;

// identifier, catalogue name, code point
#define KELM_ICONS(X)                                           \
    X(back, "arrow_back_ios_new", 0xe2ea)                       \
    X(arrowBack, "arrow_back", 0xe5c4)                          \
    X(arrowForward, "arrow_forward", 0xe5c8)                    \
    X(arrowUp, "keyboard_arrow_up", 0xe316)                     \
    X(arrowDown, "keyboard_arrow_down", 0xe313)                 \
    X(arrowLeft, "keyboard_arrow_left", 0xe314)                 \
    X(arrowRight, "keyboard_arrow_right", 0xe315)               \
    X(chevronRight, "chevron_right", 0xe5cc)                    \
    X(chevronLeft, "chevron_left", 0xe5cb)                      \
    X(next, "arrow_forward_ios", 0xe5e1)                        \
    X(chooser, "unfold_more", 0xe5d7)                           \
    X(camera, "photo_camera", 0xe412)                           \
    X(gallery, "photo_library", 0xe413)                         \
    X(drive, "add_to_drive", 0xe65c)                            \
    X(trash, "delete_outline", 0xe92e)                          \
    X(trashFilled, "delete", 0xe872)                            \
    X(minus, "remove", 0xe15b)                                  \
    X(plus, "add", 0xe145)                                      \
    X(pencil, "edit", 0xe3c9)                                   \
    X(close, "close", 0xe5cd)                                   \
    X(clear, "cancel", 0xe5c9)                                  \
    X(eye, "visibility", 0xe8f4)                                \
    X(eyeOff, "visibility_off", 0xe8f5)                         \
    X(lock, "lock_outline", 0xe899)                             \
    X(search, "search", 0xe8b6)                                 \
    X(calendar, "calendar_today", 0xe935)                       \
    X(calendarEdit, "edit_calendar", 0xe742)                    \
    X(clock, "schedule", 0xe8b5)                                \
    X(trendUp, "trending_up", 0xe8e5)                           \
    X(trendDown, "trending_down", 0xe8e3)                       \
    X(sort, "sort", 0xe164)                                     \
    X(filter, "filter_list", 0xe152)                            \
    X(tickSquare, "check_box", 0xe834)                          \
    X(emptySquare, "check_box_outline_blank", 0xe835)           \
    X(tick, "check", 0xe5ca)                                    \
    X(tickCircle, "check_circle", 0xe86c)                       \
    X(radioOn, "radio_button_checked", 0xe837)                  \
    X(radioOff, "radio_button_unchecked", 0xe836)               \
    X(warning, "warning_amber", 0xf083)                         \
    X(error, "error_outline", 0xe001)                           \
    X(info, "info", 0xe88e)                                     \
    X(settings, "settings", 0xe8b8)                             \
    X(phone, "phone", 0xe0cd)                                   \
    X(mail, "mail", 0xe158)                                     \
    X(switchMode, "swap_horiz", 0xe8d4)                         \
    X(minimise, "minimize", 0xe931)                             \
    X(maximise, "fullscreen", 0xe5d0)                           \
    X(restore, "fullscreen_exit", 0xe5d1)                       \
    X(image, "image", 0xe3f4)                                   \
    X(folder, "folder", 0xe2c7)                                 \
    X(brokenImage, "broken_image", 0xe3ad)                      \
    X(home, "home", 0xe88a)                                     \
    X(store, "storefront", 0xea12)                              \
    X(restaurant, "restaurant", 0xe56c)                         \
    X(report, "bar_chart", 0xe26b)                              \
    X(notifications, "notifications", 0xe7f4)                   \
    X(wifiOff, "wifi_off", 0xe648)                              \
    X(refresh, "refresh", 0xe5d5)                               \
    X(person, "person", 0xe7fd)                                 \
    X(people, "people", 0xe7fb)                                 \
    X(logout, "logout", 0xe9ba)                                 \
    X(login, "login", 0xea77)                                   \
    X(language, "language", 0xe894)                             \
    X(cart, "shopping_cart", 0xe8cc)                            \
    X(receipt, "receipt_long", 0xef6e)                          \
    X(payments, "payments", 0xef63)                             \
    X(card, "credit_card", 0xe870)                              \
    X(qrCode, "qr_code", 0xef6b)                                \
    X(qrScan, "qr_code_scanner", 0xf206)                        \
    X(print, "print", 0xe8ad)                                   \
    X(kitchen, "kitchen", 0xeb47)                               \
    X(table, "table_restaurant", 0xeac6)                        \
    X(pointOfSale, "point_of_sale", 0xf17e)                     \
    X(inventory, "inventory", 0xe179)                           \
    X(category, "category", 0xe574)                             \
    X(dashboard, "dashboard", 0xe871)                           \
    X(pieChart, "pie_chart", 0xe6c4)                            \
    X(star, "star", 0xe838)                                     \
    X(delivery, "delivery_dining", 0xea72)                      \
    X(takeaway, "takeout_dining", 0xea74)                       \
    X(timer, "timer", 0xe425)                                   \
    X(timerStarting, "hourglass_top", 0xea5b)                  \
    X(taskDone, "assignment_turned_in", 0xe862)                 \
    X(pending, "pending", 0xef64)                               \
    X(restart, "restart_alt", 0xf053)                           \
    X(location, "location_on", 0xe0c8)                          \
    X(myLocation, "my_location", 0xe55c)                        \
    X(layers, "layers", 0xe53b)                                 \
    X(history, "history", 0xe889)                               \
    X(link, "link", 0xe157)                                     \
    X(copy, "content_copy", 0xe14d)                             \
    X(upload, "upload", 0xf09b)                                 \
    X(download, "download", 0xf090)                             \
    X(openInNew, "open_in_new", 0xe89e)                         \
    X(backspace, "backspace", 0xe14a)                           \
    X(moreVertical, "more_vert", 0xe5d4)                        \
    X(moreHorizontal, "more_horiz", 0xe5d3)                     \
    X(grid, "grid_view", 0xe9b0)                                \
    X(list, "view_list", 0xe8ef)                                \
    X(darkMode, "dark_mode", 0xe51c)                            \
    X(lightMode, "light_mode", 0xe518)                          \
    X(sync, "sync", 0xe627)                                     \
    X(power, "power_settings_new", 0xe8ac)                      \
    X(addPhoto, "add_photo_alternate", 0xe43e)                  \
    X(key, "vpn_key", 0xe0da)                                   \
    X(dialpad, "dialpad", 0xe0bc)                               \
    X(book, "book", 0xe865)                                     \
    X(gift, "card_giftcard", 0xe8f6)                            \
    X(numbers, "numbers", 0xeac7)

namespace Icons {

// Turns one row into one constant: X(back, "arrow_back_ios_new", 0xe2ea) becomes a QChar named
// `back` that holds 0xe2ea, and the catalogue name is ignored. The cast keeps only the low 16 bits
// without a warning, so a code point above 0xFFFF would end up as another character. The
// identifier must be a valid C++ name and must not clash with what else lives in this namespace,
// such as `all`, `font`, `paint`, `pixmap`, `icon` or the kelm names of myIconItem.h.
#define KELM_ICON_CONSTANT(id, name, code) inline constexpr QChar id{char16_t(code)};
// An identifier listed twice fails to compile here as a redefinition, and removing a row breaks
// each use of its constant at compile time; a repeated code point goes unnoticed. The constants
// are plain characters and carry no font. Many of them also fall in the range of the KelmIcons
// font, 0xE800 to 0xEEDF, as `home` at 0xe88a does, so a constant from this table must be drawn
// with font() or paint() and not with kelmFont(). KELM_ICONS itself stays defined because
// icons.cpp expands it again.
KELM_ICONS(KELM_ICON_CONSTANT)
#undef KELM_ICON_CONSTANT

struct Entry {
    // Made from the row's identifier by the preprocessor, so it cannot drift from the constant's
    // name. Both strings are literals that live for the whole run and must not be freed.
    const char *id;    // the name screens use
    // Plays no part in drawing: a wrong name here still shows the right glyph.
    const char *name;  // the font's catalogue name
    // Comes from the same row as the constant, so Entry "back" holds the same character as
    // Icons::back.
    QChar glyph;
};

// Every icon of the table, in its order.
std::span<const Entry> all();

// The icon font at `size` logical pixels.
QFont font(qreal size);

// Draws `icon` centred in `rect`, `size` pixels high, in `color`.
void paint(QPainter &painter, const QRectF &rect, QChar icon, qreal size, const QColor &color);

// `icon` drawn on a transparent square of `size`, sharp on a display of `devicePixelRatio`.
QPixmap pixmap(QChar icon, qreal size, const QColor &color, qreal devicePixelRatio = 1.0);
// Holds two pixmaps, for pixel ratios 1 and 2, so an icon of size 24 carries 24 and 48 pixel
// squares and Qt picks the one that suits the display. The colour is baked into both, which means
// a change of theme needs a new icon. As QPixmap belongs to the GUI thread, drawing on other
// threads goes through paint on a QImage.
QIcon icon(QChar icon, qreal size, const QColor &color);

}  // namespace Icons
