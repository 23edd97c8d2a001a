/*
 * Collects the picture entries in one vector, to which each family appends through the three
 * adding methods.
 */
#include "tools/assetgen/art/Catalogue.h"

#include <utility>

namespace assetgen::art {

namespace {
ArtImage make(std::string name, int w, int h, Storage storage, int sheet, DrawFn draw)
{
    ArtImage image;
    image.name = std::move(name);
    image.width = w;
    image.height = h;
    image.storage = storage;
    image.sheet = sheet;
    image.draw = std::move(draw);
    return image;
}
} // namespace

// The reference lets the caller adjust the stored entry, for instance packPlain. It lasts until
// the next addition, which may move the vector's contents.
ArtImage& Catalogue::frame(std::string name, int w, int h, int sheet, DrawFn draw)
{
    images_.push_back(make(std::move(name), w, h, Storage::Sheet, sheet, std::move(draw)));
    return images_.back();
}

ArtImage& Catalogue::file(std::string name, int w, int h, DrawFn draw)
{
    // A picture stored as a file has no sheet, hence -1; generateArt checks the index for the
    // other two storage kinds.
    images_.push_back(make(std::move(name), w, h, Storage::File, -1, std::move(draw)));
    return images_.back();
}

ArtImage& Catalogue::frameAndFile(std::string name, int w, int h, int sheet, DrawFn draw)
{
    images_.push_back(make(std::move(name), w, h, Storage::SheetAndFile, sheet, std::move(draw)));
    return images_.back();
}

Catalogue buildCatalogue()
{
    Catalogue c;
    addButtonArt(c);
    addIconArt(c);
    addPanelArt(c);
    addHudArt(c);
    addTrackArt(c);
    addPosterArt(c);
    addTutorialArt(c);
    addCreditArt(c);
    return c;
}

} // namespace assetgen::art
