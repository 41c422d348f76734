#include <os/Paths.h>

#include <gtest/gtest.h>

TEST(Paths, OnlyNamesThatStayInTheirFolderArePlain)
{
    for (const char* name : {"plan.dwg", "..x", "管道 (1)"})
        EXPECT_TRUE(os::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(os::IsPlainFileName(name)) << name;
}
