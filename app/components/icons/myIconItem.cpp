/*
 * Loads the icon names from a JSON resource on first use and gives each a code point by its
 * position. The list is static, so a failed read is kept as an empty list and not tried again;
 * searches scan it in order.
 */
#include "components/icons/myIconItem.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QList<MyIconItem> readIconNameTable()
{
    QFile file(u":/assets/fonts/KelmIcons.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Icon names not found:" << file.fileName();
        return {};
    }
    const QJsonArray names = QJsonDocument::fromJson(file.readAll()).array();
    QList<MyIconItem> items;
    items.reserve(names.size());
    for (const QJsonValue &name : names) {
        // The size before the append is the index: the first name gets 0xE800 and index 300 gets
        // 0xE92C, which is kelmPhone. Inserting a name shifts all later ones.
        items.append({name.toString(), char32_t(Icons::kelmFirstCodePoint + items.size())});
    }
    return items;
}

}  // namespace

namespace Icons {

QString kelmFamily()
{
    return u"KelmIcons"_s;
}

QFont kelmFont(qreal pixelSize)
{
    QFont font(kelmFamily());
    font.setPixelSize(qRound(pixelSize));
    return font;
}

}  // namespace Icons

const QList<MyIconItem> &iconBrowserItems()
{
    static const QList<MyIconItem> items = readIconNameTable();
    return items;
}

QList<MyIconItem> searchIconItems(const QString &search)
{
    const QString needle = search.toLower();
    QList<MyIconItem> found;
    for (const MyIconItem &item : iconBrowserItems()) {
        if (item.name.toLower().contains(needle)) {
            found.append(item);
        }
    }
    return found;
}
