#pragma once
// Demo products whose options cover every rule of the option selector: defaults, group and
// item limits, a locked option, an item minimum, an option with options of its own, a
// two-option group of a fixed size, priced and free options.

namespace sandbox {

class DemoCatalogue;

// Gives a few of the catalogue's products these options, in place of the ones they had.
void addDemoOptions(DemoCatalogue &catalogue);

}  // namespace sandbox
