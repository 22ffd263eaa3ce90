/*
 * Renders a one-minute stereo loop by adding four instrument layers into one shared buffer and
 * then finishing that buffer as a whole. Pad, bass and plucked strings read the same bar-indexed
 * chord table, while the tune has its own note list that must be kept in harmony with it by hand.
 * Each layer turns bars and beats into a start frame and mixes its samples into a Track, which
 * also gathers a mono feed for the reverb. Reverb, tail folding and level setting follow in that
 * order, once the layers are in.
 */
#include "tools/synth_sounds/recipes/StockSoundRecipes.h"

#include <array>
#include <cmath>
#include <vector>

#include "tools/synth_sounds/recipes/Synth.h"

namespace sounds::recipes {
namespace {

using namespace synth;

// Equal-power placement: -1 is hard left, 1 hard right.
void Pan(float pan, float& left, float& right) {
    // The range -1..1 maps to a quarter turn, so the squares of the two gains sum to 1. For pan 0
    // the angle is an eighth of a turn and both sides get about 0.707.
    const double angle = (pan + 1) * 0.125 * kTau;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

// ---- music: a gentle minute in C major at 96 beats a minute, 24 bars, looping ----

constexpr double kBeat = 60.0 / 96.0;
// Four beats of 0.625 s make a bar of 2.5 s, so 24 bars last exactly 60 s.
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 24;

// Pitches are MIDI note numbers as MidiToHz() takes them. PlayArpeggio() adds a fourth tone an
// octave above tones[0], so the lowest tone has to come first.
struct Chord {
    int bass;
    std::array<int, 3> tones;  // low to high
};

constexpr Chord kC{48, {60, 64, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}}, kG{43, {55, 59, 62}},
    kDm{50, {57, 62, 65}}, kEm{40, {55, 59, 64}};

// Verse, bridge, verse again; the last bar's G leads back into the first bar's C.
constexpr std::array<Chord, kBars> kProgression = {kC, kAm, kF,  kG,  kC,  kAm, kDm, kG,  //
                                                   kF, kG,  kEm, kAm, kDm, kG,  kC,  kG,  //
                                                   kC, kAm, kF,  kG,  kC,  kAm, kF,  kG};

// Bars count from 0 and beat is the offset inside the bar, also from 0. {1, 2, 2, 76} starts at
// 2.5 + 1.25 = 3.75 s and lasts two beats, 1.25 s.
struct Note {
    int bar;
    double beat, beats;
    int pitch;
};

// Builds the tune for bars 0 to 23. PlayMelody() places each note by its own bar and beat, so the
// order of the list has no bearing on the timing.
std::vector<Note> Melody() {
    // The verse's first six bars, then the two bars that end it.
    const std::vector<Note> verse = {
        {0, 0, 1.5, 76}, {0, 1.5, 0.5, 74}, {0, 2, 1, 72}, {0, 3, 1, 67},  //
        {1, 0, 1, 69},   {1, 1, 1, 72},     {1, 2, 2, 76},                 //
        {2, 0, 1.5, 77}, {2, 1.5, 0.5, 76}, {2, 2, 1, 74}, {2, 3, 1, 72},  //
        {3, 0, 3, 74},                                                     //
        {4, 0, 1.5, 76}, {4, 1.5, 0.5, 74}, {4, 2, 1, 72}, {4, 3, 1, 76},  //
        {5, 0, 2, 81},   {5, 2, 1, 79},     {5, 3, 1, 76},
    };
    std::vector<Note> melody = verse;
    for (Note note : std::initializer_list<Note>{{6, 0, 1, 77},
                                                 {6, 1, 1, 76},
                                                 {6, 2, 1, 74},
                                                 {6, 3, 1, 69},  //
                                                 {7, 0, 1.5, 71},
                                                 {7, 1.5, 0.5, 72},
                                                 {7, 2, 2, 74},  //
                                                 // bridge
                                                 {8, 0, 1.5, 81},
                                                 {8, 1.5, 0.5, 79},
                                                 {8, 2, 1, 77},
                                                 {8, 3, 1, 72},  //
                                                 {9, 0, 1, 74},
                                                 {9, 1, 2, 79},
                                                 {9, 3, 1, 77},  //
                                                 {10, 0, 1.5, 76},
                                                 {10, 1.5, 0.5, 74},
                                                 {10, 2, 1, 76},
                                                 {10, 3, 1, 79},  //
                                                 {11, 0, 3, 81},  //
                                                 {12, 0, 1, 77},
                                                 {12, 1, 1, 81},
                                                 {12, 2, 1, 79},
                                                 {12, 3, 1, 77},  //
                                                 {13, 0, 1, 76},
                                                 {13, 1, 1, 74},
                                                 {13, 2, 2, 71},  //
                                                 {14, 0, 1, 72},
                                                 {14, 1, 1, 76},
                                                 {14, 2, 1, 79},
                                                 {14, 3, 1, 84},  //
                                                 {15, 0, 2, 79},
                                                 {15, 2, 1, 77},
                                                 {15, 3, 1, 74}}) {
        melody.push_back(note);
    }
    // The loop variable is a copy, so shifting its bar leaves the verse itself as it was. Bars 0
    // to 5 come back as 16 to 21, under the same six chords.
    for (Note note : verse) {
        note.bar += 16;
        melody.push_back(note);
    }
    // The reprise needs an ending of its own because bar 22 is an F chord, where bar 6 of the
    // first verse is a D minor.
    for (Note note : std::initializer_list<Note>{
             {22, 0, 1, 77}, {22, 1, 1, 81}, {22, 2, 1, 79}, {22, 3, 1, 76}, {23, 0, 2, 74}}) {
        melody.push_back(note);
    }
    return melody;
}

// Mix buffer for the whole piece: interleaved left and right samples plus one mono reverb feed per
// frame. Layers only ever add to it, so they can overlap freely and nothing is limited until
// Music() normalizes the result.
class Track {
public:
    explicit Track(double seconds) : _frames(Frames(seconds)), _stereo(2 * _frames), _send(_frames) {}

    void Add(int frame, float left, float right, float reverbSend) {
        // Notes may run past the end of the buffer; the excess is dropped here, so the layers need
        // no bounds checks of their own.
        if (frame < 0 || frame >= _frames) return;
        _stereo[2 * frame] += left;
        _stereo[2 * frame + 1] += right;
        // The feed is taken on top of the dry signal, and each layer picks its share: 0.05 keeps
        // the bass nearly dry, 0.4 sets the tune deepest in the room.
        _send[frame] += (left + right) * 0.5f * reverbSend;
    }
    int frames() const { return _frames; }

    // Runs the feed through the room in time order, since the reverb carries its state from frame
    // to frame, and adds the result to the dry mix. Call it once, after the last Add(): the
    // samples are moved out to the caller and the Track is spent.
    std::vector<float> Finish(float wet, float roomSize, float damping) {
        Reverb room(roomSize, damping);
        for (int i = 0; i < _frames; ++i) {
            float left, right;
            room.Process(_send[i], left, right);
            _stereo[2 * i] += wet * left;
            _stereo[2 * i + 1] += wet * right;
        }
        return std::move(_stereo);
    }

private:
    // Must stay declared ahead of the two buffers, because members are initialized in declaration
    // order and both sizes are computed from it.
    int _frames;
    std::vector<float> _stereo;
    std::vector<float> _send;
};

// Soft chords: each tone a pair of slightly detuned sines, one per side, fading in and out across bars.
void PlayPad(Track& track) {
    const double release = 1.2;
    for (int bar = 0; bar < kBars; ++bar) {
        const int start = Frames(bar * kBar);
        for (int pitch : kProgression[bar].tones) {
            const double hz = MidiToHz(pitch);
            // At 440 Hz the sides run at 439.34 and 440.66 Hz, which gives a slow drift between
            // the ears. The octaves are detuned the opposite way, and the right side's start phase
            // of 0.3 turns keeps the two from beginning in step.
            Phasor left(hz * 0.9985), right(hz * 1.0015, 0.3), leftOctave(2 * hz * 1.001),
                rightOctave(2 * hz * 0.999);
            const int length = Frames(kBar + release);
            for (int i = 0; i < length; ++i) {
                // The fall begins 2.2 s into the bar and ends at 3.4 s, while the next chord
                // enters at 2.5 s, so neighbouring chords blend for 0.9 s. The last bar's chord
                // rings until 60.9 s, past the loop point.
                const float envelope = 0.05f * AttackHoldRelease(Seconds(i), 0.6, kBar - 0.3, release);
                const float l = envelope * (left.Next() + 0.22f * leftOctave.Next());
                const float r = envelope * (right.Next() + 0.22f * rightOctave.Next());
                track.Add(start + i, l, r, 0.25f);
            }
        }
    }
}

// A round bass on the root, moving to the fifth in every other bar.
void PlayBass(Track& track) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[bar].bass;
        // Seven semitones make a fifth: a C bass of 48 moves to 55 in the second half of an
        // odd-numbered bar.
        const std::array<int, 2> pitches = {root, bar % 2 == 1 ? root + 7 : root};
        for (int half = 0; half < 2; ++half) {
            const double hz = MidiToHz(pitches[half]);
            Phasor tone(hz), overtone(2 * hz);
            // A half bar is 1.25 s; holding for 1.13 s and releasing over 0.15 s overlaps the next
            // note by 0.03 s, so the line stays connected.
            const double hold = 2 * kBeat - 0.12;
            const int start = Frames(bar * kBar + half * 2 * kBeat);
            const int length = Frames(hold + 0.15);
            for (int i = 0; i < length; ++i) {
                const double t = Seconds(i);
                // The second factor starts at 1 and sinks towards 0.55, giving each note a firm
                // front without letting it die away before its release.
                const float envelope = 0.16f * AttackHoldRelease(t, 0.012, hold, 0.15) *
                                       (0.55f + 0.45f * AttackDecay(t, 0, 0.5));
                const float sample = envelope * (tone.Next() + 0.25f * overtone.Next());
                track.Add(start + i, sample, sample, 0.05f);
            }
        }
    }
}

// Plucked strings walking up and down the chord; quarter notes in the verse, eighths from the bridge on.
void PlayArpeggio(Track& track) {
    constexpr std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 2, 1};
    // Every pluck takes the next seed, so repeated pitches differ slightly in their noise burst
    // while the whole piece stays reproducible.
    uint32_t seed = 7;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const std::array<int, 4> tones = {chord.tones[0], chord.tones[1], chord.tones[2],
                                          chord.tones[0] + 12};
        const bool eighths = bar >= 8;
        // Steps are counted in eighths in both cases; quarter notes simply skip every second one.
        // That keeps the start formula shared: bar 8, step 3 falls at 20 + 0.9375 s.
        for (int step = 0; step < 8; step += eighths ? 1 : 2) {
            PluckedString string(MidiToHz(tones[pattern[step]]), 0.3f, 0.9965f, seed++);
            float left, right;
            Pan(step % 2 == 0 ? -0.35f : 0.35f, left, right);
            const float level = (step % 4 == 0 ? 0.16f : 0.12f) * (eighths ? 0.85f : 1.0f);
            const int start = Frames(bar * kBar + step * kBeat / 2);
            const int length = Frames(1.4);
            for (int i = 0; i < length; ++i) {
                // The string is still ringing when it is cut at 1.4 s, so a linear ramp over the
                // last 0.2 s prevents a click.
                const float fade =
                    i > length - Frames(0.2) ? static_cast<float>(length - i) / Frames(0.2) : 1.0f;
                const float sample = level * fade * string.Next();
                track.Add(start + i, sample * left, sample * right, 0.3f);
            }
        }
    }
}

// The tune on a soft electric piano: a sine whose phase is bent by a second sine, the bending fading as
// the note rings so it starts bright and settles round.
void PlayMelody(Track& track) {
    float left, right;
    Pan(-0.15f, left, right);
    for (const Note& note : Melody()) {
        const double hz = MidiToHz(note.pitch);
        const double hold = note.beats * kBeat - 0.05;
        const double release = 0.35;
        const int start = Frames(note.bar * kBar + note.beat * kBeat);
        const int length = Frames(hold + release);
        Phasor modulator(hz);
        Oscillator carrier;
        for (int i = 0; i < length; ++i) {
            const double t = Seconds(i);
            // The bending depth falls from 1.25 at the onset towards 0.15. The modulator runs at
            // the note's own frequency, so the added partials stay harmonic.
            const double index = 1.1 * std::exp(-t / 0.3) + 0.15;
            const double phase = kTau * hz * t + index * modulator.Next();
            // The first envelope supplies the attack and the ringing decay, which never quite
            // reaches zero; the second brings the note to silence at exactly the end of its
            // length. Its attack of 0 is allowed and skips the rise.
            const float envelope =
                0.24f * AttackDecay(t, 0.006, 1.1) * AttackHoldRelease(t, 0, hold, release);
            const float sample = envelope * static_cast<float>(std::sin(phase));
            track.Add(start + i, sample * left, sample * right, 0.4f);
        }
    }
}

}  // namespace

WavData Music() {
    const double loop = kBars * kBar;
    // The 5 s beyond the loop catch releases and reverb that ring past the last bar; without them
    // those tails would be cut off at the seam.
    Track track(loop + 5.0);
    PlayPad(track);
    PlayBass(track);
    PlayArpeggio(track);
    PlayMelody(track);
    std::vector<float> samples = track.Finish(1.6f, 0.82f, 0.35f);
    // Folding must precede normalizing: adding the tail onto the opening can raise the peak, and
    // 0.5 is meant to hold for the final samples.
    FoldTail(samples, 2, Frames(loop));
    Normalize(samples, 0.5f);
    return WavData{2, kRate, std::move(samples)};
}

}  // namespace sounds::recipes
