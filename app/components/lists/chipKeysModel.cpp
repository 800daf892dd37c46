/*
 * Answers a chip's visible and accessible text with its key.
 */
#include "components/lists/chipKeysModel.h"

QVariant ChipKeysModel::value(const QString &key, int role) const
{
    return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(key) : QVariant();
}
