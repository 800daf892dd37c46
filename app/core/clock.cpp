/*
 * Holds one replaceable function that tells the time; while it is empty, the system clock is read.
 */
#include "core/clock.h"

#include <utility>

namespace {

std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> current;
    return current;
}

}  // namespace

QDateTime Clock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> source)
{
    ::source() = std::move(source);
}
