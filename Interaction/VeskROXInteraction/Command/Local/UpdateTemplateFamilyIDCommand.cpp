/*
 * Rewrites the component ids of a document's families from the local product database, in one
 * transaction. The command first reads the whole ComponentId table into memory and closes the
 * database, then hands each family to UpdateOrDelete, which leaves it, converts it or deletes it.
 */
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IFamily.h>
#include <tund/IUserTransaction.h>
#include <tund/LogManager.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskFilePathSettings.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <set>

namespace vesk {
namespace {

// Two views of the same rows: the map translates a public id, and the set recognises an id that is
// already local.
struct ComponentIdTable
{
    std::map<std::wstring, std::wstring> idsByPublicId;
    std::set<std::wstring> ids;
};

QSqlDatabase DefaultConnection()
{
    // An existing default connection is reused, because adding it again would replace it. It is
    // fetched unopened, since the path and options that the caller sets take effect only at the
    // next open.
    return QSqlDatabase::contains() ? QSqlDatabase::database(QSqlDatabase::defaultConnection, /*open=*/false)
                                    : QSqlDatabase::addDatabase("QSQLITE");
}

/// Empty when the product database is missing or cannot be read.
ComponentIdTable ReadComponentIdTable()
{
    QSqlDatabase database = DefaultConnection();
    database.setDatabaseName(QString::fromStdWString(VeskFilePathSettings::GetCurrentProductDBFilePath()));
    database.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!database.open())
        return {};

    ComponentIdTable table;
    for (QSqlQuery row("select PublicCompId, Id from ComponentId Where Version = 1 ", database); row.next();) {
        // A row without an Id is skipped, so its public id counts as unknown. If a public id
        // occurs twice, emplace keeps the first row's id, while the set takes both.
        if (const std::wstring id = row.value(1).toString().toStdWString(); !id.empty()) {
            table.idsByPublicId.emplace(row.value(0).toString().toStdWString(), id);
            table.ids.insert(id);
        }
    }
    database.close();
    return table;
}

void UpdateOrDelete(tund::IFamily& family, const ComponentIdTable& table)
{
    tund::IFamily::Component component = family.GetComponent();
    const std::wstring publicId = std::to_wstring(component.id);
    // A family without a component is left alone, as is one whose id is already local, so running
    // the command again does not convert it twice. With one row of public id 70 and Id 900, a
    // family at 70 becomes 900, one at 900 stays, and one at 71 is deleted.
    if (component.id == tund::IFamily::NoComponent || table.ids.count(publicId))
        return;

    // Built before the change, because the delete branch logs it when the family is already gone.
    const std::wstring subject = family.GetName() + L"  publicId=" + publicId;
    if (const auto id = table.idsByPublicId.find(publicId); id != table.idsByPublicId.end()) {
        component.id = QString::fromStdWString(id->second).toLongLong();
        family.SetComponent(component);
        tund::LogManager::Get()->DumpLine(L"UpdateFamily:" + subject + L" ProjectId=" + id->second);
    } else {
        family.GetDocument()->DeleteElement(family.GetElementId());
        tund::LogManager::Get()->DumpLine(L"DeleteFamily:" + subject);
    }
}

} // namespace

/// A template names its families by public ids. This gives them the ids of this machine's product
/// database, and deletes those that the database does not know.
class UpdateTemplateFamilyIDCommand : public VeskCommandBase
{
public:
    UpdateTemplateFamilyIDCommand()
        : VeskCommandBase(L"veskUpdateTemplateFamilyIdCmd", /*modifiesDocument=*/true)
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDocument为空", return {});
        const ComponentIdTable table = ReadComponentIdTable();
        // An empty table must end the command here: with no ids to compare, each family that has a
        // component would look unknown and be deleted.
        VESK_CHECK(!table.ids.empty(), "无法读取产品数据库中的构件ID", return {});

        const auto transaction = tund::IUserTransaction::Create(document, Tr(L"更新样板文件中族项目ID"));
        for (tund::IFamily* family : tund::IFamily::GetAllFamilies(document))
            UpdateOrDelete(*family, table);
        transaction->Commit();
        return {};
    }
};

VESK_REGISTER_COMMAND(UpdateTemplateFamilyIDCommand);

} // namespace vesk
