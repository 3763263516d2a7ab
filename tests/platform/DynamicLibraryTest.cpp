/*
 * Loads a test module by path with a differently cased extension, finds one exported function and
 * calls it. It then maps the function's address back to the module file. Missing libraries,
 * missing names and null handles must give null or do nothing.
 */
#include <gtest/gtest.h>

#include <velmora/DynamicLibrary.h>

using namespace platform;

TEST(DynamicLibrary, LoadsByPathIgnoringCaseAndFindsEntryPoints)
{
    // The file on disk is TestModule.dll (see the path check below), so this load succeeds only if
    // case is ignored.
    TLibraryHandle library = LoadDynamicLibrary(std::string(TEST_MODULE_DIR) + "/testmodule.DLL");
    ASSERT_NE(library, nullptr);
    auto answer = reinterpret_cast<int (*)()>(FindEntryPoint(library, "ANSWER"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(FindEntryPoint(library, "MISSING"), nullptr);
    EXPECT_NE(ModulePathOf(reinterpret_cast<const void*>(answer)).find("TestModule.dll"), std::string::npos);
    FreeDynamicLibrary(library);
}

TEST(DynamicLibrary, MissingLibraryGivesNoHandle)
{
    EXPECT_EQ(LoadDynamicLibrary(std::string(TEST_MODULE_DIR) + "/None.dll"), nullptr);
    // A bare name with no folder must also fail when no such library is found.
    EXPECT_EQ(LoadDynamicLibrary("None.dll"), nullptr);
    EXPECT_EQ(FindEntryPoint(nullptr, "ANSWER"), nullptr);
    // Freeing a null handle must do nothing.
    FreeDynamicLibrary(nullptr);
}
