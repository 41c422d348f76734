#pragma once

#include "Protocol/PanelProtocolKeys.h"
#include "Protocol/VeskJson.h"

#include <memory>
#include <type_traits>

namespace rox {
class IJobEntity;
}

namespace tund {
struct Vector3d;
}

namespace vesk {

struct CameraInfo;

/// The envelope of everything that the add-in and the page say to each other. Its lists keep their
/// order, and a key may occur more than once.
struct CollaborationMessage
{
    using Members = std::vector<std::pair<std::string, rapidjson::Value>>;

    /// Leaves out what is empty.
    std::string ToJsonString() const;

    /// False for a text that is no JSON. Members of an unexpected type are ignored.
    bool FromJsonString(const std::string& text);

    std::string actionname;
    std::string requestId;
    std::string status;
    rapidjson::Document document{rapidjson::kObjectType}; ///< Owns the memory of the values in both lists.
    Members arguments;
    Members responseDatas;
};

class CollaborationMessageHelper
{
public:
    /// The value is moved in, and must come from the allocator of the message's document.
    static void AddArgument(CollaborationMessage& message, const std::string& key, rapidjson::Value&& value);
    static void AddArgument(CollaborationMessage& message, const std::string& key, const std::string& text);

    /// The page gets the number as a string.
    static void AddArgument(CollaborationMessage& message, const std::string& key, int number);
    static void AddArgument(CollaborationMessage& message, const std::string& key, const tund::Vector3d& vector);

    /// The action name, which must be set first, says whether they are written as work-unit or file jobs.
    static void AddArgument(CollaborationMessage& message, const std::string& key,
                            const std::vector<std::shared_ptr<rox::IJobEntity>>& jobs);

    static void AddResponseData(CollaborationMessage& message, const std::string& key, rapidjson::Value&& value);
    static void AddResponseData(CollaborationMessage& message, const std::string& key, const std::string& text);

    /// The page gets the number as a number.
    static void AddResponseData(CollaborationMessage& message, const std::string& key, int number);
    static void AddResponseData(CollaborationMessage& message, const std::string& key, const CameraInfo& camera);

    /// The page gets true or false. Only a bool is taken: a text such as "1" or a number stays what it is.
    template <class Bool, std::enable_if_t<std::is_same_v<Bool, bool>, int> = 0>
    static void AddResponseData(CollaborationMessage& message, const std::string& key, Bool value)
    {
        AddResponseData(message, key, rapidjson::Value(value));
    }
};

} // namespace vesk
