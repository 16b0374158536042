/*
 * Turns JSON text into Json values and back. Reading is recursive descent: value skips blanks and
 * picks container or scalar, container calls value for each element, and the position i moves
 * forward through the text until parse checks that nothing is left over. Writing visits the stored
 * alternative and appends to a string, with nested values dumped the same way. The two sides are
 * not exact mirrors: the writer rounds fractions, and replaces what JSON cannot hold.
 */
#include "platform/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0 for a stray byte.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned cp = 0;
    // The lead byte gives the length and the top bits of the code point. 0xC0 and 0xC1 could only
    // start overlong forms of ASCII, and anything above 0xF4 would pass U+10FFFF, so both fall
    // through to 0.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1Fu; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07u; }
    else return 0;
    // A sequence cut off by the end of the string counts as stray, and the loop below never reads
    // past the end.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 << 6 | 0x29 gives
        // 0xE9.
        cp = cp << 6 | (d & 0x3Fu);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

// Splits a code point into a lead byte and six-bit groups: U+20AC becomes E2 82 AC. It does not
// check for surrogates, so the caller must replace them first.
void appendUtf8(unsigned cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes that are not UTF-8 (a label typed in another encoding) become U+FFFD,
// so every line printed stays valid JSON.
void escape(const std::string& s, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            // Well-formed characters beyond ASCII are copied as they are, since JSON allows them
            // unescaped.
            out.append(s, i, n);
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out += b;
            } else out += static_cast<char>(c);
        }
    }
    out += '"';
}

void number(double d, std::string& out) {
    // JSON has no form for infinity or NaN, so these read back as null and not as a number.
    if (!std::isfinite(d)) { out += "null"; return; }
    // Whole numbers are written without exponent or fraction: 3.0 gives "3" and 1200000000 stays
    // in full. From 1e15 on, the form below takes over and gives "1e+15".
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", d);
        out += b;
        return;
    }
    char b[32];
    // Nine significant digits are enough to restore a float, but a double can lose its tail: 1.0/3
    // is written as 0.333333333.
    std::snprintf(b, sizeof b, "%.9g", d);
    out += b;
}

// Each reader starts at s[i] and leaves i just past what it took. After a false return i may stand
// anywhere, so callers pass the failure up instead of trying another form. The text is held by
// reference and must outlive the parser.
struct Parser {
    const std::string& s;
    std::size_t i = 0;
    int depth = 0;  // arrays and objects open around the value being read
    void ws() { while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i; }
    bool lit(const char* w) {
        std::size_t n = std::char_traits<char>::length(w);
        // compare stops at the end of the text, so a cut-off "tru" simply fails to match.
        if (s.compare(i, n, w) != 0) return false;
        i += n;
        return true;
    }
    bool hex4(unsigned& out) {
        if (i + 4 > s.size()) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s[i++];
            out <<= 4;
            if (h >= '0' && h <= '9') out |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') out |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') out |= static_cast<unsigned>(h - 'A' + 10);
            else return false;
        }
        return true;
    }
    // Appends the decoded text to out, so callers pass an empty string.
    bool str(std::string& out) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            if (s[i] != '\\') {
                out += s[i++];
                continue;
            }
            if (++i >= s.size()) return false;
            switch (s[i++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!hex4(cp)) return false;
                // A pair of surrogates is one character; a lone one is not a character at all.
                if (cp >= 0xD800 && cp <= 0xDBFF && s.compare(i, 2, "\\u") == 0) {
                    // Remember where the second escape starts: if it is not a low surrogate, it
                    // must be read again as a character of its own.
                    const std::size_t back = i;
                    i += 2;
                    unsigned low = 0;
                    if (!hex4(low)) return false;
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    if (low >= 0xDC00 && low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else i = back;
                }
                // What is still a surrogate here had no partner, and encoding it would give bytes
                // that are not UTF-8.
                appendUtf8(cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp, out);
                break;
            }
            default: return false;
            }
        }
        // The loop also ends when the text runs out, which means the closing quote is missing.
        if (i >= s.size()) return false;
        ++i;
        return true;
    }
    // JSON's own number form: no "inf", "nan", hex or leading "+", and nothing
    // too large for a double (1e999).
    bool num(Json& out) {
        const std::size_t begin = i;
        auto digits = [&] {
            const std::size_t from = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            return i > from;
        };
        if (i < s.size() && s[i] == '-') ++i;
        // A leading zero stands alone: "01" reads as 0, and the 1 left behind makes the caller
        // fail.
        if (i < s.size() && s[i] == '0') ++i;
        else if (!digits()) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!digits()) return false;
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            if (!digits()) return false;
        }
        // Only the span checked above is converted; strtod on the rest of the text would also
        // accept forms such as "0x10".
        const double d = std::strtod(s.substr(begin, i - begin).c_str(), nullptr);
        if (!std::isfinite(d)) return false;
        out = Json(d);
        return true;
    }
    bool value(Json& out) {
        ws();
        if (i >= s.size()) return false;
        char c = s[i];
        if (c == '[' || c == '{') {
            // With 256 containers open, a further one is refused, while a scalar at that depth is
            // still read.
            if (depth == Json::kMaxDepth) return false;
            ++depth;
            const bool ok = container(out);
            --depth;
            return ok;
        }
        return scalar(out);
    }
    bool scalar(Json& out) {
        const char c = s[i];
        // out is set before the word is checked, so it means something only when the result is
        // true.
        if (c == 'n') { out = Json(); return lit("null"); }
        if (c == 't') { out = Json(true); return lit("true"); }
        if (c == 'f') { out = Json(false); return lit("false"); }
        if (c == '"') { std::string t; if (!str(t)) return false; out = Json(std::move(t)); return true; }
        return num(out);
    }
    bool container(Json& out) {
        if (s[i] == '[') {
            ++i;
            Json::Array a;
            ws();
            if (i < s.size() && s[i] == ']') { ++i; out = Json(std::move(a)); return true; }
            for (;;) {
                Json v;
                if (!value(v)) return false;
                a.push_back(std::move(v));
                ws();
                // After a comma the loop demands another value, which is why "[1,]" fails: "]"
                // cannot start one.
                if (i < s.size() && s[i] == ',') { ++i; continue; }
                if (i < s.size() && s[i] == ']') { ++i; break; }
                return false;
            }
            out = Json(std::move(a));
            return true;
        }
        ++i;  // an object
        Json::Members m;
        ws();
        if (i < s.size() && s[i] == '}') { ++i; out = Json(std::move(m)); return true; }
        for (;;) {
            // str does not skip blanks itself, so they must be passed over before the key.
            ws();
            std::string k;
            if (!str(k)) return false;
            ws();
            if (i >= s.size() || s[i] != ':') return false;
            ++i;
            Json v;
            if (!value(v)) return false;
            // Members keep the order of the text and repeated keys are all stored; lookup by key
            // then finds the first.
            m.emplace_back(std::move(k), std::move(v));
            ws();
            if (i < s.size() && s[i] == ',') { ++i; continue; }
            if (i < s.size() && s[i] == '}') { ++i; break; }
            return false;
        }
        out = Json(std::move(m));
        return true;
    }
};
} // namespace

const Json& Json::operator[](const std::string& key) const {
    // One shared null serves every miss, so the returned reference stays valid and lookups can be
    // chained: j["a"]["b"] is null when "a" is absent.
    static const Json null;
    if (!isObject()) return null;
    for (auto& [k, v] : asObject())
        if (k == key) return v;
    return null;
}

std::string Json::dump() const {
    std::string out;
    // One overload for each alternative of the variant, so a new alternative needs one here to
    // compile.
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
    // Text after the value is an error: "1 2" returns false, though out already holds 1. Use out
    // only on success.
    return p.i == text.size();
}

} // namespace host
