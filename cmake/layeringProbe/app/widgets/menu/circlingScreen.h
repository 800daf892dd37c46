#pragma once
// One of three screens that open each other's folders in a circle (chef, manager, menu), each
// through its openers header: the "layeringProbe" test expects the layering check to refuse the
// circle.

#include "widgets/chef/chefOpeners.h"
