#pragma once
// Big answers read straight from their bytes. A SIMD parser (simdjson) checks and indexes the
// body once; records then read their keys in place through json::Reader over a json::Node,
// without Qt's JSON values being built first: Qt's parse and its key lookups are most of the
// time a big menu takes to read.
//
// Dom::parse accepts only bodies that Qt's parser accepts too, and a Node's value is the one Qt's
// parser gives (where a key is there twice, the last one). Where it cannot be sure (a body
// simdjson refuses, deep nesting, a number near the end of the double range) it gives up, and the
// caller reads the body with json::parse, which words every error.

#include "core/json.h"

#include <QByteArray>

#include <memory>

namespace json {

// A parsed body: what its Nodes point into.
class Dom {
public:
    // Null when the body is refused or may read otherwise in Qt's parser (see above).
    static std::shared_ptr<const Dom> parse(const QByteArray &body);
    ~Dom();
    Dom(const Dom &) = delete;
    Dom &operator=(const Dom &) = delete;

    Node root() const;
    const QByteArray &body() const { return m_body; }

    struct Document;  // simdjson's, opaque here

private:
    Dom(QByteArray body, std::unique_ptr<Document> document);

    QByteArray m_body;
    std::unique_ptr<Document> m_document;
};

// A Node that keeps its body alive.
struct DomValue {
    std::shared_ptr<const Dom> dom;
    Node node;

    explicit operator bool() const { return dom != nullptr; }
};

}  // namespace json
