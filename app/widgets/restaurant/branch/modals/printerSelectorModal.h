#pragma once
// A one-choice picker over a few texts (the kiosk's receipt width): a radio mark on the current
// text, and a tap answers that row's text.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace printerSelectorModal {

constexpr int rowHeight = 56;
constexpr int headerHeight = 76;

// The tapped text, or nothing when the sheet is dismissed.
QCoro::Task<std::optional<QString>> selectorModal(QStringList items, QString current, QString title);

}  // namespace printerSelectorModal
