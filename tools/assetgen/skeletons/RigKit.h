// Builds a rig and its region art together: bones at frame positions (no setup rotation or scale),
// regions drawn in the same frame, attachments placed from the two.
#pragma once

#include "tools/assetgen/skeletons/Atlas.h"
#include "tools/assetgen/skeletons/Rig.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class RigKit {
public:
    // `regionPrefix` names this rig's regions in the shared atlas ("capsule/", ...).
    explicit RigKit(std::string regionPrefix) : prefix_(std::move(regionPrefix)) {}

    void bone(const std::string& name, const std::string& parent, double x, double y);
    void slot(const std::string& name, const std::string& bone, const std::string& setupAttachment,
              bool additive = false);
    // A region drawn in the frame; its name is the prefix plus `name`.
    void region(const std::string& name, Box box, std::function<void(cairo_t*)> draw);
    // Adds to `skin` (created on first use) an attachment of `slot` drawn by region `name`.
    void attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                const std::string& name, rig::Rgba color = {});
    rig::Animation& animation(const std::string& name);
    void event(const std::string& name);

    // Completes the animations and the header bounds (from the default or first skin's setup pose).
    rig::Rig finish();
    const std::vector<RegionArt>& regions() const { return regions_; }

private:
    std::string prefix_;
    rig::Rig rig_;
    std::map<std::string, std::pair<double, double>> bonePos_;
    std::vector<RegionArt> regions_;
    std::map<std::string, Box> boxes_;
};

} // namespace assetgen
