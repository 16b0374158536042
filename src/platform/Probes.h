#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Json.h"

namespace host {

/// Named values that the scenario runner reads (and sets, where allowed).
/// Getters should read class-wide values or check their handles: a probe
/// outlives the scene that registered it.
class Probes {
public:
    using Getter = std::function<Json()>;
    /// Returns false when the value is not acceptable.
    using Setter = std::function<bool(const Json&)>;

    /// Registers or replaces a probe.
    void add(const std::string& name, Getter get, Setter set = {});
    bool has(const std::string& name) const { return probes_.count(name) != 0; }
    bool settable(const std::string& name) const;
    Json get(const std::string& name) const;
    bool set(const std::string& name, const Json& v);
    /// Every probe's value, sorted by name.
    Json::Members all() const;
    /// Extra probes made on the fly (such as one per store key).
    void addDynamic(std::function<void(Json::Members&)> f) { dynamic_.push_back(std::move(f)); }

private:
    struct Entry { Getter get; Setter set; };
    std::map<std::string, Entry> probes_;
    std::vector<std::function<void(Json::Members&)>> dynamic_;
};

} // namespace host
