// Writes the launcher's short sound effects as 16-bit mono PCM wave files: a rising two-note chime
// for commands (kinou.wav) and a soft click for a drag entering the panel (Drag.Wav).
// Usage: MakeWave <kinou.wav path> <Drag.Wav path>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace
{

constexpr int SampleRate = 22050;

struct Note {
    double frequency;
    double seconds;
};

std::vector<int16_t> synthesize(const std::vector<Note> &notes, double volume)
{
    std::vector<int16_t> samples;
    for (const Note &note : notes) {
        const int count = static_cast<int>(note.seconds * SampleRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            // A quick attack and an exponential fade keep the start and end free of clicks.
            const double envelope = std::min(1.0, i / 80.0) * std::exp(-5.0 * t / note.seconds);
            const double value = std::sin(2 * M_PI * note.frequency * t) * envelope * volume;
            samples.push_back(static_cast<int16_t>(value * 32767));
        }
    }
    return samples;
}

void putLe(std::ofstream &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeWave(const char *path, const std::vector<int16_t> &samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, SampleRate, 4);
    putLe(out, SampleRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (int16_t s : samples)
        putLe(out, static_cast<uint16_t>(s), 2);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: MakeWave <kinou.wav> <Drag.Wav>\n";
        return 2;
    }
    const bool ok = writeWave(argv[1], synthesize({{880, 0.07}, {1320, 0.12}}, 0.5)) &&
                    writeWave(argv[2], synthesize({{660, 0.05}}, 0.4));
    return ok ? 0 : 1;
}
