#pragma once
// How other folders open the loyalty menu.

#include <QString>

class DataProvider;
class QWidget;

// The loyalty menu of one business, for the caller to push.
QWidget *makeLoyaltyPage(QString masterId, DataProvider &provider);
