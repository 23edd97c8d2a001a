/*
 * Collects the entries for the game's pictures into one list and can replay a single picture to
 * find where its lettering lies. The add functions append in the order buildCatalogue calls them,
 * which fixes the order of the list. Nothing is drawn until an entry's function is called.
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

// The reference is for setting further fields at once: the next picture added may move the list's
// storage and leave it dangling.
ArtImage& Catalogue::frame(std::string name, int w, int h, int sheet, DrawFn draw)
{
    images_.push_back(make(std::move(name), w, h, Storage::Sheet, sheet, std::move(draw)));
    return images_.back();
}

ArtImage& Catalogue::file(std::string name, int w, int h, DrawFn draw)
{
    // Sheet -1 stands for no sheet.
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

std::vector<LetteringBox> letteringOf(const std::string& name, int& width, int& height)
{
    width = height = 0;
    const Catalogue c = buildCatalogue();
    for (const ArtImage& image : c.images()) {
        if (image.name != name) continue;
        width = image.width;
        height = image.height;
        std::vector<LetteringBox> boxes;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        recordLettering(&boxes);
        image.draw(cr, width, height);
        // Recording must end before `boxes`, a local, is returned.
        recordLettering(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return boxes;
    }
    return {};
}

} // namespace assetgen::art
