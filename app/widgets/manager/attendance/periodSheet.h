#pragma once
// The sheet in which a new attendance period is entered: a start and an end date picked in the
// range dialog, a start and an end time typed "HH:mm", and "Бүртгэх". A time that is not
// "HH:mm" below 24 hours keeps the sheet open with "field_incorrect_value".

#include <QCoroTask>
#include <QString>

#include <optional>

class ListSheet;
class MyTextField;

// The sheet's parts, for the screen that opens it and for tests.
struct PeriodSheetParts {
    ListSheet *sheet = nullptr;
    MyTextField *startDate = nullptr;
    MyTextField *endDate = nullptr;
    MyTextField *startTime = nullptr;
    MyTextField *endTime = nullptr;
};

// Opens the sheet on the root navigator; completes with "2024-03-05 08:00---2024-03-05 17:30",
// or none when it is dismissed.
QCoro::Task<std::optional<QString>> startAndEndDatePickerModal();

// The parts of the sheet open now, if one is.
PeriodSheetParts shownPeriodSheet();
