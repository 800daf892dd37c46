#pragma once
// A shared part that reaches up into a feature folder, even through its openers header: the
// "layeringProbe" test expects the layering check to refuse it.

#include "widgets/menu/menuOpeners.h"
