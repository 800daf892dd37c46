#pragma once
// The sheet that edits a pair of numbers, a start and an end (a floor's tables, a branch's
// pager numbers): two fields side by side, each with its label and a clear icon, and save.
// Save answers "start:end", each text that is not a whole number sent as "0"; the sheet sets
// no limits of its own: its callers judge the numbers, or give the rule that keeps save active. Dismissed, it answers nothing.

#include <QCoroTask>
#include <QString>

#include <functional>

#include <optional>

struct TableNoRangeOptions {
    QString subTitle{};    // under the title; empty: none
    QString buttonText{};  // empty: "save" translated, in capitals
    // Save is active only while the two texts pass; none: always active.
    std::function<bool(const QString &start, const QString &end)> isValid{};
};

// `start` and `end` pre-fill the fields; "0" shows an empty field.
QCoro::Task<std::optional<QString>> tableNoRangeModal(QString title, QString start, QString end,
                                                      TableNoRangeOptions options = {});
