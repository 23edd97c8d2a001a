// The vending machine as drawn from its skeleton file: every gumball lies inside the glass, in the
// setup pose and at the farthest its animations shake it, and the pile rests in the glass's lower
// part.
#include "support/GameBinary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using nlohmann::json;

// The glass's region is padded beyond its ring, and the ring's ink reaches inwards: what a ball
// may fill is this much inside the region's half width.
constexpr double kGlassRimInset = 9;

struct Circle {
    double x = 0, y = 0, r = 0;
};

// A region attachment of the first skin on `slot`, as a circle in its bone's parent's space.
bool attachmentCircle(const json& doc, const std::string& slot, const json& bone, Circle& out)
{
    if (!doc.contains("skins") || !doc["skins"].is_array() || doc["skins"].empty()) return false;
    const json& skin = doc["skins"][0];
    if (!skin.contains("attachments") || !skin["attachments"].contains(slot)) return false;
    const json& attachments = skin["attachments"][slot];
    if (!attachments.is_object() || attachments.empty()) return false;
    const json& region = attachments.begin().value();
    out.x = bone.value("x", 0.0) + region.value("x", 0.0);
    out.y = bone.value("y", 0.0) + region.value("y", 0.0);
    out.r = region.value("width", 0.0) / 2;
    return out.r > 0;
}

TEST(VendingMachineArt, EveryGumballLiesInsideTheGlassAndThePileRestsLow)
{
    const std::filesystem::path file =
        std::filesystem::path(testing_support::gameAssets()) / "spines/Vending Machine/skeleton.json";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;

    ASSERT_TRUE(doc.contains("bones") && doc.contains("animations"));
    std::map<std::string, json> bones;
    for (const json& b : doc["bones"])
        bones[b.value("name", "")] = b;
    ASSERT_TRUE(bones.count("dome"));
    Circle glass;
    const json noBone = json::object();
    ASSERT_TRUE(attachmentCircle(doc, "glass", noBone, glass));
    const double inside = glass.r - kGlassRimInset;

    // How far each ball's bone moves either way on each axis in any animation (the curves between
    // keys stay within their keys' values).
    struct Reach {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    std::map<std::string, Reach> reach;
    for (const auto& [name, animation] : doc["animations"].items()) {
        if (!animation.contains("bones")) continue;
        for (const auto& [bone, timelines] : animation["bones"].items()) {
            if (!timelines.contains("translate")) continue;
            for (const json& key : timelines["translate"]) {
                Reach& r = reach[bone];
                r.minX = std::min(r.minX, key.value("x", 0.0));
                r.maxX = std::max(r.maxX, key.value("x", 0.0));
                r.minY = std::min(r.minY, key.value("y", 0.0));
                r.maxY = std::max(r.maxY, key.value("y", 0.0));
            }
        }
    }

    int balls = 0;
    double sumY = 0;
    for (const auto& [name, bone] : bones) {
        if (!name.starts_with("ball") || bone.value("parent", "") != "dome") continue;
        Circle ball;
        ASSERT_TRUE(attachmentCircle(doc, name, bone, ball)) << name;
        ++balls;
        sumY += ball.y;
        const Reach& r = reach[name];
        // The farthest corner of the box the shakes move it in.
        double far = 0;
        for (double dx : {r.minX, r.maxX})
            for (double dy : {r.minY, r.maxY})
                far = std::max(far, std::hypot(ball.x + dx - glass.x, ball.y + dy - glass.y));
        EXPECT_LE(far + ball.r, inside) << name << " at (" << ball.x << "," << ball.y << ")";
    }
    ASSERT_GT(balls, 0);
    EXPECT_LT(sumY / balls, glass.y) << "the pile's middle lies above the glass's";
}

} // namespace
