/*
 * Keeps the samples in a function-local static, built on first use, so files can register during
 * static initialisation in any order.
 */
#include "creatingSample.h"

namespace sandboxtest {

namespace {

QList<CreatingSample> &samples()
{
    static QList<CreatingSample> all;
    return all;
}

}  // namespace

bool addCreatingSample(CreatingSample sample)
{
    samples().append(std::move(sample));
    return true;
}

QList<CreatingSample> creatingSamples()
{
    return samples();
}

}  // namespace sandboxtest
