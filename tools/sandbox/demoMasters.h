#pragma once
// The owner's businesses as "masters" lists them: the demo restaurant with its branches first,
// then two small businesses still without branches, so that the business chooser has a list.

#include <QJsonArray>

namespace sandbox {

struct Business;

QJsonArray demoMasters(const Business &business);

}  // namespace sandbox
