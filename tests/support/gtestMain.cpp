// The test programs' entry. A test that ends the process through exit() would otherwise
// leave its program with the code it chose (often 0) and the rest of its tests unrun, which
// CTest counts as passed; here such an exit fails the program instead. Death-test children
// (other processes) are left alone. A run whose every test was skipped ends with
// kSkippedExitCode, which CTest reports as a skip (SKIP_RETURN_CODE), not as a pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kSkippedExitCode = 77;

pid_t g_mainPid = 0;
bool g_finished = false;

void onExit()
{
    if (g_finished || getpid() != g_mainPid)
        return;
    std::fputs("test program ended through exit() before its tests finished\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

} // namespace

// The address sanitizer's defaults for the test programs (ASAN_OPTIONS still overrides them).
// Mesa's software rasterizer loads LLVM at run time, and the sanitizer's own record of LLVM's
// thread-local block (from its __tls_get_addr hook) can be garbage: the leak check at exit then
// reads it and ends the program with "Tracer caught signal 11", whether any test failed or not.
// Without the hook a dynamic thread-local block is no root of the leak check: a pointer held
// only there is reported as a leak, never hidden.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Mesa's DRI driver, which EGL loads, keeps heap blocks in its own globals and is unloaded when
// the window system closes EGL (SDL_Quit). Once its globals are unmapped the leak check at exit
// finds those blocks unreferenced and fails the program ("<unknown module>"; Mesa 22.3.6-1+deb12u2
// does so for every program that closes a window). The test programs keep DRI drivers loaded;
// every other module is unloaded as usual.
extern "C" __attribute__((visibility("default"))) int dlclose(void* handle)
{
    static const auto unload = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
    link_map* module = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module && module->l_name) {
        const std::string_view name = module->l_name;
        if (name.ends_with("_dri.so"))
            return 0;
    }
    return unload(handle);
}

int main(int argc, char** argv)
{
    bool deathTestChild = false;   // a re-executed death-test child ends as its test wants
    for (int i = 1; i < argc; ++i)
        if (std::strstr(argv[i], "internal_run_death_test"))
            deathTestChild = true;
    testing::InitGoogleTest(&argc, argv);
    g_mainPid = getpid();
    if (!deathTestChild)
        std::atexit(onExit);
    const int result = RUN_ALL_TESTS();
    g_finished = true;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0)
        return kSkippedExitCode;
    return result;
}
