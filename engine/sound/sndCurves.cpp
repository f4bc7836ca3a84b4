// Volume, pan and frequency: the floats of the sound objects converted into the device's
// hundredths of a decibel and hertz by one logarithmic curve of 256 steps.
#include "engine/sound/sndInternal.h"

#include <algorithm>
#include <cmath>
#include <climits>

int sndNearest(double value)
{
    const double r = std::nearbyint(value); // the default rounding: halves to even
    if (!(r > double(INT_MIN)))
        return INT_MIN;
    return r < double(INT_MAX) ? int(r) : INT_MAX;
}

int sndLevelToVolume(int level)
{
    level = std::clamp(level, 0, 255);
    const double x = std::log(double(level) + 1.0) * 9.0 / (std::log(2.0) * 8.0) + 1.0;
    return sndNearest(std::log10(x) * 10000.0) - 10000;
}

int sndVolumeLevel(const sSoundVariant& variant, float volume, float master)
{
    const double mapped =
        (double(variant.maxVolume) - variant.minVolume) * volume + variant.minVolume;
    return std::clamp(sndNearest(mapped * master * 255.0), 0, 255);
}

int sndPanToDirectSound(float pan)
{
    if (std::isnan(pan))
        return 0;
    const double p = std::clamp(double(pan), -1.0, 1.0);
    const int a = sndLevelToVolume(sndNearest((1.0 - std::fabs(p)) * 255.0));
    const double sign = p > 0 ? 1.0 : (p < 0 ? -1.0 : 0.0);
    return -sndNearest(sign * a);
}

uint32_t sndFrequencyToHz(float factor)
{
    const double hz = std::clamp(double(factor) * SND_MIX_RATE, double(SND_FREQUENCY_MIN),
                                 double(SND_FREQUENCY_MAX));
    return uint32_t(sndNearest(hz));
}
