#pragma once
// The inventory service's routes that create, each with how to find what it made, and those
// that make nothing twice (core/creatingRoutes.h).

// Into the request path; at start, before any request.
void installInventoryCreatingRoutes();
