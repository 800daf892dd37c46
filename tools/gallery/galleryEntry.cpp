/*
 * Collects entries in one list and hands out sorted copies.
 */
#include "galleryEntry.h"

#include <algorithm>

namespace {

// A function's static is built on first use, so entries can register during static initialisation.
QList<GalleryEntry> &registry()
{
    static QList<GalleryEntry> entries;
    return entries;
}

}  // namespace

bool registerGalleryEntry(GalleryEntry entry)
{
    registry().append(std::move(entry));
    return true;
}

QList<GalleryEntry> galleryEntries()
{
    QList<GalleryEntry> entries = registry();
    std::sort(entries.begin(), entries.end(),
              [](const GalleryEntry &a, const GalleryEntry &b) { return a.name < b.name; });
    return entries;
}
