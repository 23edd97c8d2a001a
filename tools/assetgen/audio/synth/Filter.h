// Filters: RBJ biquads for fixed settings and a topology-preserving state-variable filter that
// stays stable while its cutoff sweeps every sample (filter envelopes, wahs, formant glides).
#pragma once

namespace assetgen::synth {

class Biquad {
public:
    void lowpass(double hz, double q, int rate);
    void highpass(double hz, double q, int rate);
    void bandpass(double hz, double q, int rate); // peak gain 1
    void peaking(double hz, double q, double gainDb, int rate);

    float process(float x)
    {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

class Svf {
public:
    struct Out {
        float low, band, high;
    };
    // One sample at cutoff `hz` and resonance `q` (0.5 = gentle, 10 = ringing).
    Out process(float x, double hz, double q, int rate);

private:
    double ic1_ = 0, ic2_ = 0;
};

// One-pole smoothing lowpass (cheap tone control).
class OnePole {
public:
    float process(float x, double hz, int rate);

private:
    double y_ = 0;
};

} // namespace assetgen::synth
