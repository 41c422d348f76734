/*
 * Opens the feedback dialog through its command and works the real page inside it, once to send a
 * text that must arrive on the server side and once to check the dark theme. The script is queued
 * before the command runs and closes the dialog itself.
 */
#include <support/AddinTest.h>
#include <support/RealPage.h>
#include <zelt/WorkBench.h>

using namespace support;

using Feedback = AddinTest;

TEST_F(Feedback, IsSentFromThePageOfAFixedSizeDialog)
{
    prompts.Expect("用户反馈").Do([](QWidget& dialog) {
        // Equal minimum and maximum sizes are what make the dialog fixed.
        EXPECT_EQ(dialog.minimumSize(), QSize(600, 520));
        EXPECT_EQ(dialog.maximumSize(), QSize(600, 520));
        RealPage ui(&dialog);
        ui.Type("[data-field=text]", "希望支持批量下载");
        ui.Click("[data-action=submit]");
        EXPECT_TRUE(ui.Shows("[data-role=result]", "已收到"));
        ui.Screenshot("feedback");
        dialog.close();
    });
    Run(L"VeskFeedbackCommand");

    ASSERT_EQ(rox::admin::GetFeedback().size(), 1u);
    EXPECT_EQ(rox::admin::GetFeedback().front().text, "希望支持批量下载");
}

TEST_F(Feedback, ThePageFollowsTheDarkTheme)
{
    // Set before the command runs, so the page has to start in the dark theme.
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    prompts.Expect("用户反馈").Do([](QWidget& dialog) {
        RealPage ui(&dialog);
        EXPECT_TRUE(ui.Shows("html[data-theme=dark] [data-action=submit]"));
        ui.Screenshot("feedback-dark");
        dialog.close();
    });
    Run(L"VeskFeedbackCommand");
}
