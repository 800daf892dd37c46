#pragma once
// Loads the inventory screens share, reported through two callbacks.

#include "inventory/models/iBranch.h"
#include "inventory/models/iInvoiceItemDetail.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iMember.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace public_requests {

// The business's branches (with their employees when asked), without the overlay. An answer
// whose branches do not read is a failure like any other.
QCoro::Task<void> fetchBranches(QString masterId, std::function<void(const QList<IBranch> &)> onSuccess,
                                std::function<void(const QString &)> onError, bool withEmployee = false);

// The business's materials (under the overlay when `showLoading`). An answer whose materials
// do not read is a failure like any other.
QCoro::Task<void> fetchMaterials(QString masterId, std::function<void(const QList<IMaterial> &)> onSuccess,
                                 std::function<void(const QString &)> onError, bool showLoading = false);

// A material's movements (IInvoiceItemDetail::getInvoiceItemDetails with the same arguments),
// under the overlay when `showLoading`. An answer whose lines do not read is a failure.
struct MovementQuery {
    QString masterId;
    QString branchId;
    QString materialId;
    std::optional<QString> color;
    std::optional<double> size;
    QDateTime start;
    QDateTime end;
};
QCoro::Task<void> fetchInvoiceItemDetails(MovementQuery query,
                                          std::function<void(const QList<IInvoiceItemDetail> &)> onSuccess,
                                          std::function<void(const QString &)> onError, bool showLoading = false);

// IEmployee::createEmployee under the loading overlay: the result when it succeeded; a failure
// stays on the overlay and reaches no one.
QCoro::Task<std::optional<MyResult>> createEmployee(IEmployee employee, QString masterId);

}  // namespace public_requests
