#pragma once
// Rows of a list taken out in runs: the runs of neighbouring rows among `rows`, as (first, last)
// pairs, last run first, so that removing them in this order leaves the rows before each run
// where they were.

#include <QList>

#include <utility>

QList<std::pair<int, int>> rowRunsFromTheEnd(QList<int> rows);
