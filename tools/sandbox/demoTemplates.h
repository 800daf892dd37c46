#pragma once
// A demo group whose products show every tile template of the user and business modes, with
// discounts, calories, best sellers and ingredient icons (the chili ones too). On a kiosk or a
// staff device the same products show as staggered tiles.

class QString;

namespace kelmtest {
class FakeBackOffice;
}

namespace sandbox {

class DemoCatalogue;

void addDemoTemplates(DemoCatalogue &catalogue, const QString &serverBase);
// The ingredient icons the template products show, under "images/ingreds/".
void installTemplateIcons(kelmtest::FakeBackOffice &office);

}  // namespace sandbox
