/*
 * Converts between the page's JSON and the types for jobs, vectors, cameras, users and issues. The
 * writing functions take the allocator of the document that is to hold the result; the AddArgument
 * and AddResponseData overloads here pass the message's own. The reading functions work on
 * JsonObject views: the one for users keeps old values where members are missing, the others
 * return false. GetLocatIssueInfo joins them, parsing a request and filling an issue through
 * ReadHitPoint and ReadCamera.
 */
#include "Protocol/VeskJsonUtil.h"

#include "Protocol/VeskCollaborationMessage.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationUiConfig.h>
#include <rox/IJobManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/StringUtil.h>

#include <unordered_map>

namespace vesk {
namespace {

using rapidjson::Value;
using tund::StringUtil::ToString;

// Written by both job lists. The enum's numeric value goes out, so renumbering rox::JobState would
// change what the page reads.
constexpr char JobState[] = "jobstate";

/// The page shows the line, and offers a retry if there can be one.
void AddFailure(Value& entry, const rox::IUploadDatasetJobEntity& job, bool failed, JsonAllocator& allocator)
{
    // A job that has not failed gets an empty line and false, so both members are there in each
    // entry.
    std::string line;
    bool canRetry = false;
    if (failed) {
        rox::ErrorCode error;
        job.GetJobError(error);
        // A retry of a job refused for its session or for a missing right is offered to a person who is logged in:
        // the page cannot tell whether the member has been added again, but the retry says so if not.
        const bool mayPass = CommonUtil::IsWorthRetrying(error) ||
                             (CommonUtil::IsMendedByANewLogin(error) && rox::IUserAuthorization::Get()->IsLoggedIn());
        // CanRetryJob is asked only if the error itself leaves hope. The message below is made
        // with the same flag that the page gets.
        canRetry = mayPass && rox::IApplicationJob::Get()->CanRetryJob(job.GetJobId(), job.GetCreateTime());
        line = ToString(CommonUtil::GetJobErrorMessage(error, job.IsForPublish(), canRetry));
    }
    entry.AddMember(keys::ErrorMessage, line, allocator);
    entry.AddMember("iscanretry", canRetry, allocator);
}

/// A text, because a number of the page cannot hold 64 bits. The page sends it back to retry the job.
void AddCreateTime(Value& entry, const rox::IJobEntity& job, JsonAllocator& allocator)
{
    // As a number, 9007199254740993 would reach the page as 9007199254740992.
    entry.AddMember(keys::CreateJobTime, std::to_string(job.GetCreateTime()), allocator);
}

bool ReadHitPoint(const JsonObject& object, std::vector<IssueElementInfo>& hitPoints)
{
    const auto datasetId = object.WideText(keys::DatasetId);
    const auto datasetName = object.WideText(keys::DatasetName);
    const auto version = object.Int(keys::Version);
    VESK_CHECK(datasetId && datasetName && version, "LocatIssueInfo Json格式不对", return false);

    // Filled by position, so the order must match the members of IssueElementInfo. Only the
    // element id may be missing.
    hitPoints.push_back({*datasetId, *datasetName, *version, object.WideText(keys::ElementId).value_or(L"")});
    return true;
}

bool ReadCamera(const JsonObject& object, CameraInfo& result)
{
    const auto name = object.WideText(keys::Name);
    // A missing or mistyped member gives a view that tests false, which the checks below rely on.
    const JsonObject position = object.Object(keys::Position);
    const JsonObject target = object.Object(keys::Target);
    const JsonObject up = object.Object(keys::Up);
    const auto fov = object.Number(keys::Fov);
    const auto zoom = object.Number(keys::Zoom);
    const auto system = object.WideText(keys::CoordinateSystem);
    VESK_CHECK(name, "cameraInfo需要包含String类型的name成员", return false);
    VESK_CHECK(position, "cameraInfo需要包含Object类型的position成员", return false);
    VESK_CHECK(target, "cameraInfo需要包Object类型的target成员", return false);
    VESK_CHECK(up, "cameraInfo需要包Object类型的up成员", return false);
    VESK_CHECK(fov, "cameraInfo需要包含Number类型的fov成员", return false);
    VESK_CHECK(zoom, "cameraInfo需要包含Number类型的zoom成员", return false);
    VESK_CHECK(object.Int(keys::Version), "cameraInfo需要包含Int类型的version成员", return false);
    VESK_CHECK(system, "cameraInfo需要包含String类型的coordinateSystem成员", return false);

    // Filled first and copied to the result at the end, so a vector that cannot be read leaves the
    // result unchanged.
    CameraInfo camera;
    if (!FromJson(target, camera.target) || !FromJson(up, camera.up) || !FromJson(position, camera.position))
        return false;
    camera.name = *name;
    camera.fov = *fov;
    camera.zoom = *zoom;
    camera.coordinateSystem = *system;
    result = camera;
    return true;
}

} // namespace

Value DatasetJobToJson(const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs, JsonAllocator& allocator)
{
    // Most jobs are of a few work units, and each look-up is a request to the service.
    std::unordered_map<std::string, std::string> describedIds;
    // The declared return type keeps this a reference into the map, where plain deduction would
    // copy the text. References to elements of an unordered_map stay valid when it grows.
    const auto describedId = [&](const std::string& datasetId) -> const std::string& {
        // isNew is true only for the first job of a dataset: ten jobs of two datasets cost two
        // requests. An empty id is remembered as well.
        const auto [entry, isNew] = describedIds.try_emplace(datasetId);
        if (isNew)
            entry->second = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(datasetId).id;
        return entry->second;
    };

    Value list(rapidjson::kArrayType);
    for (const auto& entity : jobs) {
        // The cast gives null for a null entity too, so empty pointers and other kinds of job are
        // skipped alike.
        const auto* job = dynamic_cast<const rox::IUploadDatasetJobEntity*>(entity.get());
        if (!job)
            continue;

        // Read once, so that the state sent and the failure members below agree.
        const rox::JobState state = job->GetJobState();
        Value entry(rapidjson::kObjectType);
        entry.AddMember(keys::JobId, job->GetJobId(), allocator);
        entry.AddMember(keys::DatasetId, describedId(job->GetDatasetId()), allocator);
        entry.AddMember("datasetver", job->GetDatasetVersion(), allocator);
        entry.AddMember(JobState, static_cast<int>(state), allocator);
        entry.AddMember("isforpublished", job->IsForPublish(), allocator);
        AddFailure(entry, *job, state == rox::JobState::Failed, allocator);
        AddCreateTime(entry, *job, allocator);
        // PushBack moves the entry and leaves it null, so its members must be added before.
        list.PushBack(entry, allocator);
    }
    return list;
}

Value FileJobToJson(const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs, JsonAllocator& allocator)
{
    Value list(rapidjson::kArrayType);
    for (const auto& entity : jobs) {
        const auto* job = dynamic_cast<const rox::IUploadFileJobEntity*>(entity.get());
        // The cast alone does not settle it: a job of type Dataset is left out here even if it is
        // an IUploadFileJobEntity.
        if (!job || job->GetJobType() == rox::JobType::Dataset)
            continue;

        const bool isTemplate = job->GetJobType() == rox::JobType::Template;
        Value entry(rapidjson::kObjectType);
        // A template job has an empty file id and gets the extra filetype member, which is absent
        // for other jobs.
        entry.AddMember(keys::FileId, isTemplate ? std::string() : ToString(job->GetFileId()), allocator);
        entry.AddMember(keys::FileName, ToString(job->GetFileName()), allocator);
        if (isTemplate)
            entry.AddMember("filetype", "template", allocator);
        entry.AddMember(keys::ProjectId, job->GetProjectId(), allocator);
        entry.AddMember(JobState, static_cast<int>(job->GetJobState()), allocator);
        AddCreateTime(entry, *job, allocator);
        list.PushBack(entry, allocator);
    }
    return list;
}

Value Vector3dToJson(const tund::Vector3d& vector, JsonAllocator& allocator)
{
    Value object(rapidjson::kObjectType);
    object.AddMember(keys::X, vector.x, allocator);
    object.AddMember(keys::Y, vector.y, allocator);
    object.AddMember(keys::Z, vector.z, allocator);
    return object;
}

// Writes each member that ReadCamera asks for, under the same key and with a type that it accepts.
Value CameraInfoToJson(const CameraInfo& camera, JsonAllocator& allocator)
{
    Value object(rapidjson::kObjectType);
    object.AddMember(keys::Name, ToString(camera.name), allocator);
    object.AddMember(keys::Position, Vector3dToJson(camera.position, allocator), allocator);
    object.AddMember(keys::Target, Vector3dToJson(camera.target, allocator), allocator);
    object.AddMember(keys::Up, Vector3dToJson(camera.up, allocator), allocator);
    object.AddMember(keys::Fov, camera.fov, allocator);
    object.AddMember(keys::Zoom, camera.zoom, allocator);
    object.AddMember(keys::Version, camera.version, allocator);
    object.AddMember(keys::CoordinateSystem, ToString(camera.coordinateSystem), allocator);
    return object;
}

bool FromJson(const JsonObject& object, tund::Vector3d& vector)
{
    const auto x = object.Number(keys::X);
    const auto y = object.Number(keys::Y);
    const auto z = object.Number(keys::Z);
    // All three are checked before the vector is touched: with x and y but no z it keeps its old
    // value.
    VESK_CHECK(x && y && z, "Vector3d Json格式不对", return false);

    vector = {*x, *y, *z};
    return true;
}

// Adds to the caller's value, which must already be an object. AddMember does not look for an
// existing key, so a second call would double the members.
void UserInfoToJson(Value& object, const rox::UserInfo& user, JsonAllocator& allocator)
{
    object.AddMember(keys::AccessToken, user.accessToken, allocator);
    object.AddMember(keys::UserId, user.userId, allocator);
    object.AddMember(keys::UserName, user.userName, allocator);
}

void UserInfoFromJson(const JsonObject& object, rox::UserInfo& user)
{
    // An empty text is not missing and does overwrite the old value.
    user.accessToken = object.Text(keys::AccessToken).value_or(user.accessToken);
    user.userId = object.Text(keys::UserId).value_or(user.userId);
    user.userName = object.Text(keys::UserName).value_or(user.userName);
}

bool JsonUtil::GetLocatIssueInfo(const std::string& request, LocatIssueInfo& issue)
{
    // The views below point into this document. What goes into the issue is copied, so nothing
    // refers to the document after the return.
    rapidjson::Document document;
    if (!ParseJson(request, document))
        return false;

    const JsonObject arguments = JsonObject(document).Object(keys::Arguments);
    const auto issueId = arguments.Int(keys::IssueId);
    const auto hitPoints = arguments.Objects(keys::HitPoint);
    const JsonObject camera = arguments.Object(keys::CameraInfo);
    if (!issueId || !hitPoints || hitPoints->empty() || !camera)
        return false;

    // From here on the issue is filled step by step, so it is complete only if the result is true.
    issue.issueId = *issueId;
    for (const JsonObject& hitPoint : *hitPoints) {
        // An element that is no object is passed over, while an object without a datasetid, for
        // example, fails the whole request.
        if (hitPoint && !ReadHitPoint(hitPoint, issue.hitPoints))
            return false;
    }
    return ReadCamera(camera, issue.cameraInfo);
}

void CollaborationMessageHelper::AddArgument(CollaborationMessage& message, const std::string& key,
                                             const tund::Vector3d& vector)
{
    AddArgument(message, key, Vector3dToJson(vector, message.document.GetAllocator()));
}

void CollaborationMessageHelper::AddArgument(CollaborationMessage& message, const std::string& key,
                                             const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs)
{
    // Stays null for an action name that is neither of the two.
    Value list;
    if (message.actionname == keys::WorkUnitProgressList)
        list = DatasetJobToJson(jobs, message.document.GetAllocator());
    else if (message.actionname == keys::UploadProgressList)
        list = FileJobToJson(jobs, message.document.GetAllocator());
    AddArgument(message, key, std::move(list));
}

void CollaborationMessageHelper::AddResponseData(CollaborationMessage& message, const std::string& key,
                                                 const CameraInfo& camera)
{
    // The temporary picks the overload that takes a value by move, so the tree is not copied.
    AddResponseData(message, key, CameraInfoToJson(camera, message.document.GetAllocator()));
}

} // namespace vesk
