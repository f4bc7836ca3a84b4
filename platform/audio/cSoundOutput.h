// An audio output that pulls mixed frames from the device core (internal).
#pragma once

#include <cstdint>
#include <string>

class cSoundCore;

class cSoundOutput {
public:
    virtual ~cSoundOutput() = default;
    // Opens the output paused; it will pull from core. False with *error on failure.
    virtual bool Open(cSoundCore* core, std::string* error) = 0;
    // Output frames pulled per callback (the mixer's burst size).
    virtual uint32_t PeriodFrames() const = 0;
    // Starts pulling.
    virtual void Start() = 0;
    // False once the output went away (device removed) or was closed. Any thread.
    virtual bool IsAlive() const = 0;
    // Stops pulling and closes the output; no pull runs after it returns.
    virtual void Close() = 0;
};
