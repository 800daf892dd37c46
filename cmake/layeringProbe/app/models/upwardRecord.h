#pragma once
// A record that reaches up to a holder: the "layeringProbe" test expects the layering check to
// refuse it.

#include "providers/dataProvider.h"
