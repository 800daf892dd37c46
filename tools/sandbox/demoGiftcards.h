#pragma once
// The owner's demo gift cards: a group of ten cards of 50 000 for both branches, and a group of
// forty cards of 12 500 for every branch in every status, some of them expired.

namespace sandbox {

struct DemoWorld;

void seedGiftcards(DemoWorld &world);

}  // namespace sandbox
