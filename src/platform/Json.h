/*
 * Holds one JSON value in a variant, with arrays and objects as vectors that nest further values.
 * Constructors turn plain C++ values into it implicitly, the is... tests tell which kind it holds,
 * and the as... accessors hand the content out. Numbers of every type are stored as double.
 */
#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace host {

/// A small JSON value for probes and snapshots.
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default;  // null
    Json(bool b) : v_(b) {}
    Json(int i) : v_(static_cast<double>(i)) {}
    Json(unsigned i) : v_(static_cast<double>(i)) {}
    Json(long i) : v_(static_cast<double>(i)) {}
    Json(unsigned long i) : v_(static_cast<double>(i)) {}
    // A double holds whole numbers exactly up to 2^53; beyond that neighbours merge, so
    // 9007199254740993 becomes 9007199254740992.
    Json(long long i) : v_(static_cast<double>(i)) {}
    Json(unsigned long long i) : v_(static_cast<double>(i)) {}
    Json(float d) : v_(static_cast<double>(d)) {}
    Json(double d) : v_(d) {}
    // Without this overload a string literal would convert to bool and be stored as true. The
    // pointer must not be null.
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(Array a) : v_(std::move(a)) {}
    Json(Members m) : v_(std::move(m)) {}
    Json(const vec3& v) : v_(Array{Json(v.x), Json(v.y), Json(v.z)}) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isObject() const { return std::holds_alternative<Members>(v_); }

    // The accessors do not convert: asking for a kind that is not held throws
    // std::bad_variant_access, so test with the matching is... method first.
    bool asBool() const { return std::get<bool>(v_); }
    double asNumber() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Array& asArray() const { return std::get<Array>(v_); }
    const Members& asObject() const { return std::get<Members>(v_); }
    /// Member by key, or null.
    const Json& operator[](const std::string& key) const;

    std::string dump() const;
    /// Parses one JSON value; false on malformed text, and on arrays and
    /// objects nested deeper than `kMaxDepth` (they would exhaust the stack).
    static bool parse(const std::string& text, Json& out);
    static constexpr int kMaxDepth = 256;

private:
    // monostate comes first so that a default-constructed value is null.
    std::variant<std::monostate, bool, double, std::string, Array, Members> v_;
};

} // namespace host
