#pragma once
// The material sheets' requests: each runs under the loading overlay, which shows a failure;
// the caller gets the answer only when it succeeded (and, for the readers, when its data reads
// as the record; an unreadable answer is shown like a failure).

#include "core/myResult.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace materialSheet {

using Request = std::function<QCoro::Task<MyResult>()>;

QCoro::Task<std::optional<MyResult>> loadingResult(Request request);
QCoro::Task<std::optional<IMaterial>> materialResult(Request request);
QCoro::Task<std::optional<Imaterialitem>> variantResult(Request request);

}  // namespace materialSheet
