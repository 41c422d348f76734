/*
 * Gives tests one fixture for driving a dataset through its life: open it by page request, edit
 * it, close it by command, then read the outcome back. Results are read from several sides: the
 * open document, the cloud copy and its versions, the statuses pushed to the page, and an SQLite
 * journal on disk. The cloud helpers wait for running jobs before they look, so an upload still
 * under way is not mistaken for a missing one.
 */
#pragma once

#include <support/AddinTest.h>

#include <tund/DebugMode.h>
#include <tund/IDataset.h>
#include <tund/IFamily.h>
#include <tund/IUserTransaction.h>
#include <yel/ILevel.h>

#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace workunit {

using namespace support;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

MATCHER_P(Holding, part, std::string("holds ") + part)
{
    // On a QString this finds a substring, on a QStringList only an element equal to the whole
    // part.
    return arg.contains(part);
}

class WorkUnitTest : public AddinTest
{
protected:
    // ASSERT_EQ needs a void function and returns from this one only, so a failed open doesn't by
    // itself end the calling test.
    void Open(const QString& datasetId) { ASSERT_EQ(page.Open(datasetId), replies::Ok); }

    /// Opens the demo's pipes and adds one to them.
    void OpenAndEdit()
    {
        Open(demo::Pipes);
        AddComponent(Document(), Edit);
    }

    static void Close() { Run(L"veskCloseDatasetCommand"); }

    static tund::CommandParameters OpenParameters(const QString& datasetId)
    {
        return {{L"projectId", demo::Project.toStdWString()},
                {L"datasetId", datasetId.toStdWString()},
                {L"datasetVersion", 1}};
    }

    static QString OpenId()
    {
        // Without a document the lookup gets null; if no dataset is found, the result is an empty
        // string.
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(HasDocument() ? &Document() : nullptr);
        return dataset ? QString::fromStdWString(dataset->GetId()) : QString();
    }

    static bool CloudHasEdit(const QString& datasetId = demo::Pipes)
    {
        // False can also mean that the wait failed, since the cloud copy is then not searched.
        return WaitForJobs() && FindByName(*CloudDocument(datasetId), Edit);
    }

    static size_t VersionCount(const QString& datasetId = demo::Pipes)
    {
        // EXPECT rather than ASSERT, because this function returns a value; after a failed wait
        // the count is still taken.
        EXPECT_TRUE(WaitForJobs());
        return rox::admin::GetVersions(datasetId).size();
    }

    static std::vector<std::wstring> LevelNames(const tund::IDocument& document)
    {
        std::vector<std::wstring> names;
        for (const yel::ILevel* level : yel::LevelUtils::GetLevelsFromLowToHigh(&document))
            names.push_back(level->GetName());
        return names;
    }

    /// Stores the building's configuration once more, which makes every document's copy outdated.
    static void RaiseConfigVersion(rox::ConfigType type)
    {
        const std::wstring content = rox::admin::GetConfig(demo::Building1, type).value().content;
        rox::admin::PutConfig(demo::Building1, type, QString::fromStdWString(content));
    }

    void ExpectNewLogin()
    {
        prompts.Expect(ExpiredLogin).Do([](QWidget& dialog) {
            auto* password = dialog.findChild<QLineEdit*>("lineEdit_password");
            password->setText(demo::Password);
            QTest::keyClick(password, Qt::Key_Return);
        });
    }

    static void SetDebugMode(const std::wstring& name) { tund::DebugModeManager::Singleton().SetDebugMode(name, true); }

    /// The "status" of each push of that action.
    QStringList Statuses(const QString& action) const
    {
        QStringList statuses;
        for (const QJsonObject& arguments : page.Pushed(action))
            statuses.append(arguments["status"].toString());
        return statuses;
    }

    /// The names of the works that the journal of owed work in that home holds, given up or not.
    static QStringList OwedIn(const QString& home)
    {
        const QString path = home + "/owed-work.db";
        QStringList names;
        // Checked first because opening a missing SQLite file would create it.
        if (!QFile::exists(path))
            return names;
        {
            // The inner block destroys the query and the connection handle before removeDatabase,
            // which Qt requires to release the connection cleanly. The connection's own name
            // leaves the default connection untouched.
            QSqlDatabase journal = QSqlDatabase::addDatabase("QSQLITE", "test-journal");
            journal.setDatabaseName(path);
            if (journal.open()) {
                QSqlQuery query(journal);
                query.exec("SELECT name FROM works");
                while (query.next())
                    names << query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase("test-journal");
        return names;
    }

    static constexpr char ExpiredLogin[] = "登录信息过期，请重新登录";
    // OpenAndEdit adds the component under this name and CloudHasEdit searches for it, so both
    // must share it.
    static constexpr wchar_t Edit[] = L"新管段";
};

} // namespace workunit
