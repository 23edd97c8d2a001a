// The list of every picture the game names: its name as the code asks for it, its size at the
// 640 x 1136 scale, where it is stored (a frame of one of the five sprite sheets, a file of its own,
// or both where the code may take either) and the function that draws it. Each family of pictures
// adds its entries with one of the add...Art functions.
#pragma once

#include "tools/assetgen/art/StrokeFont.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen::art {

enum class Storage { Sheet, File, SheetAndFile };

// Sheets by content; "gillwick<N>.plist" with N the index.
inline constexpr int kSheetUi = 0;
inline constexpr int kSheetPlay = 1;
inline constexpr int kSheetPostersA = 2;
inline constexpr int kSheetPostersB = 3;
inline constexpr int kSheetPostersC = 4;
inline constexpr int kSheetCount = 5;

// Draws into a w x h canvas (pixels, y down) that starts fully transparent.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct ArtImage {
    std::string name;
    int width = 0;
    int height = 0;
    Storage storage = Storage::Sheet;
    int sheet = kSheetUi;
    DrawFn draw;
    // Frames drawn through a radial progress timer or stretched one pixel wide stay upright and
    // untrimmed on the sheet, so any reader maps them the simple way.
    bool packPlain = false;
};

class Catalogue {
public:
    ArtImage& frame(std::string name, int w, int h, int sheet, DrawFn draw);
    ArtImage& file(std::string name, int w, int h, DrawFn draw);
    // For names the code may load either from the frame cache or as a file.
    ArtImage& frameAndFile(std::string name, int w, int h, int sheet, DrawFn draw);

    const std::vector<ArtImage>& images() const { return images_; }

private:
    std::vector<ArtImage> images_;
};

void addButtonArt(Catalogue& c);
void addIconArt(Catalogue& c);
void addPanelArt(Catalogue& c);
void addHudArt(Catalogue& c);
void addTrackArt(Catalogue& c);
void addPosterArt(Catalogue& c);

void addTutorialArt(Catalogue& c);
void addCreditArt(Catalogue& c);

// The lettering the picture `name` of the whole catalogue carries, each a box in its pixels, and
// the picture's size; no boxes and 0 x 0 for a name it does not hold.
std::vector<LetteringBox> letteringOf(const std::string& name, int& width, int& height);

// Every picture, in a fixed order.
Catalogue buildCatalogue();

} // namespace assetgen::art
