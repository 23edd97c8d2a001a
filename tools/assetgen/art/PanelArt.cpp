#include "tools/assetgen/art/Catalogue.h"
namespace assetgen::art {
void addPanelArt(Catalogue&) {}
}
