#pragma once
// The main API's routes that create, each with how to find what it made, and its changes that
// make nothing twice (core/creatingRoutes.h): one table, in rows by what they make.

#include "core/creatingRoutes.h"

// Sales, their lines, payments and returns.
CreatingTable saleRoutes();
// Where a table's new sale is marked when its answer was lost (the cart settles its own rounds).
QString tableSaleScope(const QString &branchId, const QString &tableNo);
// Employees, positions, hours, time logs and attendance.
CreatingTable staffRoutes();
// Products, groups, categories, options, discounts and gift cards.
CreatingTable catalogueRoutes();
// Businesses, branches, floors, devices, their settings and stock.
CreatingTable businessRoutes();
// The member's own account.
CreatingTable accountRoutes();

// Every table above into the request path; at start, before any request.
void installCreatingRoutes();
