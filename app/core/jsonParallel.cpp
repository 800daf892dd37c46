#include "core/jsonParallel.h"

#include <QJsonDocument>
#include <QThreadPool>
#include <QUuid>

#include <cstring>

namespace json::detail {

namespace {

// Where the longest list of a text lies, and some of the commas between its own elements.
struct LongestList {
    qsizetype open = -1;
    qsizetype close = -1;
    QList<qsizetype> cuts;

    qsizetype length() const { return close - open; }
};

struct OpenBracket {
    qsizetype at;
    bool isList;
    qsizetype lastCut;
    QList<qsizetype> cuts;
};

// Deeper texts are left to the whole parse. A slice parsed alone is shallower than in its
// place; below this depth neither reaches the parser's own limit, so both accept the same.
constexpr std::size_t deepestScan = 256;

// The closing quote of the text opened at `quote` (or the end): memchr keeps the long texts of
// names and addresses cheap.
qsizetype skipText(const char *text, qsizetype size, qsizetype quote)
{
    qsizetype at = quote;
    for (;;) {
        const void *next = std::memchr(text + at + 1, '"', static_cast<std::size_t>(size - at - 1));
        if (next == nullptr) {
            return size;
        }
        at = static_cast<const char *>(next) - text;
        qsizetype backslashes = 0;
        while (text[at - 1 - backslashes] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return at;
        }
    }
}

// One pass over the bytes, aware of texts and escapes. Commas are kept about `spacing` apart.
// On text that is not JSON the answer is meaningless but harmless: the caller parses each
// piece and gives up when one fails.
std::optional<LongestList> findLongestList(const QByteArray &body, qsizetype spacing)
{
    const char *text = body.constData();
    const qsizetype size = body.size();
    std::vector<OpenBracket> open;
    LongestList longest;
    for (qsizetype i = 0; i < size; ++i) {
        switch (text[i]) {
        case '"':
            i = skipText(text, size, i);
            break;
        case '[':
        case '{':
            if (open.size() == deepestScan) {
                return std::nullopt;
            }
            open.push_back({i, text[i] == '[', i, {}});
            break;
        case ']':
        case '}':
            if (open.empty() || open.back().isList != (text[i] == ']')) {
                return std::nullopt;
            }
            if (open.back().isList && i - open.back().at > longest.length()) {
                longest = {open.back().at, i, std::move(open.back().cuts)};
            }
            open.pop_back();
            break;
        case ',':
            if (!open.empty() && open.back().isList && i - open.back().lastCut >= spacing) {
                open.back().cuts.append(i);
                open.back().lastCut = i;
            }
            break;
        default:
            break;
        }
    }
    return longest;
}

// Threads of their own, kept for good: the allocator gives each thread its own arena, so the
// parsed values (dropped once the records are read) do not lie between the records in memory,
// and giveBackFreedMemory() can hand their pages back whole.
QThreadPool *parsePool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setExpiryTimeout(-1);
        return made;
    }();
    return pool;
}

struct TextSlice {
    qsizetype begin;
    qsizetype end;
    QJsonArray elements;
};

// The slices' elements in order; none when one is not a non-empty list of values.
std::optional<QJsonArray> parseSlices(const QByteArray &body, const LongestList &list)
{
    std::vector<TextSlice> slices;
    qsizetype begin = list.open + 1;
    for (const qsizetype cut : list.cuts) {
        slices.push_back({begin, cut, {}});
        begin = cut + 1;
    }
    slices.push_back({begin, list.close, {}});
    QtConcurrent::blockingMap(parsePool(), slices, [&body](TextSlice &slice) {
        const QByteArray text = '[' + body.mid(slice.begin, slice.end - slice.begin) + ']';
        slice.elements = QJsonDocument::fromJson(text).array();
    });
    QJsonArray all;
    for (const TextSlice &slice : slices) {
        if (slice.elements.isEmpty()) {
            return std::nullopt;
        }
        for (const QJsonValue &element : slice.elements) {
            all.append(element);
        }
    }
    return all;
}

// Puts `list` where the text `marker` stands. The marker is a fresh random text, so the first
// place found is the only one.
bool putInPlace(QJsonValue &value, const QString &marker, const QJsonArray &list)
{
    if (value.isString()) {
        if (value.toString() != marker) {
            return false;
        }
        value = list;
        return true;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (const QString &key : object.keys()) {
            QJsonValue child = object.value(key);
            if (putInPlace(child, marker, list)) {
                object.insert(key, child);
                value = object;
                return true;
            }
        }
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue child = array.at(i);
            if (putInPlace(child, marker, list)) {
                array.replace(i, child);
                value = array;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<ListSlice> sliceList(qsizetype count, qsizetype minimum)
{
    const qsizetype slices = std::max<qsizetype>(count / std::max<qsizetype>(minimum, 1), 1);
    std::vector<ListSlice> result;
    result.reserve(slices);
    for (qsizetype i = 0; i < slices; ++i) {
        result.push_back({count * i / slices, count * (i + 1) / slices, std::nullopt});
    }
    return result;
}

std::optional<QJsonValue> parseInSlices(const QByteArray &body, qsizetype sliceBytes)
{
    const std::optional<LongestList> list = findLongestList(body, std::max<qsizetype>(sliceBytes, 1));
    if (!list || list->cuts.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QJsonArray> elements = parseSlices(body, *list);
    if (!elements) {
        return std::nullopt;
    }
    // The rest, with a text no answer holds where the list was; read as a list of one so that a
    // body that is the list itself parses too.
    const QByteArray marker = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray rest = '[' + body.left(list->open) + '"' + marker + '"' + body.mid(list->close + 1) + ']';
    const QJsonArray wrapped = QJsonDocument::fromJson(rest).array();
    if (wrapped.size() != 1) {
        return std::nullopt;
    }
    QJsonValue value = wrapped.at(0);
    if (!putInPlace(value, QString::fromLatin1(marker), *elements)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace json::detail
