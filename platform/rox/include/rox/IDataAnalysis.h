#pragma once

#include <string>

namespace rox {

/// Usage tracking. Each event is one line of logs/tracking.log in the home: its name, then its text.
class IDataAnalysis
{
public:
    enum class Stage { Started = 1, Succeeded = 2, Failed = 3 };
    enum class Operation { LinkDataset = 5 };

    static IDataAnalysis* Get();

    std::string MakeTrackingText(Stage stage, Operation operation, const std::string& trackingId) const;
    std::string MakeTrackingText(Stage stage, Operation operation, const std::string& trackingId, int errorCode,
                                 const std::string& errorMessage) const;

    void LogTrackingData(const std::string& eventName, const std::string& text);
};

} // namespace rox
