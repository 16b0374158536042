#pragma once
// The platform services an engine offers the game: the advertising package,
// the connectivity check and the link opener. Each starts as its local form
// (records, sends nothing, opens nothing); the app puts the desktop ones in.
#include <memory>

#include "platform/services/Adverts.h"
#include "platform/services/Connectivity.h"
#include "platform/services/Links.h"

namespace host {

class Services {
public:
    /// `clock` gives real seconds (the engine's unscaled time).
    explicit Services(std::function<double()> clock)
        : clock_(std::move(clock)), adverts_(std::make_unique<Adverts>()),
          connectivity_(std::make_unique<Connectivity>()), links_(std::make_unique<Links>()) {
        links_->setClock(clock_);
    }

    Adverts& adverts() { return *adverts_; }
    Connectivity& connectivity() { return *connectivity_; }
    Links& links() { return *links_; }

    void setAdverts(std::unique_ptr<Adverts> a) { adverts_ = std::move(a); }
    void setConnectivity(std::unique_ptr<Connectivity> c) { connectivity_ = std::move(c); }
    void setLinks(std::unique_ptr<Links> l) {
        links_ = std::move(l);
        links_->setClock(clock_);
    }

private:
    std::function<double()> clock_;
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<Connectivity> connectivity_;
    std::unique_ptr<Links> links_;
};

} // namespace host
