/*
 * Runs a fixed-capacity pool of particles held as parallel arrays, with the live ones packed into
 * indices 0 to count_ - 1. emit fills slots at the end of that range and turns start and finish
 * values into rates per second; update applies those rates and closes the gaps left by the dead;
 * writeQuads reads the result without changing it. The capacity starts at 0, so it has to be set
 * before anything can be emitted. The arrays m0_ to m3_ change meaning with the mode, so emit and
 * update must agree on it.
 */
#include "engine/render/particles/ParticleSimulation.h"

#include "engine/render/particles/FastTrig.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 0.0174532925199433f;
constexpr float kRadToDeg = 57.2957795130823f;

// Default-made generators across the process share this counter, so creating one more shifts the
// seeds of those created after it.
std::uint64_t nextSeed()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

float clamp01(float v)
{
    v = v < 0 ? 0 : v;
    return v > 1 ? 1 : v;
}

} // namespace

ParticleRandom::ParticleRandom()
{
    seed_(nextSeed());
}

void ParticleSimulation::setCapacity(int capacity)
{
    capacity_ = std::max(0, capacity);
    // Shrinking drops the particles at the end: with 80 live, a capacity of 50 keeps the first 50.
    // count_ must not exceed the array length.
    count_ = std::min(count_, capacity_);
    resizeArrays();
}

void ParticleSimulation::setMode(ParticleEmitterMode mode)
{
    // Setting the same mode again leaves the live particles alone.
    if (mode == mode_) return;
    mode_ = mode;
    // The motion fields mean something else now.
    count_ = 0;
}

// There are 21 arrays, so with 4-byte floats a capacity of 1000 gives 84000 bytes, however many
// particles are live.
std::size_t ParticleSimulation::stateBytes() const
{
    std::size_t floats = 0;
    for (const std::vector<float>* array :
         {&posX_, &posY_, &startX_, &startY_,   &r_,         &g_,    &b_,  &a_,  &dr_, &dg_, &db_,
          &da_,   &size_, &dSize_,  &rotation_, &dRotation_, &life_, &m0_, &m1_, &m2_, &m3_})
        floats += array->size();
    return floats * sizeof(float);
}

// A new per-particle array has to be added to this list and to those in stateBytes and removeDead;
// left out here, it would stay empty while emit indexes it.
void ParticleSimulation::resizeArrays()
{
    auto n = static_cast<std::size_t>(capacity_);
    for (auto* v : {&posX_, &posY_, &startX_, &startY_,   &r_,         &g_,    &b_,  &a_,  &dr_, &dg_, &db_,
                    &da_,   &size_, &dSize_,  &rotation_, &dRotation_, &life_, &m0_, &m1_, &m2_, &m3_}) {
        v->resize(n);
        v->shrink_to_fit();
    }
}

int ParticleSimulation::emit(const ParticleDefinition& def, int n, Vec2 start, ParticleRandom& random)
{
    // With room for 100 and 90 live, a request for 25 adds 10; a full pool adds none.
    n = std::min(n, capacity_ - count_);
    for (int k = 0; k < n; ++k) {
        int i = count_++;
        // A lifespan of 1 with variance 2 and a draw of -0.75 gives -0.5, raised to 0. Such a
        // particle goes at the next update, which keeps only lives above 0.
        float life = std::max(0.f, def.lifespan + def.lifespanVariance * random.minus1To1());
        life_[i] = life;
        // Changes over a life of 0 never show; keep them finite.
        float perSecond = life > 0 ? 1 / life : 0;

        // This is an offset around the emission point; def.sourcePosition is not added here, so
        // the caller accounts for it through `start` or the transform.
        posX_[i] = def.sourcePositionVariance.x * random.minus1To1();
        posY_[i] = def.sourcePositionVariance.y * random.minus1To1();
        startX_[i] = start.x;
        startY_[i] = start.y;

        // Braced initialisers run left to right, so the random draws have a fixed order;
        // reordering them changes what a given seed produces.
        Color4F s{clamp01(def.startColor.r + def.startColorVariance.r * random.minus1To1()),
                  clamp01(def.startColor.g + def.startColorVariance.g * random.minus1To1()),
                  clamp01(def.startColor.b + def.startColorVariance.b * random.minus1To1()),
                  clamp01(def.startColor.a + def.startColorVariance.a * random.minus1To1())};
        Color4F e{clamp01(def.finishColor.r + def.finishColorVariance.r * random.minus1To1()),
                  clamp01(def.finishColor.g + def.finishColorVariance.g * random.minus1To1()),
                  clamp01(def.finishColor.b + def.finishColorVariance.b * random.minus1To1()),
                  clamp01(def.finishColor.a + def.finishColorVariance.a * random.minus1To1())};
        r_[i] = s.r;
        g_[i] = s.g;
        b_[i] = s.b;
        a_[i] = s.a;
        // Both ends are already clamped, so the colour arrives at its finish value as life runs
        // out: red from 0.2 to 1 over 4 seconds changes by 0.2 per second.
        dr_[i] = (e.r - s.r) * perSecond;
        dg_[i] = (e.g - s.g) * perSecond;
        db_[i] = (e.b - s.b) * perSecond;
        da_[i] = (e.a - s.a) * perSecond;

        float startSize = std::max(0.f, def.startSize + def.startSizeVariance * random.minus1To1());
        size_[i] = startSize;
        if (def.finishSize == ParticleDefinition::kSizeKeepsStart) {
            dSize_[i] = 0;
        } else {
            float endSize = std::max(0.f, def.finishSize + def.finishSizeVariance * random.minus1To1());
            dSize_[i] = (endSize - startSize) * perSecond;
        }

        float spinStart = def.rotationStart + def.rotationStartVariance * random.minus1To1();
        float spinEnd = def.rotationEnd + def.rotationEndVariance * random.minus1To1();
        rotation_[i] = spinStart;
        dRotation_[i] = (spinEnd - spinStart) * perSecond;

        // The launch direction in gravity mode, the starting place on the circle in radius mode.
        float angle = (def.angle + def.angleVariance * random.minus1To1()) * kDegToRad;
        if (mode_ == ParticleEmitterMode::Gravity) {
            float speed = def.speed + def.speedVariance * random.minus1To1();
            m0_[i] = std::cos(angle) * speed;
            m1_[i] = std::sin(angle) * speed;
            m2_[i] = def.radialAcceleration + def.radialAccelerationVariance * random.minus1To1();
            m3_[i] = def.tangentialAcceleration + def.tangentialAccelerationVariance * random.minus1To1();
            // Replaces the drawn rotation so the particle faces its travel before its first
            // update. atan2 counts counter-clockwise and rotation clockwise, hence the minus:
            // moving straight up gives -90.
            if (def.rotationIsDir) rotation_[i] = -std::atan2(m1_[i], m0_[i]) * kRadToDeg;
        } else {
            float startRadius = def.startRadius + def.startRadiusVariance * random.minus1To1();
            float endRadius = def.endRadius + def.endRadiusVariance * random.minus1To1();
            m0_[i] = angle;
            m1_[i] = (def.rotatePerSecond + def.rotatePerSecondVariance * random.minus1To1()) * kDegToRad;
            m2_[i] = startRadius;
            // Tests the definition's value, not the drawn endRadius, which variance would have
            // moved off the marker.
            m3_[i] = def.endRadius == ParticleDefinition::kRadiusKeepsStart
                         ? 0
                         : (endRadius - startRadius) * perSecond;
            // A radius-mode particle sits on its circle from the start.
            posX_[i] = -std::cos(angle) * startRadius;
            posY_[i] = -std::sin(angle) * startRadius;
        }
    }
    return n;
}

namespace {

// The frame's loops, each over plain arrays that never overlap (restrict parameters let the
// compiler vectorise without run-time overlap checks).

void moveGravity(int n, float dt, Vec2 gravity, float* __restrict px, float* __restrict py,
                 float* __restrict vx, float* __restrict vy, const float* __restrict radial,
                 const float* __restrict tangential)
{
    for (int i = 0; i < n; ++i) {
        float x = px[i], y = py[i];
        // The tiny bias keeps this free of branches: at the origin x and y are 0 anyway.
        float inv = 1 / std::sqrt(x * x + y * y + 1e-30f);
        float rx = x * inv, ry = y * inv;
        // Radial acceleration points away from the emission point, tangential a quarter turn
        // counter-clockwise from that. At (3, 4) the unit vector is (0.6, 0.8), so radial 10 adds
        // (6, 8) and tangential 10 adds (-8, 6).
        float ax = rx * radial[i] - ry * tangential[i] + gravity.x;
        float ay = ry * radial[i] + rx * tangential[i] + gravity.y;
        float nvx = vx[i] + ax * dt, nvy = vy[i] + ay * dt;
        vx[i] = nvx;
        vy[i] = nvy;
        // Moves by the new velocity, not the old: from rest under gravity -100, a step of 0.1
        // gives velocity -10 and a move of -1.
        px[i] = x + nvx * dt;
        py[i] = y + nvy * dt;
    }
}

void moveRadius(int n, float dt, float* __restrict px, float* __restrict py, float* __restrict angle,
                const float* __restrict angularSpeed, float* __restrict radius,
                const float* __restrict radiusSpeed)
{
    for (int i = 0; i < n; ++i) {
        float a = angle[i] + angularSpeed[i] * dt;
        float r = radius[i] + radiusSpeed[i] * dt;
        angle[i] = a;
        radius[i] = r;
        // The same placing as in emit, minus signs included, or particles would jump on their
        // first update: angle 0 with radius 50 is (-50, 0).
        px[i] = -fastCos(a) * r;
        py[i] = -fastSin(a) * r;
    }
}

// Sets no limits, so a last step may carry a colour slightly past 0 or 1; writeQuads clamps it
// when packing.
void advance(int n, float dt, float* __restrict value, const float* __restrict perSecond)
{
    for (int i = 0; i < n; ++i)
        value[i] += perSecond[i] * dt;
}

void advanceNonNegative(int n, float dt, float* __restrict value, const float* __restrict perSecond)
{
    for (int i = 0; i < n; ++i) {
        float v = value[i] + perSecond[i] * dt;
        // Size 2 shrinking by 40 per second would reach -2 after 0.1 s. A negative size would draw
        // the quad again, turned half round, so it stops at 0.
        value[i] = v > 0 ? v : 0;
    }
}

void faceTravel(int n, float* __restrict rotation, const float* __restrict vx, const float* __restrict vy)
{
    for (int i = 0; i < n; ++i)
        rotation[i] = -std::atan2(vy[i], vx[i]) * kRadToDeg;
}

} // namespace

void ParticleSimulation::update(const ParticleDefinition& def, float dt)
{
    const int n = count_;
    // Particles that die here still go through the loops below, which keeps those free of life
    // tests; removeDead then discards them.
    for (int i = 0; i < n; ++i)
        life_[i] -= dt;

    if (mode_ == ParticleEmitterMode::Gravity) {
        // m0, m1: velocity; m2: radial, m3: tangential acceleration.
        moveGravity(n, dt, def.gravity, posX_.data(), posY_.data(), m0_.data(), m1_.data(), m2_.data(),
                    m3_.data());
    } else {
        // m0: angle, m1: angular speed, m2: radius, m3: radius change per second.
        moveRadius(n, dt, posX_.data(), posY_.data(), m0_.data(), m1_.data(), m2_.data(), m3_.data());
    }
    advance(n, dt, r_.data(), dr_.data());
    advance(n, dt, g_.data(), dg_.data());
    advance(n, dt, b_.data(), db_.data());
    advance(n, dt, a_.data(), da_.data());
    advanceNonNegative(n, dt, size_.data(), dSize_.data());
    // Has to come after moveGravity so that it sees this frame's velocity; the stored spin rate is
    // ignored in this case.
    if (mode_ == ParticleEmitterMode::Gravity && def.rotationIsDir) {
        faceTravel(n, rotation_.data(), m0_.data(), m1_.data());
    } else {
        advance(n, dt, rotation_.data(), dRotation_.data());
    }
    removeDead();
}

void ParticleSimulation::removeDead()
{
    int i = 0;
    while (i < count_) {
        // `i` advances only past a living particle, because the one moved into a gap may be dead
        // too. With 1 and 3 dead out of 0 to 3, slot 1 first receives 3, then 2, leaving 0 and 2.
        if (life_[i] > 0) {
            ++i;
            continue;
        }
        // The last particle takes the dead one's place (draw order is not kept, as in every
        // particle engine of this kind).
        int last = --count_;
        // The dead one was itself the last, so there is nothing to copy and nothing left to check.
        if (i == last) break;
        for (auto* v :
             {&posX_, &posY_, &startX_, &startY_,   &r_,         &g_,    &b_,  &a_,  &dr_, &dg_, &db_,
              &da_,   &size_, &dSize_,  &rotation_, &dRotation_, &life_, &m0_, &m1_, &m2_, &m3_}) {
            (*v)[i] = (*v)[last];
        }
    }
}

void ParticleSimulation::writeQuads(Vertex* out, const ParticleTransform& t, const ParticleTexCoords& tex,
                                    float opacity) const
{
    // In blocks: a vectorisable pass works out each quad's centre, axes and colour into small
    // arrays, then a plain pass lays the four vertices out.
    constexpr int kBlock = 256;
    float cx[kBlock], cy[kBlock], ax[kBlock], ay[kBlock], bx[kBlock], by[kBlock];
    std::uint32_t packed[kBlock];
    const int n = count_;
    for (int first = 0; first < n; first += kBlock) {
        // The last block may be short: 600 particles go as 256, 256 and 88.
        const int m = std::min(kBlock, n - first);
        const float* __restrict px = posX_.data() + first;
        const float* __restrict py = posY_.data() + first;
        const float* __restrict sx = startX_.data() + first;
        const float* __restrict sy = startY_.data() + first;
        const float* __restrict size = size_.data() + first;
        const float* __restrict rot = rotation_.data() + first;
        const float* __restrict r = r_.data() + first;
        const float* __restrict g = g_.data() + first;
        const float* __restrict b = b_.data() + first;
        const float* __restrict a = a_.data() + first;
        for (int j = 0; j < m; ++j) {
            // Mirrored before the node's transform, so the flip happens in the emitter's own space
            // and leaves the start point alone.
            float y = py[j] * t.mirrorY;
            cx[j] = t.a * px[j] + t.c * y + t.sa * sx[j] + t.sc * sy[j] + t.offset.x;
            cy[j] = t.b * px[j] + t.d * y + t.sb * sx[j] + t.sd * sy[j] + t.offset.y;
            // The particle's own axes, turned clockwise by its rotation, half a size long.
            float h = size[j] * 0.5f;
            float angle = -rot[j] * kDegToRad;
            // Unturned particles keep exact axes.
            float cos = fastCos(angle), sin = fastSin(angle);
            // Both results are worked out and then one is chosen, which keeps the loop free of
            // branches; the approximations need not give exactly 1 and 0 at angle 0.
            float cr = rot[j] == 0 ? 1.f : cos;
            float sr = rot[j] == 0 ? 0.f : sin;
            float ux = cr * h, uy = sr * h;
            // (ax, ay) is the quad's half-width axis in world space and (bx, by) its half-height
            // axis, a quarter turn on before the transform. Unturned, at size 10 and without
            // scaling, they are (5, 0) and (0, 5).
            ax[j] = t.a * ux + t.c * uy;
            ay[j] = t.b * ux + t.d * uy;
            bx[j] = t.c * ux - t.a * uy;
            by[j] = t.d * ux - t.b * uy;

            // Clamped before the opacity is applied: a drifted alpha of 1.2 at opacity 0.5 gives
            // 0.5, not 0.6.
            float alpha = clamp01(a[j]) * opacity;
            auto channel = [](float v) {
                return static_cast<std::uint32_t>(static_cast<int>(clamp01(v) * 255.f + 0.5f));
            };
            // Red sits in the lowest byte, and the shifts below must unpack in the same order.
            // Adding 0.5 rounds to nearest, so 0.5 becomes 128.
            packed[j] =
                channel(r[j]) | channel(g[j]) << 8 | channel(b[j]) << 16 | channel(alpha) << 24;
        }
        Vertex* q = out + static_cast<std::ptrdiff_t>(first) * 4;
        for (int j = 0; j < m; ++j, q += 4) {
            std::uint32_t p = packed[j];
            Color4B color{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                          static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
            q[0] = {{cx[j] - ax[j] - bx[j], cy[j] - ay[j] - by[j]}, color, tex.bottomLeft};
            q[1] = {{cx[j] + ax[j] - bx[j], cy[j] + ay[j] - by[j]}, color, tex.bottomRight};
            q[2] = {{cx[j] - ax[j] + bx[j], cy[j] - ay[j] + by[j]}, color, tex.topLeft};
            q[3] = {{cx[j] + ax[j] + bx[j], cy[j] + ay[j] + by[j]}, color, tex.topRight};
        }
    }
}

} // namespace engine
