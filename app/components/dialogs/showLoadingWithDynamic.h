#pragma once
// Runs a device search (a card terminal, a printer) under the loading overlay. A task that
// finds no device leaves the overlay with the not-found text and a close button.

#include <QCoroTask>

#include <functional>
#include <optional>

// The task answers true, false, or nothing when no device answered. Completes with false when
// the task said false, and with nothing otherwise.
QCoro::Task<std::optional<bool>> showLoadingWithDynamic(
    std::function<QCoro::Task<std::optional<bool>>()> task);
