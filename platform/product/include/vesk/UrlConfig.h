#pragma once

#include <string>

namespace vesk {

/// The addresses of the product's own pages.
class UrlConfig
{
public:
    static UrlConfig* Get();

    /// The setting "product/feedbackUrl", or else the page that is installed with the product.
    std::string GetFeedBackUrl() const;
};

} // namespace vesk
