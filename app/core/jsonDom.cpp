#include "core/jsonDom.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QAnyStringView>
#include <QHash>

#include <simdjson.h>

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>

namespace json {

namespace {

using Element = simdjson::dom::element;

// A Node holds simdjson's element by value: a pointer to the document and a place on its tape.
static_assert(sizeof(Element) == 16 && alignof(Element) <= 8);
static_assert(std::is_trivially_copyable_v<Element> && std::is_trivially_destructible_v<Element>);

// Far deeper than any answer; deeper bodies are left to Qt's parser, whose limit is 1024.
constexpr std::size_t deepestBody = 256;

// Bumped by every parse: a date cached while one body was read is not used for another.
std::atomic<quint64> parses{0};

// A whole double within 64 bits, as Qt keeps one: its value as an integer.
std::optional<qint64> wholeNumber(double number)
{
    if (number != std::trunc(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return qint64(number);
}

Node::Type typeOf(const Element &element)
{
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY:
        return Node::Type::list;
    case simdjson::dom::element_type::OBJECT:
        return Node::Type::object;
    case simdjson::dom::element_type::INT64:
        return Node::Type::integer;
    case simdjson::dom::element_type::UINT64:
        return Node::Type::bigInteger;
    case simdjson::dom::element_type::DOUBLE:
        return Node::Type::real;
    case simdjson::dom::element_type::STRING:
        return Node::Type::text;
    case simdjson::dom::element_type::BOOL:
        return Node::Type::flag;
    case simdjson::dom::element_type::NULL_VALUE:
        return Node::Type::null;
    }
    return Node::Type::undefined;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether 32 zeros stand in a row. Such a run covers one of every 32nd byte, so only those are
// looked at first, and the run is measured around the ones that are zeros: a search for the run
// itself stops at every zero of a menu's prices and took ~12 ms of a big read.
bool hasLongRunOfZeros(const char *text, qsizetype size)
{
    constexpr qsizetype run = 32;
    for (qsizetype at = run - 1; at < size; at += run) {
        if (text[at] != '0') {
            continue;
        }
        qsizetype begin = at;
        while (begin > 0 && text[begin - 1] == '0') {
            --begin;
        }
        qsizetype end = at + 1;
        while (end < size && text[end] == '0' && end - begin < run) {
            ++end;
        }
        if (end - begin >= run) {
            return true;
        }
    }
    return false;
}

// Qt's parser refuses numbers that come out below the smallest double, and some just above it,
// which simdjson reads as zero or as their value. Such a number has a negative exponent of three
// digits or a long run of zeros; neither is met in an answer, so a body with either is left to
// Qt's parser. Texts that merely look so ("2e-100" in a note) only cost the faster read.
bool mayHoldATinyNumber(const QByteArray &body)
{
    const char *text = body.constData();
    const qsizetype size = body.size();
    for (const char *at = text; (at = static_cast<const char *>(std::memchr(at, '-', std::size_t(text + size - at))));
         ++at) {
        const qsizetype i = at - text;
        if (i >= 2 && i + 3 < size && (text[i - 1] == 'e' || text[i - 1] == 'E') && isDigit(text[i - 2])
            && isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3])) {
            return true;
        }
    }
    return hasLongRunOfZeros(text, size);
}

// The callers know the element's type.
std::string_view textOf(const Element &element)
{
    return element.get_string().value_unsafe();
}

simdjson::dom::array listOf(const Element &element)
{
    return element.get_array().value_unsafe();
}

simdjson::dom::object objectOf(const Element &element)
{
    return element.get_object().value_unsafe();
}

// The last date text read on this thread and what it read as: a menu's products share a handful
// of dates, and a date is slow to read (the local time zone is looked up for each).
struct LastDate {
    quint64 parse = 0;
    QByteArray text;
    QDateTime time;
};
thread_local LastDate lastDate;

// Texts a big answer repeats (a category's id and name on each of its products, a portion, a
// package) made once per thread and shared: most of a menu's read was spent allocating and
// freeing copies of them. A slot takes a text once it has been asked for twice in a row there, so
// texts met once (ids, names) pass by without pushing the repeated ones out.
class SharedTexts {
public:
    QString text(std::string_view bytes)
    {
        if (bytes.size() > longest) {
            return fromUtf8(bytes);
        }
        const std::size_t hash = qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        Slot &slot = m_slots[hash % m_slots.size()];
        // The bytes compared as bytes: comparing UTF-8 with the text's UTF-16 decodes them.
        if (slot.hash == hash && slot.bytes.size() == qsizetype(bytes.size()) && !slot.text.isNull()
            && std::memcmp(slot.bytes.constData(), bytes.data(), bytes.size()) == 0) {
            return slot.text;
        }
        QString made = fromUtf8(bytes);
        if (slot.candidate == hash) {
            slot = {made, QByteArray(bytes.data(), qsizetype(bytes.size())), hash, 0};
        } else {
            slot.candidate = hash;
        }
        return made;
    }

private:
    static constexpr std::size_t longest = 80;

    static QString fromUtf8(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

    struct Slot {
        QString text;
        QByteArray bytes;  // the text in UTF-8
        std::size_t hash = 0;
        std::size_t candidate = 0;
    };
    std::array<Slot, 2048> m_slots;
};

SharedTexts &sharedTexts()
{
    // On the heap: a large thread-local block in a shared library may not fit the static one.
    thread_local const std::unique_ptr<SharedTexts> texts = std::make_unique<SharedTexts>();
    return *texts;
}

}  // namespace

struct NodeAccess {
    static Element element(const Node &node)
    {
        Element element;
        std::memcpy(static_cast<void *>(&element), node.m_element.data(), sizeof(Element));
        return element;
    }

    static Node node(const Element &element)
    {
        Node node;
        std::memcpy(node.m_element.data(), static_cast<const void *>(&element), sizeof(Element));
        node.m_type = typeOf(element);
        return node;
    }
};

QString Node::toString() const
{
    if (m_type != Type::text) {
        return QString();
    }
    return sharedTexts().text(textOf(NodeAccess::element(*this)));
}

bool Node::toBool() const
{
    return m_type == Type::flag && NodeAccess::element(*this).get_bool().value_unsafe();
}

double Node::toDouble() const
{
    const Element element = NodeAccess::element(*this);
    switch (m_type) {
    case Type::integer:
        return double(element.get_int64().value_unsafe());
    case Type::bigInteger:
        return double(element.get_uint64().value_unsafe());
    case Type::real:
        return element.get_double().value_unsafe() + 0.0;  // -0.0 + 0.0 is 0.0
    default:
        return 0;
    }
}

qint64 Node::toInteger() const
{
    if (m_type == Type::integer) {
        return NodeAccess::element(*this).get_int64().value_unsafe();
    }
    // As QJsonValue::toInteger: a whole double that fits, else 0.
    return wholeNumber(toDouble()).value_or(0);
}

QList<Node> Node::elements() const
{
    QList<Node> nodes;
    if (m_type != Type::list) {
        return nodes;
    }
    const simdjson::dom::array array = listOf(NodeAccess::element(*this));
    nodes.reserve(qsizetype(array.size()));
    for (const Element element : array) {
        nodes.append(NodeAccess::node(element));
    }
    return nodes;
}

void Node::appendElementsTo(void *list, void (*append)(void *list, const Node &node)) const
{
    if (m_type != Type::list) {
        return;
    }
    for (const Element element : listOf(NodeAccess::element(*this))) {
        append(list, NodeAccess::node(element));
    }
}

QJsonValue Node::toJsonValue() const
{
    const Element element = NodeAccess::element(*this);
    switch (m_type) {
    case Type::undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Type::null:
        return QJsonValue(QJsonValue::Null);
    case Type::flag:
        return toBool();
    case Type::integer:
        return qint64(element.get_int64().value_unsafe());
    case Type::bigInteger:
    case Type::real: {
        // As Qt's parser keeps it: a whole number that fits stays whole, so that it is written
        // 100000000000000000 and not 1e+17.
        const double number = toDouble();
        const std::optional<qint64> whole = wholeNumber(number);
        return whole ? QJsonValue(*whole) : QJsonValue(number);
    }
    case Type::text:
        return toString();
    case Type::list: {
        QJsonArray list;
        for (const Element item : listOf(element)) {
            list.append(NodeAccess::node(item).toJsonValue());
        }
        return list;
    }
    case Type::object: {
        // Inserted in order: a later key of the same name replaces the earlier one.
        QJsonObject object;
        for (const simdjson::dom::key_value_pair field : objectOf(element)) {
            object.insert(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())),
                          NodeAccess::node(field.value).toJsonValue());
        }
        return object;
    }
    }
    return QJsonValue(QJsonValue::Undefined);
}

namespace {

// Two 64-bit lanes that take every word, each with its own multiplier and turn: a word's place
// matters, and a difference reaches every bit of both by the end.
class Digest {
public:
    void add(quint64 word)
    {
        m_high = std::rotl((m_high ^ word) * 0x9E3779B97F4A7C15ull, 27);
        m_low = std::rotl((m_low + word) * 0xC2B2AE3D27D4EB4Full, 31);
    }

    void addText(std::string_view text)
    {
        add(text.size());
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            quint64 word = 0;
            std::memcpy(&word, text.data() + at, 8);
            add(word);
        }
        if (at < text.size()) {
            quint64 word = 0;
            std::memcpy(&word, text.data() + at, text.size() - at);
            add(word);
        }
    }

    Fingerprint finish() const { return {mixed(m_high), mixed(m_low ^ 0x2545F4914F6CDD1Dull)}; }

private:
    static quint64 mixed(quint64 x)
    {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    quint64 m_high = 0x6A09E667F3BCC908ull;
    quint64 m_low = 0xBB67AE8584CAA73Bull;
};

}  // namespace

// The value's words on simdjson's tape, read in place: a number is its kind and its 64 bits, a
// text (or key) its bytes, a list or object its brackets around its members; where a word
// points elsewhere (a text into the texts, a bracket to its partner) only its kind is taken.
Fingerprint Node::fingerprint() const
{
    using simdjson::internal::tape_type;
    Digest digest;
    if (m_type == Type::undefined) {
        return digest.finish();
    }
    const Element element = NodeAccess::element(*this);
    simdjson::internal::tape_ref at;
    static_assert(sizeof(at) == sizeof(element));
    std::memcpy(static_cast<void *>(&at), static_cast<const void *>(&element), sizeof(at));
    const std::size_t end = at.after_element();
    for (std::size_t index = at.json_index; index < end; ++index) {
        const simdjson::internal::tape_ref word(at.doc, index);
        const tape_type type = word.tape_ref_type();
        digest.add(quint64(type));
        switch (type) {
        case tape_type::STRING:
            digest.addText(word.get_string_view());
            break;
        case tape_type::INT64:
        case tape_type::UINT64:
        case tape_type::DOUBLE:
            digest.add(at.doc->tape[++index]);
            break;
        default:
            break;
        }
    }
    return digest.finish();
}

struct Dom::Document {
    simdjson::dom::document document;
    quint64 parse = 0;
};

namespace {

// The parser's buffers (a padded copy of the body, the index of its structure) and the last
// dropped document's (its tape and texts) are kept for the next big answer: a big menu's read
// otherwise spends much of its parse touching fresh memory. Kept up to this body size; a bigger
// body, or one parsed while another is, gets buffers of its own.
constexpr std::size_t keptUpTo = 64 * 1024 * 1024;

struct KeptBuffers {
    std::mutex parserLock;
    simdjson::dom::parser parser;
    std::mutex documentLock;
    std::unique_ptr<Dom::Document> document;
};

KeptBuffers &keptBuffers()
{
    static KeptBuffers *const kept = new KeptBuffers;  // never freed: Doms may outlive statics
    return *kept;
}

}  // namespace

Dom::Dom(QByteArray body, std::unique_ptr<Document> document)
    : m_body(std::move(body)), m_document(std::move(document))
{
}

Dom::~Dom()
{
    if (m_document->document.capacity() > keptUpTo) {
        return;
    }
    KeptBuffers &kept = keptBuffers();
    const std::lock_guard lock(kept.documentLock);
    if (!kept.document || kept.document->document.capacity() < m_document->document.capacity()) {
        kept.document = std::move(m_document);
    }
}

std::shared_ptr<const Dom> Dom::parse(const QByteArray &body)
{
    if (body.isEmpty() || mayHoldATinyNumber(body)) {
        return nullptr;
    }
    const std::size_t size = std::size_t(body.size());
    KeptBuffers &kept = keptBuffers();
    std::unique_ptr<Document> document;
    if (size <= keptUpTo) {
        const std::lock_guard lock(kept.documentLock);
        document = std::move(kept.document);
    }
    if (!document) {
        document = std::make_unique<Document>();
    }
    // A body read with room after its end is parsed where it is, without the padded copy.
    QByteArray shared = body;  // data_ptr() is not const; a shared copy leaves the bytes as they are
    const bool padded = shared.data_ptr().freeSpaceAtEnd() >= qsizetype(simdjson::SIMDJSON_PADDING);
    const auto parseWith = [&](simdjson::dom::parser &parser) {
        if ((parser.capacity() < size || parser.max_depth() != deepestBody)
            && parser.allocate(size, deepestBody) != simdjson::SUCCESS) {
            return false;
        }
        Element root;
        return parser.parse_into_document(document->document, body.constData(), size, !padded).get(root)
            == simdjson::SUCCESS;
    };
    std::unique_lock lock(kept.parserLock, std::defer_lock);
    bool parsed = false;
    if (size <= keptUpTo && lock.try_lock()) {
        parsed = parseWith(kept.parser);
    } else {
        simdjson::dom::parser parser;
        parsed = parseWith(parser);
    }
    if (!parsed) {
        return nullptr;
    }
    document->parse = ++parses;
    return std::shared_ptr<const Dom>(new Dom(body, std::move(document)));
}

Node Dom::root() const
{
    return NodeAccess::node(m_document->document.root());
}

namespace detail {

Parsed<qint64> readInteger(const Node &value, qint64 min, qint64 max)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::trunc(number) && number >= static_cast<double>(min)
            && number < static_cast<double>(max) + 1.0) {
            return value.toInteger();
        }
    }
    return readInteger(value.toJsonValue(), min, max);
}

Parsed<QDateTime> readDateTime(const Node &value)
{
    if (!value.isString()) {
        return readDateTime(value.toJsonValue());
    }
    const std::string_view text = textOf(NodeAccess::element(value));
    const quint64 parse = parses.load(std::memory_order_relaxed);
    if (lastDate.parse == parse && std::string_view(lastDate.text.constData(), std::size_t(lastDate.text.size())) == text) {
        return lastDate.time;
    }
    const std::optional<QDateTime> time = parseDateTime(value.toString());
    if (!time) {
        return readDateTime(value.toJsonValue());
    }
    lastDate = {parse, QByteArray(text.data(), qsizetype(text.size())), *time};
    return *time;
}

}  // namespace detail

namespace {

unsigned keyBit(const char *key, std::size_t size)
{
    return size == 0 ? 0 : (size * 31 + uchar(key[0]) * 7 + uchar(key[size - 1]) + uchar(key[size / 2]) * 3) & 255;
}

// A key's first and last bytes (two words, overlapping when it is short) and its size, mixed:
// a few instructions for any key, where a byte at a time was a good part of a record's read.
std::size_t keyHash(const char *key, std::size_t size)
{
    quint64 head = 0;
    quint64 tail = 0;
    if (size >= 8) {
        std::memcpy(&head, key, 8);
        std::memcpy(&tail, key + size - 8, 8);
    } else if (size >= 4) {
        quint32 first = 0;
        quint32 last = 0;
        std::memcpy(&first, key, 4);
        std::memcpy(&last, key + size - 4, 4);
        head = first;
        tail = last;
    } else if (size > 0) {
        head = quint64(uchar(key[0])) | quint64(uchar(key[size / 2])) << 8 | quint64(uchar(key[size - 1])) << 16;
    }
    quint64 hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ size;
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ull;
    return std::size_t(hash ^ (hash >> 29));
}

}  // namespace

Reader::Reader(const Node &object) : m_fromNode(true)
{
    if (!object.isObject()) {
        return;
    }
    const simdjson::dom::object fields = objectOf(NodeAccess::element(object));
    if (fields.size() > std::size_t(smallRecord) && fields.size() <= std::size_t(indexedKeys)) {
        m_indexed = true;
        for (const simdjson::dom::key_value_pair field : fields) {
            const std::string_view key = field.key;
            m_fields.append({key.data(), qsizetype(key.size()), NodeAccess::node(field.value)});
            const quint8 place = quint8(m_fields.size());
            for (std::size_t slot = keyHash(key.data(), key.size()) % m_index.size();;
                 slot = (slot + 1) % m_index.size()) {
                if (m_index[slot] == 0) {
                    m_index[slot] = place;
                    break;
                }
                const Field &earlier = m_fields.at(m_index[slot] - 1);
                if (std::size_t(earlier.size) == key.size() && std::memcmp(earlier.key, key.data(), key.size()) == 0) {
                    m_index[slot] = place;  // the last of a key sent twice counts
                    m_twice = true;
                    break;
                }
            }
        }
        return;
    }
    // Keys hashed into 256 bits: a key met twice shares its bit, and only then are keys compared.
    // A small record's few keys are looked through in turn, cheaper than hashing each.
    for (const simdjson::dom::key_value_pair field : fields) {
        const std::string_view key = field.key;
        const std::size_t size = key.size();
        const unsigned bit = keyBit(key.data(), size);
        quint64 &word = m_keyBits[bit / 64];
        const quint64 mask = quint64(1) << (bit % 64);
        if ((word & mask) != 0 && !m_twice) {
            for (const Field &earlier : std::as_const(m_fields)) {
                if (std::size_t(earlier.size) == size && std::memcmp(earlier.key, key.data(), size) == 0) {
                    m_twice = true;
                    break;
                }
            }
        }
        word |= mask;
        m_fields.append({key.data(), qsizetype(size), NodeAccess::node(field.value)});
    }
}

Node Reader::node(const char *key) const
{
    return node(key, std::strlen(key));
}

Node Reader::node(const char *key, std::size_t size) const
{
    if (m_indexed) {
        for (std::size_t slot = keyHash(key, size) % m_index.size();; slot = (slot + 1) % m_index.size()) {
            if (m_index[slot] == 0) {
                return Node();
            }
            const Field &field = m_fields.at(m_index[slot] - 1);
            if (std::size_t(field.size) == size && std::memcmp(field.key, key, size) == 0) {
                return field.value;
            }
        }
    }
    const unsigned bit = keyBit(key, size);
    if ((m_keyBits[bit / 64] & (quint64(1) << (bit % 64))) == 0) {
        return Node();
    }
    const qsizetype count = m_fields.size();
    const auto matches = [&](const Field &field) {
        return std::size_t(field.size) == size && (size == 0 || field.key[0] == key[0])
            && std::memcmp(field.key, key, size) == 0;
    };
    if (m_twice) {
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (matches(m_fields.at(i))) {
                return m_fields.at(i).value;
            }
        }
        return Node();
    }
    qsizetype i = m_next < count ? m_next : 0;
    for (qsizetype looked = 0; looked < count; ++looked) {
        if (matches(m_fields.at(i))) {
            m_next = i + 1;
            return m_fields.at(i).value;
        }
        i = i + 1 == count ? 0 : i + 1;
    }
    return Node();
}

}  // namespace json
