#pragma once
// The gallery's page of text fields, keypads and the code entry.

class QWidget;

QWidget *keypadsPage();
