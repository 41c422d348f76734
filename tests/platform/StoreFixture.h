/*
 * Fills the sandbox store, adds one work unit with a single version from a colleague and logs in,
 * so that a test starts from a known state. The static helpers wrap client calls that tests
 * repeat, while rox::admin reaches behind the client to play the operator or the colleague. Open
 * takes the permission and loads the latest version, which readies a dataset for Save;
 * CloudVersions and LocalCopy then show where the saved bytes ended up.
 */
#pragma once

#include <support/Sandbox.h>

#include <rox/Admin.h>
#include <rox/Faults.h>
#include <rox/IDatasetPermission.h>
#include <rox/IJobManager.h>

#include <gmock/gmock.h>

/// The client alone on the demo store, logged in as designer1. Its work unit holds plain texts, since
/// the client does not look into the bytes.
class StoreFixture : public testing::Test
{
public:
    static constexpr char Unit[] = "unit-plain";
    static constexpr wchar_t Project[] = L"demo-project";

    static bool LogIn(const std::wstring& account)
    {
        rox::ErrorCode error;
        return rox::IUserAuthorization::Get()->Login(account, L"vesk-demo", error);
    }

    static rox::EDatasetPermission TakePermission(const std::string& datasetId = Unit)
    {
        std::string reason;
        rox::ErrorCode error;
        return rox::IDatasetPermission::GetDatasetPermission(datasetId, reason, error);
    }

protected:
    void SetUp() override
    {
        support::Sandbox::FillStore();
        rox::admin::AddWorkUnit({Unit, "文本", "team-mep", "designer1", "building-1"});
        ColleagueSaves("first");
        ASSERT_TRUE(LogIn(L"designer1"));
    }

    static void ColleagueSaves(const QByteArray& bytes) { rox::admin::PutVersion(Unit, {{bytes}, 0, "designer2"}); }

    /// A deletion, after which the store cleans up what nothing names.
    static void CleanUp()
    {
        rox::admin::AddWorkUnit({"spare", "备用", "team-mep", "designer1", "building-1"});
        rox::admin::RemoveWorkUnit("spare");
    }

    /// Takes the permission and loads the latest version.
    static std::shared_ptr<rox::IDataset> Open()
    {
        // Fatal assertions need a function that returns void, so a refused permission is only
        // recorded here and the load is tried all the same.
        EXPECT_EQ(TakePermission(), rox::EDatasetPermission::Editable);
        auto dataset = rox::IDataset::Create(Unit);
        rox::ErrorCode error;
        EXPECT_TRUE(dataset->LoadLatest(error));
        return dataset;
    }

    // The outcome arrives through the future: a test that relies on the version being stored has
    // to wait on it first.
    static std::shared_future<rox::UploadOutcome> Save(rox::IDataset& dataset, const QByteArray& bytes)
    {
        rox::ErrorCode error;
        return dataset.Upload({bytes}, error);
    }

    static std::vector<std::string> CloudVersions()
    {
        std::vector<std::string> texts;
        for (const auto& version : rox::admin::GetVersions(Unit))
            texts.push_back(version.bytes.toStdString());
        return texts;
    }

    static std::string LocalCopy()
    {
        rox::ErrorCode error;
        const auto content = rox::IDataset::Create(Unit)->LoadLocalCopy(rox::IDataset::NewestLocalVersion, error);
        return content ? content->bytes.toStdString() : "(none)";
    }

    static std::vector<std::shared_ptr<rox::IJobEntity>> Jobs()
    {
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetAllJobs(jobs);
        return jobs;
    }

    static bool Retry(const rox::IJobEntity& job)
    {
        return rox::IApplicationJob::Get()->RetryJob(job.GetJobId(), job.GetCreateTime());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : "(none)";
    }

    static std::wstring WriteFile(const QString& name, const QByteArray& bytes)
    {
        // Opening for writing empties an older file of that name. The bytes are flushed and the
        // file is closed as the QFile leaves scope, before the caller uses the path.
        QFile file(support::Sandbox::Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdWString();
    }

    // For the tests' own calls; the static helpers keep a local error, so this one does not tell
    // why a helper failed.
    rox::ErrorCode error;
};
