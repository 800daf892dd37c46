#pragma once
// A component that reaches up to a screen and to the root view: the "layeringProbe" test expects
// the layering check to refuse both.

#include "main.h"
#include "widgets/menu/menuWidget.h"
