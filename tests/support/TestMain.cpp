#include "Sandbox.h"
#include "SmallDisk.h"

#include <os/DiskSpace.h>
#include <os/Process.h>

#include <QApplication>
#include <gmock/gmock.h>

namespace {

/// The platform and the add-in are process-wide, so a second test would meet the first one's state.
class OneTestPerProcess : public testing::Environment
{
    void SetUp() override
    {
        ASSERT_EQ(testing::UnitTest::GetInstance()->test_to_run_count(), 1)
            << "Run one test at a time: ./test -R NAME, or --gtest_filter=Suite.Name";
    }
};

} // namespace

int main(int argc, char** argv)
{
    support::SmallDisk::AllowMounting();     // While there is one thread.
    os::LetWritesPastTheFileSizeLimitFail(); // As the host does.
    os::SetUsualFreeDiskSpace(support::SmallDisk::UsualRoom);
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const support::Sandbox sandbox;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    testing::AddGlobalTestEnvironment(new OneTestPerProcess);
    return RUN_ALL_TESTS();
}
