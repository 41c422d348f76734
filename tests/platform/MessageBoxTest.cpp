/*
 * Drives the modal message box through answers queued beforehand: each expectation is set before
 * the call that opens the box, since that call returns only with the chosen option.
 */
#include <support/Prompts.h>
#include <support/Widgets.h>
#include <vesk/CollaborationMessageBox.h>

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using Box = vesk::CollaborationMessageBox;
using Option = vesk::MessageBoxOptions;

TEST(CollaborationMessageBox, GivesTheChosenOptionAndReturnPressesTheDefault)
{
    support::Prompts prompts;
    const auto ask = [] {
        // The last argument counts from zero: 1 makes OpenReadOnly the default, which the Return
        // case below relies on.
        return Box::ShowStrong(L"重复打开提醒", L"正文", L"详情",
                               {Option::ReleaseEditState, Option::OpenReadOnly, Option::Cancel}, 1);
    };

    prompts.Expect("重复打开提醒").Showing("详情").Press("解除编辑状态");
    EXPECT_EQ(ask(), Option::ReleaseEditState);

    prompts.Expect("重复打开提醒").Do([](QWidget& box) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(ask(), Option::OpenReadOnly);

    // Closing without a button gives None, even though Cancel is among the options.
    prompts.Expect("重复打开提醒").Close();
    EXPECT_EQ(ask(), Option::None);
}

TEST(CollaborationMessageBox, TheRecordFormHasACancelButtonOnlyWithAText)
{
    support::Prompts prompts;
    prompts.Expect("标题").Press("再想想");
    EXPECT_EQ(Box::ShowStrong({"confirm", L"标题", L"正文", L"", L"删除", L"再想想"}), Option::Cancel);

    prompts.Expect("标题").Do([](QWidget& box) {
        // The empty last text leaves a single button, and the unknown type still gives Ok.
        EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
        EXPECT_TRUE(support::Press(box, "好"));
    });
    EXPECT_EQ(Box::ShowStrong({"no such type", L"标题", L"正文", L"", L"好", L""}), Option::Ok);
}
