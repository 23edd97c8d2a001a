/*
 * Checks how a curve timeline turns keys into values: holding before and after the keys, linear
 * and stepped segments, and Bezier segments with handles per channel. Each test builds a curve
 * with addFrame, changes a segment by its index with setStepped or setBezier once the keys are
 * there, and then reads it with evaluate. The Bezier test computes its expected points
 * independently from the cubic formula, in double precision.
 */
#include "engine/skeleton/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::CurveTimeline;

namespace {

// Cubic Bezier in Bernstein form, for s from 0 to 1. The weights add up to 1; at s = 0.5 they are
// 1/8, 3/8, 3/8 and 1/8.
double cubic(double p0, double p1, double p2, double p3, double s)
{
    double u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// Keys (0, 0), (1, 10), (2, 10) on one channel.
CurveTimeline threeKeys()
{
    CurveTimeline curve(1);
    for (float t : {0.f, 1.f, 2.f}) {
        float v = t == 0 ? 0.f : 10.f;
        curve.addFrame(t, &v);
    }
    return curve;
}

} // namespace

TEST(CurveTimeline, AppliesNothingBeforeItsFirstKey)
{
    CurveTimeline curve(1);
    float v = 3;
    curve.addFrame(0.5f, &v);
    // A value no key holds, so the check after the failed evaluate shows that out was left
    // untouched.
    float out = -1;
    EXPECT_FALSE(curve.evaluate(0.49f, &out));
    EXPECT_EQ(out, -1);
    ASSERT_TRUE(curve.evaluate(0.5f, &out));
    EXPECT_EQ(out, 3);
    ASSERT_TRUE(curve.evaluate(100.f, &out)); // holds the last key
    EXPECT_EQ(out, 3);
}

TEST(CurveTimeline, LinearAndSteppedSegments)
{
    struct Case {
        bool stepped;
        float time;
        float expected;
    };
    // The linear value at 0.25 is 0 + 0.25 * 10 = 2.5. From 1 on both neighbouring keys hold 10,
    // so the result stays flat.
    const Case cases[] = {
        {false, 0.25f, 2.5f}, {false, 0.5f, 5.f}, {false, 1.f, 10.f}, {false, 1.5f, 10.f},
        {true, 0.f, 0.f},     {true, 0.99f, 0.f}, {true, 1.f, 10.f},  {true, 3.f, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stepped ? "stepped" : "linear") << " at " << c.time);
        CurveTimeline curve = threeKeys();
        if (c.stepped) curve.setStepped(0);
        float out = 0;
        ASSERT_TRUE(curve.evaluate(c.time, &out));
        EXPECT_FLOAT_EQ(out, c.expected);
    }
}

// The value at the time the Bezier reaches at parameter s is the Bezier's value at s, for each
// channel with handles of its own.
TEST(CurveTimeline, BezierFollowsTheCurvePerChannel)
{
    CurveTimeline curve(2);
    const float start[2] = {0, 100}, end[2] = {10, 50};
    curve.addFrame(0, start);
    curve.addFrame(2, end);
    // Per channel: time and value of the first handle, then of the second, the same order as the
    // last four arguments of setBezier.
    const double handles[2][4] = {{0.84, 0, 2, 10}, {0.2, 90, 1.8, 40}};
    curve.setBezier(0, 0, 0.84f, 0, 2, 10);
    curve.setBezier(0, 1, 0.2f, 90, 1.8f, 40);
    for (int c = 0; c < 2; ++c) {
        for (double s : {0.1, 0.3, 0.5, 0.77, 0.95}) {
            SCOPED_TRACE(testing::Message() << "channel " << c << " s " << s);
            const double* h = handles[c];
            // Time is a cubic in s as well, running from key 0 to key 2. evaluate gets only this
            // time and has to find s again before it can give the value.
            double t = cubic(0, h[0], h[2], 2, s);
            double expected = cubic(start[c], h[1], h[3], end[c], s);
            float out[2];
            ASSERT_TRUE(curve.evaluate(static_cast<float>(t), out));
            EXPECT_NEAR(out[c], expected, 1e-3);
        }
    }
    float out[2];
    ASSERT_TRUE(curve.evaluate(1.f, out));
    // Channel 0 reaches value 5 at s = 0.5, where its time is already 0.315 + 0.75 + 0.25 = 1.315,
    // so at time 1 it must still be below 5.
    EXPECT_LT(out[0], 5.f); // an ease-in lags behind the straight line at the middle
}

// Handles whose times lie outside the segment would make time run backwards along the curve.
TEST(CurveTimeline, HandlesOutsideTheSegmentStillGiveAFunctionOfTime)
{
    CurveTimeline curve(1);
    float v0 = 0, v1 = 10;
    curve.addFrame(0, &v0);
    curve.addFrame(1, &v1);
    curve.setBezier(0, 0, -3, 0, 4, 10);
    // Starts below the first key's value of 0, so the first comparison holds; the 1e-4 below
    // allows for rounding between neighbouring samples.
    float previous = -1;
    for (int i = 0; i <= 100; ++i) {
        float out;
        ASSERT_TRUE(curve.evaluate(i / 100.f, &out));
        ASSERT_TRUE(std::isfinite(out));
        EXPECT_GE(out, previous - 1e-4f) << "at " << i / 100.f;
        previous = out;
    }
    EXPECT_NEAR(previous, 10, 1e-3);
}
