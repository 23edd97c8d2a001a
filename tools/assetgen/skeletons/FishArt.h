// The fish: its rig layout, its base pieces, the special looks and the accessories that tell the 62
// skins apart. All art is drawn in the body frame: y up, the body a circle of radius kBodyRadius
// around the origin, the fish looking towards -x.
#pragma once

#include "tools/assetgen/skeletons/Atlas.h"
#include "tools/assetgen/skeletons/Draw.h"
#include "tools/assetgen/skeletons/Rig.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::fish {

inline constexpr double kBodyRadius = 55;

struct BoneSpot {
    std::string name, parent;
    double x = 0, y = 0; // body frame; the rig has no setup rotation or scale
};

// Bones, parents first.
const std::vector<BoneSpot>& bones();
const BoneSpot& boneSpot(const std::string& name);

struct SlotSpot {
    std::string name, bone;
    bool tinted = false; // takes the colour variant
};

// Slots in draw order, back to front.
const std::vector<SlotSpot>& slots();

// One attachment of a skeleton skin, drawn by an atlas region.
struct Piece {
    std::string slot, attachment, region;
    rig::Rgba color;
};

// Every region of the fish atlas.
std::vector<RegionArt> regions();

// The pieces of a skeleton skin: a skin name ("snapback_03"), a special variant skin
// ("special_01_Deepsea02", "Goldfish_03") or a special skin's plain name (its first variant).
// Empty for an unknown name.
std::vector<Piece> piecesOfSkin(const std::string& skeletonSkin);

// The random entry's look (question-mark fish).
std::vector<Piece> mysteryPieces();

// ---- Art building blocks shared by the accessory tables ----

// An accessory of one skin: drawn in the body frame inside `box`, attached to `slot`. Without a
// drawing it hides the skin's base piece of that slot instead (a dorsal fin under long hair).
struct Accessory {
    std::string owner, slot;
    Box box;
    std::function<void(cairo_t*)> draw;
};

void addSnapAccessories(std::vector<Accessory>& out);
void addJobAccessories(std::vector<Accessory>& out);
void addRetroAccessories(std::vector<Accessory>& out);
void addEtcAccessories(std::vector<Accessory>& out);
void addParodyAccessories(std::vector<Accessory>& out);
void addHistoryAccessories(std::vector<Accessory>& out);
const std::vector<Accessory>& accessories();

// Fills and outlines the part of `shape` that lies outside the head (a circle of radius headR at
// the origin), so hats hug the head. `paint` sets the source (colour or gradient) to fill with.
void outsideHead(cairo_t* cr, const std::function<void()>& shape, const std::function<void()>& paint,
                 double headR = 50);

struct CapStyle {
    draw::Colour crown, brim, button;
    int brim_direction = -1;            // -1 forward, +1 backward, 0 turned up
    std::function<void(cairo_t*)> logo; // drawn on the front panel, optional
};
void cap(cairo_t* cr, const CapStyle& style);

enum class ShadeStyle { Round, Aviator, Shutter, Heart, Star, Square, Monocle };
void shades(cairo_t* cr, draw::Colour lens, draw::Colour frame, ShadeStyle style);

// A necklace round the lower front of the body; `pendant` is drawn centred on (px, py).
void necklace(cairo_t* cr, draw::Colour metal, double thickness,
              const std::function<void(cairo_t*, double px, double py)>& pendant);

void moustache(cairo_t* cr, draw::Colour colour, int style);

} // namespace assetgen::fish
