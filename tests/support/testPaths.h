#pragma once
// Where this checkout's sources and programs lie. The paths live in one generated source
// (tests/CMakeLists.txt), not in a header or on compile lines: every other object then reads the
// same in any checkout, and another checkout's compiler cache serves it.

#include <QString>

namespace kelmtest::paths {

// A file or folder of the checkout, by its path under the checkout's root ("commands/update.bat").
QString source(const QString &relative);
QString fakeLocalService();
QString hostProbe();
QString program();
QString sandboxProgram();
QString soundsScript();

}  // namespace kelmtest::paths
