/*
 * Keeps named getters and setters in a map, next to functions that produce further values on
 * demand. A registered name is answered directly; for other names get runs the producers and
 * searches their output.
 */
#include "platform/Probes.h"

#include <algorithm>
#include <cmath>

namespace host {

void Probes::add(const std::string& name, Getter get, Setter set, std::string accepts) {
    probes_[name] = Entry{std::move(get), std::move(set), std::move(accepts)};
}

std::string Probes::accepts(const std::string& name) const {
    auto it = probes_.find(name);
    return it != probes_.end() ? it->second.accepts : std::string();
}

bool Probes::settable(const std::string& name) const {
    auto it = probes_.find(name);
    return it != probes_.end() && it->second.set;
}

Json Probes::get(const std::string& name) const {
    auto it = probes_.find(name);
    if (it != probes_.end()) return it->second.get();
    Json::Members extra;
    for (auto& f : dynamic_) f(extra);
    for (auto& [k, v] : extra)
        if (k == name) return v;
    return {};
}

bool Probes::set(const std::string& name, const Json& v) {
    auto it = probes_.find(name);
    // An unknown name, a probe without a setter and a refused value all give false.
    return it != probes_.end() && it->second.set && it->second.set(v);
}

Json::Members Probes::all() const {
    Json::Members out;
    for (auto& [k, e] : probes_) out.emplace_back(k, e.get());
    for (auto& f : dynamic_) f(out);
    // Stable, so that under equal names a registered value stays ahead of a produced one, the same
    // preference get has.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

bool numberIn(const Json& v, double lo, double hi, double& out, bool whole) {
    if (!v.isNumber()) return false;
    out = v.asNumber();
    // NaN fails both comparisons. out is already written when the range test fails, so use it only
    // on true.
    return out >= lo && out <= hi && (!whole || out == std::trunc(out));
}

} // namespace host
