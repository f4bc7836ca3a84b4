// A particle file served to the particle library through the file manager. Made over a file
// name for the duration of one load; the file closes with it.
#pragma once

#include "particles/particleApi.h"

class cFileBase;

class BraskEnginePyroFileIO final : public PyroParticles::IPyroFileIO {
public:
    // Opens the file for reading (mode 1, the name resolved); a file that does not open gives
    // a reader of size 0 that reads, seeks and tells nothing.
    explicit BraskEnginePyroFileIO(const char* fileName);
    ~BraskEnginePyroFileIO() override; // closes the file
    BraskEnginePyroFileIO(const BraskEnginePyroFileIO&) = delete;
    BraskEnginePyroFileIO& operator=(const BraskEnginePyroFileIO&) = delete;

    int Read(void* buffer, int size) override; // bytes read
    int Write(const void*, int) override { return 0; }
    // Origin 0 from the start, 1 from here, 2 back from the end; the answer is the low byte of
    // the file's result (1 moved, 0 not); another origin does nothing and answers 0.
    int Seek(int offset, int origin) override;
    int Tell() override;

    bool IsOpen() const { return m_file != nullptr; }
    int GetSize() const { return m_size; }

private:
    cFileBase* m_file;
    int m_size;
};
