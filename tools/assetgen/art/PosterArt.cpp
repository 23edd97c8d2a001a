#include "tools/assetgen/art/Catalogue.h"
namespace assetgen::art {
void addPosterArt(Catalogue&) {}
}
