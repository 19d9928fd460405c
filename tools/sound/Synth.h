#pragma once

#include <cstdint>
#include <vector>

// The small synthesizer behind every sample and instrument of the game: oscillators, envelopes,
// filters and a noise source that gives the same sound on every build.
namespace sound {

// One channel of sound, full scale at ±1.
using Signal = std::vector<float>;

constexpr int kSampleRate = 22050;  // Hz: the rate the game's mixer opens at
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

int Frames(double seconds);
double Seconds(int frames);
// Equal temperament on the MIDI scale: note 69 is A4, 440 Hz.
double NoteHz(double midiNote);
double DecibelsToGain(double decibels);
double GainToDecibels(double gain);

// A xorshift generator: tiny, fast and identical on every platform, so noise is reproducible.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float Next();  // uniform in [-1, 1)

private:
    std::uint32_t state;
};

// exp(-t / timeConstant): the natural fading of anything struck or plucked.
double Decay(double seconds, double timeConstant);
// A raised-cosine rise over attack seconds, then 1: starts without a click.
double Rise(double seconds, double attack);

// Ramps the first and last frames to zero so that a sound starts and stops without a click.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

// A second-order filter (the cookbook biquad); its coefficients may change while it runs.
class Biquad {
public:
    static Biquad LowPass(double cutoffHz, double q);
    static Biquad HighPass(double cutoffHz, double q);
    static Biquad BandPass(double centreHz, double q);

    void SetLowPass(double cutoffHz, double q);
    void SetHighPass(double cutoffHz, double q);
    void SetBandPass(double centreHz, double q);
    float Process(float input);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A partial of a struck or plucked tone: frequency as a ratio of the fundamental, its level and
// how fast it dies away.
struct Partial {
    double ratio;
    double level;
    double decaySeconds;
};

// The sum of freely ringing sine partials over a short attack: bells, chimes, mallets, knocks.
Signal StruckTone(double fundamentalHz, const std::vector<Partial>& partials, double seconds,
                  double attackSeconds);

// A sine whose pitch falls from startHz towards endHz as it dies away: the body of a drum.
Signal PitchDrop(double startHz, double endHz, double dropSeconds, double decaySeconds,
                 double seconds);
// Filtered noise shaped by a quick rise and an exponential fall.
Signal NoiseHit(Biquad filter, double riseSeconds, double decaySeconds, double seconds,
                std::uint32_t seed);

// Adds source, scaled by gain, into target from frame offset on; target grows as needed.
void MixInto(Signal& target, const Signal& source, int offsetFrames, float gain);

float Peak(const Signal& signal);
// The loudest stretch: the highest RMS over windows of windowSeconds, hopping by a quarter window.
double LoudestRms(const Signal& signal, double windowSeconds);
void Scale(Signal& signal, float gain);
// Removes any constant offset, which would otherwise thump at the start and end.
void RemoveDc(Signal& signal);

}  // namespace sound
