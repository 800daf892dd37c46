#pragma once
// The demo business's cloud drive of product pictures (folders of drawn food photos, an SVG
// icon and a document that gets no tile) and its ingredient icon catalogue, both on the
// sandbox back office.

class QString;

namespace kelmtest {
class FakeBackOffice;
}

namespace sandbox {

struct DemoWorld;

void installDemoDrive(kelmtest::FakeBackOffice &office, DemoWorld &world);
// A product's picture uploads (served back under "images/uploaded/") and deletions.
void installPictureUploads(kelmtest::FakeBackOffice &office);
// The "svg/ingreds" catalogue: a spiciness group of one choice and a diet group of two, over
// the icons of "images/ingreds/".
void installIngredCatalogue(kelmtest::FakeBackOffice &office, const QString &serverBase);

}  // namespace sandbox
