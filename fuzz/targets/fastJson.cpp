// A body read by the fast parser against the same body read by Qt's: whatever the fast parser
// takes, Qt's must take with the very same values, and a menu read from either is the same menu
// or fails with the same words. A body the fast parser refuses is left to Qt's.

#include "fuzzInput.h"

#include "core/json.h"
#include "core/jsonDom.h"
#include "models/menu.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>

namespace {

bool sameRead(const Parsed<Menu> &fast, const Parsed<Menu> &qt)
{
    if (!fast || !qt) {
        return !fast && !qt && fast.error().message() == qt.error().message();
    }
    return fast->style == qt->style && fast->groups == qt->groups && fast->categories == qt->categories
        && fast->products == qt->products && fast->packages == qt->packages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    const std::shared_ptr<const json::Dom> dom = json::Dom::parse(body);
    if (!dom) {
        return 0;
    }
    const Parsed<QJsonValue> whole = json::parse(body);
    if (!whole) {
        std::abort();
    }
    // Equal numbers may differ in kind (whole or real): what Qt writes shows it.
    const QJsonValue fast = dom->root().toJsonValue();
    if (fast != *whole
        || QJsonDocument(QJsonArray{fast}).toJson() != QJsonDocument(QJsonArray{*whole}).toJson()) {
        std::abort();
    }
    if (whole->isObject()) {
        const auto owns = [] { return false; };
        if (!sameRead(Menu::fromNode(dom->root(), owns), Menu::fromJson(whole->toObject(), owns))) {
            std::abort();
        }
    }
    return 0;
}
