/*
 * Checks how a document changes, undoes, deletes, saves and reloads its elements, and tests the
 * wording of file failures and the order of matrix products. The fixture builds a small document
 * in memory; tests edit it directly or through transactions and often compare its serialized bytes
 * before and after, so a leftover shows even where no getter is asked. The save tests write real
 * files into a sandbox and make the disk or a size limit fail on purpose.
 */
#include <support/Models.h>
#include <support/Sandbox.h>
#include <support/SmallDisk.h>

#include <os/DiskSpace.h>
#include <rox/FileFailure.h>

#include <tund/FileSystem.h>
#include <tund/IUserTransaction.h>
#include <vesk/Component.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>
#include <yel/INoltPlanView.h>

#include <QDir>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/resource.h>

using namespace tund;
using testing::ElementsAre;

namespace {

// One level owning a wall, and a grid without an owner. The raw pointers belong to the document,
// so they hold just as long as it does. GoogleTest builds a new fixture for each test, so no edit
// carries over.
class Document : public testing::Test
{
protected:
    Document()
    {
        level = yel::LevelUtils::CreateLevelWithPlanView(document.get(), L"1F", 0);
        wall = document->CreateElement<vesk::Component>(UniIdentity(L"Wall"), L"墙", Box3d{{0, 0, 0}, {9, 9, 9}},
                                                        level->GetElementId());
        wall->SetParameter(vesk::StandardCodeParameter, L"14100000");
        grid = document->CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {0, 9, 0}}, 2);
        grid->SetLocalInView(ElementId(2), true);
        // Building the content must not count as an edit, or the checks of IsModified after a
        // rollback would start from true.
        document->SetModified(false);
    }

    /// The saved form of every element. Ids are never reused, so the counter is no part of it.
    QByteArray Content() const
    {
        // The first 34 bytes (21 + 4 + 1 + 8) are cut off, since a rollback may leave the counter
        // further on although the elements are equal again.
        constexpr int HeaderNameAndCounter = 21 + 4 + 1 + 8;
        return document->ToBytes().mid(HeaderNameAndCounter);
    }

    // The order matters: the grid is handed to the wall before the level goes, so the deletion has
    // to run from level to wall to grid, and the new grid B is what remains. A failing ASSERT here
    // leaves this helper, not the calling test.
    void ChangeInEveryWay()
    {
        wall->SetName(L"外墙");
        wall->Move({5, 0, 0});
        grid->GetStatus().SetIsVisible(false);
        grid->SetOwnerIds({wall->GetElementId()});
        document->CreateElement<yel::IGridNew>(L"B");
        ASSERT_TRUE(document->DeleteElement(level->GetElementId()));
    }

    std::shared_ptr<IDocument> document = IDocument::Create(L"D");
    yel::ILevel* level;
    vesk::Component* wall;
    yel::IGridNew* grid;
};

} // namespace

TEST_F(Document, ADroppedTransactionLeavesNoTraceAndKeepsPointersGood)
{
    const QByteArray before = Content();
    {
        // Create hands back a transaction that is already open; leaving the scope without Commit
        // rolls it back.
        const auto transaction = IUserTransaction::Create(document.get(), L"修改");
        ChangeInEveryWay();
        EXPECT_EQ(document->GetAllElements().size(), 1u) << "the level takes along what it owns, at any depth";
    }
    EXPECT_EQ(Content(), before);
    // The wall was deleted along with its level, so the rollback must bring back the same object,
    // not an equal copy under the same id.
    EXPECT_EQ(document->GetElement(wall->GetElementId()), wall);
    // The grid was the wall's inside the transaction; a stale ownership entry would show here.
    EXPECT_TRUE(document->GetOwnedElements(wall->GetElementId()).empty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->Undo());
}

TEST_F(Document, AGroupOfCommitsIsOneUndoStep)
{
    const QByteArray before = Content();
    int group = 0;
    ASSERT_TRUE(UserTransactionGroupUtils::Start(document.get(), L"整理", group));
    // Built directly, a transaction needs its own Start, unlike the one from Create below.
    IUserTransaction first(*document, L"改名");
    first.Start();
    wall->SetName(L"内墙");
    ASSERT_TRUE(first.Commit());
    const auto second = IUserTransaction::Create(document.get(), L"修改");
    ChangeInEveryWay();
    ASSERT_TRUE(second->Commit());
    ASSERT_TRUE(UserTransactionGroupUtils::CommitLatestActiveWithTransactionsMergedIntoOne(document.get()));

    EXPECT_TRUE(document->IsModified());
    EXPECT_THAT(document->GetUndoNames(), ElementsAre(L"整理"));
    // Stands in for a save after the commits, so that the Undo has a clean flag to set again.
    document->SetModified(false);
    ASSERT_TRUE(document->Undo());
    EXPECT_EQ(Content(), before);
    EXPECT_TRUE(document->IsModified()) << "undoing past a save is an unsaved edit";
}

TEST_F(Document, AListIsDeletedWholeOrNotAtAll)
{
    grid->SetDeletionComponent({L"项目级轴网不能删除"});
    std::wstring reason;

    // The wall comes first and nothing forbids its deletion, yet the grid's refusal has to keep
    // it.
    EXPECT_FALSE(document->DeleteElements({wall->GetElementId(), grid->GetElementId()}, &reason));
    EXPECT_EQ(reason, L"项目级轴网不能删除");
    EXPECT_FALSE(document->DeleteElements({wall->GetElementId(), ElementId(99)}));
    EXPECT_TRUE(support::FindByName(*document, L"墙"));
    EXPECT_TRUE(document->DeleteElements({}));
}

TEST_F(Document, ATransactionMayOutliveItsDocument)
{
    const auto transaction = IUserTransaction::Create(document.get(), L"修改");
    wall->SetName(L"外墙");
    // From here on level, wall and grid dangle. The transaction is still open and has to cope with
    // the loss in Commit and again in its destructor.
    document.reset();
    EXPECT_FALSE(transaction->Commit());
}

TEST_F(Document, ASavedFileOpensToTheSameDocument)
{
    const std::wstring path = support::Sandbox::Path("模型.vesk").toStdWString();
    support::AddComponent(*document, L"管段");
    EXPECT_FALSE(document->SaveAs(L"/proc/no/such/folder.vesk"));
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->SaveAs(path));
    EXPECT_FALSE(document->IsModified());

    const auto opened = IDocument::FromFile(path);
    ASSERT_TRUE(opened);
    // Compares the full bytes rather than Content(), so the name and the counter must survive the
    // file too.
    EXPECT_EQ(opened->ToBytes(), document->ToBytes());
    EXPECT_EQ(opened->GetOwnedElements(level->GetElementId()).size(), 2u);
    EXPECT_EQ(opened->GetElement(wall->GetElementId())->GetParameter(vesk::StandardCodeParameter), L"14100000");
}

TEST_F(Document, ATruncatedChangedOrForeignFileIsRefusedWithAReason)
{
    const QByteArray whole = document->ToBytes();
    std::vector<QByteArray> damaged = {"PK\3\4 some archive, long enough for a header"};
    // A document of n bytes gives 2n + 1 inputs: the foreign one, n prefixes from empty up to one
    // byte short, and n copies with a single byte changed. Inverting every bit makes sure that the
    // byte differs, whatever it was.
    for (int place = 0; place < whole.size(); ++place) {
        damaged.push_back(whole.left(place));
        damaged.push_back(QByteArray(whole).replace(place, 1, QByteArray(1, static_cast<char>(~whole[place]))));
    }
    for (const QByteArray& bytes : damaged) {
        std::wstring reason;
        ASSERT_FALSE(IDocument::FromBytes(bytes, &reason));
        ASSERT_FALSE(reason.empty());
    }
}

// A document of a few KiB was told saved and left empty on a full disk, or cut at the limit, and its edits
// counted as saved.
TEST_F(Document, ASaveThatTheDiskCannotTakeWholeLeavesTheOldFileAndTheEditsAndSaysWhy)
{
    constexpr rlim_t Limit = 4096;
    const QString folder = support::Sandbox::Path("small");
    const QString path = folder + "/模型.vesk";
    // With the override the look at the free room passes, so the error has to come from the
    // writing itself.
    const auto fill = [](support::SmallDisk& disk) {
        EXPECT_TRUE(disk.Fill());
        // The look at the free room was taken before another program filled the disk.
        os::OverrideFreeDiskSpace(support::SmallDisk::UsualRoom);
    };
    const auto protect = [](support::SmallDisk& disk) { EXPECT_TRUE(disk.MakeReadOnly()); };
    const struct
    {
        const char* name;
        std::function<void(support::SmallDisk&)> cause;
        bool limited;
        QString target;
        std::string reason;
    } cases[] = {
        {"full", fill, false, path, "无法写入文件" + path.toStdString() + "：磁盘空间不足"},
        {"limited", [](support::SmallDisk&) {}, true, path,
         "无法写入文件" + path.toStdString() + "：文件超过了允许的大小"},
        {"read-only", protect, false, path, "无法创建文件" + path.toStdString() + "：磁盘是只读的"},
        {"read-only, into a new folder", protect, false, folder + "/新建文件夹/模型.vesk",
         "无法创建文件夹" + folder.toStdString() + "/新建文件夹：磁盘是只读的"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new disk for each case, because the one before was left full or read-only. The
        // document is shared, so it grows by 60 components per pass.
        support::SmallDisk disk(folder, 1 << 20);
        ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
        ASSERT_TRUE(document->SaveAs(path.toStdWString()));
        const std::optional<QByteArray> before = FileUtility::Load(path.toStdWString());
        support::AddComponents(*document, 60);
        // Unless the document exceeds the limit, the limited save would simply succeed.
        ASSERT_GT(document->ToBytes().size(), qint64(Limit));

        each.cause(disk);
        std::wstring reason;
        {
            // Confines the limit to the failing save; it ends with this block, before the checks.
            std::optional<support::FileSizeLimit> limit;
            if (each.limited)
                limit.emplace(Limit);
            EXPECT_FALSE(document->SaveAs(each.target.toStdWString(), &reason));
        }
        os::OverrideFreeDiskSpace(std::nullopt);
        EXPECT_EQ(QString::fromStdWString(reason).toStdString(), each.reason);
        EXPECT_TRUE(document->IsModified());
        // The last case saves to another target, and a failed save must not adopt that path.
        EXPECT_EQ(document->GetFilePath(), path.toStdWString());
        EXPECT_EQ(FileUtility::Load(path.toStdWString()), before);
        // Nothing beside it either, but what filled the disk.
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll(".filler");
        EXPECT_EQ(left, QStringList{"模型.vesk"});
    }
}

// They were the system's English, such as "Permission denied".
TEST_F(Document, AFileThatCannotBeOpenedIsToldWhyInChinese)
{
    const QString locked = support::Sandbox::Path("锁定.vesk");
    ASSERT_TRUE(document->SaveAs(locked.toStdWString()));
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    const struct
    {
        QString path;
        const char* reason;
    } cases[] = {
        {support::Sandbox::Path("没有.vesk"), "文件不存在"},
        {support::Sandbox::Path(""), "这是一个文件夹"},
        {locked, "没有读取的权限"},
    };
    // Permission bits do not stop a process with root's rights, so the locked case needs this
    // guard alive throughout the loop.
    const support::WithoutOverridingModes asAPerson;
    for (const auto& each : cases) {
        std::wstring reason;
        EXPECT_FALSE(IDocument::FromFile(each.path.toStdWString(), &reason));
        EXPECT_EQ(QString::fromStdWString(reason).toStdString(),
                  ("无法读取文件" + each.path + "：" + each.reason).toStdString());
    }
}

TEST(FileFailure, EveryReasonOfTheSystemIsToldInChinese)
{
    const QRegularExpression latin("[A-Za-z]");
    for (int number = 1; number <= 133; ++number)
        EXPECT_FALSE(rox::DescribeFileFailure(number).contains(latin)) << number;
    EXPECT_EQ(rox::DescribeFileFailure(ENOMEM), "内存不足"); // Not the disk's.
}

TEST(Transform, TheLeftOperandAppliesFirstAndTheInverseUndoesIt)
{
    Matrix4d transform = Matrix4d::CreateRotationZ(M_PI / 2) * Matrix4d::CreateTranslation({10, 0, 3});
    // The rotation takes (1, 0, 0) to (0, 1, 0) and the translation then to (10, 1, 3). The other
    // order would give (0, 11, 3).
    EXPECT_TRUE(Vector3dUtils::IsEqual(Vector3dUtils::TransformPoint({1, 0, 0}, transform), {10, 1, 3}));
    // Inverts the matrix in place, so the forward check has to come first.
    ASSERT_TRUE(transform.MakeInverse());
    EXPECT_TRUE(Vector3dUtils::IsEqual(Vector3dUtils::TransformPoint({10, 1, 3}, transform), {1, 0, 0}));
}
