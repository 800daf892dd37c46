#pragma once
// The app's own icon font (assets/fonts/KelmIcons.ttf): 1,760 glyphs from 0xE800 to 0xEEDF
// without a gap, 880 icons each in a bold and an outline form, named in KelmIcons.json in
// code-point order. tools/iconFont/make rebuilds both.

#include <QFont>
#include <QList>
#include <QString>

struct MyIconItem {
    QString name;  // lower case, digits and "_", ending in "_bold" or "_outline"
    char32_t codePoint = 0;

    QString glyph() const { return QString::fromUcs4(&codePoint, 1); }
};

// Beside the Material icons of components/icons: one namespace for every icon.
namespace Icons {

inline constexpr char32_t kelmFirstCodePoint = 0xE800;
inline constexpr char32_t kelmPhone = 0xE92C;  // phone_bold
inline constexpr char32_t kelmClose = 0xE98B;  // close_bold

// The family the fonts' registration gave the icon font.
QString kelmFamily();
QFont kelmFont(qreal pixelSize);

}  // namespace Icons

// The whole table in code-point order, read once from the name table and kept for the run.
// Empty (and reported on the console) when the table cannot be read.
const QList<MyIconItem> &iconBrowserItems();
// The entries whose name contains `search`, ignoring case, in table order.
QList<MyIconItem> searchIconItems(const QString &search);
