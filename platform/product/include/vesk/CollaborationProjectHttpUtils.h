#pragma once

#include <string>

class CollaborationProjectHttpUtils
{
public:
    static CollaborationProjectHttpUtils* GetInstance();

    /// True for a sample project. `mayEditSettings` tells whether the user may change the project's settings.
    bool RequestSampleProject(const std::wstring& projectId, bool& mayEditSettings) const;
};
