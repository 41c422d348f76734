/*
 * Drives the dialogs for creating, editing and cloning a work unit from the page's request to its
 * reply. A test first queues a script with prompts.Expect, then calls page.Send; the script works
 * the dialog while Send is under way, and the reply has to match what was chosen or equal
 * replies::Cancel. The requests are all built from one constant, Request, with single members
 * replaced through With. Ids are made from names, so a reply such as "id-P" tells which entry was
 * picked.
 */
#include "Forms.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTextEdit>

using namespace forms;
using namespace support;
using namespace testing;

namespace {

// The id member's name is a parameter because teams and configs carry "key" while templates carry
// "id". Without a current name no entry of the lists below is flagged; with "c组" just the entry
// {"key": "id-c组"} is.
QJsonArray List(const char* idKey, const QStringList& names, const QString& current = {})
{
    QJsonArray list;
    for (const QString& name : names)
        list.append(QJsonObject{{idKey, "id-" + name}, {"name", name}, {"iscurrent", name == current}});
    return list;
}

// Takes the arguments by value, so the shared Request stays as it is. A member that exists is
// replaced, one that doesn't is added.
QJsonObject With(QJsonObject arguments, const QJsonObject& changes)
{
    for (const QString& key : changes.keys())
        arguments[key] = changes[key];
    return arguments;
}

// The expected replies depend on these positions: the current team is the third, the current
// template the second, and the target sub-item is the middle one, so a dialog that merely took the
// first entry would be noticed.
const QJsonObject Request{{"projectid", demo::Project},
                          {"planurl", "https://example.test/plan"},
                          {"teams", List("key", {"b组", "a组", "c组"}, "c组")},
                          {"templates", List("id", {"甲", "乙"}, "乙")},
                          {"configs", List("key", {"P", "Q", "总图"})},
                          {"workunitname", "管道"},
                          {"workunitversion", 2},
                          {"description", "<b>x</b>"},
                          {"subitemdisabled", false},
                          {"targetBuildingId", "id-Q"}};

QComboBox& Picker(QWidget& window)
{
    return Find<QComboBox>(window, "subItemPicker");
}

// Goes through the list's own mouse handling instead of setting an index. The popup has to be open
// first, as the row's rectangle and the viewport that takes the click belong to the shown list.
void ClickRow(QComboBox& combo, int row)
{
    combo.showPopup();
    QAbstractItemView& list = *combo.view();
    const QPoint middle = list.visualRect(list.model()->index(row, 0)).center();
    Screenshot(*list.window(), "sub-item-list");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, middle);
    combo.hidePopup();
}

using WorkUnitDialogs = AddinTest;

} // namespace

TEST_F(WorkUnitDialogs, CreateInsistsOnAFreeNameAndASubItem)
{
    prompts.Expect("创建工作单元").Showing("0/200").Do([](QWidget& window) {
        EXPECT_EQ(Picker(window).currentText(), "请选择所属子项");
        ExpectRefusal(window, "创建", "请输入工作单元名称");
        // The spaces around the name don't hide the clash with the existing 管道.
        Name(window).setText(" 管道 ");
        ExpectRefusal(window, "创建", "存在同名工作单元，请修改");
        // Quotes, slashes and markup are allowed in a name. The reply below holds it without the
        // outer spaces, whereas the description keeps its own.
        Name(window).setText(R"( <i>"新"/\ )");
        EXPECT_FALSE(Shows(window, "存在同名"));
        ExpectRefusal(window, "创建", "请选择工作单元子项");
        Screenshot(window, "create-with-error");

        // Row 2 is P, since the picker lists the sub-items with P last; the reply therefore names
        // id-P.
        ClickRow(Picker(window), 2);
        EXPECT_FALSE(Shows(window, "请选择工作单元子项"));
        Find<QComboBox>(window, "templateCombo").setCurrentText("甲");
        Find<QTextEdit>(window, "descriptionEdit").setPlainText(" 一\n二 ");
        EXPECT_TRUE(Press(window, "创建"));
    });

    // These are raw literals, so \n and \" are JSON escapes that must appear in the reply as
    // written. The team is id-a组, neither the first listed nor the one flagged as current.
    EXPECT_EQ(page.Send("workunitcreate", Request),
              R"({"response":{"status":"ok","data":{"workunitname":"<i>\"新\"/\\","teamid":"id-a组",)"
              R"("templateid":"id-甲","description":" 一\n二 ","targetBuildingId":"id-P"}}})");
}

TEST_F(WorkUnitDialogs, LengthsAreCutInUtf16UnitsWhileTyping)
{
    prompts.Expect("创建工作单元").Do([](QWidget& window) {
        Name(window).setText(QString(45, u'管'));
        EXPECT_FALSE(Shows(window, "过长"));
        // 50 characters are cut to 45, and the message appears only once something was cut:
        // exactly 45 raised none.
        Name(window).setText(QString(50, u'管'));
        EXPECT_EQ(Name(window).text(), QString(45, u'管'));
        EXPECT_TRUE(Shows(window, "工作单元名字过长，请适当减小长度"));
        Screenshot(window, "create-too-long");
        // This character takes two UTF-16 units. 23 of them make 46, one over the limit of 45, and
        // cutting at 45 would split the last pair, so 22 characters or 44 units remain.
        Name(window).setText(QString("𠀀").repeated(23));
        EXPECT_EQ(Name(window).text(), QString("𠀀").repeated(22)) << "no half of a character is left";

        QTextEdit& description = Find<QTextEdit>(window, "descriptionEdit");
        // Markup counts as plain text: 3 characters of "<b>" and 197 of the 250 fill the 200
        // allowed.
        description.setPlainText("<b>" + QString(250, 'x'));
        EXPECT_EQ(description.toPlainText(), "<b>" + QString(197, 'x'));
        EXPECT_TRUE(Shows(window, "200/200"));
        EXPECT_TRUE(Press(window, "取消"));
    });
    EXPECT_EQ(page.Send("workunitcreate", Request), replies::Cancel);
}

TEST_F(WorkUnitDialogs, ThePageGetsTheSubItemThatThePickerShows)
{
    for (const char* action : {"workunitedit", "workunitclone"}) {
        prompts.Expect("所属子项").Do([&](QWidget& window) {
            // Five steps are more than the list has rows, so the selection is pushed against its
            // lower end.
            for (int step = 0; step < 5; ++step)
                QTest::keyClick(&Picker(window), Qt::Key_Down);
            EXPECT_EQ(Picker(window).currentText(), "P") << "the link below the last sub-item is no choice";
            // Three sub-items and the link make four rows.
            EXPECT_EQ(Picker(window).count(), 4);

            Picker(window).showPopup();
            EXPECT_TRUE(Press(*Picker(window).view(), "前往子项策划  "));
            Picker(window).hidePopup();
            // The edit dialog confirms with one caption and the clone dialog with the other;
            // whichever exists is pressed.
            EXPECT_TRUE(Press(window, "确定") || Press(window, "复制"));
        });
        EXPECT_EQ(DataOf(page.Send(action, Request))["targetBuildingId"], "id-P");
    }
    EXPECT_THAT(record.openedUrls, AllOf(SizeIs(2), Each(QUrl("https://example.test/plan"))));
}

TEST_F(WorkUnitDialogs, AnUntouchedEditGivesBackWhatItWasGiven)
{
    // 50 and 250 characters exceed what can be typed, 45 and 200. Values that were stored that
    // long must still come back whole when the user changes nothing.
    const QString longName(50, u'管');
    for (const QJsonObject& request :
         {Request,
          With(Request, {{"subitemdisabled", true}, {"workunitname", longName}, {"description", QString(250, 'x')}})}) {
        prompts.Expect("修改工作单元信息").Do([&](QWidget& window) {
            EXPECT_FALSE(Find<QComboBox>(window, "templateCombo").isEnabled());
            EXPECT_EQ(Picker(window).count(), request["subitemdisabled"].toBool() ? 0 : 4);
            // The name may stand as the selected text or, when the picker is disabled and empty,
            // as its placeholder. Joining the two passes only if one shows Q and the other is
            // empty.
            EXPECT_EQ(Picker(window).currentText() + Picker(window).lineEdit()->placeholderText(), "Q");
            EXPECT_TRUE(Press(window, "确定"));
        });
        EXPECT_EQ(DataOf(page.Send("workunitedit", request)), (QJsonObject{{"workunitname", request["workunitname"]},
                                                                           {"teamid", "id-c组"},
                                                                           {"templateid", "id-乙"},
                                                                           {"description", request["description"]},
                                                                           {"targetBuildingId", "id-Q"}}));
    }

    // With version 0 the template can still be chosen, while version 2 above locks it.
    prompts.Expect("修改工作单元信息").Do([](QWidget& window) {
        EXPECT_TRUE(Find<QComboBox>(window, "templateCombo").isEnabled());
        Name(window).setText("风管");
        ExpectRefusal(window, "确定", "存在同名工作单元，请修改");
        EXPECT_TRUE(Press(window, "关闭"));
    });
    EXPECT_EQ(page.Send("workunitedit", With(Request, {{"workunitversion", 0}})), replies::Cancel);
}

TEST_F(WorkUnitDialogs, CloneProposesANameAndTheLastSubItem)
{
    prompts.Expect("复制工作单元到...").Showing("新工作单元名称").Press("复制");
    // The second literal needs the delimiter x because the proposed name puts )" into the text,
    // which would end a plain raw literal early.
    EXPECT_EQ(page.Send("workunitclone", Request),
              R"({"response":{"status":"ok","data":{"targetBuildingId":"id-总图",)"
              R"x("targetDatasetName":"管道(1)","targetDatasetTeamId":"id-c组"}}})x");

    // The 44 characters of the name and the added "(1)" make 47. The proposal isn't shortened
    // silently but refused on confirming, and Escape then counts as cancelling.
    prompts.Expect("复制工作单元到...").Do([](QWidget& window) {
        ExpectRefusal(window, "复制", "工作单元名称过长，请重新输入");
        QTest::keyClick(&Name(window), Qt::Key_Escape);
    });
    EXPECT_EQ(page.Send("workunitclone", With(Request, {{"workunitname", QString(44, u'管')}})), replies::Cancel);
}

TEST_F(WorkUnitDialogs, ListElementsThatAreNoObjectsAreSkipped)
{
    // One usable object stands between a number and a string, so skipping has to work before and
    // after it.
    const QJsonArray mixed{7, QJsonObject{{"key", "only"}, {"name", "唯一"}}, "text"};
    prompts.Expect("复制工作单元到...").Press("复制");
    const QJsonObject chosen =
        DataOf(page.Send("workunitclone", With(Request, {{"configs", mixed}, {"teams", mixed}})));
    EXPECT_EQ(chosen["targetBuildingId"], "only");
    EXPECT_EQ(chosen["targetDatasetTeamId"], "only");
}

TEST_F(WorkUnitDialogs, AChoiceWithoutAnIdIsRefusedInABox)
{
    const QJsonArray keyless{QJsonObject{{"key", ""}, {"name", "空"}}};
    for (const auto& [list, box] : {std::pair("configs", "未选择子项"), std::pair("teams", "未选择分组")}) {
        // The init-capture is needed because C++17 lambdas can't capture a structured binding by
        // its plain name.
        prompts.Expect("复制工作单元到...").Do([&, box = box](QWidget& window) {
            // The box opens during the press on the next line, so its expectation must be queued
            // before that. The dialog stays open after the refusal and has to be cancelled
            // separately.
            prompts.Expect(box).Close();
            EXPECT_TRUE(Press(window, "复制") && Press(window, "取消"));
        });
        EXPECT_EQ(page.Send("workunitclone", With(Request, {{list, keyless}})), replies::Cancel);
    }
}

TEST_F(WorkUnitDialogs, ARequestWithoutChoicesOrOfTheWrongShapeOpensNoDialog)
{
    // An empty list, a list without objects, a project id of the wrong type and teams that are no
    // array all end in the same notice.
    const QJsonObject noSubItems[] = {
        {{"configs", QJsonArray()}}, {{"configs", QJsonArray{7}}}, {{"projectid", 7}}, {{"teams", "none"}}};
    for (const QJsonObject& change : noSubItems) {
        prompts.Expect("暂无可选子项").Showing("请联系项目经理创建子项").Press("确定");
        for (const char* action : {"workunitclone", "workunitcreate", "workunitedit"})
            EXPECT_EQ(page.Send(action, With(Request, change)), replies::Cancel) << action;
    }
    // No box is expected for missing teams or malformed templates; the reply alone says that
    // nothing was chosen.
    EXPECT_EQ(page.Send("workunitclone", With(Request, {{"teams", QJsonArray()}})), replies::Cancel);
    EXPECT_EQ(page.Send("workunitcreate", With(Request, {{"templates", 7}})), replies::Cancel);
    // An array stands in for a string, a number and a boolean in turn; each must cancel the
    // request instead of being read as a default.
    for (const char* member : {"workunitname", "workunitversion", "description", "subitemdisabled"})
        EXPECT_EQ(page.Send("workunitedit", With(Request, {{member, QJsonArray()}})), replies::Cancel) << member;
}
