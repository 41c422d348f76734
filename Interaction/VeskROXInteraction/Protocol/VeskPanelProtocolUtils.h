#pragma once

#include <string>
#include <vector>

namespace vesk {

/// The text members of a message or a reply, in their order.
using TextMembers = std::vector<std::pair<const char*, std::string>>;

/// The fixed texts of the panel protocol.
class PanelProtocolUtils
{
public:
    static std::string GetResponseOkJsonString(const TextMembers& data = {});
    static std::string GetResponseCancelJsonString();
    static std::string GetResponseReadonlyJsonString();

    /// The failure reply, which carries the collaboration client's last error.
    static std::string GetLastResponseErrorJsonString();

    /// The failure reply for a reason that is known, such as that of a transfer on a thread of its own.
    static std::string GetErrorJsonString(int number, const std::wstring& message);

    /// A message to the page.
    static std::string GetMessageJsonString(const std::string& action, const TextMembers& arguments = {});

    /// The name for the page's address. False, and `name` is left alone, in an unknown product.
    static bool GetProductName(std::string& name);
};

} // namespace vesk
