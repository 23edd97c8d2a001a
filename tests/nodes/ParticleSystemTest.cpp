// Particle systems: emission and its timing, the two motion modes, the three position types,
// run-time overrides, textures from files or embedded data, and what reaches the renderer.
#include "nodes/NodeTestSupport.h"
#include "support/TiffWriter.h"

#include "engine/io/AssetReport.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <zlib.h>

namespace {

using engine::Color4F;
using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::Vec2;
using namespace nodetest;

// One steady particle a second, living long, not moving, white, size 10.
ParticleDefinition still(int maxParticles = 10, float lifespan = 10)
{
    ParticleDefinition d;
    d.maxParticles = maxParticles;
    d.lifespan = lifespan;
    d.startSize = 10;
    d.finishSize = ParticleDefinition::kSizeKeepsStart;
    // Equal start and finish colours keep the colour fixed for life, so a test sees a change only
    // if it asks for one.
    d.startColor = d.finishColor = {1, 1, 1, 1};
    return d;
}

// Builds systems in code and steps them through the director. Tests read a particle's state from
// simulation(), in the emitter's terms, or from the renderer's vertices when the drawn place
// matters.
class ParticleSystemTest : public SceneTest {
protected:
    // The system goes under the scene unless a parent is given. The returned pointer holds a
    // reference of its own, so a test can go on using the system after removing it from the tree.
    engine::RefPtr<ParticleSystem> add(const ParticleDefinition& d, engine::Node* parent = nullptr)
    {
        auto system = ParticleSystem::createWithDefinition(d);
        (parent ? parent : scene.get())->addChild(system.get());
        return system;
    }
    // A system whose whole pool is emitted in the first frame.
    engine::RefPtr<ParticleSystem> addBurst(const ParticleDefinition& d, engine::Node* parent = nullptr)
    {
        auto system = add(d, parent);
        // The pool itself sets the number emitted, so particle 0 exists after a single frame
        // whatever rate the definition gives.
        system->setEmissionRate(INFINITY);
        return system;
    }
    void run(float seconds, float dt = 1.f / 60)
    {
        // Rounded, not cut: 0.1 s divided by a sixtieth may come out just under 6 in floating
        // point, and cutting it would lose a frame.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            director->mainLoop(dt);
    }
    // Centre of particle i's quad as drawn in the last frame.
    Vec2 drawnCentre(int i)
    {
        const auto& v = director->getRenderer().vertices();
        const auto& b = director->getRenderer().batches();
        // With nothing drawn back() would be undefined, so the test is marked as failed and the
        // origin returned.
        if (b.empty()) {
            ADD_FAILURE() << "nothing drawn";
            return {};
        }
        // Each particle takes four vertices. Counting starts at the last batch, so the system must
        // be the last thing drawn, and i must lie within that batch.
        std::size_t first = b.back().firstVertex + static_cast<std::size_t>(i) * 4;
        // Vertices 0 and 3 are opposite corners, so their midpoint is the centre however the quad
        // is turned.
        return (v[first].position + v[first + 3].position) * 0.5f;
    }
};

TEST_F(ParticleSystemTest, EmitsAtThePoolOverLifespanRate)
{
    auto system = add(still(100, 10)); // 10 a second
    run(1);
    // 10 a second over 60 frames gives 10. No particle dies in this test, as each lives 10 s, so
    // the count is the number emitted.
    EXPECT_EQ(system->getParticleCount(), 10);
    run(2);
    EXPECT_EQ(system->getParticleCount(), 30);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
}

TEST_F(ParticleSystemTest, EmissionRateSetAtRunTimeOverridesTheFile)
{
    auto system = add(still(1000, 10));
    system->setEmissionRate(120);
    run(0.5f);
    // 120 a second is two a frame, and half a second is 30 frames. The file's own rate would be
    // 1000 / 10 = 100 and give 50.
    EXPECT_EQ(system->getParticleCount(), 60);
    // A rate of 0 stops new particles only; the 60 alive have more than 9 s left.
    system->setEmissionRate(0);
    run(0.5f);
    EXPECT_EQ(system->getParticleCount(), 60);
}

TEST_F(ParticleSystemTest, NeverEmitsBeyondThePool)
{
    // The long life keeps slots from being freed, so about 1000 particles asked for in the second
    // must still leave only five.
    auto system = add(still(5, 100));
    system->setEmissionRate(1000);
    run(1);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticleSystemTest, ZeroLifespanFillsThePoolAtOnce)
{
    ParticleDefinition d = still(200, 0);
    d.lifespanVariance = 10; // lives of 0..10 s; about half are clamped to 0 and die at once
    auto system = add(d);
    frame();
    int first = system->getParticleCount();
    // About 100 of the 200 are expected to live; the bounds are wide because the lives are random.
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 140);
    for (int i = 0; i < 4; ++i) {
        // Changes per second come from dividing by the life, so a life at or near 0 must not leave
        // an infinite or NaN colour or size.
        EXPECT_TRUE(std::isfinite(system->simulation().color(i).a));
        EXPECT_TRUE(std::isfinite(system->simulation().size(i)));
    }
    // Every free slot is refilled each frame.
    run(0.2f);
    // About half of each refill survives, so the free slots shrink from 100 to 50 to 25 and so on,
    // and twelve more frames nearly fill the pool.
    EXPECT_GT(system->getParticleCount(), 195);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmissionAndTheParticlesRunOut)
{
    ParticleDefinition d = still(60, 1); // 60 a second, each lives 1 s
    d.duration = 0.5f;
    auto system = add(d);
    // 27 frames come to 0.45 s, just short of the end; the next 6 pass it.
    run(0.45f);
    EXPECT_TRUE(system->isActive());
    run(0.1f);
    EXPECT_FALSE(system->isActive());
    int emitted = system->getParticleCount();
    // One particle a frame for 0.5 s is about 30; the tolerance covers the frame in which the
    // duration runs out.
    EXPECT_NEAR(emitted, 31, 1);
    run(0.5f); // the first ones have died
    EXPECT_LT(system->getParticleCount(), emitted);
    EXPECT_GT(system->getParticleCount(), 0);
    // By now 1.65 s have passed, and the last particle, born at about 0.5 s, died at about 1.5 s.
    run(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, DurationMinusOneEmitsForever)
{
    // The duration is left at its default, which is the marker for emitting forever. Half-second
    // frames cover 100 s in only 200 steps.
    auto system = add(still(10, 1));
    run(100, 0.5f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndResetStartsAfresh)
{
    auto system = add(still(100, 1)); // 100 a second
    run(0.5f);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    int left = system->getParticleCount();
    // Stopping removes nothing: the 50 emitted in half a second are still there.
    EXPECT_EQ(left, 50);
    run(0.6f); // those born in the first 0.1 s have died
    // 1.1 s after the start, about 40 should remain of the 50.
    EXPECT_LT(system->getParticleCount(), left);
    EXPECT_GT(system->getParticleCount(), 0);
    run(1);
    EXPECT_EQ(system->getParticleCount(), 0);

    run(0.1f);
    EXPECT_EQ(system->getParticleCount(), 0); // stopped stays stopped
    // Only a reset starts emission again; running more frames does not.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(0.1f);
    EXPECT_EQ(system->getParticleCount(), 10);
    system->resetSystem(); // drops the living ones
    // Read without a frame in between, since the reset must clear the particles and the elapsed
    // time at once.
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FLOAT_EQ(system->getElapsed(), 0);
}

TEST_F(ParticleSystemTest, ASystemMadeStoppedStaysEmptyUntilReset)
{
    auto system = add(still(100, 1));
    // Stopped before its first frame, so not even one particle may slip out.
    system->stopSystem();
    run(1);
    EXPECT_EQ(system->getParticleCount(), 0);
    // A system without particles adds no empty batch to the frame.
    EXPECT_TRUE(director->getRenderer().batches().empty());
    system->resetSystem();
    run(0.1f);
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST_F(ParticleSystemTest, PausingTheNodeFreezesTheSystem)
{
    auto system = add(still(100, 1));
    run(0.2f);
    system->pause();
    Vec2 before = system->simulation().position(0);
    float life = system->simulation().timeToLive(0);
    run(1);
    EXPECT_EQ(system->getParticleCount(), 20);
    // Compared exactly, since a paused system must not be stepped at all, not merely stepped by
    // little.
    EXPECT_EQ(system->simulation().timeToLive(0), life);
    EXPECT_EQ(system->simulation().position(0), before);
    system->resume();
    run(0.1f);
    // The paused second is not made up for: 0.1 s after resuming adds 10 to the 20, not 110.
    EXPECT_EQ(system->getParticleCount(), 30);
}

TEST_F(ParticleSystemTest, GravityModeMovesBySpeedAndGravity)
{
    ParticleDefinition d = still(1, 100);
    // Speed acts along angle 0, which is +x, and gravity only along y, so each axis tests one of
    // them.
    d.speed = 100;
    d.angle = 0;
    d.gravity = {0, -100};
    auto system = addBurst(d);
    run(1);
    ASSERT_EQ(system->getParticleCount(), 1);
    Vec2 p = system->simulation().position(0);
    // The particle moves in the frame it is born in too, so it takes 60 steps of 100/60. In y
    // those steps sum to about -50.83, which the tolerance tells apart from the -50 of the exact
    // formula.
    EXPECT_NEAR(p.x, 100, 1e-3);
    // Velocity first, then position, each 1/60 s: y = -100 / 3600 * (1 + 2 + ... + 60).
    EXPECT_NEAR(p.y, -100.f / 3600 * 1830, 1e-2);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationsPushOutwardAndCounterClockwise)
{
    struct Case {
        float radial, tangential;
        const char* what;
    } cases[] = {{200, 0, "radial"}, {0, 200, "tangential"}, {-200, 0, "radial inward"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleDefinition d = still(1, 100);
        // Moves the particle off the emitter's centre, where outward would have no direction. With
        // no spread in y it starts on the x axis, so a radial push shows in x and a tangential one
        // in y.
        d.sourcePositionVariance = {10, 0};
        d.radialAcceleration = c.radial;
        d.tangentialAcceleration = c.tangential;
        auto system = addBurst(d);
        frame();
        Vec2 start = system->simulation().position(0);
        // The checks compare with the starting side and distance, which mean nothing at 0.
        ASSERT_NE(start.x, 0);
        run(0.1f);
        Vec2 p = system->simulation().position(0);
        if (c.radial > 0) {
            EXPECT_GT(std::fabs(p.x), std::fabs(start.x));
        } else if (c.radial < 0) {
            EXPECT_LT(std::fabs(p.x), std::fabs(start.x));
        }
        if (c.radial != 0) {
            EXPECT_FLOAT_EQ(p.y, 0);
        } else {
            // The product is positive when y has the same sign as the starting x, so one check
            // covers both sides.
            EXPECT_GT(p.y * start.x, 0); // at +x it turns up, at -x down
        }
        // The next case starts with no other system in the scene.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesWhileTheRadiusMovesToTheEnd)
{
    ParticleDefinition d = still(1, 1);
    d.mode = engine::ParticleEmitterMode::Radius;
    d.startRadius = 50;
    d.endRadius = 10;
    d.rotatePerSecond = 90;
    auto system = addBurst(d);
    // Half of the 1 s life: the radius is halfway from 50 to 10, which is 30, and 90 degrees a
    // second has turned it by 45.
    run(0.5f);
    Vec2 p = system->simulation().position(0);
    // Angle 45 degrees, radius 30; the position is minus the polar point.
    EXPECT_NEAR(p.x, -30 * std::cos(0.785398f), 1e-2);
    EXPECT_NEAR(p.y, -30 * std::sin(0.785398f), 1e-2);

    d.endRadius = ParticleDefinition::kRadiusKeepsStart;
    auto constant = addBurst(d);
    run(0.5f);
    // With the marker as its end radius the circle stays at 50; only the length is checked, since
    // the angle was tested above.
    EXPECT_NEAR(constant->simulation().position(0).length(), 50, 1e-2);
}

TEST_F(ParticleSystemTest, SizeColourAndSpinChangeLinearlyOverLife)
{
    ParticleDefinition d = still(1, 1);
    d.startSize = 10;
    d.finishSize = 30;
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    d.rotationStart = 0;
    d.rotationEnd = 90;
    auto system = addBurst(d);
    run(0.5f);
    const auto& sim = system->simulation();
    // At half of a 1 s life each value is midway between its ends: size (10 + 30) / 2, rotation 90
    // / 2, red falling and blue rising to 0.5.
    EXPECT_NEAR(sim.size(0), 20, 1e-3);
    EXPECT_NEAR(sim.rotation(0), 45, 1e-3);
    Color4F c = sim.color(0);
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);

    d.finishSize = ParticleDefinition::kSizeKeepsStart;
    auto keeps = addBurst(d);
    run(0.5f);
    // Taken as a real size, the marker would shrink the particle towards a negative number; it
    // must stay at exactly 10.
    EXPECT_FLOAT_EQ(keeps->simulation().size(0), 10);
}

TEST_F(ParticleSystemTest, VariancesSpreadAndClampedValuesStayInRange)
{
    // With 500 samples, values near both ends of each spread are almost sure to turn up, which the
    // bounds below rely on.
    ParticleDefinition d = still(500, 100);
    d.startColor = {0.9f, 0.1f, 0.5f, 1};
    d.startColorVariance = {0.5f, 0.5f, 0, 0};
    d.startSize = 2;
    d.startSizeVariance = 10;
    d.lifespanVariance = 5;
    auto system = add(d);
    // A million a second is over 16000 in one frame, far more than the pool, so all 500 exist
    // after the single frame.
    system->setEmissionRate(1e6f);
    frame();
    const auto& sim = system->simulation();
    ASSERT_EQ(sim.count(), 500);
    float minR = 1, maxR = 0, minSize = 100, maxSize = 0, minLife = 1000, maxLife = 0;
    for (int i = 0; i < sim.count(); ++i) {
        Color4F c = sim.color(i);
        // Before clamping, green can fall to 0.1 - 0.5 = -0.4 and red can reach 1.4.
        EXPECT_GE(c.g, 0);
        EXPECT_LE(c.r, 1);
        minR = std::min(minR, c.r);
        maxR = std::max(maxR, c.r);
        minSize = std::min(minSize, sim.size(i));
        maxSize = std::max(maxSize, sim.size(i));
        minLife = std::min(minLife, sim.timeToLive(i));
        maxLife = std::max(maxLife, sim.timeToLive(i));
    }
    // Red spreads from 0.4 upwards, so about a tenth of the particles should fall below 0.5;
    // without variance none would.
    EXPECT_LT(minR, 0.5f);
    EXPECT_FLOAT_EQ(maxR, 1);    // 0.9 + 0.5 clamped
    EXPECT_FLOAT_EQ(minSize, 0); // 2 - 10 clamped
    EXPECT_GT(maxSize, 10);
    // Lives spread from 95 to 105 s, so both ends must be reached for these two checks to pass.
    EXPECT_LT(minLife, 96);
    EXPECT_GT(maxLife, 104);
}

TEST_F(ParticleSystemTest, ColoursSetAtRunTimeApplyToParticlesEmittedAfterwards)
{
    auto system = add(still(10, 10));
    // 60 a second at 60 frames a second emits exactly one particle in the frame below, after the
    // colours were set.
    system->setEmissionRate(60);
    system->setStartColor({0, 0.5f, 1, 1});
    system->setStartColorVar({0, 0, 0, 0});
    // Start and end are equal and the variances zero, so the drawn colour does not depend on age
    // or chance; 0.5 x 255 is 127.5 and rounds to 128.
    system->setEndColor({0, 0.5f, 1, 1});
    system->setEndColorVar({0, 0, 0, 0});
    frame();
    ASSERT_EQ(system->getParticleCount(), 1);
    const auto& v = director->getRenderer().vertices();
    ASSERT_EQ(v.size(), 4u);
    for (const auto& vertex : v)
        EXPECT_EQ(vertex.color, engine::Color4B(0, 128, 255, 255));
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldWhenTheEmitterMoves)
{
    auto parent = engine::Node::create();
    scene->addChild(parent.get());
    auto system = addBurst(still(1, 100), parent.get());
    system->setPositionType(ParticleSystem::PositionType::Free);
    system->setPosition(100, 100);
    frame();
    EXPECT_EQ(drawnCentre(0), Vec2(100, 100));
    // Both the emitter and its parent move. The pool of one is full, so the quad drawn next is the
    // old particle and not a new one at the new place.
    system->setPosition(150, 100);
    parent->setPosition(0, 30);
    frame();
    EXPECT_EQ(drawnCentre(0), Vec2(100, 100));
}

TEST_F(ParticleSystemTest, RelativeParticlesMoveWithTheParentButNotWithTheEmitter)
{
    auto parent = engine::Node::create();
    scene->addChild(parent.get());
    auto system = addBurst(still(1, 100), parent.get());
    system->setPositionType(ParticleSystem::PositionType::Relative);
    system->setPosition(100, 100);
    frame();
    EXPECT_EQ(drawnCentre(0), Vec2(100, 100));
    system->setPosition(150, 120); // the next puff's place
    frame();
    EXPECT_EQ(drawnCentre(0), Vec2(100, 100));
    parent->setPosition(0, 30); // the world scrolls
    parent->setScale(2);
    frame();
    // The parent's scale applies before its position: 100 x 2 = 200 in x, and 100 x 2 + 30 = 230
    // in y.
    EXPECT_EQ(drawnCentre(0), Vec2(200, 230));
}

TEST_F(ParticleSystemTest, GroupedParticlesMoveWithTheEmitter)
{
    auto system = addBurst(still(1, 100));
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setPosition(100, 100);
    frame();
    system->setPosition(150, 80);
    frame();
    // The particle was born at the emitter's own origin and takes on the emitter's full move.
    EXPECT_EQ(drawnCentre(0), Vec2(150, 80));
}

TEST_F(ParticleSystemTest, QuadsAreTheSizeTurnedByTheRotationAndFadedByTheNodesOpacity)
{
    ParticleDefinition d = still(1, 100);
    d.rotationStart = d.rotationEnd = 90; // a quarter turn clockwise
    d.startColor = d.finishColor = {1, 1, 1, 1};
    auto system = addBurst(d);
    system->setPosition(50, 50);
    system->setOpacity(128);
    frame();
    // Size 10 around (50, 50) puts the corners at 45 and 55. Without the turn, vertex 0 would be
    // at (45, 45).
    const auto& v = director->getRenderer().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Turned clockwise, the bottom-left corner sits at the top-left.
    EXPECT_NEAR(v[0].position.x, 45, 1e-4);
    EXPECT_NEAR(v[0].position.y, 55, 1e-4);
    EXPECT_NEAR(v[3].position.x, 55, 1e-4);
    EXPECT_NEAR(v[3].position.y, 45, 1e-4);
    // White at full alpha, scaled by the node's 128 of 255.
    EXPECT_EQ(v[0].color.a, 128);
    // Texture coordinates stay with their corner when the quad turns. Vertex 0, the bottom left,
    // takes v = 1 because v runs down the image.
    EXPECT_EQ(v[0].texCoord, Vec2(0, 1));
    EXPECT_EQ(v[3].texCoord, Vec2(1, 0));
}

TEST_F(ParticleSystemTest, RotationIsDirFacesTheDirectionOfTravel)
{
    ParticleDefinition d = still(1, 100);
    d.speed = 50;
    d.angle = 90;
    d.rotationIsDir = true;
    auto system = addBurst(d);
    frame();
    // Directions of travel count counter-clockwise but rotation counts clockwise, so moving up at
    // 90 degrees is a rotation of -90.
    EXPECT_NEAR(system->simulation().rotation(0), -90, 1e-3);
}

TEST_F(ParticleSystemTest, LargePoolsSplitIntoBatchesOfSixteenBitIndices)
{
    auto system = add(still(20000, 100));
    // High enough to fill all 20000 slots in one frame.
    system->setEmissionRate(1e9f);
    const auto& r = frame();
    ASSERT_EQ(system->getParticleCount(), 20000);
    ASSERT_EQ(r.batches().size(), 2u);
    // 20000 quads have 80000 vertices, but a 16-bit index reaches only 65535. The first batch
    // therefore holds 16384 whole quads, 65536 vertices, and the second the other 14464. The
    // indices stay at six a quad, 120000 in all.
    EXPECT_EQ(r.batches()[0].vertexCount, 65536u);
    EXPECT_EQ(r.batches()[1].vertexCount, 80000u - 65536u);
    EXPECT_EQ(r.indices().size(), 120000u);
}

// Adds property lists written to the temporary asset folder, with textures as files beside them or
// embedded as text. Here systems are made from a path, so reading, the texture fallback and
// failure reports are tested together.
class ParticleFileTest : public ParticleSystemTest {
protected:
    // Four equal opaque pixels, so the first pixel is enough to tell which image was loaded.
    std::string pngBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        auto png = engine::encodePng(
            2, 2, std::vector<std::uint8_t>{r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255});
        return std::string(png.begin(), png.end());
    }
    // Makes the text for an embedded image. With gzipped false the bytes are only Base64 encoded,
    // for images stored without compression.
    std::string gzipBase64(const std::string& bytes, bool gzipped = true)
    {
        if (!gzipped) return base64(bytes);
        z_stream zs{};
        // 15 + 16 selects the gzip wrapper around the deflate data.
        deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        zs.avail_in = static_cast<uInt>(bytes.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        deflate(&zs, Z_FINISH);
        // The string was made as long as the worst case; the unused end must go before encoding.
        out.resize(zs.total_out);
        deflateEnd(&zs);
        return base64(out);
    }
    // Pushes each byte into a bit buffer and writes a character whenever six bits are ready. n
    // counts the bits not yet written; older ones remain above them but are masked off or shifted
    // out.
    static std::string base64(const std::string& out)
    {
        static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string text;
        std::uint32_t bits = 0;
        int n = 0;
        for (unsigned char c : out) {
            bits = (bits << 8) | c;
            n += 8;
            // n drops by six inside the index itself. For "M" n goes from 8 to 2 and the top six
            // bits, 19, give "T".
            while (n >= 6)
                text += a[(bits >> (n -= 6)) & 63];
        }
        // The two or four bits left are moved to the top of a last character: the 01 left from "M"
        // becomes 010000, which is 16 or "Q".
        if (n > 0) text += a[(bits << (6 - n)) & 63];
        // Fills up to a multiple of four characters, so "TQ" becomes "TQ==".
        while (text.size() % 4)
            text += '=';
        return text;
    }
    void TearDown() override
    {
        // The cache is a single instance that outlives the test, and several tests reuse the same
        // file names, so an image left in it could be found by a later one.
        engine::TextureCache::getInstance().removeAllTextures();
        ParticleSystemTest::TearDown();
    }
};

TEST_F(ParticleFileTest, ReadsTheListAndItsTextureBesideIt)
{
    writeAsset("particle/spark/spark.png", pngBytes(255, 0, 0));
    writeAsset("particle/spark/spark.plist", particlePlist({{"maxParticles", integer(4)},
                                                            {"particleLifespan", real(2)},
                                                            {"sourcePositionx", real(12)},
                                                            {"sourcePositiony", real(34)},
                                                            {"textureFileName", string("spark.png")}}));
    // The list names only "spark.png", which must be looked for in the list's own folder.
    auto system = ParticleSystem::create("particle/spark/spark.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 4);
    // Four particles over a 2 s life.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 2);
    // The source position in the file becomes the position of the node.
    EXPECT_EQ(system->getPosition(), Vec2(12, 34));
    ASSERT_TRUE(system->getTexture());
    ASSERT_TRUE(system->getTexture()->loadPixels()); // a file texture decodes when asked
    EXPECT_EQ(system->getTexture()->pixels()[0], 255);
}

TEST_F(ParticleFileTest, FallsBackToTheEmbeddedImageWhenTheFileIsMissing)
{
    std::string plist = particlePlist({{"maxParticles", integer(4)},
                                       {"particleLifespan", real(2)},
                                       {"textureFileName", string("gone.png")},
                                       {"textureImageData", string(gzipBase64(pngBytes(0, 0, 255)))}});
    writeAsset("p/embedded.plist", plist);
    auto first = ParticleSystem::create("p/embedded.plist");
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->getTexture());
    // Blue is the third channel, and 255 there shows that the embedded image was used.
    EXPECT_EQ(first->getTexture()->pixels()[2], 255);
    // A second system from the same file shares the decoded image.
    auto second = ParticleSystem::create("p/embedded.plist");
    EXPECT_EQ(second->getTexture(), first->getTexture());
}

TEST_F(ParticleFileTest, FilesNamingTheSameMissingFileKeepTheirOwnEmbeddedImages)
{
    struct Effect {
        const char* file;
        std::uint8_t red, blue;
    };
    // All three lists name the same missing file. Were images shared by that name alone, the blue
    // effect would show the red image; the third repeats the first image in another folder.
    const Effect effects[] = {{"p/red.plist", 255, 0}, {"p/blue.plist", 0, 255}, {"q/red.plist", 255, 0}};
    std::vector<engine::RefPtr<ParticleSystem>> systems;
    for (const Effect& e : effects) {
        writeAsset(e.file,
                   particlePlist({{"maxParticles", integer(4)},
                                  {"particleLifespan", real(2)},
                                  {"textureFileName", string("gone.png")},
                                  {"textureImageData", string(gzipBase64(pngBytes(e.red, 0, e.blue)))}}));
        systems.push_back(ParticleSystem::create(e.file));
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SCOPED_TRACE(effects[i].file);
        ASSERT_TRUE(systems[i] && systems[i]->getTexture());
        ASSERT_TRUE(systems[i]->getTexture()->loadPixels());
        EXPECT_EQ(systems[i]->getTexture()->pixels()[0], effects[i].red);
        EXPECT_EQ(systems[i]->getTexture()->pixels()[2], effects[i].blue);
    }
    // Sharing goes by the image and not by the list that holds it, so two files in different
    // folders end up with one texture.
    EXPECT_EQ(systems[2]->getTexture(), systems[0]->getTexture()) << "the same image is decoded once";
}

// Particle Designer embeds its textures as TIFF, gzip'd or not: decoded, not left grey.
TEST_F(ParticleFileTest, AnEmbeddedTiffIsDecodedGzippedOrRaw)
{
    // Four white pixels with alpha 0, 128, 128 and 255.
    const std::vector<std::uint8_t> samples{255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 255};
    const std::vector<std::uint8_t> tiff = writeTiff({2, 2, 4, 8, 2, 8, 2}, samples);
    ASSERT_FALSE(tiff.empty());
    for (bool gzipped : {true, false}) {
        SCOPED_TRACE(gzipped);
        // Both passes write the same path, so the second could otherwise get the first's texture
        // without decoding anything.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AssetReport::clear();
        writeAsset("p/glow.plist",
                   particlePlist({{"maxParticles", integer(4)},
                                  {"particleLifespan", real(2)},
                                  {"textureFileName", string("glow.tiff")},
                                  {"textureImageData", string(gzipBase64(std::string(tiff.begin(), tiff.end()), gzipped))}}));
        auto system = ParticleSystem::create("p/glow.plist");
        ASSERT_TRUE(system);
        ASSERT_TRUE(system->getTexture());
        // The samples must come back unchanged: white stays 255 even where alpha is 0 or 128, so
        // colour has not been multiplied by alpha.
        EXPECT_EQ(system->getTexture()->pixels(), samples);
        EXPECT_EQ(engine::AssetReport::failureCount(), 0u);
    }
}

TEST_F(ParticleFileTest, WithoutAnyUsableTextureTheSystemStillRuns)
{
    // The report is shared by the whole program, so failures from earlier tests would spoil the
    // count below.
    engine::AssetReport::clear();
    // The embedded text begins as gzip data does, but "!" is not a Base64 character, so neither
    // the file nor the image can supply a texture.
    writeAsset("p/bare.plist", particlePlist({{"maxParticles", integer(4)},
                                              {"particleLifespan", real(2)},
                                              {"textureFileName", string("gone.png")},
                                              {"textureImageData", string("H4sI!!!!")}}));
    auto system = ParticleSystem::create("p/bare.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTexture(), nullptr);
    scene->addChild(system.get());
    run(1);
    // 4 / 2 = 2 a second for one second, the same as with a texture.
    EXPECT_EQ(system->getParticleCount(), 2);
    // The batch is still drawn, with a null texture.
    EXPECT_EQ(director->getRenderer().batches().at(0).texture, nullptr);
    // And says so, once, naming the file and what it goes without.
    const std::vector<std::string> failures = engine::AssetReport::failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("bare.plist: its embedded texture cannot be decoded"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("its particles draw as squares"), std::string::npos) << failures[0];
}

// The file's position type is played: grouped particles follow the emitter, relative ones its
// parent only, free ones neither.
TEST_F(ParticleFileTest, TheFilesPositionTypeIsPlayed)
{
    // The emitter moves from (100, 100) to (150, 80) and the parent up by 30. Free keeps (100,
    // 100), relative adds only the parent's move, and grouped takes both: 150 and 80 + 30.
    const std::pair<int, Vec2> cases[] = {{0, {100, 100}}, {1, {100, 130}}, {2, {150, 110}}};
    for (const auto& [type, seen] : cases) {
        SCOPED_TRACE(type);
        writeAsset("p/moving.plist", particlePlist({{"maxParticles", integer(1)},
                                                    {"particleLifespan", real(100)},
                                                    {"startParticleSize", real(4)},
                                                    {"finishParticleSize", real(-1)},
                                                    {"positionType", integer(type)}}));
        auto parent = engine::Node::create();
        scene->addChild(parent.get());
        auto system = ParticleSystem::create("p/moving.plist");
        ASSERT_TRUE(system);
        // The file's own rate is one particle in 100 s, so without this nothing would be out after
        // the first frame.
        system->setEmissionRate(INFINITY);
        parent->addChild(system.get());
        // Set before the first frame, so that the particle is born here.
        system->setPosition(100, 100);
        frame();
        EXPECT_EQ(drawnCentre(0), Vec2(100, 100));
        system->setPosition(150, 80);
        parent->setPosition(0, 30);
        frame();
        EXPECT_EQ(drawnCentre(0), seen);
        // drawnCentre reads the last batch, which must belong to the case under test.
        scene->removeChild(parent.get());
    }
}

TEST_F(ParticleFileTest, AMissingOrMalformedListGivesNull)
{
    engine::AssetReport::clear();
    EXPECT_FALSE(ParticleSystem::create("p/none.plist"));
    // Cut off after a key, with no value and nothing closed.
    writeAsset("p/broken.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_FALSE(ParticleSystem::create("p/broken.plist"));
    // Failures are kept in the order they happened, each under the path that was asked for, so a
    // missing file can be told from a damaged one.
    EXPECT_EQ(engine::AssetReport::failures(),
              (std::vector<std::string>{"p/none.plist: it is not found",
                                        "p/broken.plist: it is no particle property list (damaged or cut short)"}));
}

TEST_F(ParticleFileTest, AFileWithYPointingDownHasItsMotionMirrored)
{
    // 1 leaves the motion as written and -1 mirrors it in y, so the value can also serve as the
    // sign of the expected move.
    for (int flipped : {1, -1}) {
        SCOPED_TRACE(flipped);
        writeAsset("p/flip.plist", particlePlist({{"maxParticles", integer(1)},
                                                  {"particleLifespan", real(100)},
                                                  {"startParticleSize", real(4)},
                                                  {"finishParticleSize", real(-1)},
                                                  {"angle", real(60)},
                                                  {"speed", real(60)},
                                                  {"yCoordFlipped", integer(flipped)}}));
        auto system = ParticleSystem::create("p/flip.plist");
        ASSERT_TRUE(system);
        system->setEmissionRate(INFINITY);
        system->setPosition(100, 100);
        scene->addChild(system.get());
        frame();
        Vec2 centre = drawnCentre(0);
        EXPECT_NEAR(centre.x, 100 + 0.5f, 1e-3); // cos 60 x 60 x 1/60
        // sin 60 x 60 x 1/60 is 0.866: up for 1 and down by the same amount for -1, while x is the
        // same for both.
        EXPECT_NEAR(centre.y, 100 + flipped * 0.8660254f, 1e-3);
        // The image itself stays upright.
        const auto& v = director->getRenderer().vertices();
        EXPECT_EQ(v[0].texCoord, Vec2(0, 1));
        EXPECT_LT(v[0].position.y, v[2].position.y);
        system->removeFromParent();
    }
}

} // namespace
