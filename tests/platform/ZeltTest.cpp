/*
 * Puts the toolkit's boards, dialogs, pallets, progress bars, icons and preferences to work in
 * real windows and checks what they return and show. A modal call blocks until its window closes,
 * so a test first queues an expectation on the prompts, and the queued step then acts on the
 * window from inside that call. Workbench, theme and notification centre are reached through
 * static accessors, which is why some tests depend on when a window or handler is destroyed.
 */
#include <support/Prompts.h>
#include <support/Sandbox.h>
#include <support/Widgets.h>
#include <zelt/Announcement.h>
#include <zelt/MessageBoard.h>
#include <zelt/ZeltLinkFilter.h>
#include <zelt/ZeltMainWindow.h>
#include <zelt/ZeltProgressBar.h>

#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

using namespace zelt;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Zelt : public testing::Test
{
protected:
    Zelt() { window.show(); }

    ZeltMainWindow window;
    support::Prompts prompts;
};

/// Owns its pallet and lives on the stack, like the add-in's forms.
struct NameForm : QWidget, IPalletEventHandler
{
    NameForm()
    {
        pallet.header()->setTitle(L"命名");
        pallet.header()->addButton({L"关闭", L"关闭", L":/images/Close"});
        pallet.footer()->setButtons({L"确定", L"取消"});
        // The form is both content and handler of its own member. Members are destroyed before
        // bases, so the pallet goes while the widget and the handler still exist.
        pallet.setQtContent(this);
        pallet.setEventHander(this);
    }

    void OnHide() override { pallet.hide(); }

    bool OnConfirm() override
    {
        // Button 0 is 确定. Another button closes whatever the field holds; 确定 with an empty field
        // raises the board, and false then keeps the pallet open.
        if (pallet.footer()->pressedButton() != 0 || !field->text().isEmpty())
            return true;
        ShowMessageBoard(L"名称不能为空", L"提示");
        return false;
    }

    bool onKeyEvent(Pallet*, EKey) override
    {
        ++keys;
        return false;
    }

    QLineEdit* field = new QLineEdit(this);
    Pallet pallet;
    int keys = 0;
};

struct Veto : INotificationCenterEventHandler
{
    void OnNotificationEvent(INotificationCenterEventArgs* args) override
    {
        dynamic_cast<PreCloseApplicationEventArgs&>(*args).goAhead = false;
    }
};

} // namespace

TEST_F(Zelt, ABoardGivesThePressedButtonOrThatItWasClosed)
{
    const MsgBoardParams params{L"网络连接断开",
                                L"当前网络通讯中断，<b>无法</b>打开工作单元",
                                L"请检查网络连接后重试",
                                L":/images/Announcement/LowWarning",
                                {L"重试", L"A&B", L"取消"}};

    // The buttons are counted from 0 in the order of params, so A&B is 1. Its ampersand must
    // survive as text, although Qt takes one in a button's label for a shortcut mark.
    prompts.Expect("网络连接断开").Showing("请检查网络连接后重试").Press("A&B");
    EXPECT_EQ(ShowMessageBoardIndirect(params), 1);

    prompts.Expect("网络连接断开").Close();
    EXPECT_EQ(ShowMessageBoardIndirect(params), MessageBoard::Closed);

    window.workBench()->setTheme(ETheme::Dark);
    // The title here is 提示, so 长 finds the board by its text. 5000 characters must not stretch it
    // to 600 pixels, and Escape has to count as Cancel.
    prompts.Expect("长").Do([](QWidget& board) {
        EXPECT_LT(board.height(), 600);
        QTest::keyClick(&board, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowMessageBoard(std::wstring(5000, L'长'), L"提示", MsgBoardButtons::OkCancel),
              MsgBoardReturnValue::Cancel);
}

TEST_F(Zelt, ABoardScrollsOnlyATextThatDoesNotFit)
{
    const std::pair<std::wstring, bool> texts[] = {
        {L"短", false},
        {L"您的设计尚未保存，直接关闭可能造成数据丢失，是否继续？", false},
        {L"您的设计尚未保存，直接切换可能造成数据丢失，是否继续？", false},
        {L"您的设计尚未保存，且关闭了自动缓存设置，直接关闭可能造成数据丢失，是否继续？", false},
        {std::wstring(5000, L'长'), true},
    };
    for (const ETheme theme : {ETheme::Light, ETheme::Dark}) {
        window.workBench()->setTheme(theme);
        for (const auto& [text, scrolls] : texts) {
            prompts.Expect("关闭工作单元提示").Do([&, scrolls = scrolls](QWidget& board) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
                const auto* scroller = board.findChild<QScrollArea*>();
                const auto* label = scroller->widget()->findChild<QLabel*>();
                EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), scrolls) << label->text().size();
                // Without a scroll bar the label must be at least as tall as its text needs when
                // wrapped to its width, or the last line would be cut off.
                EXPECT_TRUE(scrolls || label->height() >= label->heightForWidth(label->width()))
                    << label->text().size();
                board.close();
            });
            ShowMessageBoard(text, L"关闭工作单元提示", MsgBoardButtons::OkCancel);
        }
    }
}

TEST_F(Zelt, TheLinkFiltersRowsStandApartAtEveryDepth)
{
    ZeltLinkFilter filter(L"正在参照", L"选择模型");
    filter.addGroup({L"机电", L"全部选择", L"", false, {{L"建筑", L"墙", L"", false, {{L"建筑", L"南外墙", L"w1"}}}}});
    filter.addGroup({L"机电", L"门", L"d1"});
    prompts.Expect("正在参照").Do([](QWidget& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* tree = dialog.findChild<QTreeWidget*>();
        int rows = 0;
        for (QTreeWidgetItemIterator row(tree); *row; ++row, ++rows) {
            EXPECT_GE(tree->visualItemRect(*row).height(), tree->fontMetrics().height() + 6)
                << (*row)->text(0).toStdString();
        }
        EXPECT_EQ(rows, 4);
        dialog.close();
    });
    EXPECT_EQ(filter.show(), ZeltLinkFilter::Result::Cancelled);
}

TEST_F(Zelt, APalletStaysOpenUntilItsHandlerAgreesAndReportsOnlyEscape)
{
    // The first show() serves three expectations: 确定 with no name raises the board, the refusal
    // leaves the pallet up for the third, and there Return stands for button 0 once 3F is typed.
    NameForm form;
    prompts.Expect("命名").Press("确定");
    prompts.Expect("名称不能为空").Press("确定");
    prompts.Expect("命名").Do([&](QWidget&) {
        QTest::keyClicks(form.field, "3F");
        QTest::keyClick(form.field, Qt::Key_Return);
    });
    form.pallet.show();
    EXPECT_EQ(form.pallet.footer()->pressedButton(), 0);
    EXPECT_EQ(form.keys, 0);

    // The field still holds 3F from the first round. Escape leaves NoButton rather than 0, and of
    // the keys sent here it alone reaches the handler.
    prompts.Expect("命名").Do([&](QWidget&) { QTest::keyClick(form.field, Qt::Key_Escape); });
    form.pallet.show();
    EXPECT_EQ(form.pallet.footer()->pressedButton(), PalletFooter::NoButton);
    EXPECT_EQ(form.keys, 1);
}

TEST_F(Zelt, AHandlerRefusesTheCloseForAsLongAsItLives)
{
    {
        Veto veto;
        // Nothing here unsubscribes; the second close must succeed merely because the handler has
        // been destroyed at the end of the scope.
        NotificationCenter::get()->subscribe(ENotificationChannel::Application, &veto);
        EXPECT_FALSE(window.close());
    }
    EXPECT_TRUE(window.close());
}

TEST_F(Zelt, AProgressBarLeavesItsResultAsANoticeAndClosesWhenDropped)
{
    QStringList notices;
    QObject::connect(AnnouncementInterface::Get(), &AnnouncementInterface::announced, &window,
                     [&](const QString& text) { notices << text; });
    {
        // Destroyed without finish(), this bar must take its modal window along and leave no
        // notice, as the exact list below holds just the second bar's text.
        ZeltProgressBar dropped({L"升级工作单元", L"正在处理"});
        dropped.start();
        dropped.setValue(40);
        ASSERT_TRUE(QApplication::activeModalWidget());
        support::Screenshot(*QApplication::activeModalWidget(), "progress");
    }
    EXPECT_FALSE(QApplication::activeModalWidget());

    ZeltProgressBar bar;
    bar.start();
    bar.setResultText(L"临时文件清理成功");
    bar.finish();
    EXPECT_THAT(notices, ElementsAre("临时文件清理成功"));
    EXPECT_EQ(support::VisibleText(*window.findChild<QWidget*>("toast")), "临时文件清理成功");
}

TEST_F(Zelt, EveryImageLoadsUnderItsName)
{
    int count = 0;
    for (const char* folder : {":/images", ":/Images", ":/image"}) {
        for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext(); ++count)
            EXPECT_FALSE(QPixmap(files.next()).isNull()) << files.filePath().toStdString();
    }
    // A folder that is missing yields no files and no failure, so the count guards against a loop
    // that checked nothing.
    EXPECT_GT(count, 30);
    EXPECT_EQ(QPixmap(":/Images/brand.png").size(), QSize(360, 138));
    EXPECT_EQ(Icon(L":images/Announcement/Warning").get(32).size(), QSize(32, 32));
    EXPECT_FALSE(Icon(L":/image/NetworkIndicator/Connected/").get(16).isNull());
}

TEST(ZeltWindow, KeepsThemeAndPersistedPreferencesForTheNextRun)
{
    const auto autoLogin = [] {
        return dynamic_cast<BooleanPreferenceEntry*>(WorkBench::get()->minorPreferences()->rEntryBy(L"AutoLogin"));
    };
    {
        ZeltMainWindow first;
        EXPECT_FALSE(autoLogin()->value());
        autoLogin()->setValue(true);
        first.workBench()->minorPreferences()->persist();
        first.workBench()->setTheme(ETheme::Dark);
    }
    EXPECT_FALSE(WorkBench::get());
    // Light is set in between, so that Dark afterwards can come from what was stored and not from
    // what the process still had applied.
    BaseUtil::applyTheme(ETheme::Light);

    const ZeltMainWindow second;
    EXPECT_TRUE(autoLogin()->value());
    EXPECT_EQ(BaseUtil::currentTheme(), ETheme::Dark);
}

TEST(Prompts, ReportWhatWasNotExpectedAndWhatNeverCame)
{
    std::vector<std::string> problems;
    support::Prompts prompts([&](const QString& problem) { problems.push_back(problem.toStdString()); });

    const QString path = support::Sandbox::Path("副本.vesk");
    prompts.Expect("另存为").Choose(path);
    EXPECT_EQ(QFileDialog::getSaveFileName(nullptr, "另存为"), path);

    prompts.Expect("从未出现");
    prompts.Expect("也许不出现").IfItComes();
    prompts.Expect("按错").Press("没有的按钮");
    // No expectation matches this board, which is a problem in itself. The next one comes as
    // expected but lacks the button, and Verify then adds the expectation left open, except for
    // the optional one.
    ShowMessageBoard(L"意外", L"提示");
    ShowMessageBoard(L"按错", L"提示");
    prompts.Verify();
    EXPECT_THAT(problems, ElementsAre(HasSubstr("意外"), HasSubstr("没有的按钮"), HasSubstr("从未出现")));
}
