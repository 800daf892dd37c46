// The stand-in of the screens not built yet: a page that names its kind.

#include "shell/pageFactory.h"
#include "widgets/placeholder/placeholderPage.h"

namespace {

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder([](PageKind kind) { return new PlaceholderPage(pageName(kind)); });
    return true;
}();

}  // namespace
