#pragma once
// The demo's shared material catalogue on the inventory service: six groups of twenty
// categories with 150 materials (flour, oil, milk, meat, packaging in sizes and colours,
// drinks), of which the demo business uses four groups and some materials, plus a few of its
// own.

#include "support/fakeInventoryService.h"

namespace sandbox {

void seedMaterials(kelmtest::FakeInventoryService &service, const QString &masterId);

}  // namespace sandbox
