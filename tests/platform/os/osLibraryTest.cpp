/*
 * Opens a shared module, calls a function found by name, and checks that a missing file or symbol
 * gives null with an error text.
 */
#include "platform/os/osLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(OsLibrary, LoadsAModuleAndCallsItsFunction)
{
    osLibrary* library = osLibraryOpen(OS_TEST_MODULE);
    ASSERT_NE(library, nullptr) << osLibraryError();
    using Answer = int (*)(int);
    auto answer = reinterpret_cast<Answer>(osLibrarySymbol(library, "osTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);

    EXPECT_EQ(osLibrarySymbol(library, "noSuchSymbol"), nullptr);
    // The error text must name the symbol that was not found.
    EXPECT_NE(osLibraryError().find("noSuchSymbol"), std::string::npos) << osLibraryError();
    osLibraryClose(library);
}

TEST(OsLibrary, MissingLibraryIsNullWithAReason)
{
    EXPECT_EQ(osLibraryOpen("/nonexistent/pyro.so"), nullptr);
    EXPECT_FALSE(osLibraryError().empty());
    EXPECT_EQ(osLibraryOpen(""), nullptr);
    // Null handles are accepted by lookup and close.
    EXPECT_EQ(osLibrarySymbol(nullptr, "x"), nullptr);
    osLibraryClose(nullptr);
}

} // namespace
