#pragma once
// The issue of stock from the day's sales: the one request of the module that goes to the main
// API. It carries the main token and the inventory service's, under the main API's certificate
// policy, and is never repeated after a sign-in or a renewal: an expired token is a failure.
// It goes through the request path, so an answer lost once holds back every later issue for
// the business (nothing read can tell what it made).

#include "core/myResult.h"

#include <QCoroTask>
#include <QString>

// POST invoice/products?masterId=<id>&branchId= (always empty), no body. Only a 200 answer is
// read as the envelope; another 2xx is a failure with its status text. An empty business id is
// refused before anything is sent.
QCoro::Task<MyResult> sendProductInvoice(QString mainToken, QString inventoryToken, QString masterId);
