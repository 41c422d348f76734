#include <support/AddinTest.h>
#include <support/Colleague.h>

#include <QDir>

namespace journeys {
namespace {

using namespace support;
using namespace testing;

/// A work unit whose holder has died, and eight people, each with an application of their own, who
/// take it over at the same moment.
class Takeover : public Test
{
protected:
    static constexpr int People = 8;

    Takeover()
    {
        Sandbox::FillStore();
        for (int number = 1; number <= People; ++number) {
            rox::admin::User user;
            user.account = QString("taker%1").arg(number);
            user.name = user.account;
            rox::admin::AddUser(user, demo::Password);
            rox::admin::SetMember(demo::Project, user.account);
            people.push_back(std::make_unique<Colleague>(user.account, "home-" + user.account));
        }
        rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    }

    /// Each one confirms the release only once all have been asked, so that all were told of the same holder.
    void AllForceItAtOnce()
    {
        const QString asked = Sandbox::Path("asked");
        ASSERT_TRUE(QDir().mkpath(asked));
        for (const auto& person : people) {
            person->Answer("重复打开提醒", "解除编辑状态");
            person->Ask({{"answer", QJsonObject{{"title", "解除编辑状态提醒"},
                                                {"button", "解除编辑"},
                                                {"together", QJsonObject{{"folder", asked}, {"count", People}}}}}});
            person->AnswerIfItComes("重复打开提醒", "只读打开"); // All but the one who gets it are asked again.
        }
        for (const auto& person : people)
            person->Post({{"page", RequestText("openworkunit", {{"datasetid", demo::Pipes}, {"version", 0}})}});
        for (const auto& person : people)
            replies.append(person->Hear()["reply"].toString());
    }

    std::vector<std::unique_ptr<Colleague>> people;
    QStringList replies;
};

TEST_F(Takeover, OfEightWhoForceItAtOnceOneEditsAndTheOthersAreToldWhoHasIt)
{
    AllForceItAtOnce();

    ASSERT_EQ(replies.count(replies::Ok), 1) << replies.join('\n').toStdString();
    EXPECT_EQ(replies.count(replies::ReadOnly), People - 1) << replies.join('\n').toStdString();
    Colleague& winner = *people[replies.indexOf(replies::Ok)];
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), winner.Account());
    for (const auto& person : people) {
        const int askedAgain = person.get() == &winner ? 0 : 1;
        EXPECT_EQ(person->Events("prompt").filter("检测到此工作单元已被其他应用程序打开").size(), 1 + askedAgain)
            << person->Account().toStdString();
        EXPECT_EQ(person->Events("prompt").filter("解除编辑状态后").size(), 1) << person->Account().toStdString();
    }

    const size_t versions = rox::admin::GetVersions(demo::Pipes).size();
    winner.AddComponent("抢先者的阀门");
    winner.Save();
    ASSERT_EQ(rox::admin::GetVersions(demo::Pipes).size(), versions + 1);
    EXPECT_TRUE(rox::admin::GetVersions(demo::Pipes).back().bytes.contains("抢先者的阀门"));
    EXPECT_EQ(rox::admin::GetVersions(demo::Pipes).back().authorAccount, winner.Account());
}

} // namespace
} // namespace journeys
