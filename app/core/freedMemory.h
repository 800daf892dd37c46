#pragma once
// After a big answer has been read and dropped (a branch's whole menu), the memory its parse
// took stays with the allocator: glibc keeps the freed pages of every thread's arena. This hands
// them back to the system; elsewhere the allocator does so itself and this does nothing.

// Walks every arena: tens of milliseconds on some machines, so the program calls it off the
// user's path.
void giveBackFreedMemory();
