/*
 * Checks how the styles read from an XML file and edited in a dialog reach the drawing of linked
 * objects. EditStyles queues a handler for the dialog and then runs the command that opens it; the
 * handler edits the table and presses a button. ShapeOf then gives the style really drawn, and the
 * undo names tell how many steps it took. Other tests remove or replace the file, to check the
 * reader and the header of an empty table.
 */
#include "LinkTest.h"

#include "Dialog/Link/LinkYELObjectTableHeadView.h"
#include "Link/VeskLinkObjectStyleUtils.h"

#include <os/Paths.h>
#include <tund/IGraphicsStyle.h>
#include <tund/IModelView.h>

#include <QColorDialog>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace support;
using namespace testing;

namespace {

// The order is that of the table's columns, since Cell passes the value on as a column index.
enum Column { Name, Width, LineColor, LineType, Shading, FaceColor, FacePattern, SectionColor, SectionPattern };

class LinkStyles : public LinkTest
{
protected:
    static QString StyleFile() { return os::ExecutableDirectory() + "/LinkYELObjectStyle.xml"; }

    static std::vector<vesk::VeskLinkObjectStyleData> Read(const QByteArray& xml)
    {
        QFile file(StyleFile());
        // The file must exist at this point, as a failed removal fails the check and keeps the new
        // file from being opened.
        EXPECT_TRUE(file.remove() && file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        std::vector<vesk::VeskLinkObjectStyleData> records;
        vesk::VeskLinkObjectStyleUtils::ReadXMLData(records);
        return records;
    }

    void EditStyles(const std::function<void(QTableWidget&)>& edit, const QString& button)
    {
        // Captured by copy, because the handler runs later, when the command opens the dialog.
        prompts.Expect("设置链接模型样式").Do([=](QWidget& window) {
            edit(*window.findChild<QTableWidget*>());
            EXPECT_TRUE(Press(window, button));
        });
        Run(L"loadLinkYelStyleCmd");
    }

    /// In the first row, which is that of the outer walls.
    template <class Editor>
    static Editor& Cell(QTableWidget& table, Column column)
    {
        // A cast to a reference throws when the cell holds another kind of widget, so a wrong
        // column ends the test there.
        return dynamic_cast<Editor&>(*table.cellWidget(0, column));
    }

    void PickColor(QTableWidget& table, Column column, const QColor& color)
    {
        // The colour box opens during the click below, so its answer has to be queued first.
        prompts.Expect("选择颜色").Do([=](QWidget& window) {
            dynamic_cast<QColorDialog&>(window).setCurrentColor(color);
            dynamic_cast<QColorDialog&>(window).accept();
        });
        Cell<QPushButton>(table, column).click();
    }
};

} // namespace

TEST_F(LinkStyles, EditedStylesRedrawTheLinkedObjectsOfTheirCodeInOneStep)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture), replies::Ok);
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    Tag(L"给水泵");
    Run(L"hostZoomToFitCmd");
    Screenshot(MainWindow(), "links");
    const size_t steps = Document().GetUndoNames().size();

    const auto edit = [&](QTableWidget& table) {
        EXPECT_EQ(table.rowCount(), 6);
        PickColor(table, LineColor, Qt::red);
        // Closing the second colour box must leave the red picked just before.
        prompts.Expect("选择颜色").Close();
        Cell<QPushButton>(table, LineColor).click();
        Cell<QComboBox>(table, Width).setCurrentText("7");
        Cell<QComboBox>(table, FacePattern).setCurrentText("网格");
        prompts.Expect("选择线型").Do([](QWidget& window) {
            window.findChild<QListWidget*>()->setCurrentRow(1);
            EXPECT_TRUE(Press(window, "确定"));
        });
        Cell<QPushButton>(table, LineType).click();
    };
    EditStyles(edit, "确定");
    Screenshot(MainWindow(), "styled-links");

    // Red comes from the first colour box, and the cross pattern from the entry 网格. The width
    // chosen as 7 is drawn as 4.0, and the second line type in the list is a dashed one.
    const auto expectStyled = [] {
        const tund::DrawStyle style = ShapeOf(L"北外墙").style;
        EXPECT_TRUE(style.lineColor == (tund::Color{255, 0, 0}));
        EXPECT_EQ(std::tuple(style.lineWidth, style.dashed, style.hatch), std::tuple(4.0, true, Qt::CrossPattern));
    };
    expectStyled();
    // The edits were made in the row of the outer walls, so the partition keeps its width.
    EXPECT_EQ(ShapeOf(L"隔墙").style.lineWidth, 1);
    EXPECT_EQ(tund::IGraphicsStyle::GetAll(Document()).size(), 6u);
    // Asserted because the single undo below relies on all the edits forming one step.
    ASSERT_EQ(Document().GetUndoNames().size(), steps + 1);

    ASSERT_TRUE(Document().Undo());
    EXPECT_TRUE(ShapeOf(L"北外墙").style.lineColor == tund::Color::Gray());

    // The undo reverts the drawing but not the dialog's table, so confirming without an edit
    // applies the same styles again. They must then survive an update to another version and a
    // reopening.
    EditStyles([](QTableWidget&) {}, "确定");
    ASSERT_EQ(Update(demo::Architecture, 2), replies::Ok);
    SaveAndReopen();
    expectStyled();
}

TEST_F(LinkStyles, ASectionDrawsWhatItCutsWithTheSectionPattern)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture), replies::Ok);
    Document().CreateElement<tund::IModelView>(tund::ViewTypeNames::Section, L"横剖",
                                               tund::Camera::Looking({1, 0, 0}, {0, 0, 1}, {3000, 0, 0}));
    // Confirming without an edit is enough to apply the styles as they are.
    EditStyles([](QTableWidget&) {}, "确定");

    // This view cuts the north wall and not the east one, so only the first may carry the section
    // pattern.
    EXPECT_EQ(ShapeOf(L"北外墙", L"横剖").style.hatch, Qt::BDiagPattern);
    EXPECT_EQ(ShapeOf(L"东外墙", L"横剖").style.hatch, Qt::NoBrush);
}

TEST_F(LinkStyles, CancelAppliesNothingButKeepsTheEditsForTheNextRun)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture), replies::Ok);
    const QStringList before = Contents();

    EditStyles([&](QTableWidget& table) { PickColor(table, Shading, Qt::blue); }, "取消");
    EXPECT_EQ(Contents(), before);

    // No colour is picked this time; the blue comes from the cancelled run.
    EditStyles([](QTableWidget&) {}, "确定");
    EXPECT_TRUE(ShapeOf(L"北外墙").style.fillColor == (tund::Color{0, 0, 255}));
}

TEST_F(LinkStyles, WithoutTheFileTheTableIsEmptyUnderItsTwoRowHeader)
{
    ASSERT_TRUE(QFile::remove(StyleFile()));
    prompts.Expect("读取失败!").Close();

    std::map<QString, QRect> cells;
    const auto look = [&](QTableWidget& table) {
        EXPECT_EQ(table.rowCount(), 0);
        for (const auto& [text, rect] : dynamic_cast<LinkYELObjectTableHeadView&>(*table.horizontalHeader()).CalcRect())
            cells[text] = rect;
    };
    EditStyles(look, "确定");

    // Columns are 94 wide except the line type with 140, and a header row is 25 high. The
    // projection group starts after the name and covers width, line colour, line type and shading:
    // 3 * 94 + 140 = 422. The section group starts after six plain columns and the line type, at 6
    // * 94 + 140 = 704.
    EXPECT_EQ(cells["链接对象"], QRect(0, 0, 94, 50));
    EXPECT_EQ(cells["投影线"], QRect(94, 0, 3 * 94 + 140, 25));
    EXPECT_EQ(cells["线型"], QRect(3 * 94, 25, 140, 25));
    EXPECT_EQ(cells["截面填充"], QRect(6 * 94 + 140, 0, 2 * 94, 25));
}

TEST_F(LinkStyles, TheFileIsReadLeniently)
{
    const auto records = Read(R"(<zintoObjects><Other Code="1"/><LinkYELObject Code="2"/>
        <Foo><Name> 墙 </Name><ProjectionLineWidth> 3mm </ProjectionLineWidth><Color R="300" G="-1" B="x"/></Foo>
        </zintoObjects>)");

    // Of the three children, Other gives no record, while Foo gives one despite its name.
    ASSERT_THAT(records, SizeIs(2));
    // What an element leaves out gets a default: width 0, an empty line type, black, and a grey of
    // 120 for the section pattern.
    EXPECT_EQ(std::tuple(records[0].Code, records[0].ProjectionLineWidth, records[0].ProjectionLineType),
              std::tuple(L"2", 0, L""));
    EXPECT_TRUE(records[0].Color == tund::Color::Black());
    EXPECT_TRUE(records[0].SectionFaceHatchColor == (tund::Color{120, 120, 120}));
    // The name keeps its surrounding spaces, whereas the width is read as a number from " 3mm ".
    EXPECT_EQ(std::tuple(records[1].Name, records[1].ProjectionLineWidth), std::tuple(L" 墙 ", 3));
    // Colour parts wrap to one byte: 300 becomes 300 - 256 = 44 and -1 becomes 255. Text that is
    // no number gives 0.
    EXPECT_TRUE(records[1].Color == (tund::Color{44, 255, 0}));

    // Another root element gives no records and no box is expected, unlike the unclosed XML below.
    EXPECT_THAT(Read("<other><LinkYELObject/></other>"), IsEmpty());
    prompts.Expect("读取失败!").Close();
    EXPECT_THAT(Read("<zintoObjects><LinkYELObject>"), IsEmpty());
}
