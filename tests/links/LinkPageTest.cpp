/*
 * Drives the real page by clicks and checks that its cards, notices and banners agree with the
 * host's document. The fixture enters the project, opens a work unit for editing and shows the
 * links view; each test then links the architecture and hides, updates or unlinks it, or undoes
 * that in the host. A box opens in the course of a click, so its answer is queued in prompts
 * before the click. Page state is read with Shows and Lacks, the document with LinkTo and Drawn.
 */
#include "LinkTest.h"

#include "support/RealPage.h"

#include <tund/JournalUtils.h>
#include <zelt/WorkBench.h>

#include <QCoreApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace support;
using namespace testing;

namespace {

/// Words some of the add-in's texts otherwise, as long as it lives, as the translator of another language would.
class Translator : public QTranslator
{
public:
    explicit Translator(QHash<QString, QString> words)
        : m_words(std::move(words))
    {
        // The destructor of QTranslator takes it out of the application again, so the end of its
        // scope restores the former words.
        QCoreApplication::installTranslator(this);
    }

    QString translate(const char* context, const char* text, const char*, int) const override
    {
        // A null string tells Qt that there is no translation, and the source text is shown. Words
        // missing from the table get one too, since value() then returns a default string.
        return QByteArray(context) == "VeskROXInteraction" ? m_words.value(QString::fromUtf8(text)) : QString();
    }

private:
    const QHash<QString, QString> m_words;
};

class LinkPage : public LinkTest
{
protected:
    // Set in the constructor because AddinTest::SetUp runs only afterwards and must find the
    // option in place.
    LinkPage() { options.realPage = true; }

    void SetUp() override
    {
        // Goes past LinkTest::SetUp, which would open the document by a message; here a click in
        // the page opens it. The wait for the editing state comes before the change of view, so
        // that no test starts on a half-opened work unit.
        AddinTest::SetUp();
        ui.EnterProject(demo::Project);
        ui.Click("[data-name=风管] [data-action=open]");
        ASSERT_TRUE(ui.Shows("[data-role=open-work-unit]", "编辑中"));
        ui.ShowView("links");
    }

    /// From the list of its versions, the oldest of which is last.
    void LinkTheFirstVersionOfArchitecture()
    {
        ui.Click("[data-linkable=unit-architecture] [data-action=versions]");
        prompts.Expect("正在参照 \"建筑_V1\"").Press("确定");
        // The buttons of the versions differ by position, so the last one gets an id that the
        // click below can name.
        ui.Evaluate("[...document.querySelectorAll('[data-action=link-version]')].pop().id = 'oldest'");
        ui.Click("#oldest");
    }

    /// The latest version of the architecture links another work unit.
    static void PublishANestingVersionOfArchitecture()
    {
        // A page that already shows the project does not count on hearing of this, so the tests
        // enter the project again after publishing and then find V3 on offer.
        PublishChanged(demo::Architecture, [](tund::IDocument& document) {
            tund::ILinkDocumentElement::Create(&document,
                                               tund::ILinkDocumentType::Create(&document, L"other", 1)->GetElementId());
        });
    }

    RealPage ui;
    // The same work unit seen in two places: as the card of a link, and as an entry offered for
    // linking. A linked one must show the first and lack the second.
    const QString card = "[data-link=unit-architecture]";
    const QString linkable = "[data-linkable=unit-architecture]";
    const QString nesting = "参照文件中存在参照嵌套，目前暂不加载嵌套部分";
};

} // namespace

TEST_F(LinkPage, LinksHidesUpdatesAndUnlinks)
{
    // Starts from the oldest version so that there is an update to offer.
    LinkTheFirstVersionOfArchitecture();
    EXPECT_TRUE(ui.Shows(card, "有新版本"));
    EXPECT_THAT(Drawn(), Contains("隔墙"));

    ui.Click(card + " [data-action=hide]");
    EXPECT_TRUE(ui.Shows(card, "已隐藏"));
    // An update of a hidden link must go through without showing it. The new wall is therefore
    // absent until the link is shown again, and its appearance then proves that the update took
    // place.
    ui.Click(card + " [data-action=update]");
    EXPECT_TRUE(ui.Lacks(card + " [data-action=update]"));
    EXPECT_THAT(Drawn(), Not(Contains("新隔墙")));
    ui.Click(card + " [data-action=show]");
    EXPECT_THAT(Drawn(), Contains("新隔墙"));

    // The box names V2 because the update above has already raised the link from V1.
    prompts.Expect("正在参照 \"建筑_V2\"").Press("确定");
    ui.Click(card + " [data-action=relink]");
    EXPECT_TRUE(ui.Shows(card, "V2"));
    ui.Screenshot("page-links");

    prompts.Expect("卸载参照").Press("卸载");
    ui.Click(card + " [data-action=unlink]");
    EXPECT_TRUE(ui.Lacks(card));
    EXPECT_EQ(LinkTo(demo::Architecture), nullptr);
}

TEST_F(LinkPage, AnUpdateToAVersionThatCannotBeLinkedSaysWhy)
{
    LinkTheFirstVersionOfArchitecture();
    ASSERT_TRUE(ui.Shows(card, "V1"));
    // Published after the link was made, so the link stays at V1 while the newest version becomes
    // V3, which cannot be linked.
    PublishANestingVersionOfArchitecture();
    ui.EnterProject(demo::Project);
    ui.ShowView("links");
    ASSERT_TRUE(ui.Shows(card + " [data-action=update]", "更新至V3"));

    prompts.Expect("参照警告").Showing(nesting).Do([](QWidget& window) {
        Screenshot(window, "link-update-refused");
        EXPECT_TRUE(Press(window, "确定"));
    });
    ui.Click(card + " [data-action=update]");
    // The refusal must cost nothing: the notice gives the same reason as the box, the card still
    // offers the newer version and the wall of V1 stays drawn.
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "更新失败：" + nesting));
    EXPECT_TRUE(ui.Shows(card, "有新版本"));
    EXPECT_THAT(Drawn(), Contains("隔墙"));
    ui.Screenshot("page-link-update-refused");

    // The notice must outlast a change of theme, which the page has to follow while it is open.
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    ASSERT_TRUE(ui.Shows("html[data-theme=dark] [data-role=notice]", "更新失败：" + nesting));
    ui.Screenshot("page-link-update-refused-dark");
}

// The box said why, but the banner said only 参照失败 and the reply carried no reason; the box's texts bypassed the
// translator.
TEST_F(LinkPage, ALinkOrAnUpdateOfAVersionThatCannotBeLinkedSaysWhyInTheBannerInTheTranslatorsWords)
{
    PublishANestingVersionOfArchitecture();
    ui.EnterProject(demo::Project);
    ui.ShowView("links");
    // Expects two boxes in this order, the filter and then the refusal. It can run twice because a
    // refused link leaves the work unit on offer and nothing in the document, as its last two
    // checks make sure.
    const auto linkTheLatest = [&](const QString& title, const QString& reason) {
        prompts.Expect("正在参照 \"建筑_V3\"").Press("确定");
        prompts.Expect(title).Showing(reason).Press("确定");
        ui.Click(linkable + " [data-action=link]");
        EXPECT_TRUE(ui.Shows("[data-role=notice]", "参照失败：" + reason))
            << ui.Text("[data-role=notice]").toStdString();
        EXPECT_TRUE(ui.Shows(linkable + " [data-action=link]"));
        EXPECT_EQ(LinkTo(demo::Architecture), nullptr);
    };
    linkTheLatest("参照警告", nesting);
    ui.Screenshot("page-link-refused");

    const QString reason = "Nested links are not loaded";
    // Lives until the end of the test, so the later update is refused in these words too. The
    // title of the filter box is not in the table and keeps its wording, which lets the helper's
    // first expectation still match.
    const Translator translator({{nesting, reason}, {"参照警告", "Link warning"}});
    linkTheLatest("Link warning", reason);

    // Only the nesting version is refused; the oldest can still be linked, and gives the update
    // below something to start from.
    LinkTheFirstVersionOfArchitecture();
    ASSERT_TRUE(ui.Shows(card, "V1"));
    prompts.Expect("Link warning").Showing(reason).Press("确定");
    ui.Click(card + " [data-action=update]");
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "更新失败：" + reason)) << ui.Text("[data-role=notice]").toStdString();
    EXPECT_TRUE(ui.Shows(card, "V1"));
}

// Without the network the link was listed under no work unit: its card lost 更新至V2, 筛选 and 版本, and the work unit
// was offered for linking as well. Once back online, the banner that offered a retry went and nothing else did.
TEST_F(LinkPage, WithoutNetworkShowTheLinksAsTheyAreAndOnceBackOfferTheUpdateAgain)
{
    LinkTheFirstVersionOfArchitecture();
    ASSERT_TRUE(ui.Shows(card + " [data-action=update]", "更新至V2"));
    // The argument names the preceding step in a failure message. A count of one means that the
    // work unit stands on the page as a link and not a second time among those offered.
    const auto expectTheLinkAsItIs = [&](const char* after) {
        EXPECT_TRUE(ui.Shows(card + " [data-action=update]", "更新至V2")) << after;
        EXPECT_TRUE(ui.Shows(card + " [data-action=relink]")) << after;
        EXPECT_TRUE(ui.Shows(card + " [data-action=versions]")) << after;
        EXPECT_TRUE(ui.Lacks(linkable)) << after;
        EXPECT_EQ(ui.Evaluate("document.querySelectorAll('[data-name=建筑]').length").toInt(), 1) << after;
    };

    // This button switches the network both ways: the first press cuts it, the same press further
    // down restores it.
    ASSERT_TRUE(Press(MainWindow(), "连接网络"));
    ui.Click("[data-action=refresh]");
    EXPECT_TRUE(ui.Shows("[data-role=failure] [data-action=reload]"));
    expectTheLinkAsItIs("a refresh");
    // Leaving the view and coming back makes the page show the links anew while it is still
    // offline.
    ui.ShowView("workUnits");
    ui.ShowView("links");
    expectTheLinkAsItIs("a change of view");
    // Offline the button stays and can be clicked, but the update must end in a notice and leave
    // the link at V1.
    ui.Click(card + " [data-action=update]");
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "更新失败：无法连接到服务器"));
    expectTheLinkAsItIs("a failed update");
    ui.Screenshot("page-links-offline");

    ASSERT_TRUE(Press(MainWindow(), "连接网络"));
    // The banner has to go by itself, as nobody has clicked its reload button.
    EXPECT_TRUE(ui.Lacks("[data-role=failure]"));
    expectTheLinkAsItIs("the network's return");
    ui.Screenshot("page-links-online-again");
    // Shows that the offer is not merely displayed again but works.
    ui.Click(card + " [data-action=update]");
    EXPECT_TRUE(ui.Shows(card, "V2"));
    EXPECT_TRUE(ui.Lacks(card + " [data-action=update]"));
    EXPECT_THAT(Drawn(), Contains("新隔墙"));
}

TEST_F(LinkPage, DropsALinkThatIsRemovedInTheHost)
{
    prompts.Expect("选择模型").Press("确定");
    ui.Click("[data-linkable=unit-architecture] [data-action=link]");
    ASSERT_TRUE(ui.Shows(card));

    // One undo must take back the whole link, and the page must notice without a refresh.
    Run(L"hostUndoCmd");
    EXPECT_TRUE(ui.Lacks(card));
    EXPECT_TRUE(ui.Shows("[data-linkable=unit-architecture]"));
}

TEST_F(LinkPage, FollowsAnUndoInTheHost)
{
    prompts.Expect("选择模型").Press("确定");
    ui.Click("[data-linkable=unit-architecture] [data-action=link]");
    ui.Click(card + " [data-action=hide]");
    ASSERT_TRUE(ui.Shows(card, "已隐藏"));

    // Takes back the hiding alone; the link itself is an earlier step and stays.
    Run(L"hostUndoCmd");
    EXPECT_TRUE(ui.Shows(card + " [data-action=hide]"));
    EXPECT_FALSE(ui.Text(card).contains("已隐藏"));

    prompts.Expect("卸载参照").Press("卸载");
    ui.Click(card + " [data-action=unlink]");
    ASSERT_TRUE(ui.Lacks(card));

    // Undoes the unlinking, so the link must return to the document and to the page, and the work
    // unit must leave the list of those offered.
    Run(L"hostUndoCmd");
    EXPECT_TRUE(ui.Shows(card));
    EXPECT_TRUE(ui.Lacks("[data-linkable=unit-architecture]"));
    EXPECT_NE(LinkTo(demo::Architecture), nullptr);
}

TEST_F(LinkPage, ACancelledChoiceOfModelsIsNoFailure)
{
    // The user's own cancelling must end without a notice, with the work unit still on offer and
    // nothing linked.
    prompts.Expect("选择模型").Press("取消");
    ui.Click("[data-linkable=unit-architecture] [data-action=link]");
    EXPECT_TRUE(ui.Lacks("[data-role=notice]")) << ui.Text("[data-role=notice]").toStdString();
    EXPECT_TRUE(ui.Shows("[data-linkable=unit-architecture] [data-action=link]"));
    EXPECT_EQ(LinkTo(demo::Architecture), nullptr);
}

TEST_F(LinkPage, FollowsAChangeThatCameDuringAReplayOnceItHasEnded)
{
    prompts.Expect("选择模型").Press("确定");
    ui.Click("[data-linkable=unit-architecture] [data-action=link]");
    ui.Click(card + " [data-action=hide]");
    ASSERT_TRUE(ui.Shows(card, "已隐藏"));

    // What was told before the replay may still reach the page; nothing is told during it.
    const QSignalSpy told(&ui.Service(), SIGNAL(applicationChanged()));
    // Switched on before the undo, so that the change falls within the replay.
    tund::JournalUtils::SetInReplay(true);
    Run(L"hostUndoCmd");
    QTest::qWait(1'000); // Long enough for the notice to fall during the replay; a held-back one shows nothing.
    EXPECT_EQ(told.count(), 0);

    tund::JournalUtils::SetInReplay(false);
    // The change held back must be told once the replay is over. It may take a moment, hence the
    // wait, after which the card shows the link as visible again.
    EXPECT_TRUE(WaitFor([&] { return told.count() == 1; })) << told.count();
    EXPECT_TRUE(ui.Shows(card + " [data-action=hide]"));
    EXPECT_FALSE(ui.Text(card).contains("已隐藏"));
}
