#include "UpdateService/QornClient2.h"

#include "UpdateService/HUXClient.h"
#include "UpdateService/HuxLog.h"

#include <json/json.h>

namespace QORN {
namespace {

using huxlog::GetLogger;
using huxlog::Log;

/// What the result is when the component sets no code.
constexpr int NoCode = -1;

bool IsBitness(int bits)
{
    return bits == 32 || bits == 64;
}

/// A BSTR as narrow text. A null one stays null.
class NarrowText
{
public:
    explicit NarrowText(os::BSTR text)
        : m_isNull(!text)
        , m_text(os::BstrToString(text))
    {}
    const char* Get() const { return m_isNull ? nullptr : m_text.c_str(); }

private:
    bool m_isNull;
    std::string m_text;
};

/// Carries the component's notifications to the caller's callback, which it owns.
class XNotifyProxy final : public IQornNotify
{
public:
    explicit XNotifyProxy(os::ComPtr<QornNotify> callback)
        : m_callback(std::move(callback))
    {}

    os::HRESULT Notify(int event, os::BSTR appName, os::BSTR detail, int bits, int percent) override
    {
        m_callback->Notify(event, NarrowText(appName).Get(), NarrowText(detail).Get(), bits, percent);
        return os::S_OK;
    }

    os::HRESULT NotifyEx(int event, os::BSTR appName, os::BSTR detail, int bits, int percent, int code) override
    {
        m_callback->NotifyEx(event, NarrowText(appName).Get(), NarrowText(detail).Get(), bits, percent, code);
        return os::S_OK;
    }

    int Release() override
    {
        Log(GetLogger(), "XNotifyProxy dtor");
        delete this;
        return 0;
    }

private:
    os::ComPtr<QornNotify> m_callback;
};

/// Throws for a member of the wrong type.
UpdateInfo ReadRecord(const Json::Value& record)
{
    UpdateInfo update;
    update.appName = record["appname"].asString();
    update.version = record["version"].asString();
    update.description = record["desc"].asString();
    update.title = record["title"].asString();
    update.flag = 1;
    update.bits = record["bits"].asInt();
    update.servicePack = record["sp"].asInt();
    update.silent = record["silent"].asInt();
    update.fileSize = record["fsize"].asUInt();
    update.openTime = record["opentime"].asUInt();
    return update;
}

int ReportInvalidList(const std::string& text, const std::string& reason)
{
    Log(GetLogger(), "fatal error, invalid json format: %s, errmsg: %s", text.c_str(), reason.c_str());
    return InvalidJson;
}

} // namespace

int ParseUpdateList(const std::string& text, std::vector<UpdateInfo>& updates)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());

    // jsoncpp throws for a wrong type, and for nesting that is too deep for it.
    std::vector<UpdateInfo> records;
    try {
        Json::Value root;
        if (std::string errors; !reader->parse(text.data(), text.data() + text.size(), &root, &errors))
            return ReportInvalidList(text, errors);
        if (!root.isArray() || root.empty()) {
            Log(GetLogger(), "not an array object or empty array!");
            return NotAnUpdateList;
        }
        for (const Json::Value& record : root) {
            if (!record.isObject())
                return ReportInvalidList(text, "an element is no object");
            records.push_back(ReadRecord(record));
        }
    } catch (const Json::Exception& error) {
        return ReportInvalidList(text, error.what());
    }

    updates.insert(updates.end(), records.begin(), records.end());
    Log(GetLogger(), "can update to %d subapps", static_cast<int>(updates.size()));
    return Ok;
}

QornClient2::QornClient2()
{
    Log(GetLogger(), "QornClient2 ctor");
    Init();
}

QornClient2::~QornClient2()
{
    m_component.reset();
    huxlog::Trace("QornClient2 dtor");
}

bool QornClient2::Init()
{
    const os::ComPtr<HUXCLIENT::IHUXClient> runtime(HUXCLIENT::GetClient());
    void* component = nullptr;
    const os::HRESULT result = runtime->CreateInstance(IQornClient2::ClassId, IQornClient2::Id, &component);
    if (os::Failed(result)) {
        Log(GetLogger(), "create IQornClient2 failed, ret 0x%08x", result);
        return false;
    }
    m_component.reset(static_cast<IQornClient2*>(component));
    Log(GetLogger(), "create IQornClient2 from huxcore OK");
    return true;
}

bool QornClient2::IsSessionOpen() const
{
    return !m_appName.empty() && IsBitness(m_bits);
}

int QornClient2::Start(const std::string& appName, int bits)
{
    if (!m_component)
        return NoComponent;
    if (!IsBitness(bits))
        return BadArgument;

    int code = NoCode;
    const os::OwnedBstr name(os::AllocateBstr(appName));
    if (m_component->Start(&code, name.get(), bits) != os::S_OK)
        return code;

    m_appName = appName;
    m_bits = bits;
    return Ok;
}

int QornClient2::CheckUpdate(int* hasUpdate, std::string& message, std::vector<UpdateInfo>& updates)
{
    if (!m_component)
        return NoComponent;
    if (!hasUpdate)
        return BadArgument;
    if (!IsSessionOpen())
        return NoSession;

    updates.clear();
    int code = NoCode;
    os::BSTR givenMessage = nullptr;
    os::BSTR givenList = nullptr;
    if (m_component->CheckUpdate(&code, hasUpdate, &givenMessage, &givenList) != os::S_OK)
        return code;

    const os::OwnedBstr ownedMessage(givenMessage);
    const os::OwnedBstr ownedList(givenList);
    if (!*hasUpdate)
        message = os::BstrToString(givenMessage);
    else if (givenList)
        return ParseUpdateList(os::BstrToString(givenList), updates);
    return code;
}

int QornClient2::StartUpgrade(const std::string& appName, int bits, QornNotify* callback)
{
    os::ComPtr<QornNotify> ownedCallback(callback);
    if (!m_component)
        return NoComponent;
    if (!callback || !IsBitness(bits))
        return BadArgument;
    if (!IsSessionOpen())
        return NoSession;

    int code = NoCode;
    const os::OwnedBstr name(os::AllocateBstr(appName));
    IQornNotify* proxy = new XNotifyProxy(std::move(ownedCallback));
    if (m_component->StartUpgrade(&code, name.get(), bits, proxy) == os::S_OK)
        return Ok; // the component releases the proxy

    proxy->Release();
    return code;
}

int QornClient2::Stop()
{
    if (!m_component)
        return NoComponent;
    if (!IsSessionOpen())
        return NoSession;

    m_appName.clear();
    m_bits = 0;
    int code = NoCode;
    return m_component->Stop(&code) == os::S_OK ? Ok : code;
}

} // namespace QORN
