#pragma once
// A product picture for the fakes: a PNG of one colour, its hue from `seed`, so neighbouring
// products look apart.

#include <QByteArray>

namespace kelmtest {

QByteArray plainPicture(int seed, int side);

}  // namespace kelmtest
