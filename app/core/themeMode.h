#pragma once
// The user's choice between the light and the dark theme.

enum class ThemeMode { light, dark };
