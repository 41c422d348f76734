/*
 * Damages document files at random and checks that the reader either refuses them or gives a
 * document that can be drawn, written, edited, published and linked. CollectSamples has to run
 * first to fill the list that Excerpt and the tests draw from; Damaged then alters a body,
 * recomputes its digest and notes the result in the last-input file before anything reads it. One
 * test makes many short passes through reading, drawing and writing, the other a few costly ones
 * through a whole work unit.
 */
#include "Chance.h"
#include "Soundness.h"

#include <tund/Canvas.h>
#include <tund/IModelView.h>
#include <tund/IUiDocumentViewManager.h>

#include <QCryptographicHash>

namespace journeys {
namespace {

using namespace support;

// A file starts with 5 bytes, then the 16 bytes of an MD5 digest over the body, which begins at
// 21.
constexpr int DigestOffset = 5;
constexpr int HeaderSize = DigestOffset + 16;

/// Counts and ids at their limits, and the beginnings of infinity, NaN and the largest doubles.
QByteArrayList Tokens()
{
    QByteArrayList tokens;
    for (const char* hex : {"00",
                            "01",
                            "02",
                            "07",
                            "ff",
                            "00000000",
                            "ffffffff",
                            "7fffffff",
                            "80000000",
                            "0000000000000000",
                            "0000000000000003",
                            "7fffffffffffffff",
                            "ffffffffffffffff",
                            "7ff0000000000000",
                            "fff0000000000000",
                            "7ff8",
                            "7fef",
                            "ffef",
                            "43e0",
                            "0010"})
        tokens.append(QByteArray::fromHex(hex));
    return tokens;
}

class DocumentFuzz : public AddinTest
{
protected:
    /// Between them, these hold links, the site's coordinates and all that the demo's documents do.
    void CollectSamples()
    {
        prompts.AnswerOthersWith({"提交", "确定"});
        ASSERT_EQ(page.Open(demo::SitePlan), replies::Ok);
        samples.append(Document().ToBytes());
        ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
        ASSERT_EQ(page.Send("linkworkunit", LinkArguments(demo::Garage, 1)), replies::Ok);
        samples.append(Document().ToBytes());
        samples.append(rox::admin::GetVersions(demo::Architecture).front().bytes);
        samples.append(rox::admin::GetVersions(demo::Ducts).front().bytes);
        CloseAll();
    }

    /// A part of a sample: the damage then meets each kind of element sooner, and references lead nowhere.
    QByteArray Excerpt()
    {
        const auto document = tund::IDocument::FromBytes(chance.Among(samples));
        std::vector<tund::ElementId> ids;
        for (tund::IElement* element : document->GetAllElements()) {
            // Elements that may not be deleted are unlocked first. About five in six are then
            // listed for deletion, by id, so that no pointer to an element is used once deletions
            // begin.
            element->GetStatus().SetCanBeDeleted(true);
            if (!chance.OneIn(6))
                ids.push_back(element->GetElementId());
        }
        for (tund::ElementId id : ids)
            document->DeleteElements({id});
        return document->ToBytes();
    }

    /// With the digest that fits the damage, or the reader would never look at it.
    QByteArray Damaged(const QByteArray& file)
    {
        QByteArray body = file.mid(HeaderSize);
        for (int times = 1 + chance.Below(4); times > 0; --times)
            chance.Damage(body, tokens);
        const QByteArray damaged =
            file.left(DigestOffset) + QCryptographicHash::hash(body, QCryptographicHash::Md5) + body;
        lastInput.Keep(damaged);
        return damaged;
    }

    /// False when the file is refused.
    static bool ReadDrawAndWrite(const QByteArray& file)
    {
        std::wstring reason;
        const auto document = tund::IDocument::FromBytes(file, &reason);
        if (!document) {
            // A refusal is a valid outcome, but only with this message, which says that the
            // document is damaged.
            EXPECT_EQ(reason, L"文档已损坏");
            return false;
        }
        for (const tund::IModelView* view : tund::IModelView::GetAllModelViews(document.get()))
            tund::Canvas::Render(*view);
        // The count of elements shows whether writing lost something that reading had accepted.
        const auto again = tund::IDocument::FromBytes(document->ToBytes());
        EXPECT_TRUE(again && again->GetAllElements().size() == document->GetAllElements().size());
        return true;
    }

    /// As the content of a work unit: shown, edited, saved and published, and then linked into another.
    void WorkWith(const QByteArray& file)
    {
        const QString unit = AddWorkUnit(file);
        // A refused file is a valid outcome here as well: the unit then skips the editing but is
        // still checked and linked below.
        if (page.Open(unit) == replies::Ok) {
            ShowEveryView();
            AddComponent(Document(), L"新管段");
            page.Save();
            page.Publish();
            for (const char* update : {"updatesubitemlevel", "updatesubitemgrid", "updatesubitemcoordinate"})
                page.Send(update);
            // Jobs have to finish before the cloud copy is read, as the new component gets there
            // with them.
            EXPECT_TRUE(WaitForJobs() && FindByName(*CloudDocument(unit), L"新管段"));
        }
        CloseAll();
        ExpectEveryVersionOpens(unit);

        ASSERT_EQ(page.Open(demo::Ducts), replies::Ok);
        page.Send("linkworkunit", LinkArguments(unit, 1));
        MainWindow().grab();
        EXPECT_TRUE(ReadDrawAndWrite(Document().ToBytes()));
        CloseAll();
    }

    static void ShowEveryView()
    {
        auto* views = tund::IUiDocumentViewManager::Get();
        for (tund::ElementId id : tund::IModelView::GetAllModelViewIds(&Document())) {
            views->SetCurrentUiView(views->CreateUiView(Document().GetRuntimeId(), id));
            QCoreApplication::processEvents();
        }
    }

    static void CloseAll() { tund::IDocumentManager::Get()->CloseAllDocuments(); }

    Chance chance;
    LastInput lastInput;
    const QByteArrayList tokens = Tokens();
    QByteArrayList samples;
};

TEST_F(DocumentFuzz, ADamagedFileIsRefusedOrCanBeDrawnAndWrittenAgain)
{
    CollectSamples();
    const int rounds = Chance::Rounds(2000);
    int read = 0;
    QByteArray sample;
    // Stopping at the first failure leaves the failing input in the last-input file. It also keeps
    // Excerpt from drawing on an empty list when collecting the samples failed, since a failed
    // ASSERT leaves only CollectSamples.
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        // One excerpt serves 100 rounds, so the usual 2,000 use 20.
        if (round % 100 == 0)
            sample = Excerpt();
        read += ReadDrawAndWrite(Damaged(sample));
    }
    std::cout << read << " of " << rounds << " damaged files were read\n";
    // Of 2,000 files more than 100 must be readable; with fewer, the test would exercise little
    // but the refusal.
    EXPECT_GT(read, rounds / 20) << "The damage does not get past the digest";
}

TEST_F(DocumentFuzz, ADamagedFileThatIsReadCanBeWorkedWithAndLinked)
{
    CollectSamples();
    for (int round = 0; round < Chance::Rounds(6) && !HasFailure(); ++round) {
        // A round is costly, so its file gathers all the damage that leaves it readable.
        QByteArray file = chance.OneIn(4) ? Excerpt() : chance.Among(samples);
        // Damage that leaves the file readable is kept and built upon; the rest is dropped, and
        // the next try starts from the last readable state.
        for (int tries = 0; tries < 60; ++tries) {
            if (const QByteArray damaged = Damaged(file); tund::IDocument::FromBytes(damaged))
                file = damaged;
        }
        // Damaged noted its last try, which may have been refused, so the file really used is
        // written again.
        lastInput.Keep(file);
        WorkWith(file);
    }
}

} // namespace
} // namespace journeys
