/*
 * Checks that singletons are created on first use and torn down together, last created first. The
 * instance pointer is cleared before the destructor runs, which the destructors record in g_log.
 */
#include "engine/base/cSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

class cServiceA : public cSingleton<cServiceA> {
public:
    ~cServiceA() override { g_log.push_back(InstanceIfExists() ? "A sees itself" : "A cleared"); }
};

class cServiceB : public cSingleton<cServiceB> {
public:
    ~cServiceB() override { g_log.push_back(InstanceIfExists() ? "B sees itself" : "B cleared"); }
};

class cServiceBImpl : public cServiceB {};

TEST(cSingleton, DestroyedInReverseOrderWithInstanceCleared)
{
    g_log.clear();
    cServiceA* a = cServiceA::Instance();
    EXPECT_EQ(cServiceA::Instance(), a);
    // Creates the derived class as cServiceB's one instance, so its base destructor logs "B
    // cleared".
    cServiceB::Instance<cServiceBImpl>();
    EXPECT_EQ(appSingletonCount(), 2);
    appDestroySingletons();
    EXPECT_EQ(g_log, (std::vector<std::string>{"B cleared", "A cleared"}));
    EXPECT_EQ(cServiceA::InstanceIfExists(), nullptr);
    EXPECT_EQ(appSingletonCount(), 0);
    EXPECT_NE(cServiceA::Instance(), nullptr);   // a later use creates it again
    // The registry is global, so the recreated instance must not stay behind for another test.
    appDestroySingletons();
}

} // namespace
