/*
 * Checks that the fonts folder follows the project of the open work unit. A sync compares the
 * project's fonts in the cloud with the list file, fetches what differs, removes listed fonts of
 * another project and writes the list anew. Files that the list does not name are left alone, so a
 * wrong or damaged list decides what may be deleted.
 */
#include "ConfigTest.h"

#include <ProjectConfig/ProjectFontList.h>
#include <ProjectConfig/VeskCollaborationCommandUtils.h>

#include <tund/FileSystem.h>

namespace config {
namespace {

const QString DemoFont = "工程符号.shp";
const QString List = "ProjectFonts.xml";

class Fonts : public ConfigTest
{
protected:
    static std::wstring Path(const QString& name) { return Sandbox::Path("app/Fonts/" + name).toStdWString(); }
    static QStringList Files() { return QDir(Sandbox::Path("app/Fonts")).entryList(QDir::Files); }
    // Stands in for a file that does not exist, so an absent file differs from an empty one.
    static QByteArray Read(const QString& name) { return tund::FileUtility::Load(Path(name)).value_or("missing"); }
    static int Downloads() { return rox::Faults::GetCallCount("DownloadFile"); }
    static bool Sync() { return vesk::CollaborationCommandUtils::DownloadProjectFonts(Project().get()); }

    static void Write(const QString& name, const QByteArray& bytes)
    {
        // The empty name gives the folder itself, which need not exist before the first sync.
        tund::FileUtility::CreateDirectories(Path({}));
        ASSERT_TRUE(tund::FileUtility::Save(Path(name), bytes));
    }
};

TEST_F(Fonts, FollowTheProjectOfTheWorkUnitThatIsOpened)
{
    rox::admin::PutFont(demo::SampleProject, "示例.ttf", "sample");
    Write("mine.ttf", "not listed");

    Open(demo::Pipes);
    EXPECT_THAT(Files(), UnorderedElementsAre(DemoFont, List, "mine.ttf"));
    EXPECT_THAT(Read(List).toStdString(),
                testing::HasSubstr("<ProjectFonts>\n\t<Project Id=\"demo-project\">\n\t\t<Font Id="));
    EXPECT_EQ(Downloads(), 1);

    // Belongs to the same project, so the count stays at 1 and nothing is fetched again.
    Open(demo::Ducts);
    EXPECT_EQ(Downloads(), 1);

    Open(demo::Sample);
    // The font listed for the first project is gone, while mine.ttf, never listed, survives both
    // changes.
    EXPECT_THAT(Files(), UnorderedElementsAre("示例.ttf", List, "mine.ttf"));
    EXPECT_EQ(Read("示例.ttf"), "sample");
}

TEST_F(Fonts, OneThatFailedToArriveIsFetchedNextTime)
{
    ASSERT_TRUE(Sync());
    const QByteArray old = Read(DemoFont);
    rox::admin::PutFont(demo::Project, DemoFont, "changed");
    rox::admin::PutFont(demo::Project, "new.ttf", "new");

    // Two failures cover both downloads that are due, the changed font and the new one.
    rox::Faults::FailOperation("DownloadFile", rox::ErrorCode::Server(), 2);
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Read(DemoFont), old);
    // The list has to describe what is on disk. If it named the new size now, the next sync would
    // take the old file for current.
    const auto listed = vesk::LoadProjectFontsXml(Path(List));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].resourceBytes, old.size());

    EXPECT_TRUE(Sync());
    EXPECT_EQ(Read(DemoFont), "changed");
    EXPECT_EQ(Read("new.ttf"), "new");

    // Not knowing the project's fonts is a failure of the sync, and the files already there stay.
    rox::Faults::FailOperation("GetProjectFonts");
    EXPECT_FALSE(Sync());
    EXPECT_EQ(Read("new.ttf"), "new");
}

TEST_F(Fonts, ANameCannotLeadOutOfTheFolder)
{
    Write("../precious.txt", "precious");
    // Lists the outside file as another project's font, which would make it due for removal if the
    // name were followed.
    Write(List,
          R"(<ProjectFonts><Project Id="p"><Font Name="../precious.txt" FileType="txt"/></Project></ProjectFonts>)");
    rox::admin::PutFont(demo::Project, "../planted.ttf", "evil");
    rox::admin::PutFont(demo::Project, "..\\planted.ttf", "evil");

    EXPECT_TRUE(Sync());
    EXPECT_EQ(Read("../precious.txt"), "precious");
    EXPECT_EQ(Read("../planted.ttf"), "missing");
    EXPECT_THAT(Files(), UnorderedElementsAre(DemoFont, List));
    // One warning comes from the list's entry and two from the cloud's names, with a slash and
    // with a backslash.
    EXPECT_EQ(record.warnings.filter("字体名称非法").size(), 3);
}

TEST_F(Fonts, ADamagedListCountsAsEmpty)
{
    const QByteArray font = R"(<Font Name="old.ttf" FileType="ttf" Colour="red"/></Project></ProjectFonts>)";
    // The flag tells whether the list can be used. An unknown attribute or a missing Id on the
    // project spoils the whole list, while an unknown attribute on a font only gives a warning.
    const std::tuple<QByteArray, QString, bool> cases[] = {
        {"<ProjectFonts><Proj", "加载失败", false},
        {R"(<ProjectFonts><Project Id="p" Name="n">)" + font, "解析失败", false},
        {"<ProjectFonts><Project>" + font, "解析失败", false},
        {R"(<ProjectFonts><Project Id="p">)" + font, "Unkown fontNodeAttr", true},
    };
    for (const auto& [text, warning, isRead] : cases) {
        SCOPED_TRACE(text.toStdString());
        record.Clear();
        Write("old.ttf", "old");
        Write(List, text);

        EXPECT_TRUE(Sync());
        EXPECT_EQ(record.warnings.filter(warning).size(), 1);
        // A list that was read marks old.ttf as another project's font, so it is removed. From an
        // unreadable list nothing is known about the file, so it stays.
        EXPECT_EQ(Files().contains("old.ttf"), !isRead);
        EXPECT_EQ(vesk::LoadProjectFontsXml(Path(List)).size(), 1u);
    }
}

} // namespace
} // namespace config
