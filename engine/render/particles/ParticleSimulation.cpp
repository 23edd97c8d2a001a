#include "engine/render/particles/ParticleSimulation.h"

#include "engine/render/particles/FastTrig.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 0.0174532925199433f;
constexpr float kRadToDeg = 57.2957795130823f;

std::uint64_t nextSeed()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(clamp01(v) * 255.f + 0.5f);
}

} // namespace

ParticleRandom::ParticleRandom()
{
    seed_(nextSeed());
}

void ParticleSimulation::setCapacity(int capacity)
{
    capacity_ = std::max(0, capacity);
    count_ = std::min(count_, capacity_);
    resizeArrays();
}

void ParticleSimulation::setMode(ParticleEmitterMode mode)
{
    if (mode == mode_) return;
    mode_ = mode;
    // The motion fields mean something else now.
    count_ = 0;
}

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
    n = std::min(n, capacity_ - count_);
    for (int k = 0; k < n; ++k) {
        int i = count_++;
        float life = std::max(0.f, def.lifespan + def.lifespanVariance * random.minus1To1());
        life_[i] = life;
        // Changes over a life of 0 never show; keep them finite.
        float perSecond = life > 0 ? 1 / life : 0;

        posX_[i] = def.sourcePositionVariance.x * random.minus1To1();
        posY_[i] = def.sourcePositionVariance.y * random.minus1To1();
        startX_[i] = start.x;
        startY_[i] = start.y;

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

        float angle = (def.angle + def.angleVariance * random.minus1To1()) * kDegToRad;
        if (mode_ == ParticleEmitterMode::Gravity) {
            float speed = def.speed + def.speedVariance * random.minus1To1();
            m0_[i] = std::cos(angle) * speed;
            m1_[i] = std::sin(angle) * speed;
            m2_[i] = def.radialAcceleration + def.radialAccelerationVariance * random.minus1To1();
            m3_[i] = def.tangentialAcceleration + def.tangentialAccelerationVariance * random.minus1To1();
            if (def.rotationIsDir) rotation_[i] = -std::atan2(m1_[i], m0_[i]) * kRadToDeg;
        } else {
            float startRadius = def.startRadius + def.startRadiusVariance * random.minus1To1();
            float endRadius = def.endRadius + def.endRadiusVariance * random.minus1To1();
            m0_[i] = angle;
            m1_[i] = (def.rotatePerSecond + def.rotatePerSecondVariance * random.minus1To1()) * kDegToRad;
            m2_[i] = startRadius;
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

void ParticleSimulation::update(const ParticleDefinition& def, float dt)
{
    const int n = count_;
    float* __restrict life = life_.data();
    float* __restrict px = posX_.data();
    float* __restrict py = posY_.data();
    float* __restrict m0 = m0_.data();
    float* __restrict m1 = m1_.data();
    const float* __restrict m2 = m2_.data();
    const float* __restrict m3 = m3_.data();

    for (int i = 0; i < n; ++i)
        life[i] -= dt;

    if (mode_ == ParticleEmitterMode::Gravity) {
        // m0, m1: velocity; m2: radial, m3: tangential acceleration.
        const float gx = def.gravity.x, gy = def.gravity.y;
        for (int i = 0; i < n; ++i) {
            float x = px[i], y = py[i];
            float len2 = x * x + y * y;
            float inv = len2 > 0 ? 1 / std::sqrt(len2) : 0;
            float rx = x * inv, ry = y * inv;
            float ax = rx * m2[i] - ry * m3[i] + gx;
            float ay = ry * m2[i] + rx * m3[i] + gy;
            float vx = m0[i] + ax * dt, vy = m1[i] + ay * dt;
            m0[i] = vx;
            m1[i] = vy;
            px[i] = x + vx * dt;
            py[i] = y + vy * dt;
        }
    } else {
        // m0: angle, m1: angular speed, m2: radius, m3: radius change per second.
        float* __restrict radius = m2_.data();
        for (int i = 0; i < n; ++i) {
            float angle = m0[i] + m1[i] * dt;
            float rad = radius[i] + m3[i] * dt;
            m0[i] = angle;
            radius[i] = rad;
            px[i] = -fastCos(angle) * rad;
            py[i] = -fastSin(angle) * rad;
        }
    }

    {
        float* __restrict r = r_.data();
        float* __restrict g = g_.data();
        float* __restrict b = b_.data();
        float* __restrict a = a_.data();
        const float* __restrict dr = dr_.data();
        const float* __restrict dg = dg_.data();
        const float* __restrict db = db_.data();
        const float* __restrict da = da_.data();
        for (int i = 0; i < n; ++i) {
            r[i] += dr[i] * dt;
            g[i] += dg[i] * dt;
            b[i] += db[i] * dt;
            a[i] += da[i] * dt;
        }
    }
    {
        float* __restrict size = size_.data();
        const float* __restrict dSize = dSize_.data();
        float* __restrict rot = rotation_.data();
        const float* __restrict dRot = dRotation_.data();
        for (int i = 0; i < n; ++i) {
            float s = size[i] + dSize[i] * dt;
            size[i] = s > 0 ? s : 0;
            rot[i] += dRot[i] * dt;
        }
        if (mode_ == ParticleEmitterMode::Gravity && def.rotationIsDir) {
            for (int i = 0; i < n; ++i)
                rot[i] = -std::atan2(m1[i], m0[i]) * kRadToDeg;
        }
    }
    removeDead();
}

void ParticleSimulation::removeDead()
{
    int i = 0;
    while (i < count_) {
        if (life_[i] > 0) {
            ++i;
            continue;
        }
        // The last particle takes the dead one's place (draw order is not kept, as in every
        // particle engine of this kind).
        int last = --count_;
        if (i == last) break;
        for (auto* v :
             {&posX_, &posY_, &startX_, &startY_,   &r_,         &g_,    &b_,  &a_,  &dr_, &dg_, &db_,
              &da_,   &size_, &dSize_,  &rotation_, &dRotation_, &life_, &m0_, &m1_, &m2_, &m3_}) {
            (*v)[i] = (*v)[last];
        }
    }
}

void ParticleSimulation::writeQuads(Vertex* out, const ParticleTransform& t, const ParticleTexCoords& tex,
                                    float opacity, bool premultiply) const
{
    const int n = count_;
    for (int i = 0; i < n; ++i) {
        float cx = t.a * posX_[i] + t.c * posY_[i] + t.sa * startX_[i] + t.sc * startY_[i] + t.offset.x;
        float cy = t.b * posX_[i] + t.d * posY_[i] + t.sb * startX_[i] + t.sd * startY_[i] + t.offset.y;
        float h = size_[i] * 0.5f;
        // The particle's own axes, turned clockwise by its rotation, half a size long.
        float ux = h, uy = 0, vx = 0, vy = h;
        if (rotation_[i] != 0) {
            float r = -rotation_[i] * kDegToRad;
            float cr = fastCos(r), sr = fastSin(r);
            ux = cr * h;
            uy = sr * h;
            vx = -sr * h;
            vy = cr * h;
        }
        float e1x = t.a * ux + t.c * uy, e1y = t.b * ux + t.d * uy;
        float e2x = t.a * vx + t.c * vy, e2y = t.b * vx + t.d * vy;

        float alpha = clamp01(a_[i]) * opacity;
        float k = premultiply ? alpha : 1.f;
        Color4B color{toByte(r_[i] * k), toByte(g_[i] * k), toByte(b_[i] * k), toByte(alpha)};

        Vertex* q = out + 4 * i;
        q[0] = {{cx - e1x - e2x, cy - e1y - e2y}, color, tex.bottomLeft};
        q[1] = {{cx + e1x - e2x, cy + e1y - e2y}, color, tex.bottomRight};
        q[2] = {{cx - e1x + e2x, cy - e1y + e2y}, color, tex.topLeft};
        q[3] = {{cx + e1x + e2x, cy + e1y + e2y}, color, tex.topRight};
    }
}

} // namespace engine
