/*
 * Plays skeletal animation on a scene node: each update advances the tracks and tells listeners
 * what was passed, and draw turns the visible slots into textured quads. Posing is lazy: update
 * marks a pose as pending, and ensurePosed works it out at once for a shown node, or later when
 * draw or a method that changes tracks, skin or pose needs it. Those methods settle the pending
 * pose before making their change. Notices belong to the state and last until its next update, so
 * nested updates are turned away during dispatch.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine {

namespace {

// Two triangles sharing the edge 1-2, so corners 0 and 3 must lie opposite each other.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

std::uint8_t toByte(float v)
{
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    // Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(v * 255.f + 0.5f);
}

// The slot's blend for straight colours; the renderer premultiplies what these factors expect
// premultiplied, and draws normal and additive slots of one page in one batch.
BlendFunc slotBlend(SlotBlend blend)
{
    switch (blend) {
    case SlotBlend::Normal: return BlendFunc::alphaNonPremultiplied();
    case SlotBlend::Additive: return BlendFunc::additive();
    case SlotBlend::Multiply: return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    case SlotBlend::Screen: break;
    }
    return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
}

// Calls a listener so that it may replace or drop itself while it runs.
template <class Listener, class... Args>
void invoke(Listener& listener, const unsigned& version, const Args&... args)
{
    if (!listener) return;
    // The callable is moved out so that a setter called from inside it cannot destroy it while it
    // runs. The setters raise the version, so it is put back only if neither a new listener nor an
    // empty one was set meanwhile.
    Listener running = std::move(listener);
    listener = nullptr;
    unsigned before = version;
    running(args...);
    if (version == before) listener = std::move(running);
}

} // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(Borrowed<SkeletonData> data)
{
    auto node = RefPtr<SkeletonAnimation>::adopt(new SkeletonAnimation());
    return node->initWithData(data) ? node : nullptr;
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                            const std::string& atlasFile)
{
    return createWithData(SkeletonDataCache::getInstance().load(skeletonFile, atlasFile));
}

bool SkeletonAnimation::initWithData(Borrowed<SkeletonData> data)
{
    // Null data is refused first, which also makes createWithFile return null if the cache gives
    // none.
    if (!data || !init()) return false;
    data_ = data;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    return true;
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    // The pending pose belongs to the tracks as the last update left them, so it is worked out
    // before a track changes; later it would be taken from the new entry.
    ensurePosed();
    return state_->setAnimation(trackIndex, name, loop);
}

void SkeletonAnimation::clearTrack(int trackIndex)
{
    ensurePosed();
    state_->clearTrack(trackIndex);
}

void SkeletonAnimation::clearTracks()
{
    ensurePosed();
    state_->clearTracks();
}

const Animation* SkeletonAnimation::getCurrentAnimation(int trackIndex) const
{
    const TrackEntry* entry = state_->getCurrent(trackIndex);
    return entry ? entry->animation : nullptr;
}

bool SkeletonAnimation::setSkin(const std::string& skinName)
{
    ensurePosed();
    return skeleton_->setSkin(skinName);
}

void SkeletonAnimation::setCompleteListener(CompleteListener listener)
{
    completeListener_ = std::move(listener);
    ++completeListenerVersion_;
}

void SkeletonAnimation::setEventListener(EventListener listener)
{
    eventListener_ = std::move(listener);
    ++eventListenerVersion_;
}

void SkeletonAnimation::setToSetupPose()
{
    // A pose still pending would later overwrite the setup pose, so it is settled first.
    ensurePosed();
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose()
{
    ensurePosed();
    skeleton_->setBonesToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose()
{
    ensurePosed();
    // No world update follows, as slot colours, attachments and draw order do not enter the bone
    // transforms.
    skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt)
{
    if (dispatching_) return; // a listener driving the node by hand: the outer update goes on
    RefPtr<SkeletonAnimation> keepAlive(this); // a listener may remove the node from the tree
    state_->update(dt * timeScale_);
    // A skeleton nobody sees is posed only when it is next drawn or looked at (most of the play
    // scene's are hidden at any time); its tracks and listeners go on all the same.
    posePending_ = true;
    // Listeners of a shown node run after this, with the pose already up to date.
    if (isShown()) ensurePosed();
    dispatchNotices();
}

bool SkeletonAnimation::isShown() const
{
    if (getDisplayedOpacity() == 0) return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void SkeletonAnimation::ensurePosed() const
{
    if (!posePending_) return;
    posePending_ = false;
    // Tracks add to or multiply the setup values, so without this reset each pose would build on
    // the last. World transforms come last because they read the finished local values.
    skeleton_->setToSetupPose();
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::dispatchNotices()
{
    // While this is set, update returns at once, so a listener cannot make this node's update
    // replace the notices being walked here.
    dispatching_ = true;
    const std::vector<TrackNotice>& notices = state_->notices();
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const TrackNotice& notice = notices[i];
        if (notice.kind == TrackNotice::Kind::Complete) {
            invoke(completeListener_, completeListenerVersion_, notice.track, notice.animation->name);
            continue;
        }
        const EventKey& key = *notice.key;
        const EventData& event = data_->events()[static_cast<std::size_t>(key.event)];
        SkeletonEvent info{event.name,      key.intValue, key.floatValue, key.stringValue,
                           event.audioPath, key.volume,   key.balance,    key.time};
        invoke(eventListener_, eventListenerVersion_, notice.track, notice.animation->name, info);
    }
    dispatching_ = false;
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    ensurePosed();
    const Color3B& tint = getDisplayedColor();
    const float tintR = tint.r / 255.f, tintG = tint.g / 255.f, tintB = tint.b / 255.f,
                tintA = opacity / 255.f;
    const SkeletonData& data = *data_;
    for (int slotIndex : skeleton_->drawOrder()) {
        const auto s = static_cast<std::size_t>(slotIndex);
        const SlotData& slotData = data.slots()[s];
        const Bone& bone = skeleton_->bones()[static_cast<std::size_t>(slotData.bone)];
        const RegionAttachment* attachment = skeleton_->attachmentOf(slotIndex);
        if (!bone.active || !attachment || !attachment->texture) continue;
        const Color4F& slot = skeleton_->slots()[s].color;
        const Color4F& own = attachment->color;
        float a = tintA * slot.a * own.a;
        // Written this way round so that a NaN alpha is skipped too.
        if (!(a > 0)) continue;
        // Tint, slot and attachment colours multiply: 1 x 0.5 x 0.5 gives 0.25, stored as 64.
        const float r = tintR * slot.r * own.r, g = tintG * slot.g * own.g, b = tintB * slot.b * own.b;
        const Color4B color{toByte(r), toByte(g), toByte(b), toByte(a)};
        Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            // Corners go from bone space to skeleton space, then through the node's transform.
            vertices[i].position = nodeToWorld.apply(bone.toWorld(attachment->corners[i]));
            vertices[i].color = color;
            vertices[i].texCoord = attachment->uvs[i];
        }
        renderer.addTriangles(vertices, 4, kQuadIndices, 6, attachment->texture.get(),
                              slotBlend(slotData.blend));
    }
}

} // namespace engine
