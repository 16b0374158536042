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

    /// Registers or replaces a probe; `accepts` says what its setter takes
    /// ("0 to 1000"), for the message when it refuses a value.
    void add(const std::string& name, Getter get, Setter set = {}, std::string accepts = {});
    bool has(const std::string& name) const { return probes_.count(name) != 0; }
    bool settable(const std::string& name) const;
    /// What the probe's setter takes, or empty.
    std::string accepts(const std::string& name) const;
    Json get(const std::string& name) const;
    bool set(const std::string& name, const Json& v);
    /// Every probe's value, sorted by name.
    Json::Members all() const;
    /// Extra probes made on the fly (such as one per store key).
    void addDynamic(std::function<void(Json::Members&)> f) { dynamic_.push_back(std::move(f)); }

private:
    struct Entry { Getter get; Setter set; std::string accepts; };
    std::map<std::string, Entry> probes_;
    std::vector<std::function<void(Json::Members&)>> dynamic_;
};

/// `v` as a number from `lo` to `hi` (a whole one when `whole`); false for
/// text, flags and numbers out of range. Setters use it so that no value a
/// script gives can overflow the field it lands in.
bool numberIn(const Json& v, double lo, double hi, double& out, bool whole = false);

} // namespace host
