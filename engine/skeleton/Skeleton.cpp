/*
 * Keeps a skeleton's pose and turns local bone values into world transforms. A pose starts from
 * the setup values, is changed through the bones, slots and draw order the class hands out, and
 * reaches the world transforms at the next updateWorldTransform. The passes that settle active
 * flags and world transforms run once in index order and read the parent's result, so a parent
 * must come before its children in the data. The skin decides which optional bones are active and
 * where attachments are looked up first.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;

float cosDeg(float degrees)
{
    return std::cos(degrees * kDegrees);
}
float sinDeg(float degrees)
{
    return std::sin(degrees * kDegrees);
}
float atan2Deg(float y, float x)
{
    return std::atan2(y, x) / kDegrees;
}

struct Matrix {
    float a, b, c, d;
};

Matrix multiply(const Matrix& p, const Matrix& l)
{
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d};
}

// Rotation (with its shear) and scale of a bone's own axes.
Matrix localMatrix(float rotationX, float rotationY, float scaleX, float scaleY)
{
    // Columns are the images of the axes: (a, c) for x and (b, d) for y. Callers add 90 to
    // rotationY, so rotation 0 with scales 2 and 3 gives about {2, 0, 0, 3}.
    return {cosDeg(rotationX) * scaleX, cosDeg(rotationY) * scaleY, sinDeg(rotationX) * scaleX,
            sinDeg(rotationY) * scaleY};
}

} // namespace

Skeleton::Skeleton(SkeletonData* data) : data_(data)
{
    bones_.resize(data->bones().size());
    slots_.resize(data->slots().size());
    drawOrder_.resize(slots_.size());
    // Flags come before the transforms, which skip inactive bones, and the pose before the
    // transforms computed from it.
    updateActiveBones();
    setToSetupPose();
    updateWorldTransform();
}

bool Skeleton::setSkin(std::string_view name)
{
    const SkinData* skin = nullptr;
    if (!name.empty()) {
        skin = data_->findSkin(name);
        if (!skin) return false;
    }
    skin_ = skin;
    updateActiveBones();
    return true;
}

void Skeleton::updateActiveBones()
{
    // The flags themselves mark the skin's bones first, so that changing the skin allocates nothing.
    const auto& data = data_->bones();
    for (std::size_t i = 0; i < bones_.size(); ++i)
        bones_[i].active = !data[i].skinRequired;
    if (skin_) {
        for (int bone : skin_->bones)
            bones_[static_cast<std::size_t>(bone)].active = true;
    }
    // A bone under an inactive parent is switched off too, even when the skin lists it.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].active = bones_[i].active &&
                           (data[i].parent < 0 || bones_[static_cast<std::size_t>(data[i].parent)].active);
    }
}

void Skeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose()
{
    const auto& data = data_->bones();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data[i];
        Bone& b = bones_[i];
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
        b.shearX = d.shearX;
        b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose()
{
    const auto& data = data_->slots();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data[i].color;
        slots_[i].attachmentName = data[i].attachmentName;
    }
    // Setup order is slot index order, with slot 0 at the back.
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
}

void Skeleton::updateWorldTransform()
{
    const auto& data = data_->bones();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        // An inactive bone keeps its old world values.
        if (!bone.active) continue;
        const BoneData& bd = data[i];
        Matrix local = localMatrix(bone.rotation + bone.shearX, bone.rotation + 90 + bone.shearY, bone.scaleX,
                                   bone.scaleY);
        Matrix world = local;
        if (bd.parent < 0) {
            bone.worldX = bone.x;
            bone.worldY = bone.y;
        } else {
            const Bone& p = bones_[bd.parent];
            // The position goes through the full parent matrix whatever the inherit mode; the
            // switch below changes only the axes.
            bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
            bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
            Matrix parent{p.a, p.b, p.c, p.d};
            switch (bd.inherit) {
            case Inherit::Normal: world = multiply(parent, local); break;
            case Inherit::OnlyTranslation: break;
            case Inherit::NoRotationOrReflection: {
                // The parent's scale along its own axes stays; its rotation, shear and any mirroring go.
                float lengthSq = p.a * p.a + p.c * p.c;
                float parentRotation;
                Matrix kept;
                if (lengthSq > 0.0001f) {
                    // The kept y axis is perpendicular to the parent's x axis, with length |det| /
                    // |x axis|. A parent turned 90 degrees with scales 2 and 3 gives ratio 6 / 4 =
                    // 1.5; a child at rotation 0 then gets r = -90 and a world x axis of (3, 0),
                    // unturned but still stretched.
                    float ratio = std::fabs(p.a * p.d - p.b * p.c) / lengthSq;
                    kept = {p.a, -p.c * ratio, p.c, p.a * ratio};
                    parentRotation = atan2Deg(p.c, p.a);
                } else {
                    // The parent's x axis has almost no length to divide by, so the direction
                    // comes from its y axis, less 90 degrees.
                    kept = {0, p.b, 0, p.d};
                    parentRotation = atan2Deg(p.d, p.b) - 90;
                }
                float r = bone.rotation - parentRotation;
                world = multiply(
                    kept, localMatrix(r + bone.shearX, r + 90 + bone.shearY, bone.scaleX, bone.scaleY));
                break;
            }
            case Inherit::NoScale:
            case Inherit::NoScaleOrReflection: {
                // The x axis is the parent's image of the bone's direction, made unit length; the y
                // axis is perpendicular to it, mirrored with the parent only for NoScale.
                float cr = cosDeg(bone.rotation), sr = sinDeg(bone.rotation);
                float za = p.a * cr + p.b * sr, zc = p.c * cr + p.d * sr;
                float length = std::sqrt(za * za + zc * zc);
                // A nearly zero axis is left as it is, avoiding a division by zero; s below is
                // then nearly zero too, otherwise about 1.
                if (length > 0.00001f) {
                    za /= length;
                    zc /= length;
                }
                float s = std::sqrt(za * za + zc * zc);
                if (bd.inherit == Inherit::NoScale && p.a * p.d - p.b * p.c < 0) s = -s;
                float r = 90 + atan2Deg(zc, za);
                Matrix axes{za, cosDeg(r) * s, zc, sinDeg(r) * s};
                // The bone's rotation is already in `axes`, so only shear and scale are added
                // here.
                world = multiply(axes, localMatrix(bone.shearX, 90 + bone.shearY, bone.scaleX, bone.scaleY));
                break;
            }
            }
        }
        bone.a = world.a;
        bone.b = world.b;
        bone.c = world.c;
        bone.d = world.d;
    }
}

const RegionAttachment* Skeleton::findAttachment(int slot, int name) const
{
    if (name < 0 || slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    if (skin_) {
        if (const RegionAttachment* a = data_->skinAttachment(*skin_, slot, name)) return a;
    }
    // Reached with no skin set as well as when the skin has nothing for this slot and name.
    if (const SkinData* fallback = data_->defaultSkin()) return data_->skinAttachment(*fallback, slot, name);
    return nullptr;
}

const RegionAttachment* Skeleton::attachmentOf(int slot) const
{
    return findAttachment(slot, slots_[static_cast<std::size_t>(slot)].attachmentName);
}

} // namespace engine
