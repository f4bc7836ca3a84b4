// The precompiled header of every test program (BRASK_PCH): GoogleTest, the engine's most
// included headers and the standard headers most tests include. Every test file still
// includes what it uses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/cSingleton.h"
#include "engine/base/memAlloc.h"
#include "engine/config/iniApi.h"
