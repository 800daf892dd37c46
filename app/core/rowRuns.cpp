/*
 * Sorts the rows, joins neighbours and reverses the runs: 5, 1, 2 give (5, 5), (1, 2); each row
 * should come once.
 */
#include "core/rowRuns.h"

#include <algorithm>

QList<std::pair<int, int>> rowRunsFromTheEnd(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    QList<std::pair<int, int>> runs;
    for (const int row : std::as_const(rows)) {
        if (!runs.isEmpty() && runs.last().second + 1 == row) {
            runs.last().second = row;
        } else {
            runs.append({row, row});
        }
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}
