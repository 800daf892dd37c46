#pragma once
// Test classes register themselves so that one executable per area runs them all:
//   class TestEnums : public QObject { ... };
//   KELM_TEST(TestEnums)
//   #include "tst_enums.moc"

#include <QObject>
#include <functional>

namespace kelmtest {

using TestFactory = std::function<QObject *()>;

bool registerTest(const char *name, TestFactory factory);

}  // namespace kelmtest

#define KELM_TEST(Class) \
    static const bool Class##Registered = ::kelmtest::registerTest(#Class, [] { return new Class; });
