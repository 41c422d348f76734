#pragma once

#include "Protocol/VeskIssueInfo.h"
#include "Protocol/VeskJson.h"

#include <memory>

namespace rox {
class IJobEntity;
struct UserInfo;
} // namespace rox

// The structured values that travel inside panel messages.
namespace vesk {

/// Both leave out the jobs that are not of their kind.
rapidjson::Value DatasetJobToJson(const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs, JsonAllocator& allocator);
rapidjson::Value FileJobToJson(const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs, JsonAllocator& allocator);

rapidjson::Value Vector3dToJson(const tund::Vector3d& vector, JsonAllocator& allocator);
rapidjson::Value CameraInfoToJson(const CameraInfo& camera, JsonAllocator& allocator);

/// Leaves the vector alone when a coordinate is missing.
bool FromJson(const JsonObject& object, tund::Vector3d& vector);

void UserInfoToJson(rapidjson::Value& object, const rox::UserInfo& user, JsonAllocator& allocator);
void UserInfoFromJson(const JsonObject& object, rox::UserInfo& user);

class JsonUtil
{
public:
    /// Reads the issue out of the whole request with which the page asks to have it located.
    static bool GetLocatIssueInfo(const std::string& request, LocatIssueInfo& issue);
};

} // namespace vesk
