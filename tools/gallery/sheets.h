#pragma once
// The gallery's second page: the list rows in their forms and a filter chip, with the language
// sheet open over them.

class QWidget;

// A window 960 × 1400 with its own navigator; the language sheet is opened on it.
QWidget *sheetsPage();
