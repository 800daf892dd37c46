#pragma once
// Ends the event loop on SIGTERM, SIGINT or SIGHUP, so that what the sandbox started (its print
// server, the local service, their temporary folders) is stopped and removed by their owners on
// the way out, as when scripts/run ends.

class QObject;

namespace sandbox {

// Call once, after the application exists.
void quitOnSignals(QObject *parent);
// A signal came while the sandbox was still starting (no event loop to end yet).
bool quitRequested();

}  // namespace sandbox
