#pragma once
// Keeps the holders in step with the member store and the sale in progress: the data provider
// takes the signed-in member and a new cart, the device hub serves customers once the member
// signs out, the payment hub leaves an ended sale. The root view installs them at start; each
// reaches the current holder when it runs, so a holder made later is reached too.
// With no holder current they do nothing, so they stay installed for the life of the process.
void installMemberHooks();
