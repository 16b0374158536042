#include "platform/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
void escape(const std::string& s, std::string& out) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out += b;
            } else out += static_cast<char>(c);
        }
    }
    out += '"';
}

void number(double d, std::string& out) {
    if (!std::isfinite(d)) { out += "null"; return; }
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", d);
        out += b;
        return;
    }
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", d);
    out += b;
}

struct Parser {
    const std::string& s;
    std::size_t i = 0;
    void ws() { while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i; }
    bool lit(const char* w) {
        std::size_t n = std::char_traits<char>::length(w);
        if (s.compare(i, n, w) != 0) return false;
        i += n;
        return true;
    }
    bool str(std::string& out) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\' && i + 1 < s.size()) {
                ++i;
                switch (s[i]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                default: out += s[i];
                }
            } else out += s[i];
            ++i;
        }
        if (i >= s.size()) return false;
        ++i;
        return true;
    }
    bool value(Json& out) {
        ws();
        if (i >= s.size()) return false;
        char c = s[i];
        if (c == 'n') { out = Json(); return lit("null"); }
        if (c == 't') { out = Json(true); return lit("true"); }
        if (c == 'f') { out = Json(false); return lit("false"); }
        if (c == '"') { std::string t; if (!str(t)) return false; out = Json(std::move(t)); return true; }
        if (c == '[') {
            ++i;
            Json::Array a;
            ws();
            if (i < s.size() && s[i] == ']') { ++i; out = Json(std::move(a)); return true; }
            for (;;) {
                Json v;
                if (!value(v)) return false;
                a.push_back(std::move(v));
                ws();
                if (i < s.size() && s[i] == ',') { ++i; continue; }
                if (i < s.size() && s[i] == ']') { ++i; break; }
                return false;
            }
            out = Json(std::move(a));
            return true;
        }
        if (c == '{') {
            ++i;
            Json::Members m;
            ws();
            if (i < s.size() && s[i] == '}') { ++i; out = Json(std::move(m)); return true; }
            for (;;) {
                ws();
                std::string k;
                if (!str(k)) return false;
                ws();
                if (i >= s.size() || s[i] != ':') return false;
                ++i;
                Json v;
                if (!value(v)) return false;
                m.emplace_back(std::move(k), std::move(v));
                ws();
                if (i < s.size() && s[i] == ',') { ++i; continue; }
                if (i < s.size() && s[i] == '}') { ++i; break; }
                return false;
            }
            out = Json(std::move(m));
            return true;
        }
        const char* begin = s.c_str() + i;
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        if (end == begin) return false;
        i += static_cast<std::size_t>(end - begin);
        out = Json(d);
        return true;
    }
};
} // namespace

const Json& Json::operator[](const std::string& key) const {
    static const Json null;
    if (!isObject()) return null;
    for (auto& [k, v] : asObject())
        if (k == key) return v;
    return null;
}

std::string Json::dump() const {
    std::string out;
    struct V {
        std::string& o;
        void operator()(std::monostate) { o += "null"; }
        void operator()(bool b) { o += b ? "true" : "false"; }
        void operator()(double d) { number(d, o); }
        void operator()(const std::string& s) { escape(s, o); }
        void operator()(const Array& a) {
            o += '[';
            for (std::size_t i = 0; i < a.size(); ++i) { if (i) o += ", "; o += a[i].dump(); }
            o += ']';
        }
        void operator()(const Members& m) {
            o += '{';
            for (std::size_t i = 0; i < m.size(); ++i) {
                if (i) o += ", ";
                escape(m[i].first, o);
                o += ": ";
                o += m[i].second.dump();
            }
            o += '}';
        }
    };
    std::visit(V{out}, v_);
    return out;
}

bool Json::parse(const std::string& text, Json& out) {
    Parser p{text};
    if (!p.value(out)) return false;
    p.ws();
    return p.i == text.size();
}

} // namespace host
