#pragma once
// A branch's "more" sheet: its products, and deleting the branch after a question. Answers
// "pop" once the branch is deleted (and gone from the business list), nothing otherwise.

#include "models/branch.h"

#include <QCoroTask>
#include <QString>

class DataProvider;

QCoro::Task<QString> branchMoreModal(Branch branch, DataProvider &provider);
