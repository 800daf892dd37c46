#pragma once
// How other folders open the business list.

class DataProvider;
class QWidget;

// The list of the member's businesses, for the caller to push.
QWidget *makeMasterList(DataProvider &provider);
