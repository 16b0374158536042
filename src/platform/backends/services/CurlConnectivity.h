#pragma once
// The connectivity check over HTTP with libcurl's multi interface: each poll
// moves the transfers on without waiting, so the frame never stalls on the
// network. Only http and https are spoken, redirects included.
#include <map>
#include <memory>

#include "platform/services/Connectivity.h"

namespace backends {

class CurlConnectivity : public host::Connectivity {
public:
    CurlConnectivity();
    ~CurlConnectivity() override;
    CurlConnectivity(const CurlConnectivity&) = delete;
    CurlConnectivity& operator=(const CurlConnectivity&) = delete;

    /// libcurl is set up.
    bool ready() const { return multi_ != nullptr; }
    /// Body bytes read before the answer counts as online and the transfer stops.
    static constexpr std::size_t kEnoughBytes = 64 * 1024;

protected:
    void begin(CheckId id, const std::string& address, double timeoutSeconds) override;
    State progress(CheckId id) override;
    void end(CheckId id) override;

private:
    struct Transfer;
    void pump();
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::map<CheckId, std::unique_ptr<Transfer>> transfers_;
};

/// The desktop check; null (with `why`) when libcurl cannot be set up.
std::unique_ptr<host::Connectivity> makeCurlConnectivity(std::string& why);

} // namespace backends
