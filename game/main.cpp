// Program entry: hands control to the engine's application frame.
#include "engine/app/appMain.h"

namespace {

// Names the single-instance lock and the window class; the same at every start.
constexpr const char* kInstanceId = "{7C1E4B52-9A3D-4F0E-B6A1-2D58E3C9F014}";

} // namespace

int main()
{
    return appMain(nullptr, nullptr, "", 1, kInstanceId);
}
